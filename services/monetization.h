// The monetization facade: how gameplay asks for rewarded videos, interstitials, the banner,
// the app-open ad and analytics events. Each call goes to the advertising manager or the
// analytics manager of the "Plugins" scene when it exists, and otherwise takes the fallback
// that the game defines for a run without them:
//   - a rewarded video is granted at once (callback(true));
//   - an interstitial is skipped and its continuation runs at once;
//   - the banner stays hidden; no app-open ad is available;
//   - an analytics event is dropped.
// The facade is a `Monetization` object: the run has one (`RunMonetization()`), which the
// scene builders hand to the controllers they make; a test may hand them one of its own
// over fake managers. The free functions below are the run's object, for the code that is
// not given one.
#pragma once

#include <string>

#include "foundation/callback.h"

namespace Plugins {

// Where the facade sends its calls. The services install their managers in the run's
// facade when they start and remove them when they end; with no backend set, the fallbacks
// above apply.
struct MonetizationBackend {
    virtual ~MonetizationBackend() = default;
    virtual void ShowVideoReward(Do::Callback<bool> action) = 0;
    virtual bool IsAvailableVideo() = 0;
    virtual void ShowInterstitial(bool waitTime, Do::Callback<> onClose) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual bool IsAdAvailable() = 0;
    virtual void ShowAdIfAvailable() = 0;
    virtual float BannerHeight() { return 0; }
};
struct AnalyticsBackend {
    virtual ~AnalyticsBackend() = default;
    virtual void LogEventWithString(const std::string& eventName) = 0;
};

class Monetization {
  public:
    // The advertising manager and the analytics manager the calls go to (null: none).
    void SetAds(MonetizationBackend* backend) { ads_ = backend; }
    void SetAnalytics(AnalyticsBackend* backend) { analytics_ = backend; }
    MonetizationBackend* Ads() const { return ads_; }
    AnalyticsBackend* Analytics() const { return analytics_; }
    // Whether the advertising manager is there: callers that grant a reward at once without
    // it, or skip an offer, ask this first.
    bool HasAds() const { return ads_ != nullptr; }

    // Asks for a rewarded video; `action(true)` means "grant the reward now". Callers grant
    // nothing on false or when no answer comes.
    void ShowVideoReward(Do::Callback<bool> action);
    // Whether a rewarded video is ready to be shown at once.
    bool IsAvailableVideo() const;
    // Offers an interstitial at a break in play; `onClose` (may be empty) is the continuation
    // of the caller's flow and is called exactly once, when the ad closes or at once when
    // none shows.
    void ShowInterstitial(bool waitTime, Do::Callback<> onClose);
    // Shows the bottom banner (unless ads are off or there is no network).
    void ShowBanner();
    // Hides the bottom banner.
    void HideBanner();
    // Whether an app-open ad is loaded.
    bool IsAdAvailable() const;
    // Shows the app-open ad if one is loaded and none is showing.
    void ShowAdIfAvailable();
    // Logs one analytics event with that name and no parameters.
    void LogEventWithString(const std::string& eventName);
    // The height (reference canvas units) the bottom banner takes while it shows, else 0:
    // the room a scene keeps free at its bottom edge (BannerRoom does it for an element).
    float BannerHeight() const;

  private:
    MonetizationBackend* ads_ = nullptr;
    AnalyticsBackend* analytics_ = nullptr;
};

// The run's facade, where the services install their managers.
Monetization& RunMonetization();

// The run's facade as free functions (see `Monetization` for each).
void ShowVideoReward(Do::Callback<bool> action);
bool IsAvailableVideo();
void ShowInterstitial(bool waitTime, Do::Callback<> onClose);
void ShowBanner();
void HideBanner();
bool IsAdAvailable();
void ShowAdIfAvailable();
void LogEventWithString(const std::string& eventName);
float BannerHeight();
void SetMonetizationBackend(MonetizationBackend* backend);
void SetAnalyticsBackend(AnalyticsBackend* backend);
MonetizationBackend* GetMonetizationBackend();
AnalyticsBackend* GetAnalyticsBackend();

// The revival test's tag: "" until the remote configuration arrived, then "AB_<minutes>p".
std::string LogRevival();
// The event name prefix + version tag + suffix, upper-cased as a whole
// ("Cat_" + "VER100_" + "Slap" gives "CAT_VER100_SLAP").
std::string EventName(const std::string& prefix, const std::string& suffix);
// A level number formatted with at least three digits ("001", "042", "1234").
std::string LevelNumber(int oneBasedLevel);

}  // namespace Plugins
