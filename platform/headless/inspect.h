// What the headless driver can see of the game: subsystems add their part of the `state`
// snapshot here, and the active scene controller reports its own fields.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace platform {

namespace Inspect {
using Provider = std::function<void(nlohmann::json& state)>;
// Adds a part of the snapshot (for example the pet simulation's needs); returns an id.
int AddStateProvider(Provider provider);
void RemoveStateProvider(int id);
// Fills `state` from every provider, in the order they were added.
void FillState(nlohmann::json& state);
// The active scene controller's own fields (set by the controller while it lives).
void SetController(const void* owner, std::function<nlohmann::json()> report);
// Clears the controller report if `owner` set it.
void ClearController(const void* owner);
nlohmann::json ControllerReport();
}  // namespace Inspect

}  // namespace platform
