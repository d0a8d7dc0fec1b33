// AdsManager: interstitials, their pacing countdown, and the countdown shared with the
// resume pacing.
#include "platform/log.h"
#include "platform/services/services.h"
#include "platform/system.h"
#include "services/ads_manager.h"
#include "services/subscriptions.h"
#include "services/remote_values.h"

namespace Plugins {

using platform::Log::Error;
using platform::Log::Info;

void AdsManager::SetupInterstitial() {
    LoadInterstitialIfNone();
    platform::AdMediation& m = Mediation();
    Subscribe(m.interstitialReady, unsubscribe_, [this](const platform::AdInfo& info) {
        Info("Interstitial ready: " + info.Describe());
        countLoadIntertitical = 0;
    });
    Subscribe(m.interstitialLoadFailed, unsubscribe_, [this](const platform::AdError& e) {
        Info("Interstitial load failed: " + e.message);
        Info("Interstitial load failed: code " + std::to_string(e.code) + ", " + e.message);
        // Failures in a row are counted: the first and second each start another load, the third
        // and later ones do not, until interstitialReady sets the count back to 0.
        if (++countLoadIntertitical <= 2) StartRoutine(ReloadInterstitial());
    });
    Subscribe(m.interstitialOpened, unsubscribe_, [this](const platform::AdInfo& info) {
        Info("Interstitial opened: " + info.Describe());
        isShowingIntertitial = true;
    });
    Subscribe(m.interstitialClicked, unsubscribe_, [this](const platform::AdInfo& info) {
        Info("Interstitial clicked: " + info.Describe());
        RestartInterstitialPacing();
        UpdateTimerCanShowADResumeWithAD();
    });
    Subscribe(m.interstitialShowSucceeded, unsubscribe_, [](const platform::AdInfo& info) {
        Info("Interstitial show succeeded: " + info.Describe());
    });
    Subscribe(m.interstitialShowFailed, unsubscribe_,
              [this](const platform::AdError& e, const platform::AdInfo& info) {
                  Info("Interstitial show failed: " + e.Describe() + " (" + info.Describe() + ")");
                  isShowingIntertitial = false;
                  LoadInterstitialIfNone();
                  CloseInterstitialFlow();
              });
    Subscribe(m.interstitialClosed, unsubscribe_, [this](const platform::AdInfo& info) {
        Info("Interstitial closed: " + info.Describe());
        StartRoutine(ReloadInterstitial());
        // The pacing count begun at the show starts over here, so the pause before the next paced
        // ad is measured from this ad's end.
        RestartInterstitialPacing();
        UpdateTimerCanShowADResumeWithAD();
        isShowingIntertitial = false;
        // Called last, so the caller's continuation already finds the showing flag cleared and the
        // pacing restarted.
        CloseInterstitialFlow();
    });
}

void AdsManager::LoadInterstitialIfNone() {
    if (!Mediation().IsInterstitialReady()) Mediation().LoadInterstitial();
}

// Waits for a later frame, so the load is not requested from inside the event handler that started
// the routine. If an ad is ready by then, nothing is requested.
platform::Routine AdsManager::ReloadInterstitial() {
    co_await LaterFrame();
    LoadInterstitialIfNone();
}

// Calls and clears the pending close callback (cleared first: the callback may ask again).
void AdsManager::CloseInterstitialFlow() {
    Do::Callback<> close = std::move(_interstitialClose);
    _interstitialClose = nullptr;
    Do::Invoke(close);
}

// Stores the continuation before any check, so a refused show and a later closed or failed event
// all end through CloseInterstitialFlow. An ad needs a network, ads switched on and one ready;
// waitTime also demands isCanShowAD, while false ignores the pacing.
void AdsManager::ShowInterstitial(bool waitTime, Do::Callback<> onStatusInterstitial) {
    Info("Show Inter");
    _interstitialClose = std::move(onStatusInterstitial);
    bool show = false;
    if (platform::Network::IsReachable() && !AdsOff()) {
        if (Mediation().IsInterstitialReady()) {
            if (!waitTime) {
                Error("Show Inter Skip");
                show = true;
            } else {
                Info(std::string("Show Inter Time : ") + TrueFalse(isCanShowAD));
                show = isCanShowAD;
            }
        } else {
            // This load serves a later call: show stays false, so the caller's flow continues at
            // once.
            Mediation().LoadInterstitial();
        }
    }
    if (!show) {
        CloseInterstitialFlow();
        return;
    }
    Mediation().ShowInterstitial();
    isShowingIntertitial = true;
    RestartInterstitialPacing();
}

void AdsManager::RestartInterstitialPacing() {
    // Closes the gate here, whenever the new routine first runs. The old countdown is stopped
    // before the next starts; otherwise it could open the gate early.
    isCanShowAD = false;
    StopRoutine(pacing_);
    pacing_ = StartRoutine(Countdown("ShowADIntertitial", 1, ADtimeNormal));
    Error("UpdateTimerCanShowADIntertitial");
}

// Kind 2 drives the resume flag, other kinds the interstitial flag. Each pass subtracts before it
// waits: from t = 3 it logs 2, 1 and 0 one second apart, and the flag opens with the 0, about two
// seconds after the start. The routine then runs one more second. A start of 0 or less skips the
// loop and leaves the flag false.
platform::Routine AdsManager::Countdown(std::string label, int kind, float t) {
    if (kind == 2)
        isCanshowADReumseCheck = false;
    else
        isCanShowAD = false;
    while (t > 0) {
        t -= 1;
        if (t <= 0) {
            if (kind == 2)
                isCanshowADReumseCheck = true;
            else
                isCanShowAD = true;
        }
        Info("ADTIME Resume --- " + label + ":" + FormatNumber(t));
        co_await platform::WaitSeconds(1);
    }
}

void AdsManager::RecallADTime() {
    // Acts only on a running countdown, and only while isStartTimeAD is false; setting that flag
    // makes a repeated call return here.
    if (isStartTimeAD || !platform::Routines::IsRunning(pacing_)) return;
    isStartTimeAD = true;
    StopRoutine(pacing_);
}

}  // namespace Plugins
