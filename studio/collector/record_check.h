// One line of a device's upload, checked against the shape `quib analytics export` writes
// (docs/services.md): seq, time, session, kind, name, params, app, version, and the
// device's install id and the scene the record was made in. A good line becomes the row
// the ClickHouse table takes; a bad one gets the reason it was refused.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace studio {

struct CheckedLine {
    bool ok = false;
    std::string reason;   // why it was refused (never quotes the line: it may carry ids)
    nlohmann::json row;   // the JSONEachRow object of quib.analytics when ok
};

// The longest line the collector takes (a record is a few hundred bytes).
constexpr size_t kMaxLineBytes = 64 * 1024;

// Checks one NDJSON line.
CheckedLine CheckLine(std::string_view line);

// True for "YYYY-MM-DDTHH:MM:SS" with an optional ".mmm", a real date in years 2000-2100;
// fills `dateTime` ("YYYY-MM-DD HH:MM:SS") and `ms`.
bool ParseDeviceTime(std::string_view text, std::string* dateTime, int* ms);

}  // namespace studio
