/*
 * Builds a full-screen house ad, counts its time down and reports its close, click and finish to
 * whoever opened it. Local::AdScreens keeps at most one screen: Open stores the handlers, then
 * builds an AdScreenView whose callbacks lead back to that store. The view's Update drives the
 * countdown to Finish, which reveals the close button and reports the end once. A tap on that
 * button, or Act, goes to AdScreens::Close, which clears the shared state before it tells the
 * handler. A view destroyed by other means clears the same state through OnDestroy and Forget,
 * without a closed call.
 */
#include "platform/services/ad_screen.h"

#include <cmath>

#include "platform/render/image.h"
#include "platform/render/rect_transform.h"
#include "platform/render/text.h"
#include "platform/services/ad_widgets.h"
#include "platform/system.h"
#include "platform/time.h"

namespace platform {
namespace {
using namespace AdWidgets;

const Color kDark = Hex("#3A2E39");
const Color kBody = Hex("#6B5E6A");
// Anchor points as fractions of the parent with y pointing up, so offsets from a top anchor are
// negative to move down.
constexpr Vector2 kTop{0.5f, 1}, kTopLeft{0, 1}, kTopRight{1, 1}, kBottom{0.5f, 0},
    kCenter{0.5f, 0.5f}, kLeft{0, 0.5f};

// Whole seconds left, counted up ("12" while 11.2 s remain).
int WholeSecondsLeft(double left) {
    // The small subtraction keeps rounding noise from adding a second: 5.0000001 gives 5, not 6.
    // Time below zero gives 0.
    return std::max(0, static_cast<int>(std::ceil(left - 1e-6)));
}

// A row of five stars filled to `rating`.
void Stars(GameObject* parent, double rating, Vector2 at) {
    RectTransform* row = Box("stars", parent, kTopLeft, at, {300, 52});
    for (int i = 0; i < 5; ++i) {
        Vector2 p{i * 58.f, 0};
        Picture("star_back", row->gameObject(), "ads/star_empty.png", kTopLeft, p, {52, 52});
        Image* s = Picture("star", row->gameObject(), "ads/star.png", kTopLeft, p, {52, 52});
        s->type = Image::Type::Filled;
        s->fillMethod = Image::FillMethod::Horizontal;
        // Each star takes its own share of the rating: 4.3 fills the first four (4.3 - 3 clamps to
        // 1) and 0.3 of the fifth.
        s->fillAmount = static_cast<float>(std::clamp(rating - i, 0.0, 1.0));
    }
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", rating);
    Label("rating", row->gameObject(), text, 40, kBody, kTopLeft, {300, 2}, {100, 52},
          TextAnchor::MiddleLeft);
}
}  // namespace

AdScreenView* AdScreenView::Build(Kind kind, const HouseAd& ad, double seconds,
                                  std::function<void()> onClose, std::function<void()> onClick,
                                  std::function<void()> onFinish) {
    // Indexed by the value of Kind, so the order must stay Interstitial, Rewarded, AppOpen.
    const char* names[] = {"AdInterstitial", "AdRewardedVideo", "AdAppOpen"};
    GameObject* canvas = KeptCanvas(names[static_cast<int>(kind)], Local::kScreenOrder);
    auto* view = canvas->AddComponent<AdScreenView>();
    view->kind_ = kind;
    // A negative length counts as 0; such a screen finishes in its first Update, not during the
    // build.
    view->total_ = view->left_ = std::max(0.0, seconds);
    view->onClose_ = std::move(onClose);
    view->onClick_ = std::move(onClick);
    view->onFinish_ = std::move(onFinish);
    // Runs after the fields are set, because the layout depends on kind_ and the first ShowTime
    // reads total_ and left_.
    view->Build(ad);
    return view;
}

void AdScreenView::Build(const HouseAd& ad) {
    GameObject* root = gameObject();
    const Color tint = Hex(ad.colour);
    Image* back = Picture("backdrop", root, "ads/screen_back.png", kCenter, {0, 0}, {0, 0});
    // Anchors at opposite corners with no size difference stretch the backdrop over the whole
    // canvas.
    back->gameObject()->GetComponent<RectTransform>()->anchorMin = {0, 0};
    back->gameObject()->GetComponent<RectTransform>()->anchorMax = {1, 1};
    back->gameObject()->GetComponent<RectTransform>()->sizeDelta = {0, 0};
    back->color = tint;
    back->raycastTarget = true;  // the game under the ad takes no taps

    GameObject* column = Column(root)->gameObject();
    Image* card = Sliced("card", column, "ads/card.png", 64, kCenter, {0, 40}, {960, 1240});
    GameObject* c = card->gameObject();
    Picture("feature", c, ad.feature, kTop, {0, -30}, {900, 471});
    // The rows below follow from this height: 30 above + 471 + 30 of gap puts the icon and
    // headline at -531.
    Picture("icon", c, ad.icon, kTopLeft, {40, -531}, {180, 180});
    Label("headline", c, ad.headline.Now(), 66, kDark, kTopLeft, {250, -531}, {670, 96},
          TextAnchor::MiddleLeft);
    Stars(c, ad.rating, {252, -640});
    Text* body = Label("body", c, ad.body.Now(), 44, kBody, kTopLeft, {44, -748}, {872, 230},
                       TextAnchor::UpperLeft);
    body->lineSpacing = 1.1f;
    Image* cta = Sliced("AdCallToAction", c, "ui/wide_white.png", 90, kBottom, {0, 56}, {820, 170});
    cta->color = tint;
    Clickable(cta, [this] {
        if (onClick_) onClick_();
    });
    Label("label", cta->gameObject(), ad.callToAction.Now(), 64, Color::White(), kCenter, {0, 6},
          {760, 120});

    // Needs the column made above, since it looks it up by its AdColumn component and uses the
    // result unchecked.
    BuildTopRow();
    if (kind_ == Kind::Rewarded) {
        Image* track = Sliced("progress", column, "ui/bar_back.png", 22, kTop, {0, -190}, {960, 40});
        progress_ = Sliced("fill", track->gameObject(), "ui/bar_fill.png", 18, kLeft, {6, 0},
                           {948, 28});
        progress_->type = Image::Type::Filled;
        progress_->fillAmount = 0;
        rewardLine_ = Label("rewardLine", column, "", 48, Color::White(), kBottom, {0, 200},
                            {1000, 120});
    }
    // Comes last so that the labels and the bar exist and show the full time before the first
    // Update.
    ShowTime();
}

void AdScreenView::BuildTopRow() {
    GameObject* column = gameObject()->GetComponentInChildren<AdColumn>(true)->gameObject();
    Image* badge = Picture("badge", column, "ads/badge.png", kTopLeft, {40, -48}, {120, 72});
    Label("label", badge->gameObject(), HouseAds::Say("badge"), 42, kDark, kCenter, {0, 2}, {120, 72});
    Picture("adChoices", column, "ads/ad_choices.png", kTopLeft, {176, -52}, {64, 64});
    auto onClose = [this] {
        if (onClose_) onClose_();
    };
    if (kind_ == Kind::AppOpen) {
        // A thumb tall on a small phone (132 units are 44 px at 360 wide).
        Image* pill = Sliced("AdClose", column, "ui/wide_white.png", 90, kTopRight, {-36, -36},
                             {470, 136});
        Clickable(pill, onClose);
        Label("label", pill->gameObject(), HouseAds::Say("continue"), 42,
              kDark, kCenter, {0, 4}, {440, 100});
        close_ = pill->gameObject();
        return;
    }
    // A rewarded video keeps this button from the start, so it can be closed before the end;
    // onFinish_ does not run then.
    Image* x = Picture("AdClose", column, "ui/round_button.png", kTopRight, {-36, -30}, {136, 140});
    Clickable(x, onClose);
    Picture("icon", x->gameObject(), "ui/icons/close.png", kCenter, {0, 4}, {76, 76});
    close_ = x->gameObject();
    if (kind_ == Kind::Interstitial) {
        Image* ring = Picture("timer", column, "ads/timer.png", kTopRight, {-40, -34}, {120, 120});
        timer_ = ring->gameObject();
        timerText_ = Label("seconds", timer_, "", 54, Color::White(), kCenter, {0, 2}, {120, 120});
        // The countdown ring takes the button's corner until Finish swaps the two.
        close_->SetActive(false);
    }
}

// Serves every kind: parts that a kind did not build stay null and are skipped. With total_ 30 and
// left_ 12 the bar stands at 0.6; a total of 0 counts as full and avoids the division.
void AdScreenView::ShowTime() {
    const int seconds = WholeSecondsLeft(left_);
    if (timerText_) timerText_->SetText(std::to_string(seconds));
    if (progress_)
        progress_->fillAmount =
            total_ > 0 ? static_cast<float>(std::clamp(1 - left_ / total_, 0.0, 1.0)) : 1.f;
    if (rewardLine_)
        rewardLine_->SetText(finished_ ? HouseAds::Say("reward_earned")
                                       : HouseAds::Say("watch_to_end", std::to_string(seconds)));
}

void AdScreenView::Finish() {
    if (finished_) return;
    // Set before ShowTime, which picks the reward line by it, and before the callback, so a second
    // Finish does nothing.
    finished_ = true;
    left_ = 0;
    if (timer_) timer_->SetActive(false);
    if (close_) close_->SetActive(true);
    ShowTime();
    // Called last, when the view already shows its finished state.
    if (onFinish_) onFinish_();
}

void AdScreenView::Update() {
    if (finished_) return;
    left_ -= Time::unscaledDeltaTime;
    if (left_ <= 0) {
        Finish();
        return;
    }
    ShowTime();
}

void AdScreenView::OnDestroy() {
    // After AdScreens::Close this changes nothing, since view_ no longer points here.
    Local::Screens().Forget(this);
}

// ------------------------------------------------------------------ the one screen

bool Local::AdScreens::Open(Kind kind, const HouseAd& ad, double seconds, Handlers handlers) {
    // A second ad is refused while one shows, and the handlers of the first stay untouched.
    if (Live()) return false;
    kind_ = kind;
    handlers_ = std::move(handlers);
    // The callbacks look up handlers_ when they run, so they do nothing once it has been emptied.
    view_ = AdScreenView::Build(
        kind, ad, seconds, [this] { Close(); },
        [this] {
            if (handlers_.clicked) handlers_.clicked();
        },
        [this] {
            if (handlers_.finished) handlers_.finished();
        });
    life_ = view_->LifeToken();
    return true;
}

std::string Local::AdScreens::Showing() const {
    if (!Live()) return "";
    switch (kind_) {
        case Kind::Interstitial: return "interstitial";
        case Kind::Rewarded: return "rewarded";
        case Kind::AppOpen: return "appopen";
    }
    return "";
}

// Does by name what a tap or the countdown would do. On false, `error` holds the reason, so it
// must not be null. "close" also works while an interstitial still hides its button.
bool Local::AdScreens::Act(const std::string& action, std::string* error) {
    if (!Live()) {
        *error = "no full-screen ad is showing";
        return false;
    }
    if (action == "close") {
        Close();
    } else if (action == "click") {
        if (handlers_.clicked) handlers_.clicked();
    } else if (action == "reward") {
        if (kind_ != Kind::Rewarded) {
            *error = "the ad that shows is no rewarded video";
            return false;
        }
        // Goes through the view's own Finish, so a reward already reported is not reported again.
        view_->Finish();
    }
    return true;
}

void Local::AdScreens::Close() {
    if (!Live()) return;
    GameObject* root = view_->gameObject();
    // The handlers are moved out and the state cleared first, so the closed handler runs with this
    // screen already forgotten and can open the next one.
    Handlers h = std::move(handlers_);
    handlers_ = {};
    view_ = nullptr;
    life_.reset();
    GameObject::Destroy(root);
    if (h.closed) h.closed();
}

void Local::AdScreens::Finish() {
    if (Live()) view_->Finish();
}

void Local::AdScreens::Forget(const AdScreenView* view) {
    // An old view may be destroyed after a new one opened; the comparison keeps it from wiping the
    // new one's state.
    if (view != view_) return;
    view_ = nullptr;
    life_.reset();
    handlers_ = {};
}

// Drops the screen at once and silently: the closed handler is not called, unlike in Close.
void Local::AdScreens::Reset() {
    if (Live()) GameObject::DestroyImmediate(view_->gameObject());
    view_ = nullptr;
    life_.reset();
    handlers_ = {};
}

}  // namespace platform
