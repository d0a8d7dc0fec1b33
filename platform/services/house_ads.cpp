/*
 * Supplies the ad creatives and their texts in the language the ads speak. The list is read on
 * first need and kept in file-wide state, with a cursor that Next moves round it. The language is
 * separate state: SetLanguage raises a version that a shown ad can compare, and AdWords::Now picks
 * the text at the moment it is called.
 */
#include "platform/services/house_ads.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "platform/log.h"
#include "platform/resources.h"
#include "platform/system.h"

namespace platform {
namespace {
using nlohmann::json;

constexpr const char* kFile = "config/house_ads.json";

std::vector<HouseAd> g_ads;
size_t g_next = 0;
bool g_loaded = false;
int g_languageVersion = 0;
// While g_languageSet is false, g_vietnamese carries no meaning and the device's language decides.
bool g_languageSet = false, g_vietnamese = false;

// The ad screens' own words.
const std::vector<std::pair<std::string, AdWords>>& Screen() {
    // Static, so the references ScreenWord returns into this table stay valid.
    static const std::vector<std::pair<std::string, AdWords>> words = {
        {"badge", {"Ad", "QC"}},
        {"continue", {"Continue to app  \u203a", "Tiếp tục vào game  \u203a"}},
        {"reward_earned",
         {"Reward earned! Close the video to collect it.", "Đã nhận thưởng! Đóng video để nhận."}},
        {"watch_to_end",
         {"Watch to the end for your reward  \u00b7  {0} s", "Xem hết để nhận thưởng  \u00b7  {0} giây"}},
    };
    return words;
}

// The one creative the network falls back on: the game itself.
HouseAd BuiltIn() {
    HouseAd ad;
    ad.id = "quib";
    ad.headline = {"Quib", "Quib"};
    ad.body = {"Look after Quib, a cat with a lot to say.",
               "Chăm sóc Quib, chú mèo có thật nhiều chuyện để kể."};
    ad.callToAction = {"Play", "Chơi"};
    ad.banner = {"Quib: a cat with a lot to say", "Quib: chú mèo lắm chuyện"};
    ad.feature = "loading/backdrop.png";
    ad.icon = "loading/logo.png";
    ad.colour = "#FF7A59";
    ad.rating = 4.5;
    return ad;
}

// A text field in both languages: {"en": ..., "vi": ...}, or one text for both.
AdWords Localised(const json& v) {
    // Any other JSON type, null included, leaves both texts empty, which Load treats like an
    // absent field.
    AdWords w;
    if (v.is_string()) {
        w.en = v.get<std::string>();
    } else if (v.is_object()) {
        if (v.contains("en") && v["en"].is_string()) w.en = v["en"].get<std::string>();
        if (v.contains("vi") && v["vi"].is_string()) w.vi = v["vi"].get<std::string>();
        // A text given only in Vietnamese serves as the English too, so en is empty only when both
        // are.
        if (w.en.empty()) w.en = w.vi;
    }
    return w;
}

void Load() {
    // Set even if the read fails below, so the built-in creative stays in use until Reload and the
    // warning is not repeated on each call.
    g_loaded = true;
    g_ads.clear();
    g_next = 0;
    std::string text;
    json doc;
    // Parsing runs without exceptions: malformed text gives a discarded value, which fails
    // is_object below just as the null document of a missing file does.
    if (Resources::Exists(kFile) && Resources::LoadText(kFile, &text))
        doc = json::parse(text, nullptr, false);
    if (doc.is_object() && doc.contains("ads") && doc["ads"].is_array()) {
        for (const json& a : doc["ads"]) {
            if (!a.is_object()) continue;
            HouseAd ad;
            ad.id = a.value("id", "");
            ad.headline = Localised(a.value("headline", json()));
            ad.body = Localised(a.value("body", json()));
            ad.callToAction = Localised(a.value("callToAction", json()));
            ad.banner = Localised(a.value("banner", json()));
            ad.feature = a.value("feature", "");
            ad.icon = a.value("icon", "");
            ad.colour = a.value("colour", "#FF7A59");
            if (a.contains("rating") && a["rating"].is_number()) ad.rating = a["rating"];
            // One incomplete entry is skipped without losing the others. The body, button text and
            // rating may be absent.
            if (ad.id.empty() || ad.headline.en.empty() || ad.feature.empty() || ad.icon.empty())
                continue;
            if (ad.banner.en.empty()) ad.banner = ad.headline;
            g_ads.push_back(ad);
        }
    }
    // Next divides by the size of g_ads, so the list must hold at least one creative from here on.
    if (g_ads.empty()) {
        Log::Warning(std::string("Local ads: ") + kFile +
                     " is missing or holds no usable creative; showing the built-in one");
        g_ads.push_back(BuiltIn());
    }
}
}  // namespace

const HouseAd& HouseAds::Next() {
    if (!g_loaded) Load();
    // With three creatives the cursor runs 0, 1, 2, 0. The reference points into g_ads and ends
    // when a reload refills the list, so keep a copy for longer use.
    const HouseAd& ad = g_ads[g_next % g_ads.size()];
    g_next = (g_next + 1) % g_ads.size();
    return ad;
}

int HouseAds::Count() {
    if (!g_loaded) Load();
    return static_cast<int>(g_ads.size());
}

void HouseAds::Reload() {
    // The old list stays until the next call that needs it; Load then clears it and starts again
    // from the first creative.
    g_loaded = false;
}

const std::string& AdWords::Now() const {
    return HouseAds::Vietnamese() && !vi.empty() ? vi : en;
}

void HouseAds::SetLanguage(bool vietnamese) {
    // The first call counts as a change even if it matches the device's language; repeating the
    // same choice does not raise the version.
    if (g_languageSet && g_vietnamese == vietnamese) return;
    g_languageSet = true;
    g_vietnamese = vietnamese;
    ++g_languageVersion;
}

bool HouseAds::Vietnamese() {
    return g_languageSet ? g_vietnamese : System::Language() == "Vietnamese";
}

int HouseAds::LanguageVersion() {
    return g_languageVersion;
}

const AdWords& HouseAds::ScreenWord(const std::string& key) {
    for (const auto& [k, w] : Screen())
        if (k == key) return w;
    static const AdWords none;
    return none;
}

std::string HouseAds::Say(const std::string& key, const std::string& value) {
    std::string text = ScreenWord(key).Now();
    const size_t at = text.find("{0}");
    // Only the first "{0}" is replaced: Say("watch_to_end", "5") ends in "5 s" in English. An
    // empty value just removes the mark.
    if (at != std::string::npos) text.replace(at, 3, value);
    return text;
}

std::vector<AdWords> HouseAds::AllWords() {
    if (!g_loaded) Load();
    std::vector<AdWords> all;
    for (const auto& [key, w] : Screen()) all.push_back(w);
    for (const HouseAd& ad : g_ads)
        for (const AdWords* w : {&ad.headline, &ad.body, &ad.callToAction, &ad.banner})
            all.push_back(*w);
    return all;
}

}  // namespace platform
