#include "scenes/scenes.h"

namespace scenes {
void RegisterAll() {
    RegisterBoot();
    RegisterWaypoints();
    RegisterDemo();
}
}  // namespace scenes
