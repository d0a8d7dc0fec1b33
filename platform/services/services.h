// The services in use. Each is the local network's unless a vendor adapter was installed in
// its place (before the service scene starts); the managers reach them only through here.
#pragma once

#include <memory>

#include "platform/services/ad_mediation.h"
#include "platform/services/analytics_service.h"
#include "platform/services/attribution_service.h"
#include "platform/services/mobile_ads.h"
#include "platform/services/remote_config_service.h"

namespace platform::Services {

AdMediation& Mediation();
MobileAds& MobileAdsService();
AnalyticsService& Analytics();
RemoteConfigService& RemoteConfig();
AttributionService& Attribution();

// Puts a vendor adapter in place of the local network's service (null: the local one again).
void InstallMediation(std::unique_ptr<AdMediation> service);
void InstallMobileAds(std::unique_ptr<MobileAds> service);
void InstallAnalytics(std::unique_ptr<AnalyticsService> service);
void InstallRemoteConfig(std::unique_ptr<RemoteConfigService> service);
void InstallAttribution(std::unique_ptr<AttributionService> service);

}  // namespace platform::Services
