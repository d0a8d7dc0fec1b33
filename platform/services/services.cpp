/*
 * Hands out the five services, each from its own slot. An accessor first makes sure the cold-start
 * reset is registered, then returns the installed adapter, or the Local one while the slot is
 * null. The choice is made again on every call, so an install takes effect from the next call on.
 */
#include "platform/services/services.h"

#include "platform/cold_start.h"
#include "platform/services/analytics_store.h"
#include "platform/services/local_network.h"
#include "platform/services/local_parts.h"

namespace platform::Services {
namespace {
std::unique_ptr<AdMediation> g_mediation;
std::unique_ptr<MobileAds> g_mobile;
std::unique_ptr<AnalyticsService> g_analytics;
std::unique_ptr<RemoteConfigService> g_remote;
std::unique_ptr<AttributionService> g_attribution;

// A cold start forgets the old run's ads, answers and file, as a new process would.
void RegisterColdStart() {
    // Every accessor calls this, so the flag keeps the reset from being added more than once. The
    // flag has no lock.
    static bool done = false;
    if (done) return;
    done = true;
    ColdStart::AddReset([] {
        LocalNetwork::ResetRun();
        AnalyticsStore::Game().Close();
        AnalyticsStore::Game().NewSession();
    });
}
}  // namespace

AdMediation& Mediation() {
    RegisterColdStart();
    return g_mediation ? *g_mediation : Local::Mediation();
}
MobileAds& MobileAdsService() {
    RegisterColdStart();
    return g_mobile ? *g_mobile : Local::Mobile();
}
AnalyticsService& Analytics() {
    RegisterColdStart();
    return g_analytics ? *g_analytics : Local::Analytics();
}
RemoteConfigService& RemoteConfig() {
    RegisterColdStart();
    return g_remote ? *g_remote : Local::Remote();
}
AttributionService& Attribution() {
    RegisterColdStart();
    return g_attribution ? *g_attribution : Local::Attribution();
}

void InstallMediation(std::unique_ptr<AdMediation> service) {
    // The assignment destroys the adapter installed before, so a reference an accessor returned
    // for it must not be used after this. The same holds for the other four installs.
    g_mediation = std::move(service);
}
void InstallMobileAds(std::unique_ptr<MobileAds> service) {
    g_mobile = std::move(service);
}
void InstallAnalytics(std::unique_ptr<AnalyticsService> service) {
    g_analytics = std::move(service);
}
void InstallRemoteConfig(std::unique_ptr<RemoteConfigService> service) {
    g_remote = std::move(service);
}
void InstallAttribution(std::unique_ptr<AttributionService> service) {
    g_attribution = std::move(service);
}

}  // namespace platform::Services
