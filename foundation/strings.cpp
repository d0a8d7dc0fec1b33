/*
 * Holds the interface labels in one map and hands out the English or Vietnamese side of a label. A
 * version counter ties the parts together: Add and SetLanguage raise it, and a LocalizedText looks
 * its key up again when the number differs from the one it last recorded. Format builds on Get, so
 * an unknown key comes back as its own text from both.
 */
#include "foundation/strings.h"

#include <map>
#include <set>

#include "platform/log.h"
#include "platform/render/text.h"
#include "platform/services/house_ads.h"

namespace Do {

namespace {
using Entry = Label;

// Every interface label of the game: the shared ones here, each subsystem's own added by
// Strings::Add.
std::map<std::string, Entry>& Table() {
    // Built on the first call, so an Add made while other files' statics are still being set up
    // finds the table ready.
    static std::map<std::string, Entry> table = {
        {"loading", {"Loading", "Đang tải"}},
        {"loading.tip.0", {"Stroke Quib's head to cheer him up.", "Vuốt đầu Quib để bé vui lên nhé."}},
        {"loading.tip.1",
         {"A clean cat is a happy cat: wash the mud off.", "Mèo sạch là mèo vui: hãy tắm sạch bùn."}},
        {"loading.tip.2", {"Quib repeats what you say. Try it!", "Quib nhại lại lời bạn nói. Thử xem!"}},
        {"loading.tip.3",
         {"Win coins in the mini-games to buy food.", "Thắng xu trong trò chơi để mua đồ ăn."}},
        {"loading.tip.4",
         {"Don't tease him too much: an angry cat sulks.", "Đừng trêu quá nhiều: mèo giận sẽ dỗi đấy."}},
        {"loading.tip.5", {"Train in the gym to grow stronger.", "Tập ở phòng gym để khoẻ hơn."}},
        {"loading.tip.6", {"Turn the light off so Quib can sleep.", "Tắt đèn để Quib được ngủ."}},
        {"play", {"Play", "Chơi"}},
        {"back", {"Back", "Quay lại"}},
        {"home", {"Home", "Nhà"}},
        {"gym", {"Gym", "Phòng tập"}},
        {"games", {"Games", "Trò chơi"}},
        {"shop", {"Shop", "Cửa hàng"}},
        {"settings", {"Settings", "Cài đặt"}},
        {"sound", {"Sound", "Âm thanh"}},
        {"music", {"Music", "Nhạc"}},
        {"vibration", {"Vibration", "Rung"}},
        {"language", {"Language", "Ngôn ngữ"}},
        {"english", {"English", "Tiếng Anh"}},
        {"vietnamese", {"Vietnamese", "Tiếng Việt"}},
        {"coins", {"Coins", "Xu"}},
        {"feeling", {"Feeling", "Tâm trạng"}},
        {"satiety", {"Satiety", "No bụng"}},
        {"cleanliness", {"Cleanliness", "Sạch sẽ"}},
        {"alertness", {"Alertness", "Tỉnh táo"}},
        {"game.whack", {"Whack", "Đập chuột"}},
        {"game.hungry", {"Hungry", "Gà đói"}},
        {"game.crazyarrow", {"Crazy Arrow", "Bắn tên"}},
        {"coming_soon", {"Coming soon!", "Sắp ra mắt!"}},
        {"scene.gym", {"The gym opens soon", "Phòng tập sắp mở cửa"}},
        {"scene.whack", {"Whack the mice", "Đập chuột"}},
        {"scene.hungry", {"Feed the chickens", "Cho gà ăn"}},
        {"scene.crazyarrow", {"Hit the target", "Bắn trúng bia"}},
        {"not_enough_coin", {"Not enough coin!!", "Không đủ xu!!"}},
    };
    return table;
}

Do::Language g_language = Do::Language::Eng;
int g_version = 0;
}  // namespace

Do::Language Strings::Current() {
    return g_language;
}

void Strings::SetLanguage(Do::Language language) {
    platform::HouseAds::SetLanguage(language == Do::Language::Vie);  // the ads speak it too
    // Once the version is above 0, choosing the current language again changes nothing; at 0 even
    // English, the starting value, raises it to 1. The ads are told before this check, so they
    // hear of every call.
    if (language == g_language && g_version > 0) return;
    g_language = language;
    ++g_version;
}

void Strings::Add(std::initializer_list<std::pair<const char*, Label>> labels) {
    for (const auto& [key, label] : labels) {
        // An existing entry is left alone by emplace. The texts are compared as strings because
        // equal words may sit at different addresses, so adding the same labels again is silent.
        // The table keeps the label pointers without copying the text, which must therefore
        // outlive it, as literals do.
        auto [it, added] = Table().emplace(key, label);
        if (!added && (std::string(it->second.eng) != label.eng ||
                       std::string(it->second.vie) != label.vie))
            platform::Log::Warning(std::string("Interface text added twice for key ") + key);
    }
    // Raised even when no label was new; a LocalizedText showing a bare key picks up its text at
    // its next Update.
    ++g_version;
}

int Strings::Version() {
    return g_version;
}

bool Strings::Has(const std::string& key) {
    return Table().count(key) > 0;
}

std::string Strings::Get(const std::string& key, Do::Language language) {
    auto it = Table().find(key);
    if (it == Table().end()) {
        static std::set<std::string> warned;
        if (warned.insert(key).second) platform::Log::Warning("No interface text for key " + key);
        return key;
    }
    return language == Do::Language::Vie ? it->second.vie : it->second.eng;
}

std::string Strings::Get(const std::string& key) {
    return Get(key, g_language);
}

std::string Strings::Format(const std::string& key, Do::Language language,
                            std::initializer_list<std::string> values) {
    std::string text = Get(key, language);
    size_t index = 0;
    for (const std::string& value : values) {
        const std::string mark = "{" + std::to_string(index++) + "}";
        // With "Reps : {0}" and "5", the mark is found at 7 and the search goes on from 8.
        // Starting past the inserted value keeps a value that itself contains "{0}" from being
        // replaced forever. Marks without a value stay in the text.
        for (size_t at = text.find(mark); at != std::string::npos;
             at = text.find(mark, at + value.size()))
            text.replace(at, mark.size(), value);
    }
    return text;
}

std::string Strings::Format(const std::string& key, std::initializer_list<std::string> values) {
    return Format(key, g_language, values);
}

void Strings::ForEach(const std::function<void(const std::string&, const Label&)>& fn) {
    for (const auto& [key, label] : Table()) fn(key, label);
}

void LocalizedText::Refresh() {
    // Recorded even when no Text is found, so Update does not retry each frame. Update watches
    // just the version: after changing `key`, call Refresh.
    shown_ = Strings::Version();
    platform::Text* t = text ? text : GetComponent<platform::Text>();
    if (t) t->SetText(Strings::Get(key));
}

}  // namespace Do
