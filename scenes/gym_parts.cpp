// The gym's buttons, bars and popups: the out-of-practices countdown, the end-practice
// question, the practice result panel and the show's reward panel.
#include "scenes/gym_parts.h"

#include "foundation/date_time_countdown.h"
#include "foundation/strings.h"
#include "gym/gym_manager.h"
#include "platform/render/image.h"
#include "platform/render/rect_transform.h"
#include "platform/render/text.h"
#include "scenes/ui_builder.h"

namespace scenes::gym {

using namespace platform;

// Builds the gym's popups from a small set of shared pieces. Popup makes the dimmed panel and the
// card on it; Picture, BigButton, RoundButton and Bar fill them. The Build functions store what
// changes at run time in the GymView, bind the buttons to the GymManager, and leave their panel
// hidden for it to show. The manager pointer is captured raw by those buttons, so it must outlive
// them.
Color Dark() {
    return Palette::Hex("#3A2E39");
}

// An image that lets taps through. Icons and discs on a button are made with it, since they would
// otherwise catch the press meant for the button beneath.
Image* Picture(const std::string& name, GameObject* parent, const std::string& art, Vector2 anchor,
               Vector2 position, Vector2 size) {
    Image* img = MakeImage(name, parent, art, anchor, position, size);
    img->raycastTarget = false;
    return img;
}

// The layout is worked out from the button's size, mostly its height, so one function serves
// different sizes. At 520 by 180 the disc is 129.6 wide and starts at 28.8, the text starts at
// 168.4, and its box is 331.6 wide and 144 high.
Image* BigButton(const std::string& name, GameObject* parent, const std::string& art,
                 Vector2 anchor, Vector2 position, Vector2 size, const std::string& icon,
                 const std::string& key, std::function<void()> onClick,
                 const std::string& literal) {
    Image* b = MakeButton(name, parent, art, anchor, position, size, std::move(onClick));
    GameObject* o = b->gameObject();
    float disc = size.y * 0.72f;
    Picture("disc", o, "ui/round_button.png", Anchor::Left, {size.y * 0.16f, 6},
            {disc, disc * 1.05f});
    // The icon is 0.72 of the disc's width and is inset by 0.14 of it, half of what remains, so it
    // is centred across the disc.
    Picture("icon", o, icon, Anchor::Left, {size.y * 0.16f + disc * 0.14f, 8},
            {disc * 0.72f, disc * 0.72f});
    float textX = size.y * 0.16f + disc + 10;
    // The text gets what is left after the disc, with 20 units kept free at the right. The button
    // must be wider than 0.88 times its height plus 30, about 180 for a height of 170, or no room
    // is left for it.
    Vector2 at{textX, 8}, box{size.x - textX - 20, size.y * 0.8f};
    // A string key wins; the literal is used only when the key is empty, as the two double-reward
    // buttons do.
    Text* t =
        key.empty()
            ? MakeText("label", o, literal, size.y * 0.33f, Color::White(), Anchor::Left, at, box)
            : MakeLabel("label", o, key, size.y * 0.33f, Color::White(), Anchor::Left, at, box);
    t->resizeTextForBestFit = true;  // one line, smaller when long
    t->horizontalOverflow = HorizontalWrapMode::Overflow;
    // The largest size is a third of the height, 56.1 for a button 170 high. Below a height of
    // about 79 it would drop under this minimum of 26.
    t->resizeTextMinSize = 26;
    t->resizeTextMaxSize = size.y * 0.33f;
    t->GetComponent<RectTransform>()->pivot = {0, 0.5f};
    return b;
}

Image* RoundButton(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position,
                   const std::string& icon, std::function<void()> onClick) {
    Image* b = MakeButton(name, parent, "ui/round_button.png", anchor, position, {150, 158},
                          std::move(onClick));
    Picture("icon", b->gameObject(), icon, Anchor::Center, {0, 6}, {100, 100});
    return b;
}

// Returns the card, which is where contents go, and gives the full-screen panel through panelOut,
// which may be null. Showing or hiding must be done on the panel: hiding just the card would leave
// the dimming on screen.
GameObject* Popup(const std::string& name, GameObject* parent, const std::string& titleKey,
                  GameObject** panelOut) {
    RectTransform* rt = MakeStretch(name, parent);
    GameObject* panel = rt->gameObject();
    Image* dim = panel->AddComponent<Image>();
    // An Image without a sprite draws nothing by default, so this is needed for the dark colour to
    // appear.
    dim->solidWhenNoSprite = true;
    dim->color = Color(0.1f, 0.08f, 0.14f, 0.62f);  // swallows taps behind the popup
    Image* popup = MakeImage("popup", panel, "ui/popup.png", Anchor::Center, {0, 40});
    GameObject* p = popup->gameObject();
    Image* ribbon = Picture("ribbon", p, "ui/ribbon.png", Anchor::Top, {0, 70});
    Text* title = MakeLabel("title", ribbon->gameObject(), titleKey, 64, Color::White(),
                            Anchor::Top, {-20, -12}, {560, 128});
    title->resizeTextForBestFit = true;
    title->resizeTextMinSize = 34;
    title->resizeTextMaxSize = 64;
    if (panelOut) *panelOut = panel;
    return p;
}

// Returns the fill, not the holder, so the caller can drive fillAmount directly. The fill takes
// the plain name and the holder the name with "Bar" added.
Image* Bar(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position,
           Vector2 size, const std::string& fillArt) {
    RectTransform* holder = MakeRect(name + "Bar", parent, anchor, position, size);
    Image* back =
        Picture("back", holder->gameObject(), "ui/need_bar_back.png", Anchor::Center, {0, 0}, size);
    back->type = Image::Type::Sliced;
    // With slicing, the 28-unit edges keep their shape while the middle stretches to the bar's
    // width.
    for (float& b : back->sprite.border) b = 28;
    // Six units smaller on each side than the back, which leaves a rim: a bar of 700 by 50 gets a
    // fill of 688 by 38.
    Image* fill = Picture(name, holder->gameObject(), fillArt, Anchor::Center, {0, 0},
                          {size.x - 12, size.y - 12});
    // The picture is uncovered from the left, not squeezed. At 0.5 the left 344 of 688 units show;
    // at 0 the bar is empty.
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillOrigin = Image::Left;
    fill->fillAmount = 0;
    return fill;
}

// The countdown component sits on the panel itself, and the view keeps that component instead of
// the panel object. It is given both the clock row and the text it writes the remaining time to.
void BuildOutOfEnergy(Gym::GymManager* gm, GameObject* ui, Gym::GymView& view) {
    GameObject* panel = nullptr;
    GameObject* p = Popup("outOfEnergy", ui, "gym.out_of_energy", &panel);
    auto* countdown = panel->AddComponent<Do::DateTimeCountdown>();
    view.outOfEnergy = countdown;
    Picture("bolt", p, "gym/icons/bolt.png", Anchor::Center, {0, 150}, {190, 190});
    MakeLabel("label", p, "gym.next_practice", 50, Dark(), Anchor::Center, {0, 10}, {700, 80});
    RectTransform* time = MakeRect("time", p, Anchor::Center, {0, -90}, {520, 120});
    countdown->time = time->gameObject();
    Picture("clock", time->gameObject(), "gym/icons/clock.png", Anchor::Left, {0, 0}, {96, 96});
    countdown->text = MakeText("text", time->gameObject(), "00:00:00", 84, Dark(), Anchor::Right,
                               {0, 0}, {400, 110}, TextAnchor::MiddleLeft);
    BigButton("ButtonRefillEnergyPopup", p, "ui/button_mint.png", Anchor::Bottom, {0, -60},
              {520, 180}, "ui/icons/video.png", "gym.refill",
              [gm] { gm->ButtonRefillEnergyPopup(); });
    RoundButton("ButtonCloseRefillPopup", p, Anchor::TopRight, {30, 20}, "ui/icons/close.png",
                [gm] { gm->ButtonCloseRefillPopup(); });
    panel->SetActive(false);
}

// Asks before a practice is ended. Agreeing calls ButtonConfirm, while carrying on calls
// Confirm(false).
void BuildConfirm(Gym::GymManager* gm, GameObject* ui, Gym::GymView& view) {
    GameObject* panel = nullptr;
    GameObject* p = Popup("confirm", ui, "gym.end_practice", &panel);
    view.confirm = panel;
    Picture("icon", p, "gym/icons/muscle.png", Anchor::Center, {0, 150}, {200, 200});
    Text* t = MakeLabel("text", p, "gym.end_practice_text", 48, Dark(), Anchor::Center, {0, -40},
                        {680, 150});
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 30;
    t->resizeTextMaxSize = 48;
    // Buttons 390 wide at -205 and 205 leave 20 units between them.
    BigButton("ButtonConfirm", p, "ui/button_mint.png", Anchor::Bottom, {-205, -60}, {390, 170},
              "gym/icons/check.png", "gym.end", [gm] { gm->ButtonConfirm(); });
    BigButton("Confirm(false)", p, "ui/button_coral.png", Anchor::Bottom, {205, -60}, {390, 170},
              "gym/icons/dumbbell.png", "gym.keep_going", [gm] { gm->Confirm(false); });
    panel->SetActive(false);
}

// The rows belong to the card, but the two large buttons belong to the panel. The card is 40 above
// the panel's centre, so moving a button from one parent to the other would shift it by that much.
void BuildPracticeComplete(Gym::GymManager* gm, GameObject* ui, Gym::GymView& view) {
    GameObject* panel = nullptr;
    GameObject* p = Popup("practiceComplete", ui, "gym.well_done", &panel);
    view.practiceComplete = panel;
    // Two rows whose first child is their icon: where the double reward's icons land.
    struct Row {
        const char* name;
        const char* icon;
        const char* key;
        const char* text;
        float y;
    };
    // The order matters: the first row's number becomes completeRepText and the second
    // completeCoinText. A third row would also need a larger texts array and loop limit.
    const Row rows[] = {{"powerRow", "gym/icons/muscle.png", "gym.power", "completeRepText", 200},
                        {"coinRow", "items/Coin.png", "gym.coins", "completeCoinText", 70}};
    Text* texts[2] = {};
    for (int i = 0; i < 2; ++i) {
        const Row& r = rows[i];
        // The row's y is raised by 40 inside a card already raised by 40, so the power row, given
        // as 200, ends up 280 above the panel's centre and the coin row, given as 70, at 150.
        RectTransform* row = MakeRect(r.name, p, Anchor::Center, {0, r.y + 40}, {700, 120});
        Picture("icon", row->gameObject(), r.icon, Anchor::Left, {10, 0}, {110, 110});
        Text* label = MakeLabel("label", row->gameObject(), r.key, 46, Dark(), Anchor::Left,
                                {140, 0}, {230, 100});
        label->alignment = TextAnchor::MiddleLeft;
        texts[i] = MakeText(r.text, row->gameObject(), "+0", 72, Palette::Hex("#FF7A59"),
                            Anchor::Right, {0, 0}, {330, 110}, TextAnchor::MiddleRight);
    }
    view.completeRepText = texts[0];
    view.completeCoinText = texts[1];
    // The strength level and its bar.
    RectTransform* level = MakeRect("strength", p, Anchor::Center, {0, -70}, {700, 120});
    GameObject* l = level->gameObject();
    Text* label =
        MakeLabel("label", l, "gym.strength", 42, Dark(), Anchor::TopLeft, {10, 0}, {300, 60});
    label->alignment = TextAnchor::MiddleLeft;
    // Starts as level 1, so the label has text before a real result is written.
    view.completeLevelText = MakeText(
        "completeLevelText", l, Do::Strings::Format("gym.level_short", {"1"}), 56,
        Palette::Hex("#4CC9F0"), Anchor::TopRight, {0, 4}, {200, 70}, TextAnchor::MiddleRight);
    view.levelSlider =
        Bar("levelSlider", l, Anchor::Bottom, {0, 6}, {700, 50}, "gym/energy_fill.png");
    Image* badge = Picture("levelUp", l, "gym/level_up.png", Anchor::Top, {40, 70}, {280, 112});
    MakeLabel("label", badge->gameObject(), "gym.level_up", 44, Color::White(), Anchor::Center,
              {0, 8}, {240, 80});
    view.levelUp = badge->gameObject();
    // The badge is hidden separately from the panel, so opening the panel alone does not announce
    // a new level.
    view.levelUp->SetActive(false);
    // The double reward flies from (0, -280) of the screen's middle: this button.
    Image* x2 = BigButton(
        "ButtonRewardX2", panel, "ui/button_sun.png", Anchor::Center, {0, -280}, {440, 170},
        "ui/icons/video.png", "", [gm] { gm->ButtonRewardX2(); }, Do::Strings::Get("gym.x2"));
    view.btnX2 = x2->gameObject();
    // Both buttons are 170 high, so this one, centred at -470, starts 20 units below the
    // double-reward button at -280.
    BigButton("ButtonCloseComplete", panel, "ui/button_mint.png", Anchor::Center, {0, -470},
              {440, 170}, "gym/icons/check.png", "gym.collect",
              [gm] { gm->ButtonCloseComplete(); });
    panel->SetActive(false);
}

// Same scheme as the practice result, but its parent is the show's object, so it appears only
// while that object is active. Score and gift start at "0" and are kept in the view to be filled
// in later.
void BuildShowReward(Gym::GymManager* gm, GameObject* show, Gym::GymView& view) {
    GameObject* panel = nullptr;
    GameObject* p = Popup("showReward", show, "gym.results", &panel);
    view.showReward = panel;
    Picture("trophy", p, "gym/icons/trophy.png", Anchor::Center, {0, 190}, {200, 200});
    RectTransform* score = MakeRect("scoreRow", p, Anchor::Center, {0, 40}, {700, 110});
    Text* label = MakeLabel("label", score->gameObject(), "gym.score", 50, Dark(), Anchor::Left,
                            {20, 0}, {340, 100});
    label->alignment = TextAnchor::MiddleLeft;
    view.rewardScoreText =
        MakeText("rewardScoreText", score->gameObject(), "0", 72, Palette::Hex("#A98BD9"),
                 Anchor::Right, {-20, 0}, {300, 110}, TextAnchor::MiddleRight);
    RectTransform* gift = MakeRect("giftRow", p, Anchor::Center, {0, -90}, {700, 120});
    Picture("icon", gift->gameObject(), "items/Coin.png", Anchor::Left, {10, 0}, {110, 110});
    view.rewardGiftText =
        MakeText("rewardGiftText", gift->gameObject(), "0", 84, Palette::Hex("#FF7A59"),
                 Anchor::Right, {-20, 0}, {360, 120}, TextAnchor::MiddleRight);
    Image* x2 = BigButton(
        "ButtonShowRewardX2", panel, "ui/button_sun.png", Anchor::Center, {0, -280}, {440, 170},
        "ui/icons/video.png", "", [gm] { gm->ButtonShowRewardX2(); }, Do::Strings::Get("gym.x2"));
    // Kept in the view so that the double-reward button can be switched apart from the claim
    // button, which is not stored.
    view.btnRewardX2 = x2->gameObject();
    BigButton("ButtonShowClaim", panel, "ui/button_mint.png", Anchor::Center, {0, -560}, {440, 170},
              "items/Coin.png", "gym.claim", [gm] { gm->ButtonShowClaim(); });
    // Hidden last, once the contents and view fields are in place.
    panel->SetActive(false);
}

}  // namespace scenes::gym
