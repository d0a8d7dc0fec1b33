/*
 * Starts the analytics service and applies the remote values to the running game. Awake registers
 * the revival default and begins the fetch, and Start begins the dependency check; both answers
 * come back through callbacks that first test whether the object still lives. A successful fetch
 * may change GameManager::RevivalTime, the LogRevival tag and the test switches in root, each left
 * as it was when its value is unusable. While registered, the object is also the facade's
 * analytics backend.
 */
#include "services/handle_analytics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <set>

#include "foundation/root_manager.h"
#include "platform/cold_start.h"
#include "platform/log.h"
#include "platform/services/services.h"
#include "platform/system.h"
#include "services/remote_values.h"
#include "simulation/game_manager.h"

namespace Plugins {

using platform::Log::Error;
using platform::Log::Info;

namespace {
// A cold start forgets the old run's revival tag, as a new process would.
void ForgetTagAtColdStart() {
    // LogRevival is static and outlives the object, hence the reset. The guard adds it once per
    // process, however many instances wake.
    static bool done = false;
    if (done) return;
    done = true;
    platform::ColdStart::AddReset([] { HandleAnalytics::LogRevival.clear(); });
}
}  // namespace

void HandleAnalytics::Awake() {
    ForgetTagAtColdStart();
    initRemoteConfig();
}

void HandleAnalytics::Start() {
    SingletonLate::Start();
    platform::GameObject::DontDestroyOnLoad(gameObject());
    // The answer may come after this object is destroyed. The callback holds only a weak token and
    // tests it before touching `this`; the same pattern guards the fetch.
    std::weak_ptr<void> life = LifeToken();
    platform::Services::Analytics().CheckAndFixDependencies(
        [this, life](platform::DependencyStatus status) {
            if (!life.expired()) OnDependencies(status);
        });
}

void HandleAnalytics::OnDestroy() {
    SingletonLate::OnDestroy();
}

void HandleAnalytics::Register() {
    SingletonLate::Register();
    SetAnalyticsBackend(this);
}

void HandleAnalytics::Teardown() {
    SingletonLate::Teardown();
    // Removes the backend only if it is still this object, so a newer instance that has already
    // installed itself stays connected.
    if (GetAnalyticsBackend() == this) SetAnalyticsBackend(nullptr);
}

void HandleAnalytics::OnDependencies(platform::DependencyStatus status) {
    dependencyStatus = status;
    Info(std::string("Analytics dependencies: ") + platform::DependencyStatusName(status));
    // Collection is switched on for this status alone; with another one the setting is not touched
    // and the status is only logged.
    if (status == platform::DependencyStatus::Available) {
        platform::Services::Analytics().SetAnalyticsCollectionEnabled(true);
        platform::Services::Analytics().SetUserProperty(platform::kUserPropertySignUpMethod,
                                                        "Google");
    } else {
        Error(std::string("Could not resolve all analytics dependencies: ") +
              platform::DependencyStatusName(status));
    }
}

void HandleAnalytics::LogEventWithString(const std::string& eventName) {
    platform::Services::Analytics().LogEvent(eventName);
}

void HandleAnalytics::initRemoteConfig() {
    // The default is the time the game already uses, so registering it changes nothing in play.
    platform::Services::RemoteConfig().SetDefaults(
        {{Key_Revival_Time, FormatNumber(Manager::GameManager::RevivalTime)}});
    Error("Fetching data...");
    std::weak_ptr<void> life = LifeToken();
    platform::Services::RemoteConfig().FetchAsync(0, [this, life] {
        if (!life.expired()) OnFetched();
    });
}

void HandleAnalytics::OnFetched() {
    auto& remote = platform::Services::RemoteConfig();
    // After a failed fetch nothing below runs: revival time, tag and switches keep their values.
    if (remote.LastFetchStatus() != platform::FetchStatus::Success) return;
    remote.ActivateAsync();
    // Keys the game does not know are said once each and otherwise ignored.
    for (const std::string& key : remote.FetchedKeys())
        if (!RemoteKeys::Known(key))
            platform::Log::Warning("Remote config: unknown key " + key + " is ignored");

    const std::string revival = remote.GetString(Key_Revival_Time);
    const auto seconds = ParseDecimal(revival);
    // Beyond what a float holds the time would be endless (infinite) once stored.
    if (!seconds || *seconds < 0 || *seconds > std::numeric_limits<float>::max()) {
        WarnRemoteValue(Key_Revival_Time, revival, "a number of seconds >= 0",
                        FormatNumber(Manager::GameManager::RevivalTime) + " s");
    } else {
        Manager::GameManager::RevivalTime = static_cast<float>(*seconds);
        // Whole minutes, halves to the even neighbour (90 s and 150 s both give 2).
        const double minutes = std::nearbyint(Manager::GameManager::RevivalTime / 60.0);
        // Room enough: the largest float is about 3.4e38, which over 60 gives 37 digits.
        char whole[64];
        std::snprintf(whole, sizeof whole, "%.0f", minutes);  // digits only, however long
        // For example 100 s is 1.67 minutes, rounds to 2 and gives "AB_2p"; 20 s gives "AB_0p".
        LogRevival = std::string("AB_") + whole + "p";
    }

    const std::string ads = remote.GetString(ADS_Config_Version);
    if (ads.empty()) {
        Info("Ads config null " + ads);
        return;
    }
    std::string version = platform::App::Version();
    // The dots go, so "1.0.2" becomes "102", the form used before the '_' in the remote value.
    version.erase(std::remove(version.begin(), version.end(), '.'), version.end());
    const size_t cut = ads.find('_');
    const std::string first = ads.substr(0, cut);
    // A value meant for another version leaves the switches alone. Without a '_' the whole text is
    // compared and the number part is empty.
    if (first == version) {
        const auto n = ParseWhole(cut == std::string::npos ? "" : ads.substr(cut + 1));
        if (!n) {
            WarnRemoteValue(ADS_Config_Version, ads, "<version digits>_<whole number>",
                            "the ads switches as they are");
        } else if (root) {
            // For version "1.0.2", "102_0" turns both switches on and "102_1", like other nonzero
            // numbers, turns both off. They always change together, and the change is skipped when
            // root is gone.
            root->isTestAD = root->isTestVideoReward = (*n == 0);
        }
    }
    Info("ADs Config " + ads + " " + TrueFalse(root && root->isTestAD));
}

}  // namespace Plugins
