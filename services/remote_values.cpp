/*
 * Turns configuration text into numbers or nothing, so a caller can keep its old value and report
 * the bad one through WarnRemoteValue. The list parser relies on the whole-number parser, which
 * trims its input first; none of the parsers logs.
 */
#include "services/remote_values.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/log.h"

namespace Plugins {
namespace {
std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    const size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}
}  // namespace

bool RemoteKeys::Known(const std::string& key) {
    for (const char* k : {kRevivalTime, kAdsConfigVersion, kTimeNormal, kResumeGame,
                          kTimeResumeGame, kLevelShowRate})
        if (key == k) return true;
    return false;
}

std::optional<int> ParseWhole(const std::string& text) {
    const std::string t = Trim(text);
    if (t.empty()) return std::nullopt;
    size_t i = (t[0] == '+' || t[0] == '-') ? 1 : 0;
    // A sign alone has no digits and is refused.
    if (i == t.size()) return std::nullopt;
    for (size_t j = i; j < t.size(); ++j)
        if (t[j] < '0' || t[j] > '9') return std::nullopt;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // reject a good number.
    errno = 0;
    const long long v = std::strtoll(t.c_str(), nullptr, 10);
    if (errno == ERANGE || v < INT_MIN || v > INT_MAX) return std::nullopt;
    return static_cast<int>(v);
}

std::optional<double> ParseDecimal(const std::string& text) {
    const std::string t = Trim(text);
    if (t.empty()) return std::nullopt;
    // Only the characters of a plain decimal number (no "inf", "nan" or hexadecimal).
    for (char c : t)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(t.c_str(), &end);
    // The character filter lets "1-2" through, but strtod stops at the second sign, so the end
    // check refuses it; "1e999" overflows to infinity and fails the finite check.
    if (!end || *end != '\0' || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<std::vector<int>> ParseRateList(const std::string& text) {
    std::vector<int> out;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        // An empty piece fails like a bad one, so "4,,10", "4," and "" give nothing rather than a
        // shorter list.
        auto v = ParseWhole(text.substr(start, comma == std::string::npos ? comma : comma - start));
        if (!v) return std::nullopt;
        out.push_back(*v);
        if (comma == std::string::npos) return out;
        start = comma + 1;
    }
}

// For example 0.123456789 becomes "0.1234568", and negative zero is written as "0".
std::string FormatNumber(double value) {
    char buf[32];
    // Whole numbers keep every digit (so a default written as text reads back the same);
    // others, and the huge, in seven significant digits.
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
        std::snprintf(buf, sizeof buf, "%.0f", value == 0 ? 0.0 : value);
    else
        std::snprintf(buf, sizeof buf, "%.7g", value);
    return buf;
}

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

void WarnRemoteValue(const std::string& key, const std::string& value, const std::string& wanted,
                     const std::string& kept) {
    // Long values are cut at 60 bytes to keep the warning short.
    const std::string shown = value.size() > 60 ? value.substr(0, 60) + "..." : value;
    platform::Log::Warning("Remote config: " + key + " is \"" + shown + "\", not " + wanted +
                           "; keeping " + kept);
}

}  // namespace Plugins
