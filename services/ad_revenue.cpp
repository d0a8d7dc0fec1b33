/*
 * Turns a paid ad impression into two outgoing messages, first a record for the attribution
 * service and then an "ad_impression" event for analytics, both built from the same revenue
 * figure. One path takes the mediation service's impressions and the other the paid events of the
 * mobile ads service; they differ in the source names they send and in where the currency comes
 * from. Nothing is kept between calls, so an impression passed in twice is reported twice.
 */
#include "services/ad_revenue.h"

#include "platform/log.h"
#include "platform/services/services.h"
#include "platform/time.h"
#include "services/remote_values.h"

namespace Plugins::AdRevenue {
namespace {
// The names the attribution and analytics services know the two ad sources by.
constexpr const char* kMediationSource = "ironsource_sdk";
constexpr const char* kMediationPlatform = "ironSource";
constexpr const char* kMobileAdsSource = "admob_sdk";
constexpr const char* kMobileAdsPlatform = "AdMob";

// Formats an amount for the log lines only; the services get the unrounded double. Six significant
// digits are kept, so 0.0123456789 reads 0.0123457.
std::string Money(double value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", value);
    return buf;
}
}  // namespace

void Mediation(const platform::ImpressionData& impression) {
    // Presence is tested, not size: a revenue of zero that is present is still sent.
    if (impression.revenue) {
        const double revenue = *impression.revenue;
        platform::AdRevenueRecord record;
        record.source = kMediationSource;
        record.revenue = revenue;
        record.currency = "USD";
        record.network = impression.adNetwork;
        record.unit = impression.adUnit;
        record.placement = impression.placement;
        platform::Services::Attribution().TrackAdRevenue(record);
        platform::Log::Error("REVENUE: attribution record " + Money(revenue));
        platform::Services::Analytics().LogEvent(
            "ad_impression", {{"ad_platform", std::string(kMediationPlatform)},
                              {"ad_source", impression.adNetwork},
                              {"ad_unit_name", impression.adUnit},
                              {"ad_format", impression.instanceName},
                              {"currency", std::string("USD")},
                              {"value", revenue}});
        platform::Log::Error("REVENUE: analytics event " + Money(revenue));
    }
    platform::Log::Error("Time Scale " + FormatNumber(platform::Time::timeScale));
}

void PaidEvent(const platform::AdValue& value, bool logLines) {
    // The value comes in millionths of the currency unit, so 12500 micros become 0.0125. The
    // divisor is a double, which keeps the fraction.
    const double revenue = static_cast<double>(value.valueMicros) / 1000000.0;
    platform::AdRevenueRecord record;
    record.source = kMobileAdsSource;
    record.revenue = revenue;
    record.currency = value.currencyCode;
    platform::Services::Attribution().TrackAdRevenue(record);
    // The flag silences the log only; both sends happen either way.
    if (logLines) platform::Log::Error("REVENUE: attribution record " + Money(revenue));
    // The event names the currency the value is in: a value in euros labelled as dollars
    // would be counted as dollars downstream.
    platform::Services::Analytics().LogEvent("ad_impression",
                                             {{"ad_platform", std::string(kMobileAdsPlatform)},
                                              {"ad_source", std::string(kMobileAdsPlatform)},
                                              {"value", revenue},
                                              {"currency", value.currencyCode}});
    if (logLines) platform::Log::Error("REVENUE: analytics event " + Money(revenue));
}

}  // namespace Plugins::AdRevenue
