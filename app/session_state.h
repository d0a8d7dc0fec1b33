// The game's state as a session record checks it: the driver's `state` snapshot and the
// profile's values, one hash per field, so a replay can name the fields that differ.
#pragma once

#include <nlohmann/json.hpp>

#include "app/session_record.h"

namespace app::session {

// The fields a check covers, by path ("coins", "needs.Feeling", "profile.Coin"), with
// their values: the snapshot's top-level fields, an object's fields one level down, and
// every profile key. Fields the sound device's pace decides are left out (docs/replay.md).
nlohmann::json StateFields();
// Each field's hash and the whole state's hash, of StateFields().
void HashFields(const nlohmann::json& fields, FieldHashes& out, uint64_t& whole);

}  // namespace app::session
