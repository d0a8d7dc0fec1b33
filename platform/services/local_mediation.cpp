// The local network's mediation service: banner, interstitial and rewarded video.
#include <cstdio>

#include "platform/log.h"
#include "platform/services/ad_screen.h"
#include "platform/services/banner_view.h"
#include "platform/services/local_network.h"
#include "platform/services/local_parts.h"
#include "platform/services/service_queue.h"
#include "platform/system.h"

namespace platform::Local {
namespace {
using LocalNetwork::AdFormat;
using LocalNetwork::Fill;
using LocalNetwork::FillOf;
using LocalNetwork::Latency;

constexpr const char* kNetwork = "quib_house";
constexpr const char* kInstance = "Local House Ads";

AdError NoNetwork() {
    return {AdErrorCode::kNoNetwork, "No internet connection"};
}
AdError NoFill() {
    return {AdErrorCode::kNoFill, "No ads to show"};
}
}  // namespace

AdInfo LocalMediation::Info(const std::string& unit, const HouseAd& ad) const {
    // The unit string matters beyond reporting: Impression works out the ad format from it.
    return AdInfo{kNetwork, unit, kInstance, ad.id};
}

void LocalMediation::SetClientSideCallbacks(bool on) {
    Say(std::string("client-side callbacks ") + (on ? "on" : "off"));
}

std::string LocalMediation::AdvertiserId() {
    return "00000000-0000-0000-0000-000000000000";  // the local network tracks nobody
}

void LocalMediation::ValidateIntegration() {
    Say("integration: the local network is wired in (banner, interstitial, rewarded video)");
}

void LocalMediation::SetMetaData(const std::string& key, const std::string& value) {
    Say("metadata " + key + " = " + value);
}

std::string LocalMediation::Version() {
    return "local-1.0";
}

void LocalMediation::Init(const std::string& appKey) {
    // A repeated call while starting or started does nothing, so the completion event fires once
    // per run.
    if (started_ || starting_) return;
    starting_ = true;
    Say(appKey.empty() ? "mediation starting without an app key" : "mediation starting");
    // Each queued task here keeps the run it was made in. Reset raises run_, so a task left over
    // from before it finds the numbers differ and drops out without touching the new state.
    const unsigned run = run_;
    ServiceQueue::PostAfter(LocalNetwork::InitLatency(), [this, run] {
        if (run != run_) return;
        starting_ = false;
        // Set before the event, so a listener may load a banner or interstitial straight from it
        // without being told the service has not started.
        started_ = true;
        initializationCompleted.Invoke();
        // Rewarded videos load by themselves from here on; the banner and the interstitial wait
        // for their Load calls.
        LoadRewarded(0);
    });
}

void LocalMediation::ShouldTrackNetworkState(bool) {}

void LocalMediation::SetConsent(bool) {}

void LocalMediation::OnApplicationPause(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    Say(paused ? "mediation paused" : "mediation resumed");
    // bannerView_ is a plain pointer and its object can be destroyed elsewhere. The life token
    // tells, so it must be checked before the pointer is used.
    const bool viewAlive = bannerView_ && !bannerLife_.expired();
    if (paused) {
        // Nobody sees it: the strip goes (its refresh clock stops with it), the wish stays.
        if (viewAlive) bannerView_->Show(false);
    } else if (bannerWanted_ && bannerLoaded_) {
        // The same creative comes back and its refresh clock goes on where it stopped.
        if (viewAlive)
            bannerView_->Show(true);
        else
            ShowBannerView();
    }
}

void LocalMediation::Impression(const AdInfo& info, const std::string& placement) {
    // Any unit other than the two named counts as rewarded; "rewarded_video" gets its format that
    // way.
    AdFormat format = info.adUnit == "banner"         ? AdFormat::Banner
                      : info.adUnit == "interstitial" ? AdFormat::Interstitial
                                                      : AdFormat::Rewarded;
    ImpressionData data;
    data.revenue = LocalNetwork::Revenue(format);
    data.adNetwork = info.adNetwork;
    data.adUnit = info.adUnit;
    data.instanceName = info.instanceName;
    data.placement = placement;
    impressionDataReady.Invoke(data);
}

// ------------------------------------------------------------------ banner

void LocalMediation::LoadBanner() {
    // Only Reset clears bannerLoaded_, so one successful load lasts for the run and later
    // creatives come through BannerRefresh.
    if (bannerLoading_ || bannerLoaded_) return;
    const unsigned run = run_;
    if (!started_) {
        // The refusal goes through the queue like the other results, so listeners are not called
        // from inside LoadBanner.
        ServiceQueue::Post([this, run] {
            if (run == run_)
                bannerLoadFailed.Invoke({AdErrorCode::kNotStarted, "The service has not started"});
        });
        return;
    }
    bannerLoading_ = true;
    ServiceQueue::PostAfter(Latency(AdFormat::Banner), [this, run] {
        if (run != run_) return;
        // Cleared before a failure is reported, so a listener can call LoadBanner again from the
        // failure event.
        bannerLoading_ = false;
        // The network and the fill setting are looked at when the wait ends, not when the load was
        // asked for.
        if (!Network::IsReachable()) return bannerLoadFailed.Invoke(NoNetwork());
        if (FillOf(AdFormat::Banner) == Fill::NoFill) return bannerLoadFailed.Invoke(NoFill());
        bannerLoaded_ = true;
        bannerAd_ = HouseAds::Next();
        bannerLoaded.Invoke(Info("banner", bannerAd_));
        // Checked after the listeners have run, so a HideBanner made in one of them is respected.
        // If one called DisplayBanner, the strip is already up and ShowBannerView counts no second
        // impression.
        if (bannerWanted_ && !paused_) ShowBannerView();
    });
}

void LocalMediation::ShowBannerView() {
    if (!bannerView_ || bannerLife_.expired()) {
        bannerView_ = BannerView::Build(
            [this] { ClickBanner(); }, [this] { BannerRefresh(); });
        bannerLife_ = bannerView_->LifeToken();
    }
    // Read before Show(true), because only the step from hidden to shown counts as an impression.
    const bool was = bannerView_->shown();
    bannerView_->Fill(bannerAd_);
    bannerView_->Show(true);
    if (!was) Impression(Info("banner", bannerAd_), "DefaultBanner");
}

void LocalMediation::DisplayBanner() {
    // The wish is kept even when nothing is loaded yet; LoadBanner acts on it once a creative
    // arrives.
    bannerWanted_ = true;
    // A strip already on the screen is left alone, since filling it again would restart its
    // refresh clock.
    if (bannerLoaded_ && !paused_ && !BannerVisible()) ShowBannerView();
}

void LocalMediation::HideBanner() {
    // The loaded creative is kept, so a later DisplayBanner shows it without a new load, with a
    // fresh refresh clock and a new impression.
    bannerWanted_ = false;
    if (bannerView_ && !bannerLife_.expired()) bannerView_->Show(false);
}

bool LocalMediation::BannerVisible() const {
    return bannerView_ && !bannerLife_.expired() && bannerView_->shown();
}

bool LocalMediation::ClickBanner() {
    if (!BannerVisible()) return false;
    const AdInfo info = Info("banner", bannerAd_);
    Say("banner clicked (" + bannerAd_.id + ")");
    bannerClicked.Invoke(info);
    return true;
}

void LocalMediation::BannerRefresh() {
    // Without a network the current creative simply stays. The view has already zeroed its clock,
    // so the next try comes one period later.
    if (paused_ || !BannerVisible() || !Network::IsReachable()) return;
    bannerAd_ = HouseAds::Next();
    bannerView_->Fill(bannerAd_);
    // The strip was visible all along, so ShowBannerView would not count this creative; the
    // impression is reported here.
    Impression(Info("banner", bannerAd_), "DefaultBanner");
}

// ------------------------------------------------------------------ interstitial

bool LocalMediation::IsInterstitialReady() {
    return interstitialReady_;
}

void LocalMediation::LoadInterstitial() {
    // Unlike the banner, a loaded interstitial is used up by showing it, so each show needs a load
    // of its own.
    if (interstitialReady_ || interstitialLoading_) return;
    const unsigned run = run_;
    if (!started_) {
        ServiceQueue::Post([this, run] {
            if (run == run_)
                interstitialLoadFailed.Invoke(
                    {AdErrorCode::kNotStarted, "The service has not started"});
        });
        return;
    }
    interstitialLoading_ = true;
    ServiceQueue::PostAfter(Latency(AdFormat::Interstitial), [this, run] {
        if (run != run_) return;
        interstitialLoading_ = false;
        if (!Network::IsReachable()) return interstitialLoadFailed.Invoke(NoNetwork());
        if (FillOf(AdFormat::Interstitial) == Fill::NoFill)
            return interstitialLoadFailed.Invoke(NoFill());
        // The flag and the creative are both in place before the event, so a listener may show the
        // ad at once.
        interstitialReady_ = true;
        interstitialAd_ = HouseAds::Next();
        interstitialReady.Invoke(Info("interstitial", interstitialAd_));
    });
}

void LocalMediation::ShowInterstitial() {
    const unsigned run = run_;
    // Copied into the handlers, because a load made while this ad is on the screen can replace
    // interstitialAd_.
    const AdInfo info = Info("interstitial", interstitialAd_);
    auto fail = [this, run, info](AdError error) {
        ServiceQueue::Post([this, run, info, error] {
            if (run == run_) interstitialShowFailed.Invoke(error, info);
        });
    };
    if (!interstitialReady_) return fail({AdErrorCode::kNotReady, "No interstitial is loaded"});
    // This refusal comes before the flag is cleared, so the loaded interstitial is kept and can be
    // shown once the other ad has gone.
    if (!Screens().Showing().empty())
        return fail({AdErrorCode::kShowFailed, "Another ad is on the screen"});
    // From here on the ad is spent, even if the Fail mode below stops it from opening.
    interstitialReady_ = false;
    // The load turns away only NoFill, so an ad in Fail mode loads normally and fails at this
    // point.
    if (FillOf(AdFormat::Interstitial) == Fill::Fail)
        return fail({AdErrorCode::kShowFailed, "The ad could not take the screen"});
    AdScreens::Handlers h;
    h.clicked = [this, run, info] {
        if (run != run_) return;
        Say("interstitial clicked (" + info.creative + ")");
        interstitialClicked.Invoke(info);
    };
    // Closing is reported from the queue, so a listener that opens the next ad does not do so
    // inside the screen's own handler.
    h.closed = [this, run, info] {
        ServiceQueue::Post([this, run, info] {
            if (run == run_) interstitialClosed.Invoke(info);
        });
    };
    Screens().Open(AdScreens::Kind::Interstitial, interstitialAd_,
                   LocalNetwork::InterstitialSeconds(), std::move(h));
    ServiceQueue::Post([this, run, info] {
        if (run != run_) return;
        interstitialOpened.Invoke(info);
        interstitialShowSucceeded.Invoke(info);
        Impression(info, "DefaultInterstitial");
    });
}

// ------------------------------------------------------------------ rewarded video

bool LocalMediation::IsRewardedVideoAvailable() {
    return rewardedAvailable_;
}

void LocalMediation::SetRewardedAvailable(bool available, const AdInfo& info) {
    // Only changes are announced: a failed load while nothing was available fires no event.
    if (available == rewardedAvailable_) return;
    // Set before the event, so a listener may show the video straight away. LoadRewarded stores
    // rewardedAd_ first for the same reason.
    rewardedAvailable_ = available;
    if (available)
        rewardedAvailable.Invoke(info);
    else
        rewardedUnavailable.Invoke();
}

// Loads a video after `delay` seconds and the load latency; a load that finds none tries
// again after the retry period, as long as no video is available.
void LocalMediation::LoadRewarded(double delay) {
    if (!started_ || rewardedAvailable_) return;
    rewardedLoading_ = true;
    // Loads can overlap, and only the newest may finish. If load 3 is waiting out its retry period
    // when RewardedFillChanged starts load 4, then load 3 finds the id at 4 and returns.
    const unsigned run = run_, id = ++rewardedLoadId_;
    ServiceQueue::PostAfter(delay + Latency(AdFormat::Rewarded), [this, run, id] {
        if (run != run_ || id != rewardedLoadId_) return;  // a newer load took over
        rewardedLoading_ = false;
        if (!Network::IsReachable() || FillOf(AdFormat::Rewarded) == Fill::NoFill) {
            SetRewardedAvailable(false, {});
            // The chain of retries ends when a video is found, when a newer load replaces it, or
            // on Reset.
            LoadRewarded(LocalNetwork::RewardedRetrySeconds());
            return;
        }
        rewardedAd_ = HouseAds::Next();
        SetRewardedAvailable(true, Info("rewarded_video", rewardedAd_));
    });
}

void LocalMediation::RewardedFillChanged() {
    // Starts a load now instead of waiting for the retry. While an ad is on the screen it does
    // nothing; a rewarded video starts the next load itself when it closes.
    if (!started_ || rewardedAvailable_ || !Screens().Showing().empty()) return;
    LoadRewarded(0);
}

void LocalMediation::ShowRewardedVideo() {
    const unsigned run = run_;
    const AdInfo info = Info("rewarded_video", rewardedAd_);
    const Placement placement{"DefaultRewardedVideo", "Virtual Item", 1};
    auto fail = [this, run, info](AdError error) {
        ServiceQueue::Post([this, run, info, error] {
            if (run == run_) rewardedShowFailed.Invoke(error, info);
        });
    };
    if (!rewardedAvailable_) return fail({AdErrorCode::kNotReady, "No rewarded video is loaded"});
    if (!Screens().Showing().empty())
        return fail({AdErrorCode::kShowFailed, "Another ad is on the screen"});
    // Read once, so the whole show follows one mode even if the setting changes while the video
    // plays.
    const Fill mode = FillOf(AdFormat::Rewarded);
    // Done before the screen opens, so a second ShowRewardedVideo is refused as not loaded. With
    // Fail the video is spent as well, and a new load starts at once.
    SetRewardedAvailable(false, info);
    if (mode == Fill::Fail) {
        fail({AdErrorCode::kShowFailed, "The video could not be played"});
        LoadRewarded(0);
        return;
    }
    // Shared by the finished and closed handlers: the first marks a reward as owed, the second
    // pays it.
    auto owed = std::make_shared<bool>(false);
    AdScreens::Handlers h;
    h.clicked = [this, run, info, placement] {
        if (run != run_) return;
        Say("rewarded video clicked (" + info.creative + ")");
        rewardedClicked.Invoke(placement, info);
    };
    h.finished = [this, run, info, placement, mode, owed] {
        if (run != run_) return;
        if (mode == Fill::Late) {
            *owed = true;  // the network pays only after the video has closed
            return;
        }
        ServiceQueue::Post([this, run, info, placement] {
            if (run == run_) rewardedRewarded.Invoke(placement, info);
        });
    };
    h.closed = [this, run, info, placement, owed] {
        ServiceQueue::Post([this, run, info, placement, owed] {
            if (run != run_) return;
            rewardedClosed.Invoke(info);
            // In Late mode listeners hear closed first and then the reward, as a queued task of
            // its own. If a listener of the closed event calls Reset, the run check drops the
            // reward and LoadRewarded stops because started_ is false.
            if (*owed)
                ServiceQueue::Post([this, run, info, placement] {
                    if (run == run_) rewardedRewarded.Invoke(placement, info);
                });
            LoadRewarded(0);
        });
    };
    // "close": the player skips the video a second into it.
    const double seconds = mode == Fill::Close ? 1.0 : LocalNetwork::VideoSeconds();
    Screens().Open(AdScreens::Kind::Rewarded, rewardedAd_, seconds, std::move(h));
    if (mode == Fill::Close) {
        ServiceQueue::PostAfter(1.0, [run, this] {
            // The player may have closed the video already, so it is closed only if a rewarded one
            // is still showing.
            if (run == run_ && Screens().Showing() == "rewarded") Screens().Close();
        });
    }
    ServiceQueue::Post([this, run, info] {
        if (run != run_) return;
        rewardedOpened.Invoke(info);
        Impression(info, "DefaultRewardedVideo");
    });
}

void LocalMediation::Reset() {
    // Everything queued before this point goes quiet, as do the handlers of an ad still on the
    // screen.
    ++run_;
    started_ = starting_ = false;
    bannerLoaded_ = bannerLoading_ = false;
    // The banner is wanted from the start: a loaded one appears without DisplayBanner unless
    // HideBanner was called.
    bannerWanted_ = true;
    paused_ = false;
    if (bannerView_ && !bannerLife_.expired()) GameObject::DestroyImmediate(bannerView_->gameObject());
    bannerView_ = nullptr;
    bannerLife_.reset();
    interstitialReady_ = interstitialLoading_ = false;
    rewardedAvailable_ = rewardedLoading_ = false;
    // Listeners do not outlive a reset, so they must subscribe again before the next Init.
    initializationCompleted.Clear();
    impressionDataReady.Clear();
    bannerLoaded.Clear();
    bannerLoadFailed.Clear();
    bannerClicked.Clear();
    bannerScreenPresented.Clear();
    bannerScreenDismissed.Clear();
    bannerLeftApplication.Clear();
    interstitialReady.Clear();
    interstitialLoadFailed.Clear();
    interstitialOpened.Clear();
    interstitialClicked.Clear();
    interstitialShowSucceeded.Clear();
    interstitialShowFailed.Clear();
    interstitialClosed.Clear();
    rewardedOpened.Clear();
    rewardedClosed.Clear();
    rewardedAvailable.Clear();
    rewardedUnavailable.Clear();
    rewardedShowFailed.Clear();
    rewardedRewarded.Clear();
    rewardedClicked.Clear();
}

}  // namespace platform::Local
