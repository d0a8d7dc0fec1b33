// Ad revenue: every paid impression goes twice out of the game, as an ad-revenue record to
// the attribution service and as an "ad_impression" event to analytics. Fire-and-forget.
#pragma once

#include "platform/services/ad_types.h"

namespace Plugins::AdRevenue {

// A paid impression of the mediation service (banner, interstitial, rewarded video). An
// impression without revenue sends nothing; the time-scale line is logged either way.
void Mediation(const platform::ImpressionData& impression);
// The paid event of an app-open ad (with the "REVENUE: " lines) or of a native ad (without).
void PaidEvent(const platform::AdValue& value, bool logLines);

}  // namespace Plugins::AdRevenue
