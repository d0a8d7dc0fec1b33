// AdsManager: creation, start-up of the two ad services, the banner, and the driver's view.
#include "services/ads_manager.h"
#include "services/subscriptions.h"

#include "foundation/root_manager.h"
#include "platform/app_state.h"
#include "platform/log.h"
#include "platform/services/local_network.h"
#include "platform/services/services.h"
#include "platform/system.h"
#include "platform/ui/button.h"
#include "services/ad_revenue.h"

namespace Plugins {

using platform::Log::Error;
using platform::Log::Info;

platform::AdMediation& AdsManager::Mediation() {
    return platform::Services::Mediation();
}

// A missing root counts as ads on, so a manager built without the switches still shows ads. The
// switch is read afresh on each call and never cached.
bool AdsManager::AdsOff() const {
    return root && root->isTestAD;
}

void AdsManager::Register() {
    Singleton::Register();
    SetMonetizationBackend(this);
}

// The backend is cleared only while it still points here, so a backend installed later by
// something else survives this teardown.
void AdsManager::Teardown() {
    Singleton::Teardown();
    if (GetMonetizationBackend() == this) SetMonetizationBackend(nullptr);
}

void AdsManager::Awake() {
    Singleton::Awake();
    platform::GameObject::DontDestroyOnLoad(gameObject());
    initRemoteConfig();
}

void AdsManager::Start() {
    // The answer may come after this manager is gone. The lambda holds a raw this, so it tests the
    // weak token before touching any member.
    std::weak_ptr<void> life = LifeToken();
    platform::Services::MobileAdsService().Initialize([this, life] {
        if (life.expired()) return;
        LoadAd();
        // Subscribed only once the service has answered, so app-state changes before that never
        // reach OnAppState.
        Subscribe(platform::Services::MobileAdsService().appStateChanged, unsubscribe_,
                  [this](platform::AppStateKind state) { OnAppState(state); });
    });
    Info("AdsManager : Start");
    countLoadIntertitical = 0;
    // Mediation does not wait for the mobile ads answer above; the two services start
    // independently.
    StartMediation();
}

// The subscribed handlers capture a raw this, so they must be gone before the object is. A
// listener id of 0 means none was added, which covers a manager destroyed before Start ran.
void AdsManager::OnDestroy() {
    Unsubscribe();
    if (appStateListener_) platform::AppState::RemoveListener(appStateListener_);
    appStateListener_ = 0;
    Singleton::OnDestroy();
}

void AdsManager::Unsubscribe() {
    for (auto& leave : unsubscribe_) leave();
    unsubscribe_.clear();
}

void AdsManager::StartMediation() {
    platform::AdMediation& m = Mediation();
    Info("Mediation: starting");
    m.SetClientSideCallbacks(true);
    Info("Mediation: advertiser id " + m.AdvertiserId());
    m.ValidateIntegration();
    Info("Mediation: version " + m.Version());
    m.SetMetaData("do_not_sell", "false");
    m.SetMetaData("house_creative_cache_flag", "IMAGE");
    m.Init(sdkKeyIS);
    m.ShouldTrackNetworkState(true);
    m.SetConsent(true);
    Subscribe(m.impressionDataReady, unsubscribe_,
              [](const platform::ImpressionData& data) { AdRevenue::Mediation(data); });
    Subscribe(m.initializationCompleted, unsubscribe_, [this] { OnInitCompleted(); });
    if (btn_X_ads) {
        // This listener is not recorded in unsubscribe_, so Unsubscribe cannot remove it. The life
        // token is what keeps a later click from reaching a destroyed manager.
        std::weak_ptr<void> life = LifeToken();
        btn_X_ads->AddListener([this, life] {
            if (!life.expired()) ButtonCloseLoading();
        });
    }
    // The listener reports foreground while the handler takes paused, hence the negation: going to
    // the background gives false, which is passed on as true.
    appStateListener_ =
        platform::AppState::AddListener([this](bool foreground) { OnApplicationPause(!foreground); });
}

void AdsManager::OnInitCompleted() {
    Error("Init Skd Ads Manager");
    SetupBanner();
    SetupInterstitial();
    SetupRewarded();
}

void AdsManager::OnApplicationPause(bool paused) {
    Info(std::string("Application paused: ") + (paused ? "True" : "False"));
    Mediation().OnApplicationPause(paused);
}

// ------------------------------------------------------------------ banner

void AdsManager::SetupBanner() {
    platform::AdMediation& m = Mediation();
    Subscribe(m.bannerLoaded, unsubscribe_, [this](const platform::AdInfo& info) {
        Info("Banner loaded: " + info.Describe());
        CountBanner = 0;
    });
    Subscribe(m.bannerLoadFailed, unsubscribe_, [this](const platform::AdError& e) {
        Info("Banner load failed: " + e.Describe());
        // Failures 1 and 2 each ask again at once and the third stops, so the first load gets at
        // most three tries in a row. A successful load sets the count back to 0.
        if (++CountBanner <= 2) LoadBanner();
    });
    Subscribe(m.bannerClicked, unsubscribe_,
              [](const platform::AdInfo& info) { Info("Banner clicked: " + info.Describe()); });
    Subscribe(m.bannerScreenPresented, unsubscribe_, [](const platform::AdInfo& info) {
        Info("Banner screen presented: " + info.Describe());
    });
    Subscribe(m.bannerScreenDismissed, unsubscribe_, [](const platform::AdInfo& info) {
        Info("Banner screen dismissed: " + info.Describe());
    });
    Subscribe(m.bannerLeftApplication, unsubscribe_, [](const platform::AdInfo& info) {
        Info("Banner left the application: " + info.Describe());
    });
    // Loading comes after the subscriptions, so that even an immediate answer finds its handler.
    LoadBanner();
    // With ads off the banner is still loaded, only hidden, so ShowBanner can display it if the
    // switch is turned off later.
    if (AdsOff()) m.HideBanner();
}

void AdsManager::LoadBanner() {
    Mediation().LoadBanner();
}

void AdsManager::ShowBanner() {
    if (AdsOff())
        Mediation().HideBanner();
    else
        Mediation().DisplayBanner();
    Info("Banner Show");
    // Offline, the banner just displayed is hidden again. Nothing here waits for the connection to
    // return; it takes another ShowBanner call.
    if (!platform::Network::IsReachable()) Mediation().HideBanner();
}

void AdsManager::HideBanner() {
    Info("Banner Hide");
    Mediation().HideBanner();
}

float AdsManager::BannerHeight() {
    return platform::LocalNetwork::BannerHeight();
}

// ------------------------------------------------------------------ the driver's view

void AdsManager::Describe(platform::Reporter& out) const {
    // One value is reported, by priority: a full-screen ad, then the visible loading overlay, then
    // a native ad. With an interstitial over a native ad, only the interstitial is named. With
    // none of them the value is null, which the monkey's CloseAds takes as a clear screen.
    std::string showing = platform::LocalNetwork::FullScreenShowing();
    if (showing.empty() && _loadingAds && _loadingAds->activeInHierarchy()) showing = "loading";
    if (showing.empty() && platform::LocalNetwork::NativeShowing()) showing = "native";
    platform::Reporter& s = out.Part("ads");
    s.Set("banner", platform::LocalNetwork::BannerShown());
    if (showing.empty())
        s.Set("showing", nullptr);
    else
        s.Set("showing", showing);
    // Callbacks cannot be reported themselves, so these two tell only whether one is still waiting
    // to be called.
    s.Set("pendingReward", static_cast<bool>(onComplete));
    s.Set("pendingClose", static_cast<bool>(_interstitialClose));
    s.Set("isCanShowAD", isCanShowAD);
    s.Set("isCanshowADReumseCheck", isCanshowADReumseCheck);
    s.Set("countLoadIntertitical", countLoadIntertitical);
    s.Set("CountBanner", CountBanner);
    s.Set("CountADLoadAOA", CountADLoadAOA);
    s.Set("watchVideoSucc", watchVideoSucc);
    s.Set("isShowingIntertitial", isShowingIntertitial);
    s.Set("isShowingVideoReweard", isShowingVideoReweard);
    s.Set("isShowingAd", isShowingAd);
    s.Set("isResumeShowAD", isResumeShowAD);
    s.Set("loadingWait", platform::Routines::IsRunning(_timerOutVideoReward));
    s.Set("interstitialReady", Mediation().IsInterstitialReady());
    s.Set("rewardedReady", Mediation().IsRewardedVideoAvailable());
    s.Set("appOpenLoaded", appOpenAdManager != nullptr);
    s.Set("ADtimeNormal", ADtimeNormal);
    s.Set("AdSetting_Resume", AdSetting_Resume);
    s.Set("Timer_Resume", Timer_Resume);
    s.Set("SettingShowRate", SettingShowRate);
    s.Set("isStartTimeAD", isStartTimeAD);
    s.Set("isTestAD", AdsOff());
    s.Set("isTestVideoReward", root && root->isTestVideoReward);
}

}  // namespace Plugins
