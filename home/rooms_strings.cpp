/*
 * Supplies the rooms' bilingual labels and the two ways rooms write to a text. The table has to be
 * added before SetLabel is used with one of its keys.
 */
#include "home/rooms_strings.h"

#include "foundation/strings.h"
#include "platform/render/text.h"

namespace Home {

// The flag is set before adding, so each builder may call this and only the first call has an
// effect.
void AddRoomStrings() {
    static bool added = false;
    if (added) return;
    added = true;
    // Each entry is a key, then English, then Vietnamese; the order of the pair matters.
    Do::Strings::Add({
        {"living.on", {"On", "Bật"}},
        {"living.off", {"Off", "Tắt"}},
        {"toy.ball", {"Ball", "Bóng"}},
        {"toy.beluga", {"Beluga", "Cá voi"}},
        {"kitchen.none", {"None", "Trống"}},
        {"kitchen.shop", {"Buy food", "Mua đồ ăn"}},
        {"bath.soap", {"Soap", "Xà phòng"}},
        {"bath.shower", {"Shower", "Vòi sen"}},
        {"bed.light", {"Light", "Đèn"}},
        {"bed.pills", {"Pills", "Thuốc ngủ"}},
        {"bed.offer", {"Out of sleeping pills", "Hết thuốc ngủ rồi"}},
        {"bed.offer_hint", {"Buy more in the shop", "Mua thêm ở cửa hàng"}},
        {"bed.go_shop", {"Shop", "Cửa hàng"}},
        {"eat.fat", {"Quib got chubby!", "Quib mập lên rồi!"}},
        {"eat.slim", {"Quib is slim again!", "Quib thon gọn lại rồi!"}},
        {"eat.poisoned", {"Quib drank the poison!", "Quib uống phải thuốc độc!"}},
        {"eat.revived", {"Quib is back!", "Quib đã khỏe lại!"}},
        {"eat.continue", {"Continue", "Tiếp tục"}},
        {"living.mic_blocked",
         {"The microphone is blocked — allow it in the browser's settings",
          "Micrô đang bị chặn — hãy cho phép trong cài đặt của trình duyệt"}},
        {"living.mic_none", {"No microphone found", "Không tìm thấy micrô"}},
        {"settings.hints", {"Show hints again", "Hiện lại gợi ý"}},
    });
}

// Changes the key on the localized component, if there is one, as well as the visible text.
// Otherwise the component would still hold the old key. Null text is ignored.
void SetLabel(platform::Text* text, const std::string& key) {
    if (!text) return;
    if (auto* loc = text->gameObject()->GetComponent<Do::LocalizedText>()) loc->key = key;
    text->SetText(Do::Strings::Get(key));
}

// Emptiness decides visibility, not the number: "0" keeps the pill visible, "" hides it.
void SetCount(platform::Text* text, const std::string& value) {
    if (!text) return;
    text->SetText(value);
    if (platform::Transform* pill = text->transform().parent())
        pill->gameObject()->SetActive(!value.empty());
}

}  // namespace Home
