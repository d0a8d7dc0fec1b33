// The gym and the three mini-games as plain scenes with their way back, so that the boot and
// every scene change run end to end while the full scenes are being built; "Home" is the
// house (scenes/home_scene.cpp).

#include "foundation/audio_manager.h"
#include "foundation/loading_manager.h"
#include "foundation/strings.h"
#include "platform/headless/inspect.h"
#include "platform/render/image.h"
#include "platform/render/rect_transform.h"
#include "platform/render/text.h"
#include "platform/scene.h"
#include "platform/skeleton/skeleton_animation.h"
#include "platform/skeleton/skeleton_assets.h"
#include "scenes/gym_scene.h"
#include "scenes/home_scene.h"
#include "scenes/minigame_scenes.h"
#include "scenes/scene_basics.h"
#include "scenes/scenes.h"
#include "scenes/ui_builder.h"
#include "simulation/game_manager.h"

namespace scenes {

using namespace platform;
using Do::LoadingManager;
using Manager::GameManager;

namespace {

// Plays the scene's music while it lives and stops it on the way out.
class WaypointMusic : public Behaviour {
  public:
    Do::MusicType music = Do::MusicType::Practice;
    void Start() override {
        if (auto* audio = Do::AudioManager::Instance()) audio->Play(music);
    }
    bool WantsUpdate() const override { return false; }
    static void Leave() {
        if (auto* audio = Do::AudioManager::Instance()) audio->StopMusic();
        GoToScene(LoadingManager::SCENE_HOME);
    }
};

// One of the scenes still to come: its own backdrop, a title, its music and the way back home.
void BuildWaypoint(const std::string& art, const std::string& titleKey, Color sky,
                   Do::MusicType music) {
    if (!GameManager::Instance()) BuildServices();
    AddCamera(sky);
    AddSceneServices();
    AddBackdrop(art);
    GameObject* petObj = GameObject::Create("Character");
    petObj->transform().localPosition = {0, -2.1f, 0};
    petObj->transform().localScale = {0.85f, 0.85f, 1};
    auto* pet = petObj->AddComponent<SkeletonAnimation>();
    pet->skeletonDataAsset = SkeletonAssets::Data("skeletons/quib.json");
    pet->startingAnimation = "idle";
    pet->Initialize(true);
    GameObject* ui = MakeCanvas("Interface", 10);
    MakeLabel("title", ui, titleKey, 80, Palette::Hex("#3A2E39"), Anchor::Top, {0, -300},
              {960, 200});
    MakeLabel("soon", ui, "coming_soon", 56, Palette::Hex("#FF7A59"), Anchor::Top, {0, -470},
              {960, 120});
    GameObject::Create("Music")->AddComponent<WaypointMusic>()->music = music;
    Image* back = MakeButton("ButtonBack", ui, "ui/button_coral.png", Anchor::Bottom, {0, 220},
                             {420, 170}, [] { WaypointMusic::Leave(); });
    MakeLabel("label", back->gameObject(), "back", 64, Color::White(), Anchor::Center, {0, 6},
              {400, 150});
    AddEffects();
}

}  // namespace

void RegisterWaypoints() {
    SceneManager::Register(LoadingManager::SCENE_HOME, BuildHome);
    SceneManager::Register(LoadingManager::SCENE_GYM, BuildGymScene);
    SceneManager::Register(LoadingManager::SCENE_GAME_WHACK, BuildWhackScene);
    SceneManager::Register(LoadingManager::SCENE_GAME_CRAZY_ARROW, BuildCrazyArrowScene);
    SceneManager::Register(LoadingManager::SCENE_GAME_HUNGRY, [] {
        BuildWaypoint("hungry/farm.png", "scene.hungry", Palette::Hex("#CDEB9B"),
                      Do::MusicType::Hungry);
    });
}

}  // namespace scenes
