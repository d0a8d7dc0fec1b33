/*
 * Builds the shared interface parts of the mini-game scenes and hands back pointers for the scene
 * to fill or switch. Each part is a small tree under the parent it is given, and a returned text
 * sits inside its pill, shadow or ribbon, so hiding that parent hides both. MakePopupPanel is the
 * base that AddLevelNotice extends: a popup starts hidden, is filled through its popup object and
 * is shown through its panel. Decorations are taken out of raycasts so that taps reach the button
 * or the game beneath them.
 */
#include "scenes/minigame_panels.h"

#include "foundation/strings.h"
#include "minigames/common/celebration.h"
#include "minigames/common/level_notice.h"
#include "platform/render/image.h"
#include "platform/render/particle_system.h"
#include "platform/render/rect_transform.h"
#include "platform/render/text.h"
#include "platform/resources.h"
#include "scenes/scene_basics.h"
#include "scenes/screen_fit.h"
#include "services/banner_room.h"
#include "scenes/ui_builder.h"

namespace scenes {

using namespace platform;

// The flag is set before the entries are added and lasts as long as the process, so several scene
// builders may call this and only the first call does the work.
void AddMinigameStrings() {
    static bool added = false;
    if (added) return;
    added = true;
    // English comes first and Vietnamese second, and a text that is the same in both, such as
    // "x10", is still given twice. Some game rules are spelled out in words here (five mice, six
    // strikes), so changing such a rule means changing both languages too. "{0}" holds the place
    // of the level number.
    Do::Strings::Add({
        {"minigame.play", {"Play", "Chơi"}},
        {"minigame.yes", {"Yes", "Có"}},
        {"minigame.no", {"No", "Không"}},
        {"minigame.home", {"Home", "Về nhà"}},
        {"minigame.replay", {"Again", "Chơi lại"}},
        {"minigame.next", {"Next", "Tiếp"}},
        {"minigame.resume", {"Resume", "Tiếp tục"}},
        {"minigame.quit", {"Quit", "Thoát"}},
        {"minigame.gift", {"x10", "x10"}},
        {"minigame.paused", {"Paused", "Tạm dừng"}},
        {"minigame.no_level",
         {"This level cannot be played right now.", "Màn chơi này hiện không chơi được."}},
        {"whack.title", {"Whack", "Đập chuột"}},
        {"whack.score", {"Score", "Điểm"}},
        {"whack.high_score", {"High Score", "Điểm cao"}},
        {"whack.best", {"Best", "Cao nhất"}},
        {"whack.how",
         {"Tap a lane when a mouse reaches the top hole!",
          "Chạm vào làn khi chuột chạy tới hang trên cùng!"}},
        {"whack.lives",
         {"Five mice get away and the game is over.", "Để lọt năm con chuột là thua."}},
        {"whack.coins",
         {"Strike a coin six times to collect it.", "Đập đồng xu sáu lần để nhặt nó."}},
        {"whack.quit_title", {"Quit?", "Thoát?"}},
        {"whack.quit_text",
         {"End this game now?\nYou keep the coins you collected.",
          "Kết thúc ván này?\nBạn vẫn giữ số xu đã nhặt."}},
        {"crazyarrow.title", {"Crazy Arrow", "Bắn tên"}},
        {"crazyarrow.how",
         {"Tap to throw an arrow into the spinning target.",
          "Chạm để phóng mũi tên vào bia đang quay."}},
        {"crazyarrow.avoid",
         {"Don't hit the other arrows or the spikes!", "Đừng chạm vào mũi tên khác hay gai nhọn!"}},
        {"crazyarrow.win", {"Well done!", "Giỏi lắm!"}},
        {"crazyarrow.fail", {"Oops!", "Ôi không!"}},
        {"crazyarrow.pause_text", {"Take a breather.", "Nghỉ một chút nhé."}},
        {"crazyarrow.tap", {"Tap to throw!", "Chạm để phóng!"}},
        {"crazyarrow.level", {"Level {0}", "Màn {0}"}},
    });
}

// The number keeps its right edge 28 units inside the pill and grows to the left. In the 300-wide
// pill its 180 units reach from 92 to 272, which leaves the first 92 to the picture.
Text* MakeCoinCounter(GameObject* ui) {
    Image* pill = MakeImage("coinCounter", ui, "ui/coin_counter.png", Anchor::TopRight, {-30, -50},
                            {300, 100});
    pill->raycastTarget = false;
    return MakeText("coinText", pill->gameObject(), "0", 50, Palette::Hex("#3A2E39"),
                    Anchor::Right, {-28, 0}, {180, 90}, TextAnchor::MiddleRight);
}

// The text starts empty, so the pill stays blank until the game writes into the returned text.
Text* MakeLevelPill(GameObject* ui) {
    Image* pill = MakeImage("levelPill", ui, "ui/panel.png", Anchor::Top, {0, -44}, {340, 110});
    pill->type = Image::Type::Sliced;
    // Sliced drawing stretches the middle and keeps the corners, and the borders tell it where the
    // corners end.
    for (float& b : pill->sprite.border) b = 50;
    pill->raycastTarget = false;
    return MakeText("levelText", pill->gameObject(), "", 54, Palette::Hex("#3A2E39"),
                    Anchor::Center, {0, 2}, {320, 90});
}

// The tree is built from back to front: dimmer, popup, ribbon, title. Callers add their own texts
// and buttons under p.popup, then show or hide the whole by switching p.panel.
PopupPanel MakePopupPanel(GameObject* canvas, const std::string& name,
                          const std::string& titleKey) {
    PopupPanel p;
    RectTransform* rt = MakeStretch(name, canvas);
    p.panel = rt->gameObject();
    Image* dim = p.panel->AddComponent<Image>();
    // The dimmer has no picture, so it has to be told to draw as a plain colour.
    dim->solidWhenNoSprite = true;
    dim->color = Color(0, 0, 0, 0.8f);  // also swallows the taps behind the popup
    Image* popup = MakeImage("popup", p.panel, "ui/popup.png", Anchor::Center, {0, 0});
    p.popup = popup->gameObject();
    p.popup->AddComponent<Plugins::BannerRoom>();  // its buttons clear of the banner
    Image* ribbon = MakeImage("ribbon", p.popup, "ui/ribbon.png", Anchor::Top, {0, 70});
    ribbon->raycastTarget = false;
    // Without a key the title is a plain text, not a label, so the game can write it directly.
    if (titleKey.empty())
        p.title = MakeText("title", ribbon->gameObject(), "", 66, Color::White(), Anchor::Top,
                           {-20, -10}, {560, 128});
    else
        p.title = MakeLabel("title", ribbon->gameObject(), titleKey, 66, Color::White(),
                            Anchor::Top, {-20, -10}, {560, 128});
    // A long title shrinks from 66 down to 30 at the least to stay inside the ribbon's 560 x 128
    // area.
    p.title->resizeTextForBestFit = true;
    p.title->resizeTextMinSize = 30;
    p.title->resizeTextMaxSize = 66;
    // Being last puts the popup over what the canvas holds so far. Interface added to the same
    // canvas afterwards would be drawn over it.
    p.panel->transform().SetAsLastSibling();
    p.panel->SetActive(false);
    return p;
}

// Icon, gaps and label size are fractions of the height, so the button scales with size.y, while
// size.x only decides how much room the label gets. An empty labelKey gives a button with just the
// icon.
Image* MakeWideButton(const std::string& name, GameObject* parent, const std::string& art,
                      const std::string& icon, const std::string& labelKey, Vector2 anchor,
                      Vector2 position, Vector2 size, std::function<void()> onClick) {
    Image* b = MakeButton(name, parent, art, anchor, position, size, std::move(onClick));
    float iconSize = size.y * 0.62f;
    Image* i = MakeImage("icon", b->gameObject(), icon, Anchor::Left,
                         {size.y * 0.22f, size.y * 0.03f}, {iconSize, iconSize});
    i->raycastTarget = false;
    if (!labelKey.empty()) {
        // The label fills what the icon leaves, a little gap after it and before the edge.
        const float left = size.y * 0.22f + iconSize + 12, right = size.x - 22;
        // The position is measured from the button's centre, hence the half width taken off. For a
        // 400 x 100 button the icon is 62 wide, left is 22 + 62 + 12 = 96 and right is 378, so the
        // label is 282 wide and its centre lies 237 - 200 = 37 to the right.
        Text* t = MakeLabel("label", b->gameObject(), labelKey, size.y * 0.36f, Color::White(),
                            Anchor::Center, {(left + right) / 2 - size.x / 2, size.y * 0.03f},
                            {right - left, size.y * 0.8f});
        t->resizeTextForBestFit = true;
        t->resizeTextMinSize = 24;
        t->resizeTextMaxSize = size.y * 0.36f;
    }
    return b;
}

Image* MakeRoundButton(const std::string& name, GameObject* parent, const std::string& icon,
                       Vector2 anchor, Vector2 position, std::function<void()> onClick,
                       float size) {
    Image* b = MakeButton(name, parent, "ui/round_button.png", anchor, position,
                          {size, size * 1.054f}, std::move(onClick));
    MakeImage("icon", b->gameObject(), icon, Anchor::Center, {0, size * 0.03f},
              {size * 0.66f, size * 0.66f})
        ->raycastTarget = false;
    return b;
}

// The shadow is the parent and the text its child, so the returned text is drawn over it. To move
// or hide the pair, act on the text's parent; moving the text alone leaves the shadow behind.
Text* MakeShadowText(const std::string& name, GameObject* parent, const std::string& text,
                     float fontSize, Color color, Vector2 anchor, Vector2 position, Vector2 size) {
    Text* shadow =
        MakeText(name + "Shadow", parent, text, fontSize, Color(0.23f, 0.18f, 0.22f, 0.35f), anchor,
                 position + Vector2{0, -fontSize * 0.07f}, size);
    // The child is raised by as much as the shadow was lowered, which puts the text exactly at
    // `position`. At font size 100 the shadow goes down 7 and the text comes back up 7.
    Text* t = MakeText(name, shadow->gameObject(), text, fontSize, color, Anchor::Center,
                       {0, fontSize * 0.07f}, size);
    // The shadow follows the text it sits under.
    struct Follow : Behaviour {
        Text* from = nullptr;
        Text* to = nullptr;
        void LateUpdate() override {
            // Running in LateUpdate picks up a text written during the same frame's Update. The
            // comparison avoids setting an unchanged text each frame. Only the wording is copied,
            // so a later change of colour or size does not reach the shadow.
            if (to->text() != from->text()) to->SetText(from->text());
        }
    };
    auto* f = shadow->gameObject()->AddComponent<Follow>();
    f->from = t;
    f->to = shadow;
    return t;
}

// The picture is found by the child name "backdrop" that AddBackdrop is expected to use. If it is
// not there, no side fill is made and the result is null, so callers must check before using it.
Image* AddGameBackdrop(const std::string& art) {
    GameObject* canvas = AddBackdrop(art);
    Image* img = nullptr;
    if (platform::Transform* back = canvas->transform().Find("backdrop"))
        img = back->gameObject()->GetComponent<Image>();
    if (img) AddSideFill(img, Color(0.45f, 0.48f, 0.52f, 1));
    return img;
}

// Makes ten emitters, one per piece at each lower side of the view, and lists them in the
// component's bursts. They are numbered i * 2 + side, so the star (i = 4) on the right is
// "confetti9".
Minigame::Celebration* AddCelebration(int sortingOrder) {
    GameObject* root = GameObject::Create("celebration");
    auto* c = root->AddComponent<Minigame::Celebration>();
    static const char* kPieces[] = {"ui/confetti_coral.png", "ui/confetti_sky.png",
                                    "ui/confetti_mint.png", "ui/confetti_sun.png",
                                    "ui/confetti_star.png"};
    for (int i = 0; i < 5; ++i) {
        for (int side = 0; side < 2; ++side) {
            GameObject* o =
                GameObject::Create(std::string("confetti") + std::to_string(i * 2 + side), root);
            o->transform().localPosition = {side == 0 ? -2.6f : 2.6f, -3.2f, 0};
            auto* p = o->AddComponent<ParticleSystem>();
            p->sprite = Resources::LoadSprite(std::string("art/") + kPieces[i]);
            p->sortingOrder = sortingOrder;
            // Unscaled time keeps the confetti moving while the game's own time is stopped.
            p->useUnscaledTime = true;
            p->duration = 0.2f;
            // The second burst at 0.15 s has to stay within the 0.2 s duration. Stars are larger
            // and fewer, 3 + 2 against 5 + 3 for the other pieces, so one run throws 8 x 8 + 2 x 5
            // = 74 pieces, and each emitter stays well under its limit of 40.
            p->bursts = {{0, i == 4 ? 3 : 5}, {0.15f, i == 4 ? 2 : 3}};
            // The two angles mirror each other about straight up (90 - 22 and 90 + 22), so both
            // sides throw inwards and the streams cross over the middle.
            p->direction = side == 0 ? 68 : 112;
            p->spread = 34;
            p->startSpeedMin = 7;
            p->startSpeedMax = 11;
            p->startLifetimeMin = 1.6f;
            p->startLifetimeMax = 2.4f;
            p->startSizeMin = i == 4 ? 0.28f : 0.16f;
            p->startSizeMax = i == 4 ? 0.4f : 0.26f;
            p->startRotationMin = 0;
            p->startRotationMax = 360;
            p->angularVelocityMin = -360;
            p->angularVelocityMax = 360;
            p->gravityModifier = 0.55f;
            p->colorOverLifetimeEnd = Color(1, 1, 1, 0);
            p->maxParticles = 40;
            c->bursts.push_back(p);
        }
    }
    return c;
}

// The component sits on the popup's hidden panel, so the notice stays unseen until that panel is
// switched on.
Minigame::LevelNotice* AddLevelNotice(GameObject* canvas) {
    PopupPanel p = MakePopupPanel(canvas, "levelNotice", "");
    p.title->SetText("!");
    auto* notice = p.panel->AddComponent<Minigame::LevelNotice>();
    // The loading object is read once, here, so RunParts must already hold it when the notice is
    // built.
    notice->loading = RunParts().loading;
    notice->text = MakeText("text", p.popup, "", 54, Palette::Hex("#3A2E39"), Anchor::Center,
                            {0, 0}, {680, 400});
    return notice;
}

}  // namespace scenes
