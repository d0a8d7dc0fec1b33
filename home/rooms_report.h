// What the driver sees of the four rooms, the talk-back and the eating pop-ups: each room's
// own fields by their names (the house's description carries it as "rooms").
#pragma once

#include "platform/report.h"

namespace Home {

class HomeManager;

void DescribeRooms(const HomeManager& home, platform::Reporter& out);

}  // namespace Home
