// The local network's own pieces: its log line, the records the driver reads, and the
// process-wide instances of its services.
#include "platform/log.h"
#include "platform/services/local_parts.h"

namespace platform::Local {

void Say(const std::string& text) {
    Log::Info("Local ads: " + text);
}

void RecordLog::AddEvent(const std::string& name, const nlohmann::json& params,
                         const nlohmann::json& order) {
    nlohmann::json e = {{"name", name}, {"params", params}};
    // A JSON object keeps its keys sorted by name, so parameters sent as "b" then "a" come back
    // from params as "a", "b"; the sending order survives only in this separate list.
    if (!order.empty()) e["order"] = order;
    events_.push_back(std::move(e));
}

void RecordLog::AddRevenue(const nlohmann::json& record) {
    revenue_.push_back(record);
}

nlohmann::json RecordLog::TakeEvents() {
    nlohmann::json out = std::move(events_);
    // The move leaves events_ without its array, so it gets a new one; otherwise a second take
    // with nothing logged in between could return null instead of [].
    events_ = nlohmann::json::array();
    return out;
}

nlohmann::json RecordLog::TakeRevenue() {
    nlohmann::json out = std::move(revenue_);
    revenue_ = nlohmann::json::array();
    return out;
}

void RecordLog::Reset() {
    events_ = nlohmann::json::array();
    revenue_ = nlohmann::json::array();
}

// Built on the first call, so code in other source files can use it whatever order their globals
// start in. The object then lives until the process exits, and Reset clears its contents without
// invalidating references to it.
RecordLog& Records() {
    static RecordLog r;
    return r;
}
AdScreens& Screens() {
    static AdScreens s;
    return s;
}
LocalMediation& Mediation() {
    static LocalMediation m;
    return m;
}
LocalMobileAds& Mobile() {
    static LocalMobileAds m;
    return m;
}
LocalAnalytics& Analytics() {
    static LocalAnalytics a;
    return a;
}
LocalRemoteConfig& Remote() {
    static LocalRemoteConfig r;
    return r;
}
LocalAttribution& Attribution() {
    static LocalAttribution a;
    return a;
}

}  // namespace platform::Local
