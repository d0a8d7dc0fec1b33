// AdsManager: rewarded videos, the loading overlay and its wait, the pay and close routines.
#include "foundation/root_manager.h"
#include "platform/log.h"
#include "platform/services/services.h"
#include "platform/system.h"
#include "platform/time.h"
#include "services/ads_manager.h"
#include "services/remote_values.h"
#include "services/subscriptions.h"

namespace Plugins {

using platform::Log::Error;
using platform::Log::Info;

void AdsManager::SetupRewarded() {
    platform::AdMediation& m = Mediation();
    Subscribe(m.rewardedOpened, unsubscribe_, [this](const platform::AdInfo& info) {
        Info("Rewarded video opened: " + info.Describe());
        SetOverlay(false);
        isShowingVideoReweard = true;
    });
    Subscribe(m.rewardedClosed, unsubscribe_, [this](const platform::AdInfo& info) {
        Info("Rewarded video closed: " + info.Describe());
        Error("Video Close");
        isShowingVideoReweard = false;
        SetOverlay(false);
        // Both this routine and PayRoutine wait for a later frame, and the closed and rewarded
        // events may come in either order; watchVideoSucc and onComplete carry the state between
        // them.
        StartRoutine(CloseRoutine());
        UpdateTimerCanShowADResumeWithAD();
    });
    Subscribe(m.rewardedAvailable, unsubscribe_, [](const platform::AdInfo& info) {
        Info("Rewarded video available: " + info.Describe());
    });
    Subscribe(m.rewardedUnavailable, unsubscribe_, [] { Info("Rewarded video unavailable"); });
    Subscribe(m.rewardedShowFailed, unsubscribe_,
              [this](const platform::AdError& e, const platform::AdInfo& info) {
                  Info("Rewarded video show failed: " + e.Describe() + " (" + info.Describe() +
                       ")");
                  isShowingVideoReweard = false;
              });
    Subscribe(m.rewardedRewarded, unsubscribe_,
              [this](const platform::Placement& p, const platform::AdInfo& info) {
                  Info("Rewarded video rewarded: " + p.Describe() + " (" + info.Describe() + ")");
                  Error("Video Reward Complete");
                  StartRoutine(PayRoutine());
              });
    Subscribe(m.rewardedClicked, unsubscribe_,
              [this](const platform::Placement& p, const platform::AdInfo& info) {
                  Info("Rewarded video clicked: " + p.Describe() + " (" + info.Describe() + ")");
                  UpdateTimerCanShowADResumeWithAD();
              });
    Error("Add Event All video");
}

bool AdsManager::IsAvailableVideo() {
    return Mediation().IsRewardedVideoAvailable();
}

// Keeps one pending callback: a new request replaces an earlier one without calling it. From there
// the request is granted at once in test mode, dropped without a network, shown if a video is
// ready, or left to LoadingWait behind the overlay.
void AdsManager::ShowVideoReward(Do::Callback<bool> action) {
    Error("XEMVIDEO");
    onComplete = std::move(action);
    if (root && root->isTestVideoReward) {
        // Taken out of the member before the call, so a callback that asks for another video does
        // not have its new request wiped afterwards.
        Do::Callback<bool> grant = std::move(onComplete);
        onComplete = nullptr;
        Do::Invoke(grant, true);
        return;
    }
    if (!platform::Network::IsReachable()) {
        // The request ends without an answer; callers must treat silence as no reward.
        onComplete = nullptr;
        return;
    }
    if (IsAvailableVideo()) {
        ShowVideoNow();
        return;
    }
    SetOverlay(true);
    // An earlier wait is stopped first, so two waits never run side by side and show or answer
    // twice.
    StopRoutine(_timerOutVideoReward);
    _timerOutVideoReward = StartRoutine(LoadingWait());
}

void AdsManager::ShowVideoNow() {
    // Tells CloseRoutine that a video was started for this request, so a close that arrives before
    // the reward keeps the callback for PayRoutine.
    watchVideoSucc = true;
    SetOverlay(false);
    Mediation().ShowRewardedVideo();
    isShowingVideoReweard = true;
}

void AdsManager::SetOverlay(bool on) {
    if (_loadingAds) _loadingAds->SetActive(on);
}

// The wait for a video behind the overlay: about five seconds, counted in rendered frames
// of one fixed step each (250 frames with the 0.02 s step).
platform::Routine AdsManager::LoadingWait() {
    watchVideoSucc = false;
    float t = 5.0f;
    bool shown = false;
    while (true) {
        t -= platform::Time::fixedDeltaTime;
        // Hands control back on every pass; the video is looked for only after the frame, so even
        // a wait in its last step gets one more check.
        co_await LaterFrame();
        if (IsAvailableVideo()) {
            ShowVideoNow();
            shown = true;
            break;
        }
        if (t <= 0) break;
    }
    // Only a wait that ran out answers false: a video shown on its last frame plays on.
    if (!shown && t <= 0) {
        // Availability is asked once more before giving up: a video that is ready now plays,
        // unless watchVideoSucc was set during the wait.
        if (!IsAvailableVideo() || watchVideoSucc) {
            SetOverlay(false);
            watchVideoSucc = false;
            Do::Invoke(onComplete, false);  // the callback stays pending
        } else {
            ShowVideoNow();
        }
    }
    co_await LaterFrame();
}

// Pays the pending request in a later frame after the reward event. With no callback left it only
// logs, then still hides the overlay and ends a running wait.
platform::Routine AdsManager::PayRoutine() {
    co_await LaterFrame();
    if (onComplete) {
        Do::Callback<bool> grant = std::move(onComplete);
        // Cleared before the call, so a second reward event finds nothing to pay and one request
        // is granted once.
        onComplete = nullptr;
        grant(true);
    } else {
        Error("Complete null");
    }
    watchVideoSucc = true;
    SetOverlay(false);
    if (platform::Routines::IsRunning(_timerOutVideoReward)) StopLoadingWait();
}

platform::Routine AdsManager::CloseRoutine() {
    co_await LaterFrame();
    // Drops the callback only if no video was started for it. After ShowVideoNow the flag is true,
    // so a reward event that follows the close can still pay; the flag is then reset for the next
    // request.
    if (onComplete && !watchVideoSucc) {
        onComplete = nullptr;
        Error("Complete null");
    }
    watchVideoSucc = false;
    if (platform::Routines::IsRunning(_timerOutVideoReward)) StopLoadingWait();
}

// Ends the wait without answering: the overlay and onComplete are left alone, so each caller has
// to see to the overlay itself.
void AdsManager::StopLoadingWait() {
    watchVideoSucc = false;
    StopRoutine(_timerOutVideoReward);
    Info(std::string("STATE: 05 ") + TrueFalse(watchVideoSucc));
}

// Works only while the overlay is really visible. The player's cancel gives the caller no answer,
// and the callback stays stored until the next request replaces it.
void AdsManager::ButtonCloseLoading() {
    if (!_loadingAds || !_loadingAds->activeInHierarchy()) return;
    StopLoadingWait();
    SetOverlay(false);
}

}  // namespace Plugins
