// The local network's analytics: events and the user property go to <data dir>/analytics.db
// and to the driver's record.
#include "platform/services/analytics_store.h"
#include "platform/services/local_parts.h"
#include "platform/services/service_queue.h"
#include "platform/settings.h"

namespace platform {

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only by a value outside the enum, since each named status returns above.
    return "UnavailableOther";
}

namespace Local {

void LocalAnalytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    // "analytics.dependencies": "missing" plays a device without the service's parts.
    const DependencyStatus status = Settings::GetString("analytics.dependencies", "available") ==
                                            "missing"
                                        ? DependencyStatus::UnavailableMissing
                                        : DependencyStatus::Available;
    // The answer goes through the queue instead of being called from here. The status is settled
    // now, so a later change of the setting does not alter it, and the closure holds copies with
    // no tie to this object.
    ServiceQueue::Post([done, status] {
        if (done) done(status);
    });
}

void LocalAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    collecting_ = enabled;
}

void LocalAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    AnalyticsStore::Game().Append("user_property", name, nlohmann::ordered_json{{"value", value}});
}

void LocalAnalytics::LogEvent(const std::string& name) {
    // The empty list selects the other overload, which does the collecting check and the recording
    // for both.
    LogEvent(name, {});
}

void LocalAnalytics::LogEvent(const std::string& name,
                              const std::vector<AnalyticsParameter>& parameters) {
    // An event logged while collection is off is dropped for good, from the file and the driver's
    // record alike.
    if (!collecting_) return;
    // Starting from an object stores an event without parameters as {} and not as null.
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const AnalyticsParameter& p : parameters) {
        if (auto* s = std::get_if<std::string>(&p.value))
            params[p.name] = *s;
        else
            params[p.name] = std::get<double>(p.value);
    }
    AnalyticsStore::Game().Append("event", name, params);
    nlohmann::json order = nlohmann::json::array();
    for (const AnalyticsParameter& p : parameters) order.push_back(p.name);
    // A plain json object sorts its keys, so the caller's order travels separately as a list of
    // names. If a name is given twice, the last value wins but the list holds both: a=1, a=2 gives
    // {"a":2} with ["a","a"].
    Records().AddEvent(name, nlohmann::json::parse(params.dump()), order);
}

void LocalAnalytics::Reset() {
    // Puts back the default in which events are collected; records already stored are left alone.
    collecting_ = true;
}

}  // namespace Local
}  // namespace platform
