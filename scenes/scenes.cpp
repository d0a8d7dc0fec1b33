#include "scenes/scenes.h"

#include "foundation/game_config.h"
#include "platform/cold_start.h"
#include "simulation/game_manager.h"

namespace scenes {
void RegisterAll() {
    RegisterBoot();
    RegisterWaypoints();
    RegisterDemo();
    // Run-wide flags start over at a cold start, as in a new process.
    platform::ColdStart::AddReset([] {
        Manager::GameManager::ResetStatics();
        Do::GameConfig::IsFirst = false;
        Do::GameConfig::IsSelectGame = false;
    });
}
}  // namespace scenes
