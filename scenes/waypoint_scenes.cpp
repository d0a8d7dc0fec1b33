// Which builder makes each scene the game changes to: "Home" is the house
// (scenes/home_scene.cpp), then the gym and the three mini-games.

#include "foundation/loading_manager.h"
#include "platform/scene.h"
#include "scenes/gym_scene.h"
#include "scenes/home_scene.h"
#include "scenes/minigame_scenes.h"
#include "scenes/scenes.h"

namespace scenes {

using namespace platform;
using Do::LoadingManager;

void RegisterWaypoints() {
    SceneManager::Register(LoadingManager::SCENE_HOME, BuildHome);
    SceneManager::Register(LoadingManager::SCENE_GYM, BuildGymScene);
    SceneManager::Register(LoadingManager::SCENE_GAME_WHACK, BuildWhackScene);
    SceneManager::Register(LoadingManager::SCENE_GAME_CRAZY_ARROW, BuildCrazyArrowScene);
    SceneManager::Register(LoadingManager::SCENE_GAME_HUNGRY, BuildHungryScene);
}

}  // namespace scenes
