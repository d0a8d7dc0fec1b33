// The living room's panel: the talk-back switch at the left, the toy card at the bottom right
// (the toy's name tag over it), and the play area the ball flies in.
#include "home/home_manager.h"
#include "home/living_room.h"
#include "home/press_handler.h"
#include "platform/layer_mask.h"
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

Home::LivingRoom* BuildLivingRoom(GameObject* parent, Home::HomeManager* home, Camera* cam,
                                  Home::AudioRecorder* recorder) {
    GameObject* panel = MakeStretch("livingRoom", parent)->gameObject();
    auto* room = panel->AddComponent<Home::LivingRoom>();
    room->SetOwner(home);
    room->Wire(*home);
    Home::LivingRoomView view;
    view.cam = cam;
    view.audioRecorder = recorder;
    view.mask = LayerMask::GetMask("Body");
    view.recordOn = Resources::LoadSprite("art/ui/icons/mic.png");
    view.recordOff = Resources::LoadSprite("art/ui/icons/mic_off.png");
    view.ball = Resources::LoadSprite("art/props/ball.png");
    view.beluga = Resources::LoadSprite("art/props/beluga.png");
    view.belugaPick = Resources::LoadSprite("art/props/beluga_pick.png");

    // [0] The talk-back switch: a round button with the microphone and its state under it.
    Image* record = MakeButton("ButtonRecord", panel, "ui/round_button.png", Anchor::TopLeft,
                               {40, -452}, {150, 158}, [room] { room->ButtonRecord(); });
    view.btnRecordIcon = MakeImage("btnRecordIcon", record->gameObject(), "ui/icons/mic_off.png",
                                    Anchor::Center, {0, 6}, {104, 104});
    view.btnRecordIcon->raycastTarget = false;
    Image* tag = MakeImage("recordTag", record->gameObject(), "ui/room_switch_tag.png",
                           Anchor::Bottom, {0, -56}, {150, 66});
    tag->raycastTarget = false;
    view.btnRecordText = MakeLabel("btnRecordText", tag->gameObject(), "living.off", 36, kDark,
                                    Anchor::Center, {0, 3}, {140, 56});

    // [1] The toy's name on a tag over the card.
    Image* toyTag = MakeImage("toyTag", panel, "ui/room_toy_tag.png", Anchor::BottomRight,
                              {-70, 596}, {240, 76});
    toyTag->raycastTarget = false;
    view.titleText = MakeLabel("titleText", toyTag->gameObject(), "toy.ball", 40, Color::White(),
                                Anchor::Center, {0, 4}, {220, 64});

    // [2] The toy card: the slot with the toy, the video badge, the beluga's timer, next.
    Image* card = MakeImage("toys", panel, "ui/room_toy_card.png", Anchor::BottomRight, {-40, 316},
                            {300, 300});
    card->raycastTarget = false;
    RectTransform* slot = MakeRect("slot", card->gameObject(), Anchor::Center, {0, 14}, {180, 180});
    slot->pivot = {0.5f, 0.5f};
    slot->ApplyLayout();
    // Drawn under the toy: the beluga the card keeps while Quib holds the toy itself.
    Image* cardToy = MakeImage("cardToy", slot->gameObject(), "props/beluga.png", Anchor::Center,
                               {0, 0}, Home::LivingRoom::BelugaSize);
    cardToy->raycastTarget = false;
    cardToy->gameObject()->SetActive(false);
    view.cardToy = cardToy;
    Image* icon = MakeImage("icon", slot->gameObject(), "props/ball.png", Anchor::Center, {0, 0},
                            Home::LivingRoom::BallSize);
    icon->rectTransform()->pivot = {0.5f, 0.5f};
    icon->rectTransform()->ApplyLayout();
    auto* press = icon->gameObject()->AddComponent<Home::PressHandler>();
    press->onDown = [room] { room->ItemDown(); };
    press->onClick = [room] { room->ItemClick(); };
    view.icon = icon;
    Image* ads = MakeImage("ads", card->gameObject(), "ui/badge_video.png", Anchor::TopRight,
                           {-14, -18}, {110, 64});
    ads->raycastTarget = false;
    view.ads = ads->gameObject();
    ads->gameObject()->SetActive(false);
    Image* track = MakeImage("timerBar", card->gameObject(), "ui/need_track.png", Anchor::Bottom,
                             {0, 22}, {200, 30});
    track->type = Image::Type::Sliced;
    for (float& b : track->sprite.border) b = 15;
    track->raycastTarget = false;
    Image* fill =
        MakeImage("fill", track->gameObject(), "ui/need_fill.png", Anchor::Left, {4, 0}, {192, 22});
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->color = Palette::Hex("#4CC9F0");
    fill->fillAmount = 0;
    fill->raycastTarget = false;
    view.fill = fill;
    track->gameObject()->SetActive(false);
    Image* next = MakeButton("ButtonNext", card->gameObject(), "ui/round_button.png", Anchor::Left,
                             {-62, 0}, {132, 132}, [room] { room->ButtonNext(); });
    MakeImage("icon", next->gameObject(), "ui/icons/next.png", Anchor::Center, {0, 4}, {70, 70})
        ->raycastTarget = false;

    // [3] The play area the ball flies in: the room between the bars at the top and the dock
    // at the bottom (the room's bottom edge already keeps clear of the banner). Inside it the
    // ball bounces off the talk-back switch and the toy card and never rests over them.
    constexpr float kUnderBars = 440, kOverDock = 300;
    RectTransform* area = MakeStretch("playArea", panel);
    area->sizeDelta = {0, -(kUnderBars + kOverDock)};
    area->anchoredPosition = {0, (kOverDock - kUnderBars) / 2};
    area->ApplyLayout();
    view.card = card->rectTransform();
    view.controls = {record->rectTransform(), tag->rectTransform(), toyTag->rectTransform(),
                      next->rectTransform()};

    // [4] The line under the switch when it is switched on without a microphone.
    Image* notice = MakeImage("micNotice", panel, "ui/room_tag.png", Anchor::TopLeft, {36, -680},
                              {640, 128});
    notice->type = Image::Type::Sliced;
    for (float& b : notice->sprite.border) b = 30;
    notice->raycastTarget = false;
    view.micNoticeText = MakeLabel("micNoticeText", notice->gameObject(), "living.mic_none", 32,
                                    Color::White(), Anchor::Center, {0, 2}, {600, 112});
    view.micNoticeText->raycastTarget = false;
    view.micNoticeText->resizeTextForBestFit = true;  // the longer line fits in both languages
    view.micNoticeText->resizeTextMinSize = 22;
    view.micNoticeText->resizeTextMaxSize = 32;
    view.micNotice = notice->gameObject();
    notice->gameObject()->SetActive(false);
    room->SetView(view);
    return room;
}

}  // namespace scenes
