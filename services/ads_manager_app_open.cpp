// AdsManager: the app-open ad, shown once a run when the house first opens and on returns
// to the foreground, spaced out by the resume countdown.
#include <cstdio>

#include "platform/log.h"
#include "platform/services/services.h"
#include "services/ad_revenue.h"
#include "services/ads_manager.h"
#include "services/remote_values.h"
#include "services/subscriptions.h"

namespace Plugins {

using platform::Log::Error;
using platform::Log::Info;

bool AdsManager::IsAdAvailable() {
    return appOpenAdManager != nullptr;
}

// The answer goes to OnAppOpenLoaded, unless the manager is gone by then. An ad already held stays
// in use until a new one arrives.
void AdsManager::LoadAd() {
    Error("LOAD AD RESUME");
    platform::AdRequest request;
    std::weak_ptr<void> life = LifeToken();
    platform::Services::MobileAdsService().LoadAppOpenAd(
        AD_UNIT_APPOPEN, platform::ScreenOrientation::Portrait, request,
        [this, life](std::shared_ptr<platform::AppOpenAd> ad, const platform::AdError* error) {
            if (!life.expired()) OnAppOpenLoaded(std::move(ad), error);
        });
}

// Handles three answers: an error, neither ad nor error, or an ad. The error is tested first and
// leaves CountADLoadAOA as it was.
void AdsManager::OnAppOpenLoaded(std::shared_ptr<platform::AppOpenAd> ad,
                                 const platform::AdError* error) {
    if (error) {
        Error("App open ad failed to load with error: " + error->message);
        return;  // no retry: the next load follows a close or a failed show
    }
    if (!ad) {
        Error("App open ad failed to load.");
        // An empty answer is followed by a new load after the first and second in a row; the third
        // stops. Only an ad that loads resets the count.
        if (++CountADLoadAOA <= 2) LoadAd();
        return;
    }
    CountADLoadAOA = 0;
    Error("App Open ad loaded. Please background the app and return.");
    appOpenAdManager = ad;
    // The ad's events reach this manager while it lives; the ad holds the handlers.
    std::weak_ptr<void> life = LifeToken();
    // The handlers are stored in the ad itself, so none of them captures the shared pointer: the
    // ad would then own itself and never be freed.
    platform::AppOpenAd* raw = ad.get();
    auto alive = [life] { return !life.expired(); };
    raw->fullScreenContentOpened.Add([this, alive] {
        if (!alive()) return;
        Error("App open ad opened.");
        isShowingAd = true;
    });
    raw->fullScreenContentClosed.Add([this, alive] {
        if (!alive()) return;
        Error("App open ad closed.");
        appOpenAdManager = nullptr;
        isShowingAd = false;
        LoadAd();
        // Only an ad marked by OnAppState starts the resume countdown. One shown by a direct
        // ShowAdIfAvailable call doesn't set the mark.
        if (isResumeShowAD) {
            UpdateTimerCanShowADResumeWithAD();
            isResumeShowAD = false;
        }
    });
    raw->fullScreenContentFailed.Add([this, alive](const platform::AdError& e) {
        if (!alive()) return;
        Error("App open ad failed to show with error: " + e.message);
        // The failed ad is dropped and a new one requested. The mark is cleared without starting
        // the countdown, so a failure doesn't hold back the next resume ad.
        appOpenAdManager = nullptr;
        isResumeShowAD = false;
        LoadAd();
    });
    raw->impressionRecorded.Add([alive] {
        if (alive()) Error("App open ad recorded an impression.");
    });
    raw->clicked.Add([alive] {
        if (alive()) Error("App open ad recorded a click.");
    });
    raw->paid.Add([alive](const platform::AdValue& value) {
        if (!alive()) return;
        Error(std::string("App open ad received a paid event.") + " (currency: " +
              value.currencyCode + ", value: " + std::to_string(value.valueMicros));
        AdRevenue::PaidEvent(value, true);
    });
}

// Shows the held ad, or just logs when none is held or one is on screen. isShowingAd is set by the
// ad's opened event, not here.
void AdsManager::ShowAdIfAvailable() {
    if (!IsAdAvailable() || isShowingAd) {
        Error(std::string("NULL IsAdAvailable ") + TrueFalse(isShowingAd));
        return;
    }
    appOpenAdManager->Show();
}

// A resume ad needs the resume countdown to have run out, no interstitial or rewarded video on
// screen, and a setting above 0: the default of 1 passes, 0 turns resume ads off.
bool AdsManager::ResumeCheck() {
    Error(std::string("isCanshowADReumseCheck: ") + TrueFalse(isCanshowADReumseCheck) +
          "  ---- Ad_ResumeGame: " + std::to_string(AdSetting_Resume));
    return isCanshowADReumseCheck && !isShowingIntertitial && !isShowingVideoReweard &&
           AdSetting_Resume > 0;
}

void AdsManager::OnAppState(platform::AppStateKind state) {
    Error(std::string("App State is ") + platform::AppStateName(state));
    if (state != platform::AppStateKind::Foreground) return;
    Info(std::string("Resume: isTimeAdResume ") + TrueFalse(ResumeCheck()));
    // The check runs twice, first for the log line and then for the decision. It changes no state,
    // so both answers agree.
    if (!ResumeCheck()) return;
    Info(std::string("Resume: App State is  IsAdAvailable: ") + TrueFalse(IsAdAvailable()));
    if (IsAdAvailable()) {
        Info("Resume: App State is  SHOW");
        // Set before the show, since the close handler reads it to decide whether to start the
        // resume countdown.
        isResumeShowAD = true;
        ShowAdIfAvailable();
    }
}

// Blocks resume ads until a fresh countdown from Timer_Resume runs out. The old countdown is
// stopped first; left running, it would raise the flag before the new time is up.
void AdsManager::UpdateTimerCanShowADResumeWithAD() {
    isCanshowADReumseCheck = false;
    StopRoutine(resumePacing_);
    resumePacing_ = StartRoutine(Countdown("ResumeIntertitial", 2, static_cast<float>(Timer_Resume)));
    Error("UpdateTimerCanShowADResumeIntertitial");
}

}  // namespace Plugins
