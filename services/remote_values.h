// Reading the remote configuration's values, which arrive as text: strict parsers that say
// which key was wrong, the known keys, and the few number and flag formats of the log lines.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Plugins {

// The remote keys this game reads.
namespace RemoteKeys {
constexpr const char* kRevivalTime = "KEY_REVIVAL_TIME";
constexpr const char* kAdsConfigVersion = "ADS_Config_Version";
constexpr const char* kTimeNormal = "AdSetting_time_normal";
constexpr const char* kResumeGame = "AdSetting_ResumeGame";
constexpr const char* kTimeResumeGame = "Time_ResumeGame";
constexpr const char* kLevelShowRate = "level_show_rate";
// Whether `key` is one of them.
bool Known(const std::string& key);
}  // namespace RemoteKeys

// A whole number written as digits with an optional sign (spaces around allowed); nothing
// for anything else ("30.5", "", "abc", beyond 32 bits).
std::optional<int> ParseWhole(const std::string& text);
// A decimal number ("90", "90.5", "-1e2"); nothing for text that is not one or not finite.
std::optional<double> ParseDecimal(const std::string& text);
// A list "4, 10 ,26": split at commas, pieces trimmed, each a whole number; nothing if one
// piece is not.
std::optional<std::vector<int>> ParseRateList(const std::string& text);

// A number as the log lines write it: "30", "29", "0.5", "-1".
std::string FormatNumber(double value);
// "True" or "False".
const char* TrueFalse(bool value);

// Logs one warning that remote key `key` holds `value`, which is not `wanted`, and that
// `kept` stays.
void WarnRemoteValue(const std::string& key, const std::string& value, const std::string& wanted,
                     const std::string& kept);

}  // namespace Plugins
