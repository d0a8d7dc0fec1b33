// AdsManager: the ads' remote values (pacing times, resume ads, the level show rates).
#include "platform/log.h"
#include "platform/services/services.h"
#include "services/ads_manager.h"
#include "services/remote_values.h"

namespace Plugins {

using platform::Log::Error;
using platform::Log::Info;

// Parses the built-in rate list before fetching, so SettingShowRate does not have to wait for the
// network. The same text is registered as the remote default, next to the default pacing time and
// the two resume values.
void AdsManager::initRemoteConfig() {
    if (auto rates = ParseRateList(Level_show_rate)) SettingShowRate = *rates;
    RecallADTime();
    platform::Services::RemoteConfig().SetDefaults({{KEY_AdSetting_time_normal, FormatNumber(ADtimeNormal)},
                                                    {KEY_AdSetting_ResumeGame, "1"},
                                                    {KEY_Time_ResumeGame, "30"},
                                                    {KEY_Level_Show_Rate, Level_show_rate}});
    Info("CHAY initRemoteConfig ");
    Info("Fetching data...");
    // The fetch may answer after this object has gone. The weak token lets the callback notice
    // that before it touches `this`.
    std::weak_ptr<void> life = LifeToken();
    platform::Services::RemoteConfig().FetchAsync(0, [this, life] {
        if (!life.expired()) OnAdsFetched();
    });
}

// Pending returns without telling listeners anything, Failure tells them false and leaves the
// fields as they were, and only Success goes on to read values.
void AdsManager::OnAdsFetched() {
    auto& remote = platform::Services::RemoteConfig();
    switch (remote.LastFetchStatus()) {
        case platform::FetchStatus::Pending: return;
        case platform::FetchStatus::Failure: onLoadKeyABSuccess.Invoke(false); return;
        case platform::FetchStatus::Success: break;
    }
    remote.ActivateAsync();
    // Each value is checked on its own: a wrong one keeps its field (one warning naming the
    // key) and the others still apply.
    auto whole = [&remote](const char* key, int current) {
        const std::string text = remote.GetString(key);
        const auto v = ParseWhole(text);
        if (v) return *v;
        WarnRemoteValue(key, text, "a whole number", std::to_string(current));
        return current;
    };
    // The field is a float but the remote text has to be a whole number, hence the casts in both
    // directions.
    ADtimeNormal = static_cast<float>(whole(KEY_AdSetting_time_normal, static_cast<int>(ADtimeNormal)));
    AdSetting_Resume = whole(KEY_AdSetting_ResumeGame, AdSetting_Resume);
    Timer_Resume = whole(KEY_Time_ResumeGame, Timer_Resume);
    const std::string rates = remote.GetString(KEY_Level_Show_Rate);
    // The list is replaced as a whole or not at all, so a bad text never leaves a half-updated
    // list.
    if (auto list = ParseRateList(rates))
        SettingShowRate = *list;
    else
        WarnRemoteValue(KEY_Level_Show_Rate, rates, "whole numbers separated by commas",
                        "the list as it was");
    Error("Ads Time " + FormatNumber(ADtimeNormal));
    // Invoked last, so that listeners told true already see the new values in the fields.
    onLoadKeyABSuccess.Invoke(true);
}

}  // namespace Plugins
