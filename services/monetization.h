// The monetization facade: how gameplay asks for rewarded videos, interstitials, the banner,
// the app-open ad and analytics events. Each call goes to the advertising manager or the
// analytics manager of the "Plugins" scene when it exists, and otherwise takes the fallback
// that the game defines for a run without them:
//   - a rewarded video is granted at once (callback(true));
//   - an interstitial is skipped and its continuation runs at once;
//   - the banner stays hidden; no app-open ad is available;
//   - an analytics event is dropped.
#pragma once

#include <string>

#include "foundation/callback.h"

namespace Plugins {

// Asks for a rewarded video; `action(true)` means "grant the reward now". Callers grant
// nothing on false or when no answer comes.
void ShowVideoReward(Do::Callback<bool> action);
// Whether a rewarded video is ready to be shown at once.
bool IsAvailableVideo();
// Offers an interstitial at a break in play; `onClose` (may be empty) is the continuation of
// the caller's flow and is called exactly once, when the ad closes or at once when none shows.
void ShowInterstitial(bool waitTime, Do::Callback<> onClose);
// Shows the bottom banner (unless ads are off or there is no network).
void ShowBanner();
// Hides the bottom banner.
void HideBanner();
// Whether an app-open ad is loaded.
bool IsAdAvailable();
// Shows the app-open ad if one is loaded and none is showing.
void ShowAdIfAvailable();
// Logs one analytics event with that name and no parameters.
void LogEventWithString(const std::string& eventName);
// The height (reference canvas units) the bottom banner takes while it shows, else 0: the
// room a scene keeps free at its bottom edge (BannerRoom does it for an element).
float BannerHeight();
// The revival test's tag: "" until the remote configuration arrived, then "AB_<minutes>p".
std::string LogRevival();
// The event name prefix + version tag + suffix, upper-cased as a whole
// ("Cat_" + "VER100_" + "Slap" gives "CAT_VER100_SLAP").
std::string EventName(const std::string& prefix, const std::string& suffix);
// A level number formatted with at least three digits ("001", "042", "1234").
std::string LevelNumber(int oneBasedLevel);

// Where the facade sends its calls. The services install their managers here when they
// start and remove them when they end; with no backend set, the fallbacks above apply.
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
void SetMonetizationBackend(MonetizationBackend* backend);
void SetAnalyticsBackend(AnalyticsBackend* backend);
MonetizationBackend* GetMonetizationBackend();
AnalyticsBackend* GetAnalyticsBackend();

}  // namespace Plugins
