// What the headless driver sees of the four rooms, the talk-back and the eating pop-ups: each
// room's own fields by their names (the house's controller report carries it as "rooms").
#pragma once

#include <nlohmann/json.hpp>

namespace Home {

class HomeManager;

nlohmann::json RoomsReport(const HomeManager& home);

}  // namespace Home
