// HandleAnalytics: the analytics manager of the "Plugins" scene. It starts the analytics
// service, logs the game's named events, and reads two remote values: the revival waiting
// time and a per-version switch that turns advertising off. It is a SingletonLate: its
// Instance (and the facade's route to it) exists from its first frame on.
#pragma once

#include <string>

#include "foundation/run_parts.h"
#include "foundation/singleton.h"
#include "platform/services/analytics_service.h"
#include "services/monetization.h"

namespace Plugins {

class HandleAnalytics : public Do::SingletonLate<HandleAnalytics>, public AnalyticsBackend {
  public:
    static constexpr const char* ADS_Config_Version = "ADS_Config_Version";
    static constexpr const char* Key_Revival_Time = "KEY_REVIVAL_TIME";
    // "" until a fetch brought the revival time, then "AB_<minutes>p".
    static inline std::string LogRevival;

    // The run's test switches, handed over by the builder: the per-version remote value sets
    // the ads-off and free-reward switches.
    Do::KeptRef<Do::RootManager> root;

    // The result of the service's dependency check; unknown until it answers.
    platform::DependencyStatus dependencyStatus = platform::DependencyStatus::UnavailableOther;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // One event with that name and no parameters.
    void LogEventWithString(const std::string& eventName) override;
    // Registers the revival-time default and fetches the remote values.
    void initRemoteConfig();

  protected:
    void Register() override;
    void Teardown() override;

  private:
    void OnDependencies(platform::DependencyStatus status);
    void OnFetched();
};

}  // namespace Plugins
