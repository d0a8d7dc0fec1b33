/*
 * Gathers the registration of the scene builders and, separately, of their label tables, and hooks
 * the reset of run-wide state into the cold start.
 */
#include "scenes/scenes.h"

#include "foundation/game_config.h"
#include "gym/gym_strings.h"
#include "home/home_strings.h"
#include "home/rooms_strings.h"
#include "platform/cold_start.h"
#include "scenes/minigame_panels.h"
#include "scenes/plugins_scene.h"
#include "simulation/game_manager.h"

namespace scenes {
void RegisterAll() {
    RegisterBoot();
    RegisterWaypoints();
    RegisterDemo();
    RegisterAlreadyOpen();
    // Run-wide flags start over at a cold start, as in a new process.
    platform::ColdStart::AddReset([] {
        // These values are static and outlive scenes, so a new run-wide flag needs its reset here
        // too. The lambda runs at a cold start, not during registration.
        Manager::GameManager::ResetStatics();
        Do::GameConfig::IsFirst = false;
        Do::GameConfig::IsSelectGame = false;
    });
}

void AddAllStrings() {
    Home::AddStrings();
    Home::AddRoomStrings();
    Gym::AddGymStrings();
    AddMinigameStrings();
    AddHungryStrings();
    AddPluginStrings();
}
}  // namespace scenes
