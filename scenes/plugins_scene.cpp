/*
 * Builds the service managers and their advertising interface in code, then leaves them running
 * under one kept root. BuildPluginServices is the entry: it registers the strings, creates the
 * managers as children of "Services" and fills their fields from the settings and the run's shared
 * objects. On the way it builds the video loading overlay, which itself contains a native ad
 * panel. The builders only create and connect objects; the managers and views receive pointers to
 * the parts and drive them later.
 */
#include "scenes/plugins_scene.h"

#include "foundation/strings.h"
#include "platform/render/canvas_group.h"
#include "platform/render/image.h"
#include "platform/render/raw_image.h"
#include "platform/render/rect_transform.h"
#include "platform/render/text.h"
#include "platform/settings.h"
#include "platform/ui/button.h"
#include "scenes/scene_basics.h"
#include "scenes/screen_fit.h"
#include "scenes/ui_builder.h"
#include "services/ads_manager.h"
#include "services/attribution_manager.h"
#include "services/handle_analytics.h"
#include "services/loading_spinner.h"
#include "services/native_ad_view.h"
#include "services/native_ads_manager.h"

namespace scenes {

using namespace platform;

namespace {
const Color kDark = Palette::Hex("#3A2E39");

// The overlay that waits for a rewarded video: a dimmer, a card with the turning wheel and
// its line, a native ad under it, and the close button (btn_X_ads).
GameObject* BuildLoadingOverlay(GameObject* parent, Plugins::AdsManager* ads) {
    // The canvas is a child of the ads manager's object, so it is kept across scene changes
    // together with it.
    GameObject* canvas = MakeCanvas("LoadingAdsCanvas", 2800, parent);
    RectTransform* safe = SafeArea::Create(canvas);
    GameObject* overlay = MakeStretch("_loadingAds", canvas)->gameObject();
    Image* dim = overlay->AddComponent<Image>();
    dim->solidWhenNoSprite = true;
    dim->color = Color(0.10f, 0.08f, 0.12f, 0.72f);
    dim->raycastTarget = true;  // the game under it takes no taps
    // The final nesting is canvas, overlay, safe area. The dimmer can then cover the whole canvas,
    // including the strips outside the safe area, while the card stays inside it, and switching
    // off the overlay hides everything at once.
    overlay->transform().SetParent(&canvas->transform(), false);
    safe->transform().SetParent(&overlay->transform(), false);
    GameObject* column = safe->gameObject();

    // The card and the ad below share one column measured from its centre. The card covers 420 ±
    // 280, so 140 to 700, and the 640-high ad at -330 covers -650 to -10, which leaves 150 units
    // between them. Check these sums when resizing either one.
    Image* card = MakeImage("card", column, "ui/popup.png", Anchor::Center, {0, 420}, {760, 560});
    card->type = Image::Type::Sliced;
    for (float& b : card->sprite.border) b = 120;
    GameObject* c = card->gameObject();
    Image* wheel = MakeImage("spinner", c, "ads/spinner.png", Anchor::Center, {0, 40}, {180, 180});
    wheel->raycastTarget = false;
    wheel->gameObject()->AddComponent<Plugins::LoadingSpinner>();
    // The video picture shares the wheel's centre but is its sibling, not its child, so it stays
    // upright while the wheel turns. Made later, it is drawn on top.
    MakeImage("video", c, "ui/icons/video.png", Anchor::Center, {0, 40}, {84, 84})->raycastTarget =
        false;
    MakeLabel("text", c, "ads.loading_video", 52, kDark, Anchor::Center, {0, -140}, {680, 90});
    // No click handler is given here; the button itself is handed to the ads manager through
    // btn_X_ads below.
    Image* close = MakeButton("btn_X_ads", c, "ui/round_button.png", Anchor::TopRight, {30, 40},
                              {136, 140}, nullptr);  // a thumb wide on a small phone
    MakeImage("icon", close->gameObject(), "ui/icons/close.png", Anchor::Center, {0, 4}, {76, 76})
        ->raycastTarget = false;
    // MakeButton may already have put a Button on the object, so one is added only if none is
    // found.
    auto* button = close->gameObject()->GetComponent<Button>();
    if (!button) button = close->gameObject()->AddComponent<Button>();
    ads->btn_X_ads = button;

    // The view is not kept here, because the panel sits inside the overlay and is shown and hidden
    // with it.
    BuildNativeAdPanel(column, Anchor::Center, {0, -330});
    overlay->SetActive(false);
    return overlay;
}
}  // namespace

// Lays two layers over the same card: a "loading" placeholder, visible from the start, and the ad
// itself, hidden and empty. The returned view holds pointers to both layers and to each part it
// has to fill. Those fields are set after the component is added, so the view cannot rely on them
// while it is being added.
Plugins::NativeAdView* BuildNativeAdPanel(GameObject* parent, Vector2 anchor, Vector2 position) {
    Image* card = MakeImage("nativeAd", parent, "ads/native_card.png", anchor, position, {1020, 640});
    card->type = Image::Type::Sliced;
    for (float& b : card->sprite.border) b = 60;
    // The card takes the taps that fall between the parts of the ad, so they do not reach what
    // lies behind it.
    card->raycastTarget = true;
    GameObject* root = card->gameObject();
    auto* view = root->AddComponent<Plugins::NativeAdView>();

    GameObject* fake = MakeStretch("loadingFake", root)->gameObject();
    Image* wheel = MakeImage("spinner", fake, "ads/spinner.png", Anchor::Center, {0, 30}, {120, 120});
    wheel->raycastTarget = false;
    wheel->gameObject()->AddComponent<Plugins::LoadingSpinner>();
    MakeLabel("text", fake, "ads.native_loading", 40, Palette::Hex("#8A7D89"), Anchor::Center,
              {0, -80}, {800, 70});
    view->loadingFake = fake;

    GameObject* panel = MakeStretch("nativeAdPanel", root)->gameObject();
    view->nativeAdPanel = panel;
    // The lambda's own `anchor` hides the function's parameter: parts are placed within the ad
    // layer, not where the card is anchored.
    auto raw = [panel](const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size) {
        RectTransform* rt = MakeRect(name, panel, anchor, pos, size);
        return rt->gameObject()->AddComponent<RawImage>();
    };
    // Every part of the ad takes a press a thumb wide and tall on a small phone (132 units,
    // 44 px at 360 wide), the small ones around their pictures, and no two presses overlap:
    // the picture ends above the name's press, the icon above the text's.
    view->_featureSize = {980, 300};
    view->_iconSize = {140, 140};
    // Measured down from the card's top, the picture ends at 20 + 300 = 320. The headline's
    // 132-high press is centred on 387 and starts at 321. The icon ends at 360 + 140 = 500, and
    // the body text's press, centred on 570, starts at 504. Moving or enlarging one part by a few
    // units makes the presses overlap.
    view->adFeature = raw("adFeature", Anchor::Top, {0, -20}, view->_featureSize);
    view->adIcon = raw("adIcon", Anchor::TopLeft, {30, -360}, view->_iconSize);
    view->adChoices = raw("adChoices", Anchor::TopRight, {-14, -14}, {48, 48});
    view->adChoices->pressSize = {132, 132};
    Image* badge = MakeImage("badge", panel, "ads/badge.png", Anchor::TopLeft, {14, -14}, {96, 58});
    badge->raycastTarget = false;
    MakeLabel("label", badge->gameObject(), "ads.badge", 34, kDark, Anchor::Center, {0, 2}, {96, 58});
    view->adHeadlineText = MakeText("adHeadlineText", panel, "", 50, kDark, Anchor::TopLeft,
                                    {200, -352}, {480, 70}, TextAnchor::MiddleLeft);
    view->adHeadlineText->pressSize = {0, 132};
    view->adHeadlineText->resizeTextForBestFit = true;  // one line, smaller when long
    view->adHeadlineText->horizontalOverflow = HorizontalWrapMode::Overflow;
    view->adHeadlineText->resizeTextMinSize = 34;
    view->adHeadlineText->resizeTextMaxSize = 50;
    // The stars line up with the headline's left edge at 200. Five of them, 44 wide and 50 apart,
    // take 4 x 50 + 44 = 244 of the 260 units.
    RectTransform* stars = MakeRect("stars", panel, Anchor::TopLeft, {200, -428}, {260, 44});
    for (int i = 0; i < 5; ++i) {
        Vector2 p{i * 50.f, 0};
        MakeImage("starBack", stars->gameObject(), "ads/star_empty.png", Anchor::TopLeft, p, {44, 44})
            ->raycastTarget = false;
        Image* s = MakeImage("star", stars->gameObject(), "ads/star.png", Anchor::TopLeft, p, {44, 44});
        // A full star lies exactly over an empty one, and fillAmount decides how much of it shows:
        // 0.5 covers half of the empty star. They are stored from left to right, so stars[0] is
        // the first to fill.
        s->type = Image::Type::Filled;
        s->fillAmount = 0;
        s->raycastTarget = false;
        view->stars.push_back(s);
    }
    view->bodyText = MakeText("bodyText", panel, "", 34, Palette::Hex("#6B5E6A"), Anchor::TopLeft,
                              {30, -520}, {660, 100}, TextAnchor::UpperLeft);
    view->bodyText->pressSize = {0, 132};
    // The longer texts (in either language) get smaller rather than cut off.
    view->bodyText->resizeTextForBestFit = true;
    view->bodyText->resizeTextMinSize = 24;
    view->bodyText->resizeTextMaxSize = 34;
    // The button's left edge is at 1020 - 30 - 280 = 710, while the body text ends at 30 + 660 =
    // 690. A wider text would run under the button.
    Image* cta = MakeImage("callToAction", panel, "ui/wide_coral.png", Anchor::BottomRight,
                           {-30, 40}, {280, 130});
    cta->type = Image::Type::Sliced;
    for (float& b : cta->sprite.border) b = 90;
    // The picture takes no presses itself; the text inside it does, which is why the press area is
    // set on the text.
    cta->raycastTarget = false;
    view->adCallToActionText = MakeText("adCallToActionText", cta->gameObject(), "", 44,
                                        Color::White(), Anchor::Center, {0, 6}, {236, 100});
    view->adCallToActionText->pressSize = {280, 132};  // the whole button and a little more
    // One line clear of the button's rounded ends, smaller when long.
    view->adCallToActionText->resizeTextForBestFit = true;
    view->adCallToActionText->horizontalOverflow = HorizontalWrapMode::Overflow;
    view->adCallToActionText->resizeTextMinSize = 26;
    view->adCallToActionText->resizeTextMaxSize = 44;
    // Hidden last, once its parts are in place, so the card first shows the placeholder alone.
    panel->SetActive(false);
    return view;
}

// Holds the keys used by the labels of the overlay and the ad panel. There is no guard against
// repeated calls here: each call passes the same entries on again.
void AddPluginStrings() {
    Do::Strings::Add({{"ads.loading_video", {"Loading video...", "Đang tải video..."}},
                      {"ads.native_loading", {"Loading...", "Đang tải..."}},
                      {"ads.badge", {"Ad", "QC"}}});
}

// Meant to run once per run, after the run's objects exist, since each call creates another kept
// root with its own managers. The strings come first because the overlay built further down uses
// their keys.
void BuildPluginServices() {
    AddPluginStrings();
    GameObject* root = GameObject::Create("Services");
    // Keeping the root is enough: the managers and the overlay are its descendants and survive
    // scene loads with it.
    GameObject::DontDestroyOnLoad(root);
    // The test switches, made with the run's objects just before.
    const Do::KeptRef<Do::RootManager> switches = RunParts().root;

    GameObject* adsObj = GameObject::Create("AdsManager", root);
    auto* ads = adsObj->AddComponent<Plugins::AdsManager>();
    ads->root = switches;
    // The second argument is the value used when the setting is absent, so a build without these
    // settings still gets an identifier.
    ads->sdkKeyIS = Settings::GetString("ads.appKey", "quib-house-ads");
    ads->AD_UNIT_APPOPEN = Settings::GetString("ads.appOpenUnit", "quib-app-open");
    // The manager must exist before this call, because the builder stores the close button in it
    // as well as returning the overlay.
    ads->_loadingAds = BuildLoadingOverlay(adsObj, ads);

    GameObject::Create("HandleAnalytics", root)->AddComponent<Plugins::HandleAnalytics>()->root =
        switches;

    auto* natives = GameObject::Create("NativeAdsManager", root)->AddComponent<Plugins::NativeAdsManager>();
    natives->adsUnitInfo = {"quib-native-1", "quib-native-2"};
    // The component's own default rate serves as the fallback, so an absent setting leaves it
    // unchanged.
    natives->requestAdRate =
        static_cast<float>(Settings::GetDouble("ads.native.refresh", natives->requestAdRate));

    GameObject::Create("AttributionManager", root)->AddComponent<Plugins::AttributionManager>();
}

}  // namespace scenes
