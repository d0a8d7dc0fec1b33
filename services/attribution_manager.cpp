/*
 * Starts the attribution service and turns its reports into log lines. Awake takes the app token
 * from the settings and Start copies it into the configuration, so Awake has to come first. The
 * callbacks capture nothing, which means a late report does not depend on this object still being
 * alive. They pass their data to Lines, directly or through Result, which adds the fields that
 * suit an event or a session.
 */
#include "services/attribution_manager.h"

#include "platform/log.h"
#include "platform/services/services.h"
#include "platform/settings.h"

namespace Plugins {
namespace {
using platform::Log::Info;

// A heading, then one line per field that is present.
void Lines(const char* heading,
           std::initializer_list<std::pair<const char*, const std::optional<std::string>*>> rows) {
    // The heading is written even when every field is absent, so the report itself is never lost
    // from the log.
    Info(heading);
    // The rows hold pointers to the caller's optionals, which only need to live until this call
    // returns. An absent field is skipped, while a present but empty one still prints its label.
    for (auto& [label, value] : rows)
        if (*value) Info(std::string(label) + **value);
}

// Events carry two fields that sessions lack, EventToken and CallbackId. A failed session that has
// only the message "x" and will not retry logs its heading, then "Message: x", then "WillRetry:
// False".
void Result(const char* heading, const platform::AttributionResult& r, bool event, bool failed) {
    if (event)
        Lines(heading, {{"Message: ", &r.message},
                        {"Timestamp: ", &r.timestamp},
                        {"Adid: ", &r.adid},
                        {"EventToken: ", &r.eventToken},
                        {"CallbackId: ", &r.callbackId},
                        {"JsonResponse: ", &r.jsonResponse}});
    else
        Lines(heading, {{"Message: ", &r.message},
                        {"Timestamp: ", &r.timestamp},
                        {"Adid: ", &r.adid},
                        {"JsonResponse: ", &r.jsonResponse}});
    if (failed) Info(std::string("WillRetry: ") + (r.willRetry ? "True" : "False"));
}
}  // namespace

void AttributionManager::Awake() {
    // The member's current value is passed along with the setting's name, so a token set on the
    // object beforehand is taken into account.
    appToken = platform::Settings::GetString("attribution.appToken", appToken);
}

void AttributionManager::Start() {
    platform::AttributionConfig config;
    config.appToken = appToken;
    config.environment = platform::AttributionEnvironment::Production;
    config.logLevel = platform::AttributionLogLevel::Verbose;
    config.logDelegate = [](const std::string& message) { Info(message); };
    config.attributionChanged = [](const platform::AttributionInfo& a) {
        Lines("Attribution changed!", {{"Tracker name: ", &a.trackerName},
                                       {"Tracker token: ", &a.trackerToken},
                                       {"Network: ", &a.network},
                                       {"Campaign: ", &a.campaign},
                                       {"Adgroup: ", &a.adgroup},
                                       {"Creative: ", &a.creative},
                                       {"Click label: ", &a.clickLabel},
                                       {"ADID: ", &a.adid}});
    };
    config.eventSuccess = [](const platform::AttributionResult& r) {
        Result("Event tracked successfully!", r, true, false);
    };
    config.eventFailure = [](const platform::AttributionResult& r) {
        Result("Event tracking failed!", r, true, true);
    };
    config.sessionSuccess = [](const platform::AttributionResult& r) {
        Result("Session tracked successfully!", r, false, false);
    };
    config.sessionFailure = [](const platform::AttributionResult& r) {
        Result("Session tracking failed!", r, false, true);
    };
    config.deferredDeeplink = [](const std::optional<std::string>& link) {
        Info("Deferred deeplink reported!");
        // An absent link gets its own text, because dereferencing an empty optional is undefined.
        Info(link ? "Deeplink URL: " + *link : std::string("Deeplink URL is null!"));
    };
    // Every callback is set before this call, so the service has them from its start.
    platform::Services::Attribution().Start(config);
}

}  // namespace Plugins
