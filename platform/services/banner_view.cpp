/*
 * Draws the ad strip at the bottom of the screen and keeps it up to date. Build lays out the
 * widgets once on a hidden canvas, Fill puts one creative into them, and Show switches the whole
 * canvas on or off. While the view runs, Update rewrites the texts after a change of the ads'
 * language and asks for a new creative through the refresh callback. The view picks no creative
 * itself: its owner does that and hands it over with Fill.
 */
#include "platform/services/banner_view.h"

#include "platform/render/image.h"
#include "platform/render/rect_transform.h"
#include "platform/render/text.h"
#include "platform/resources.h"
#include "platform/services/ad_widgets.h"
#include "platform/services/local_network.h"
#include "platform/services/local_parts.h"
#include "platform/time.h"

namespace platform {
namespace {
using namespace AdWidgets;
constexpr Vector2 kBottom{0.5f, 0}, kLeft{0, 0.5f}, kRight{1, 0.5f}, kCenter{0.5f, 0.5f},
    kTopLeft{0, 1};
}  // namespace

BannerView* BannerView::Build(std::function<void()> onClick, std::function<void()> onRefresh) {
    GameObject* canvas = KeptCanvas("AdBannerCanvas", Local::kBannerOrder);
    auto* view = canvas->AddComponent<BannerView>();
    view->onClick_ = std::move(onClick);
    view->onRefresh_ = std::move(onRefresh);
    GameObject* column = Column(canvas)->gameObject();
    Image* back = Sliced("AdBanner", column, "ads/banner_back.png", 40, kBottom, {0, 0},
                         {1080, Local::kBannerHeight});
    // The strip spans the column's width.
    auto* rt = back->gameObject()->GetComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 0};
    rt->pivot = {0.5f, 0};
    // With the anchors at both edges of the column, a width of 0 means as wide as the column, so
    // the 1080 given to Sliced no longer decides.
    rt->sizeDelta = {0, Local::kBannerHeight};
    Clickable(back, [view] {
        if (view->onClick_) view->onClick_();
    });
    back->gameObject()->GetComponent<AdPress>()->SetEnabled(false);  // a strip does not dip
    GameObject* s = back->gameObject();
    view->strip_ = s;
    view->icon_ = Picture("icon", s, "", kLeft, {24, -2}, {112, 112});
    Image* badge = Picture("badge", view->icon_->gameObject(), "ads/badge.png", kTopLeft,
                           {-10, 12}, {64, 38});
    view->badgeText_ = Label("label", badge->gameObject(), HouseAds::Say("badge"), 24, Hex("#3A2E39"), kCenter, {0, 1}, {64, 38});
    view->headline_ = Label("headline", s, "", 44, Hex("#3A2E39"), kLeft, {156, 22}, {620, 60},
                            TextAnchor::MiddleLeft);
    view->line_ = Label("line", s, "", 30, Hex("#6B5E6A"), kLeft, {156, -30}, {620, 48},
                        TextAnchor::MiddleLeft);
    view->button_ = Sliced("button", s, "ui/wide_white.png", 90, kRight, {-24, 0}, {250, 104});
    view->buttonText_ = Label("label", view->button_->gameObject(), "", 40, Color::White(),
                              kCenter, {0, 3}, {230, 80});
    // The icon and texts are still empty here, so Fill has to come before the first Show(true).
    canvas->SetActive(false);
    return view;
}

void BannerView::Fill(const HouseAd& ad) {
    // Kept as a copy because ShowWords reads the ad again whenever the language changes, long
    // after this call.
    ad_ = ad;
    icon_->sprite = Resources::LoadSprite("art/" + ad.icon);
    button_->color = AdWidgets::Hex(ad.colour);
    ShowWords();
    shownFor_ = 0;
}

void BannerView::ShowWords() {
    // Noting the version here stops Update from rewriting the texts until the next change.
    language_ = HouseAds::LanguageVersion();
    headline_->SetText(ad_.headline.Now());
    line_->SetText(ad_.banner.Now());
    buttonText_->SetText(ad_.callToAction.Now());
    badgeText_->SetText(HouseAds::Say("badge"));
}

void BannerView::Show(bool on) {
    gameObject()->SetActive(on);
}

bool BannerView::shown() const {
    return gameObject()->activeSelf() && !gameObject()->isDestroyed();
}

void BannerView::Update() {
    if (language_ != HouseAds::LanguageVersion()) ShowWords();  // the player switched language
    // Unscaled time keeps the refresh period the same when the game slows or stops its own clock.
    shownFor_ += Time::unscaledDeltaTime;
    if (shownFor_ >= LocalNetwork::BannerRefreshSeconds()) {
        // Zeroed before the callback, so a refresh the owner turns down is asked for again one
        // period later and not on the next frame.
        shownFor_ = 0;
        if (onRefresh_) onRefresh_();
    }
}

}  // namespace platform
