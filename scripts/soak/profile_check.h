// Whether a driver `state` answer describes a sane game: every value in the range the game
// defines for it (needs and anger 0..100, revival 0..its full time, coins and stock 0 or
// more, gym 1..100, strength 0..5), a known scene, a readable clock.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace soak {

// The problems found in `state`, one line each; empty when it is sane.
std::vector<std::string> CheckState(const nlohmann::json& state);

}  // namespace soak
