// AdsManager: the advertising manager of the "Plugins" scene, kept for the whole run. It
// drives the ad mediation service (bottom banner, interstitials at breaks in play with
// their pacing countdown, rewarded videos with the loading overlay) and the mobile ads
// service (the app-open ad and the pacing of ads on returns to the foreground), reads the
// ads' remote values and reports every paid impression. It is the facade's backend from
// the moment it is created (a Singleton). Every service answer it handles comes on the main
// thread. Its fields keep the names the game's tools and the driver know them by.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "foundation/callback.h"
#include "foundation/run_parts.h"
#include "foundation/singleton.h"
#include "platform/report.h"
#include "platform/services/ad_types.h"
#include "platform/services/mobile_ads.h"
#include "platform/services/signal.h"
#include "services/monetization.h"

namespace platform {
class AdMediation;
}

namespace platform {
class Button;
}

namespace Plugins {

class AdsManager : public Do::Singleton<AdsManager>,
                   public MonetizationBackend,
                   public platform::Describable {
  public:
    static constexpr const char* KEY_AdSetting_time_normal = "AdSetting_time_normal";
    static constexpr const char* KEY_AdSetting_ResumeGame = "AdSetting_ResumeGame";
    static constexpr const char* KEY_Time_ResumeGame = "Time_ResumeGame";
    static constexpr const char* KEY_Level_Show_Rate = "level_show_rate";

    // --- scene values
    std::string sdkKeyIS;                       // the mediation service's app key
    std::string sdkKeyIS_IOS;                   // the key for the other platform (unused)
    std::string AD_UNIT_APPOPEN = "NO";         // the app-open ad unit
    platform::GameObject* _loadingAds = nullptr;  // the loading overlay
    platform::Button* btn_X_ads = nullptr;        // its close button
    // The run's test switches (the ads-off and free-reward switches), handed over by the
    // builder; read each time they matter, so a switch changed later counts at once.
    Do::KeptRef<Do::RootManager> root;

    // --- banner, interstitial, rewarded video
    int countLoadIntertitical = 0;  // interstitial load failures in a row
    int CountBanner = 0;            // banner load failures in a row
    bool watchVideoSucc = false;    // a video is being watched or has just paid
    platform::RoutineHandle _timerOutVideoReward;  // the loading wait, if it runs
    Do::Callback<bool> onComplete;                 // the pending reward callback
    Do::Callback<> _interstitialClose;             // the pending interstitial-close callback
    float ADtimeNormal = 30;                       // interstitial pacing, seconds
    bool isCanShowAD = true;                       // the pacing flag
    bool isShowingIntertitial = false;
    bool isShowingVideoReweard = false;

    // --- app-open ad and resume pacing
    std::shared_ptr<platform::AppOpenAd> appOpenAdManager;
    bool isShowingAd = false;
    bool isResumeShowAD = false;
    int CountADLoadAOA = 0;  // loads in a row that brought neither an ad nor an error
    bool isCanshowADReumseCheck = true;  // the resume flag
    int AdSetting_Resume = 1;
    int Timer_Resume = 10;

    // --- remote values
    std::string Level_show_rate = "4,10,26,56,100,186";
    std::vector<int> SettingShowRate;
    // Raised when an ads fetch succeeded (true) or failed (false).
    platform::Signal<bool> onLoadKeyABSuccess;
    bool isStartTimeAD = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // --- the facade's operations
    void ShowVideoReward(Do::Callback<bool> action) override;
    bool IsAvailableVideo() override;
    void ShowInterstitial(bool waitTime, Do::Callback<> onStatusInterstitial) override;
    void ShowBanner() override;  // the game's showBanner()
    void HideBanner() override;
    bool IsAdAvailable() override;
    void ShowAdIfAvailable() override;
    float BannerHeight() override;

    // --- further operations
    void LoadBanner();
    // Loads a new app-open ad.
    void LoadAd();
    // Restarts the resume countdown.
    void UpdateTimerCanShowADResumeWithAD();
    // Stops a running interstitial pacing countdown once in the run.
    void RecallADTime();
    // Registers the ads' remote defaults and fetches.
    void initRemoteConfig();
    // The overlay's close button: stops the loading wait and hides the overlay.
    void ButtonCloseLoading();

    // Its part of the run's state ("ads"): what shows, what waits, the pacing values.
    void Describe(platform::Reporter& out) const override;

  protected:
    void Register() override;
    void Teardown() override;

  private:
    // The ad network the ads go through (the services' mediation).
    static platform::AdMediation& Mediation();
    // The ads-off switch: on, no banner and no interstitial show.
    bool AdsOff() const;
    // start-up
    void StartMediation();
    void OnInitCompleted();
    void SetupBanner();
    void SetupInterstitial();
    void SetupRewarded();
    void Unsubscribe();
    // interstitial
    void RestartInterstitialPacing();
    void LoadInterstitialIfNone();
    platform::Routine ReloadInterstitial();
    void CloseInterstitialFlow();
    // rewarded
    void ShowVideoNow();
    platform::Routine LoadingWait();
    platform::Routine PayRoutine();
    platform::Routine CloseRoutine();
    void StopLoadingWait();
    void SetOverlay(bool on);
    // the countdown shared by interstitial pacing (kind 1) and resume pacing (kind 2)
    platform::Routine Countdown(std::string label, int kind, float t);
    // app-open
    void OnAppOpenLoaded(std::shared_ptr<platform::AppOpenAd> ad, const platform::AdError* error);
    void OnAppState(platform::AppStateKind state);
    bool ResumeCheck();
    void OnApplicationPause(bool paused);
    // remote
    void OnAdsFetched();

    platform::RoutineHandle pacing_;        // interstitial pacing countdown
    platform::RoutineHandle resumePacing_;  // resume countdown
    std::vector<std::function<void()>> unsubscribe_;  // the service signals subscribed
    int appStateListener_ = 0;
};

}  // namespace Plugins
