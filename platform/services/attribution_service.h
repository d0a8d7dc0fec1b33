// The attribution service: started once with the app's token, it reports sessions, events
// and the player's attribution through result callbacks and takes ad-revenue records. The
// token identifies the app to the service and is a secret of the app: a service keeps it to
// itself and never writes it to a log, a record or an answer.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace platform {

enum class AttributionEnvironment { Sandbox, Production };
enum class AttributionLogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };

// Where the player came from, as far as the service knows.
struct AttributionInfo {
    std::optional<std::string> trackerName, trackerToken, network, campaign, adgroup, creative,
        clickLabel, adid;
};
// A tracked or failed event or session.
struct AttributionResult {
    std::optional<std::string> message, timestamp, adid, eventToken, callbackId;
    std::optional<std::string> jsonResponse;  // the service's answer as JSON text
    bool willRetry = false;                    // failures only
};

struct AttributionConfig {
    std::string appToken;
    AttributionEnvironment environment = AttributionEnvironment::Production;
    AttributionLogLevel logLevel = AttributionLogLevel::Info;
    // The service's own log messages.
    std::function<void(const std::string&)> logDelegate;
    std::function<void(const AttributionResult&)> eventSuccess, eventFailure, sessionSuccess,
        sessionFailure;
    std::function<void(const std::optional<std::string>& deeplink)> deferredDeeplink;
    std::function<void(const AttributionInfo&)> attributionChanged;
};

// One ad impression's revenue.
struct AdRevenueRecord {
    std::string source;  // "ironsource_sdk", "admob_sdk"
    double revenue = 0;
    std::string currency;
    std::optional<std::string> network, unit, placement;
};

class AttributionService {
  public:
    virtual ~AttributionService() = default;
    // Starts the service; the callbacks of `config` answer on the main thread.
    virtual void Start(const AttributionConfig& config) = 0;
    virtual void TrackAdRevenue(const AdRevenueRecord& record) = 0;
};

}  // namespace platform
