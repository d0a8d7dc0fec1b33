// Inside the local network: its services and its screens, shared by its source files.
// Nothing outside platform/services/ includes this; the game sees the service interfaces
// (services.h) and the controls (local_network.h).
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/services/ad_mediation.h"
#include "platform/services/analytics_service.h"
#include "platform/services/attribution_service.h"
#include "platform/services/house_ads.h"
#include "platform/services/mobile_ads.h"
#include "platform/services/remote_config_service.h"

namespace platform {
class AdScreenView;
class BannerView;
}  // namespace platform

namespace platform::Local {

// The banner's height in canvas units (a standard banner on a phone of the reference width).
constexpr float kBannerHeight = 150;
// Where the network draws: the banner over the game, full-screen ads over everything.
constexpr int kBannerOrder = 2900;
constexpr int kScreenOrder = 3000;

// What the driver's "events" and the revenue checks read: the records since the last look.
// An event with parameters also lists their names in the order they were sent ("order").
class RecordLog {
  public:
    void AddEvent(const std::string& name, const nlohmann::json& params,
                  const nlohmann::json& order);
    void AddRevenue(const nlohmann::json& record);
    nlohmann::json TakeEvents();
    nlohmann::json TakeRevenue();
    void Reset();

  private:
    nlohmann::json events_ = nlohmann::json::array();
    nlohmann::json revenue_ = nlohmann::json::array();
};

// The one full-screen ad that can be on the screen.
class AdScreens {
  public:
    enum class Kind { Interstitial, Rewarded, AppOpen };
    struct Handlers {
        std::function<void()> clicked;   // the call to action was tapped
        std::function<void()> finished;  // the countdown ran out (a video played to its end)
        std::function<void()> closed;    // the screen closed
    };
    // Puts a screen of `kind` with `ad` up, counting down `seconds` of real time. False if a
    // screen already shows.
    bool Open(Kind kind, const HouseAd& ad, double seconds, Handlers handlers);
    // "interstitial", "rewarded", "appopen" or "".
    std::string Showing() const;
    // The driver's "ad" on the screen that shows.
    bool Act(const std::string& action, std::string* error);
    // Closes the screen (the player's close button); its closed handler runs.
    void Close();
    // Ends the countdown now (the video reaches its end).
    void Finish();
    // The screen's view died with its objects (a teardown): forget it without handlers.
    void Forget(const AdScreenView* view);
    void Reset();

  private:
    AdScreenView* view_ = nullptr;
    std::weak_ptr<void> life_;
    Kind kind_ = Kind::Interstitial;
    Handlers handlers_;
    bool Live() const { return view_ && !life_.expired(); }
};

class LocalMediation : public AdMediation {
  public:
    void SetClientSideCallbacks(bool on) override;
    std::string AdvertiserId() override;
    void ValidateIntegration() override;
    void SetMetaData(const std::string& key, const std::string& value) override;
    std::string Version() override;
    void Init(const std::string& appKey) override;
    void ShouldTrackNetworkState(bool on) override;
    void SetConsent(bool consent) override;
    void OnApplicationPause(bool paused) override;
    void LoadBanner() override;
    void DisplayBanner() override;
    void HideBanner() override;
    bool IsInterstitialReady() override;
    void LoadInterstitial() override;
    void ShowInterstitial() override;
    bool IsRewardedVideoAvailable() override;
    void ShowRewardedVideo() override;

    bool BannerVisible() const;
    // A tap on the banner (the driver's click); false when none shows.
    bool ClickBanner();
    // The banner view asks for its next creative (a refresh while it shows).
    void BannerRefresh();
    // The driver changed what rewarded loads bring: load again soon.
    void RewardedFillChanged();
    void Reset();

  private:
    AdInfo Info(const std::string& unit, const HouseAd& ad) const;
    void Impression(const AdInfo& info, const std::string& placement);
    void ShowBannerView();
    void LoadRewarded(double delay);
    void SetRewardedAvailable(bool available, const AdInfo& info);
    // A generation stamp: answers of an older run find a newer one and drop out.
    unsigned run_ = 1;
    bool started_ = false, starting_ = false;
    bool bannerLoaded_ = false, bannerLoading_ = false, bannerWanted_ = true;
    // The app is in the background: no banner shows, refreshes or is paid for.
    bool paused_ = false;
    HouseAd bannerAd_;
    BannerView* bannerView_ = nullptr;
    std::weak_ptr<void> bannerLife_;
    bool interstitialReady_ = false, interstitialLoading_ = false;
    HouseAd interstitialAd_;
    bool rewardedAvailable_ = false, rewardedLoading_ = false;
    HouseAd rewardedAd_;
    unsigned rewardedLoadId_ = 0;
};

class LocalMobileAds : public MobileAds {
  public:
    LocalMobileAds();
    void Initialize(std::function<void()> done) override;
    void LoadAppOpenAd(const std::string& adUnitId, ScreenOrientation orientation,
                       const AdRequest& request, AppOpenLoaded done) override;
    std::shared_ptr<NativeAdLoader> CreateNativeAdLoader(const std::string& adUnitId) override;

    bool NativeVisible() const;
    bool ClickVisibleNative();
    // Every native ad handed out that still lives (for the checks above).
    void Track(const std::shared_ptr<NativeAd>& ad);
    unsigned run() const { return run_; }
    void Reset();

  private:
    unsigned run_ = 1;
    std::vector<std::weak_ptr<NativeAd>> natives_;
};

class LocalAnalytics : public AnalyticsService {
  public:
    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name,
                  const std::vector<AnalyticsParameter>& parameters) override;
    void Reset();

  private:
    bool collecting_ = true;
};

class LocalRemoteConfig : public RemoteConfigService {
  public:
    void SetDefaults(const std::map<std::string, std::string>& defaults) override;
    void FetchAsync(double cacheExpirationSeconds, std::function<void()> done) override;
    FetchStatus LastFetchStatus() override;
    void ActivateAsync() override;
    std::string GetString(const std::string& key) override;
    std::vector<std::string> FetchedKeys() override;
    void Reset();

  private:
    // Reads the values the server holds now: the file, then the driver's; false if the file
    // cannot be had (a failed fetch).
    bool ReadServer(std::map<std::string, std::string>& out);
    // Ends a fetch: keeps the values when it succeeded and says so.
    void Finish(bool ok, std::map<std::string, std::string> values,
                const std::function<void()>& done);
    unsigned run_ = 1;
    std::map<std::string, std::string> defaults_, fetched_, active_;
    bool hasFetched_ = false, activated_ = false, warnedFile_ = false;
    FetchStatus status_ = FetchStatus::Pending;
};

class LocalAttribution : public AttributionService {
  public:
    void Start(const AttributionConfig& config) override;
    void TrackAdRevenue(const AdRevenueRecord& record) override;
    void Reset();

  private:
    unsigned run_ = 1;
    bool started_ = false;
    std::string adid_;
    AttributionConfig config_;
};

RecordLog& Records();
AdScreens& Screens();
LocalMediation& Mediation();
LocalMobileAds& Mobile();
LocalAnalytics& Analytics();
LocalRemoteConfig& Remote();
LocalAttribution& Attribution();

// The network's log lines (information level), prefixed "Local ads: ".
void Say(const std::string& text);

}  // namespace platform::Local
