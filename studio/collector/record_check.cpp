/*
 * Decides whether one uploaded line may be stored, and turns it into either a table row or a
 * reason for refusal. CheckLine parses the line and tests its fields in turn, stopping at the
 * first that fails, so a reason names one problem even if there are more. The row is built only
 * after the last test has passed. The reasons are fixed texts without any of the line's content,
 * which lets them be counted and logged. Nothing is kept from one line to the next.
 */
#include "record_check.h"

#include <cctype>

namespace studio {
namespace {
using nlohmann::json;

// Accepts both upper and lower case. The cast is needed because isxdigit is undefined for negative
// values, which a plain char can hold.
bool IsHex32(const json& v) {
    if (!v.is_string()) return false;
    const std::string& s = v.get_ref<const std::string&>();
    if (s.size() != 32) return false;
    for (char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// Both limits are inclusive and count bytes, not characters: "é" in UTF-8 counts as 2.
bool IsText(const json& v, size_t minLen, size_t maxLen) {
    if (!v.is_string()) return false;
    const size_t n = v.get_ref<const std::string&>().size();
    return n >= minLen && n <= maxLen;
}

// Gives -1 for a non-digit or for running past the end. The caller's range checks refuse negative
// numbers, so they catch this as well.
int Digits(std::string_view s, size_t at, size_t n) {
    int v = 0;
    for (size_t i = at; i < at + n; ++i) {
        if (i >= s.size() || !std::isdigit(static_cast<unsigned char>(s[i]))) return -1;
        v = v * 10 + (s[i] - '0');
    }
    return v;
}

// `month` must be 1 to 12, as it indexes the table. By the century rule 2000 is a leap year and
// 2100 is not.
int DaysIn(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

CheckedLine Refuse(std::string reason) {
    CheckedLine out;
    out.reason = std::move(reason);
    return out;
}
}  // namespace

// Turns "2026-12-23T08:15:30.250" into "2026-12-23 08:15:30" and 250; without the fraction the
// milliseconds are 0. The outputs are written only once all checks have passed, so they stay
// unchanged on false.
bool ParseDeviceTime(std::string_view t, std::string* dateTime, int* ms) {
    // Comes first because the fixed positions read below exist only in texts of these lengths.
    if (t.size() != 19 && t.size() != 23) return false;
    if (t[4] != '-' || t[7] != '-' || t[10] != 'T' || t[13] != ':' || t[16] != ':') return false;
    const int year = Digits(t, 0, 4), month = Digits(t, 5, 2), day = Digits(t, 8, 2);
    const int hour = Digits(t, 11, 2), minute = Digits(t, 14, 2), second = Digits(t, 17, 2);
    // The month has to be checked before DaysIn is called with it.
    if (year < 2000 || year > 2100 || month < 1 || month > 12) return false;
    if (day < 1 || day > DaysIn(year, month)) return false;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return false;
    int millis = 0;
    if (t.size() == 23) {
        if (t[19] != '.') return false;
        millis = Digits(t, 20, 3);
        if (millis < 0) return false;
    }
    *dateTime = std::string(t.substr(0, 10)) + " " + std::string(t.substr(11, 8));
    *ms = millis;
    return true;
}

CheckedLine CheckLine(std::string_view line) {
    // Checked before parsing, so an oversized line costs no parsing work.
    if (line.size() > kMaxLineBytes) return Refuse("line over the size cap");
    // The last argument turns exceptions off: broken text gives a discarded value, tested on the
    // next line.
    json v = json::parse(line.begin(), line.end(), nullptr, false);
    if (v.is_discarded()) return Refuse("not JSON");
    if (!v.is_object()) return Refuse("not a JSON object");
    // A missing field reads as null, which then fails the type test of each required field. The
    // references point into `v` or to the shared null, so they must not outlive this call.
    auto field = [&](const char* name) -> const json& {
        static const json kNull;
        auto it = v.find(name);
        return it == v.end() ? kNull : *it;
    };
    const json& seq = field("seq");
    // Negative numbers and fractions are parsed as other number types, so -1 and even 1.0 are
    // refused here.
    if (!seq.is_number_unsigned() || seq.get<uint64_t>() == 0)
        return Refuse("seq is not a whole number above 0");
    std::string dateTime;
    int ms = 0;
    const json& time = field("time");
    if (!time.is_string()) return Refuse("time is not a text");
    if (!ParseDeviceTime(time.get_ref<const std::string&>(), &dateTime, &ms))
        return Refuse("time is not a date and time of years 2000-2100");
    if (!IsHex32(field("session"))) return Refuse("session is not 32 hexadecimal digits");
    if (!IsHex32(field("device"))) return Refuse("device is not 32 hexadecimal digits");
    const json& kind = field("kind");
    if (!kind.is_string() ||
        (kind != "event" && kind != "user_property" && kind != "ad_revenue"))
        return Refuse("kind is not event, user_property or ad_revenue");
    if (!IsText(field("name"), 1, 256)) return Refuse("name is not a text of 1-256 bytes");
    if (!field("params").is_object()) return Refuse("params is not an object");
    if (!IsText(field("app"), 1, 128)) return Refuse("app is not a text of 1-128 bytes");
    if (!IsText(field("version"), 1, 32)) return Refuse("version is not a text of 1-32 bytes");
    const json& scene = field("scene");
    // The one optional field: missing or null is accepted and stored as an empty text.
    if (!scene.is_null() && !IsText(scene, 0, 64)) return Refuse("scene is not a text");
    for (auto& [key, value] : field("params").items()) {
        (void)key;
        // Refuses objects and arrays, since the queries' visitParamExtract functions expect a flat
        // object.
        if (value.is_structured()) return Refuse("params holds a nested value");
    }

    CheckedLine out;
    out.ok = true;
    // Fields are copied by name, so extra ones in the line are dropped. `params` is stored as one
    // JSON text, not as an object.
    out.row = {{"app", field("app")},
               {"version", field("version")},
               {"device", field("device")},
               {"session", field("session")},
               {"seq", seq},
               {"time", dateTime},
               {"ms", ms},
               {"kind", kind},
               {"name", field("name")},
               {"scene", scene.is_null() ? json("") : scene},
               {"params", field("params").dump(-1, ' ', false, json::error_handler_t::replace)}};
    return out;
}

}  // namespace studio
