// The analytics service: named events with or without parameters and one user property.
// Events are fire-and-forget; the local network keeps them in <data dir>/analytics.db.
#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// Whether the service's own dependencies are present on the device.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther
};
// "Available", "UnavailableOther", ...
const char* DependencyStatusName(DependencyStatus status);

// One parameter of an event: a text or a number.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, double> value;
};

// The standard user property for how the player signed up.
constexpr const char* kUserPropertySignUpMethod = "sign_up_method";

class AnalyticsService {
  public:
    virtual ~AnalyticsService() = default;
    // Checks (and where it can, fixes) the service's dependencies; `done` gets the result on
    // the main thread.
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name,
                          const std::vector<AnalyticsParameter>& parameters) = 0;
};

}  // namespace platform
