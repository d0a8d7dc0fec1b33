// The ad mediation service: the bottom banner, interstitials and rewarded videos, and the
// impression data with revenue. The advertising manager calls these operations and listens
// to the signals; every signal is raised on the main thread (ServiceQueue). Services() gives
// the one in use: the local network unless a vendor adapter was installed.
#pragma once

#include <string>

#include "platform/services/ad_types.h"
#include "platform/services/signal.h"

namespace platform {

class AdMediation {
  public:
    virtual ~AdMediation() = default;

    // --- start-up
    // Whether the service also raises its events for client-side checks.
    virtual void SetClientSideCallbacks(bool on) = 0;
    // The device's advertiser id as the service sees it.
    virtual std::string AdvertiserId() = 0;
    // Checks that the service and its networks are wired in; reports in the log.
    virtual void ValidateIntegration() = 0;
    // A key-value setting for the service or one of its networks.
    virtual void SetMetaData(const std::string& key, const std::string& value) = 0;
    // The service's own version.
    virtual std::string Version() = 0;
    // Starts the service with the app's key; initializationCompleted follows.
    virtual void Init(const std::string& appKey) = 0;
    // Whether the service watches reachability and holds requests while it is lost.
    virtual void ShouldTrackNetworkState(bool on) = 0;
    // The player's consent to personalised ads.
    virtual void SetConsent(bool consent) = 0;
    // The app went to the background (true) or came back (false).
    virtual void OnApplicationPause(bool paused) = 0;

    // --- banner
    // Loads a banner of the standard size at the bottom of the screen; it shows when loaded
    // unless hidden since.
    virtual void LoadBanner() = 0;
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;

    // --- interstitial
    virtual bool IsInterstitialReady() = 0;
    virtual void LoadInterstitial() = 0;
    virtual void ShowInterstitial() = 0;

    // --- rewarded video (the service keeps one loaded by itself)
    virtual bool IsRewardedVideoAvailable() = 0;
    virtual void ShowRewardedVideo() = 0;

    // --- events
    Signal<> initializationCompleted;
    Signal<const ImpressionData&> impressionDataReady;

    Signal<const AdInfo&> bannerLoaded;
    Signal<const AdError&> bannerLoadFailed;
    Signal<const AdInfo&> bannerClicked;
    Signal<const AdInfo&> bannerScreenPresented;
    Signal<const AdInfo&> bannerScreenDismissed;
    Signal<const AdInfo&> bannerLeftApplication;

    Signal<const AdInfo&> interstitialReady;
    Signal<const AdError&> interstitialLoadFailed;
    Signal<const AdInfo&> interstitialOpened;
    Signal<const AdInfo&> interstitialClicked;
    Signal<const AdInfo&> interstitialShowSucceeded;
    Signal<const AdError&, const AdInfo&> interstitialShowFailed;
    Signal<const AdInfo&> interstitialClosed;

    Signal<const AdInfo&> rewardedOpened;
    Signal<const AdInfo&> rewardedClosed;
    Signal<const AdInfo&> rewardedAvailable;
    Signal<> rewardedUnavailable;
    Signal<const AdError&, const AdInfo&> rewardedShowFailed;
    Signal<const Placement&, const AdInfo&> rewardedRewarded;
    Signal<const Placement&, const AdInfo&> rewardedClicked;
};

}  // namespace platform
