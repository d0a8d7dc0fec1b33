// The two scenes of the boot: "Loading" (the loading screen and the screen configuration,
// both kept for the run) and "Plugins" (the service objects and the pet simulation).
#include "foundation/game_config.h"
#include "foundation/language_manager.h"
#include "foundation/loading_manager.h"
#include "foundation/my_tween.h"
#include "platform/scene.h"
#include "scenes/plugins_scene.h"
#include "scenes/scene_basics.h"
#include "scenes/scenes.h"
#include "scenes/ui_builder.h"

namespace scenes {

using namespace platform;

namespace {

void BuildLoading() {
    AddCamera(Palette::Hex("#FFE8CC"));
    Do::MyTween::Create();
    if (!Do::LoadingManager::Instance()) BuildLoadingScreen();
    // The language first: it starts before the screen configuration starts the boot load,
    // so the first loading tip is already in the player's language.
    GameObject* language = GameObject::Create("LanguageManager");
    GameObject::DontDestroyOnLoad(language);
    language->AddComponent<Do::LanguageManager>();
    GameObject* config = GameObject::Create("GameConfig");
    config->AddComponent<Do::GameConfig>();  // keeps itself when it starts
}

void BuildPlugins() {
    AddCamera(Palette::Hex("#FFE8CC"));
    Do::MyTween::Create();
    BuildServices();
    BuildPluginServices();
}

}  // namespace

void RegisterBoot() {
    SceneManager::Register(Do::LoadingManager::SCENE_LOADING, BuildLoading);
    SceneManager::Register(Do::LoadingManager::SCENE_PLUGINS, BuildPlugins);
}

}  // namespace scenes
