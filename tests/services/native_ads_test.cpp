// Native ads: the unit identifiers handed out in turn, a panel's placeholder, its refresh,
// a failed request, and how the pictures and stars are fitted.
#include "platform/render/image.h"
#include "platform/render/raw_image.h"
#include "platform/render/rect_transform.h"
#include "platform/render/text.h"
#include "platform/services/house_ads.h"
#include "services/native_ad_view.h"
#include "services/native_ads_manager.h"
#include "services_fixture.h"

namespace servicestest {
namespace {

using Plugins::NativeAdView;

// The tests set options, call Boot, build a panel with Panel, show it with ShowPanel and let time
// run with Seconds or Frames. They then read the view's own fields and the log, so the log texts
// are part of what is tested.
class NativeAdsTest : public ServicesFixture {
  protected:
    // A panel in a canvas of the kept scene, built by the game's own builder, hidden.
    NativeAdView* Panel() {
        platform::GameObject* holder = platform::GameObject::Create("holder");
        platform::GameObject::DontDestroyOnLoad(holder);
        // The holder goes inactive before the panel is built under it, so nothing of the panel
        // runs until ShowPanel. A test can still change settings in between.
        holder->SetActive(false);
        return scenes::BuildNativeAdPanel(holder, {0.5f, 0.5f}, {0, 0});
    }
    // Switches the parent, not the view's own object. The view's own active flag then changes only
    // when the view hides itself.
    static void ShowPanel(NativeAdView* v, bool on) { v->gameObject()->parent()->SetActive(on); }
    // A running total: successful loads are logged at the error level too, and a later refresh
    // adds to the earlier count.
    int Loads() const { return Count(kError, "Native ad loaded."); }
};

TEST_F(NativeAdsTest, UnitIdentifiersAlternateAcrossEveryPanel) {
    Boot();
    auto* units = Plugins::NativeAdsManager::Instance();
    ASSERT_NE(units, nullptr);
    units->adsUnitInfo = {"unit-a", "unit-b"};
    units->unitIndex = 0;
    EXPECT_EQ(units->AndroidNativeAdUnitId(), "unit-a");
    EXPECT_EQ(units->AndroidNativeAdUnitId(), "unit-b");
    EXPECT_EQ(units->AndroidNativeAdUnitId(), "unit-a");
    // Three calls over two identifiers leave the index at 3 mod 2 = 1, the place of the next one
    // to hand out.
    EXPECT_EQ(units->unitIndex, 1);
    // The index still reads 1 here, so the empty list has to be noticed before the index is used.
    units->adsUnitInfo.clear();
    EXPECT_EQ(units->AndroidNativeAdUnitId(), "") << "no identifiers: none to hand out";
}

TEST_F(NativeAdsTest, APanelShowsItsPlaceholderThenTheAdAndRefreshesWhileShown) {
    Set("ads.native.refresh=5");
    Boot();
    // Drops what start-up reported, because the list of names below is compared whole, order and
    // repeats included.
    platform::LocalNetwork::TakeEvents();
    NativeAdView* v = Panel();
    ShowPanel(v, true);
    // No frame has run yet: showing the panel puts up the placeholder and starts the request at
    // once.
    EXPECT_TRUE(v->loadingFake->activeSelf());
    EXPECT_FALSE(v->nativeAdPanel->activeSelf());
    EXPECT_TRUE(v->isRequesting);
    Seconds(0.5f);
    EXPECT_EQ(Loads(), 1);
    EXPECT_TRUE(v->nativeAdLoaded);
    EXPECT_FALSE(v->loadingFake->activeSelf());
    EXPECT_TRUE(v->nativeAdPanel->activeSelf());
    EXPECT_FALSE(v->adHeadlineText->text().empty());
    EXPECT_FALSE(v->adCallToActionText->text().empty());
    EXPECT_TRUE(platform::LocalNetwork::NativeShowing());
    Frames(3);
    auto events = platform::LocalNetwork::TakeEvents();
    std::vector<std::string> names;
    for (auto& e : events) names.push_back(e["name"]);
    EXPECT_EQ(names, (std::vector<std::string>{"AD_NATIVE_LOAD", "AD_NATIVE_OPEN", "ad_impression"}))
        << "the impression pays once the ad is on the screen";
    // A weak pointer, so that the test does not keep the first ad alive. Comparing bare addresses
    // could mislead, as a new ad may reuse a freed one's.
    std::weak_ptr<platform::NativeAd> first = v->nativeAd;
    Seconds(5.5f);
    EXPECT_EQ(Loads(), 2) << "refreshed after the period";
    EXPECT_TRUE(first.expired() || v->nativeAd != first.lock());

    ShowPanel(v, false);  // hidden: no more refreshes, the ad stays
    // Twelve seconds would hold two refreshes of five seconds if the hidden panel still counted.
    Seconds(12);
    EXPECT_EQ(Loads(), 2);
    EXPECT_TRUE(v->nativeAdPanel->activeSelf());
    ShowPanel(v, true);  // shown again: the old ad shows, the next refresh after the period
    // An overdue refresh would load within this second. The wait starts over on showing, so the
    // third load comes between 1 s and 5.5 s.
    Seconds(1);
    EXPECT_EQ(Loads(), 2);
    Seconds(4.5f);
    EXPECT_EQ(Loads(), 3);
}

TEST_F(NativeAdsTest, AFailedRequestKeepsWhatThePanelShowedAndTriesAgainAfterThePeriod) {
    Set("ads.native.refresh=4");
    Fill("native", "nofill");
    Boot();
    NativeAdView* v = Panel();
    ShowPanel(v, true);
    Seconds(1);
    EXPECT_EQ(Count(kError, "Native ad failed to load: No fill."), 1);
    EXPECT_TRUE(v->loadingFake->activeSelf()) << "the placeholder stays";
    EXPECT_FALSE(v->isRequesting);
    Fill("native", "fill");
    // 1 + 2 = 3 s since the first request is short of the 4 s period, and filling again does not
    // trigger a request by itself. The next 1.5 s cross it.
    Seconds(2);
    EXPECT_EQ(Loads(), 0) << "the next attempt waits for the period";
    Seconds(1.5f);
    EXPECT_EQ(Loads(), 1);
    Fill("native", "nofill");
    Seconds(4.5f);
    EXPECT_EQ(Count(kError, "Native ad failed to load: No fill."), 2);
    EXPECT_TRUE(v->nativeAdPanel->activeSelf()) << "the old ad stays";
}

TEST_F(NativeAdsTest, APanelHiddenDuringItsRequestAsksAgainWhenShown) {
    Set("ads.native.latency=1");
    Boot();
    NativeAdView* v = Panel();
    ShowPanel(v, true);
    // Two frames are far less than the 1 s latency, so the request is still open when the panel is
    // hidden.
    Frames(2);
    ShowPanel(v, false);  // before the answer: the loader is given up
    Seconds(2);
    EXPECT_EQ(Loads(), 0);
    ShowPanel(v, true);
    Seconds(1.5f);
    EXPECT_EQ(Loads(), 1) << "the panel does not stay on its placeholder";
}

TEST_F(NativeAdsTest, WithAdsOffOrNoManagerThePanelHidesItself) {
    Boot();
    // Set before the panel is shown, since the view decides on being shown whether to request or
    // to hide.
    Root().isTestAD = true;
    NativeAdView* v = Panel();
    ShowPanel(v, true);
    EXPECT_FALSE(v->gameObject()->activeSelf());
    EXPECT_FALSE(v->isRequesting);
}

// Every creative's words, in either language, read whole on the panel: the text is not cut
// off, the name stays on its line, and the call to action stays clear of its button's
// rounded ends (22 units at each end).
TEST_F(NativeAdsTest, EveryCreativesWordsFitThePanelInBothLanguages) {
    Boot();
    NativeAdView* v = Panel();
    ShowPanel(v, true);
    Seconds(0.5f);
    ASSERT_TRUE(v->nativeAdLoaded);
    auto* button = v->adCallToActionText->gameObject()->parent()->GetComponent<platform::RectTransform>();
    ASSERT_NE(button, nullptr);
    const platform::Vector2 cta = button->size();
    // The width of the text's box, as opposed to preferredWidth, which is what the words need.
    auto width = [](platform::Text* t) { return t->GetComponent<platform::RectTransform>()->size().x; };
    for (int i = 0; i < platform::HouseAds::Count(); ++i) {
        const platform::HouseAd& ad = platform::HouseAds::Next();
        for (bool vietnamese : {false, true}) {
            auto words = [&](const platform::AdWords& w) {
                // A creative without Vietnamese words falls back to English, so it is checked in
                // English twice.
                return vietnamese && !w.vi.empty() ? w.vi : w.en;
            };
            SCOPED_TRACE(ad.id + (vietnamese ? " in Vietnamese" : " in English"));
            v->bodyText->SetText(words(ad.body));
            v->adHeadlineText->SetText(words(ad.headline));
            v->adCallToActionText->SetText(words(ad.callToAction));
            // The body may wrap, so only truncation counts. The headline and the call to action
            // are measured by width instead.
            EXPECT_FALSE(v->bodyText->Layout().truncated) << words(ad.body);
            EXPECT_LE(v->adHeadlineText->preferredWidth(), width(v->adHeadlineText))
                << words(ad.headline);
            EXPECT_LE(v->adCallToActionText->preferredWidth(), cta.x - 2 * 22)
                << words(ad.callToAction) << " at " << v->adCallToActionText->usedFontSize();
        }
    }
}

// A picture wider than tall takes the box's height, and a taller one takes its width; the other
// side follows the aspect and may pass the box. 200x100 in 150x150 gives 150 * 200 / 100 = 300
// wide. A size of 0x0 has no aspect to divide by, so the box itself comes back.
TEST(NativeAdFitting, PicturesKeepTheirAspectAsTheServiceFitsThem) {
    struct Case {
        int w, h;
        platform::Vector2 box, size;
    } cases[] = {
        {200, 100, {150, 150}, {300, 150}},   // a 2:1 icon
        {1910, 1000, {980, 320}, {611.2f, 320}},  // a landscape picture: the box's height
        {100, 100, {150, 150}, {150, 150}},
        {100, 200, {150, 150}, {150, 300}},   // a tall one keeps its aspect
        {0, 0, {150, 150}, {150, 150}},       // no picture: the box
    };
    for (const Case& c : cases) {
        platform::Vector2 s = NativeAdView::FitSize(c.w, c.h, c.box);
        EXPECT_NEAR(s.x, c.size.x, 0.5f) << c.w << "x" << c.h;
        EXPECT_NEAR(s.y, c.size.y, 0.5f) << c.w << "x" << c.h;
    }
}

// A star's fill is the rating less the star's index from 0, held between 0 and 1. For 3.5, star 3
// gets 0.5 and star 4 would get -0.5, so 0.
TEST(NativeAdFitting, StarsFillToTheRating) {
    const double ratings[] = {3.5, 5, 0, 4.25, 2};
    const std::vector<float> fills[] = {{1, 1, 1, 0.5f, 0}, {1, 1, 1, 1, 1}, {0, 0, 0, 0, 0},
                                        {1, 1, 1, 1, 0.25f}, {1, 1, 0, 0, 0}};
    for (int r = 0; r < 5; ++r)
        for (int i = 0; i < 5; ++i)
            EXPECT_FLOAT_EQ(NativeAdView::StarFill(i, ratings[r]), fills[r][i])
                << "rating " << ratings[r] << " star " << i;
}

}  // namespace
}  // namespace servicestest
