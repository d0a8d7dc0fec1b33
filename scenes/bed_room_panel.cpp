// The bedroom's panel: the night over the room while Quib sleeps, the light switch on the
// wall, the sleeping-pill button with its count and video badge, and the offer of more pills.
#include "foundation/fade_on_show.h"
#include "home/bed_room.h"
#include "home/home_manager.h"
#include "platform/render/image.h"
#include "platform/render/rect_transform.h"
#include "platform/render/text.h"
#include "platform/resources.h"
#include "scenes/home_rooms.h"
#include "scenes/ui_builder.h"

namespace scenes {

using namespace platform;

namespace {
const Color kDark = Palette::Hex("#3A2E39");
}  // namespace

Home::BedRoom* BuildBedRoom(GameObject* parent, Home::HomeManager* home) {
    GameObject* panel = MakeStretch("bedRoom", parent)->gameObject();
    auto* bed = panel->AddComponent<Home::BedRoom>();
    bed->SetOwner(home);
    bed->Wire(*home);
    Home::BedRoomView view;

    // The night: over the room and Quib, under the room's own buttons and the house's bars.
    Image* night =
        MakeImage("night", panel, "rooms/night_overlay.png", Anchor::Center, {0, 0}, {1080, 2400});
    night->rectTransform()->pivot = {0.5f, 0.5f};
    night->rectTransform()->ApplyLayout();
    night->raycastTarget = false;
    view.night = night->gameObject();
    night->gameObject()->AddComponent<Do::FadeOnShow>();  // the room goes dark
    night->gameObject()->SetActive(false);
    // ... and light again: the same night fading out when the light comes back.
    Image* dawn =
        MakeImage("dawn", panel, "rooms/night_overlay.png", Anchor::Center, {0, 0}, {1080, 2400});
    dawn->rectTransform()->pivot = {0.5f, 0.5f};
    dawn->rectTransform()->ApplyLayout();
    dawn->raycastTarget = false;
    auto* fade = dawn->gameObject()->AddComponent<Do::FadeOnShow>();
    fade->from = 1, fade->to = 0, fade->hideAtEnd = true;
    view.dawn = dawn->gameObject();
    dawn->gameObject()->SetActive(false);

    // The light switch on the wall by the lamp.
    view.onSp = Resources::LoadSprite("art/props/switch_on.png");
    view.offSp = Resources::LoadSprite("art/props/switch_off.png");
    Image* light = MakeButton("ButtonLight", panel, "props/switch_on.png", Anchor::TopRight,
                              {-40, -470}, {150, 210}, [bed] { bed->ButtonLight(); });
    view.switchIcon = light;

    // The sleeping pills: the lilac pill, how many are left, the video badge when none.
    Image* pills =
        MakeButton("ButtonSleepingPills", panel, "ui/round_button.png", Anchor::BottomLeft,
                   {44, 318}, {200, 211}, [bed] { bed->ButtonSleepingPills(); });
    Image* pill = MakeImage("icon", pills->gameObject(), "items/SleepingPills.png", Anchor::Center,
                            {0, 6}, {132, 132});
    pill->color = Palette::Hex("#C7B8FF");
    pill->raycastTarget = false;
    Image* stock = MakeImage("stock", pills->gameObject(), "ui/room_stock.png", Anchor::BottomRight,
                             {8, -8}, {112, 68});
    stock->raycastTarget = false;
    view.valueText = MakeText("valueText", stock->gameObject(), "", 40, Color::White(),
                              Anchor::Center, {0, 3}, {104, 56});
    Image* ads = MakeImage("adsIcon", pills->gameObject(), "ui/badge_video.png", Anchor::TopRight,
                           {14, 14}, {110, 64});
    ads->raycastTarget = false;
    view.adsIcon = ads->gameObject();

    // The offer of more pills, shown when the house opens until it is closed.
    Image* offer =
        MakeImage("adsTab", panel, "ui/room_offer.png", Anchor::BottomLeft, {262, 322}, {420, 228});
    offer->raycastTarget = true;  // the bubble takes its own taps
    GameObject* o = offer->gameObject();
    Text* text =
        MakeLabel("text", o, "bed.offer_hint", 30, kDark, Anchor::Top, {-20, -30}, {330, 52});
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 20;
    text->resizeTextMaxSize = 30;
    // Both buttons take a thumb-sized press (132 units) around their smaller pictures.
    Image* go = MakeButton("ButtonGoToShop", o, "", Anchor::Bottom, {0, 38}, {230, 132},
                           [bed] { bed->ButtonGoToShop(); });
    Image* goPicture =
        MakeImage("picture", go->gameObject(), "ui/wide_coral.png", Anchor::Center, {0, 0}, {230, 100});
    goPicture->raycastTarget = false;
    MakeLabel("label", goPicture->gameObject(), "bed.go_shop", 36, Color::White(), Anchor::Center,
              {0, 6}, {210, 60});
    Image* close = MakeButton("ButtonCloseAds", o, "", Anchor::TopRight, {38, 43.5f}, {132, 132},
                              [bed] { bed->ButtonCloseAds(); });
    Image* closePicture = MakeImage("picture", close->gameObject(), "ui/round_button.png",
                                    Anchor::Center, {-4, 0}, {84, 89});
    closePicture->raycastTarget = false;
    MakeImage("icon", closePicture->gameObject(), "ui/icons/close.png", Anchor::Center, {0, 3},
              {56, 56})
        ->raycastTarget = false;
    view.adsTab = o;
    bed->SetView(view);
    return bed;
}

}  // namespace scenes
