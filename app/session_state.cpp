#include "app/session_state.h"

#include <cstdio>
#include <set>

#include "app/driver_view.h"
#include "platform/store.h"

namespace app::session {
namespace {
// Report-only fields that follow the sound device's own clock (how far a clip has played in
// a window depends on when the device asked for samples): not part of the game's course.
const std::set<std::string>& AudioPaced() {
    static const std::set<std::string> names = {"playing", "playerTime", "cacheChannel"};
    return names;
}

// The value without the fields the sound device paces, at any depth.
nlohmann::json WithoutAudioPace(const nlohmann::json& v) {
    if (!v.is_object()) return v;
    nlohmann::json out = nlohmann::json::object();
    for (auto it = v.begin(); it != v.end(); ++it)
        if (!AudioPaced().count(it.key())) out[it.key()] = WithoutAudioPace(it.value());
    return out;
}
}  // namespace

nlohmann::json StateFields() {
    nlohmann::json fields = nlohmann::json::object();
    const nlohmann::json snapshot = WithoutAudioPace(Snapshot());
    for (auto it = snapshot.begin(); it != snapshot.end(); ++it) {
        if (it.key() == "ok") continue;
        if (it.value().is_object() && !it.value().empty()) {
            for (auto sub = it.value().begin(); sub != it.value().end(); ++sub)
                fields[it.key() + "." + sub.key()] = sub.value();
        } else {
            fields[it.key()] = it.value();
        }
    }
    for (const auto& [key, value] : platform::Store::Profile().Values()) {
        if (const auto* i = std::get_if<int32_t>(&value))
            fields["profile." + key] = *i;
        else
            fields["profile." + key] = std::get<std::string>(value);
    }
    return fields;
}

void HashFields(const nlohmann::json& fields, FieldHashes& out, uint64_t& whole) {
    out.clear();
    std::string all;
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const std::string text =
            it.value().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        const auto h = static_cast<uint32_t>(Hash64(text) ^ (Hash64(text) >> 32));
        out[it.key()] = h;
        char hex[12];
        std::snprintf(hex, sizeof hex, "%08x", h);
        all += it.key() + "=" + hex + ";";
    }
    whole = Hash64(all);
}

}  // namespace app::session
