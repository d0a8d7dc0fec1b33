// The house, the gym and the three mini-games as plain scenes with their way back, so that
// the boot and every scene change run end to end while the full scenes are being built.
// The house shows Quib with the four needs of the simulation.
#include <array>

#include "foundation/audio_manager.h"
#include "foundation/loading_manager.h"
#include "foundation/strings.h"
#include "foundation/utils.h"
#include "platform/headless/inspect.h"
#include "platform/render/image.h"
#include "platform/render/rect_transform.h"
#include "platform/render/text.h"
#include "platform/scene.h"
#include "platform/skeleton/skeleton_animation.h"
#include "platform/skeleton/skeleton_assets.h"
#include "scenes/scene_basics.h"
#include "scenes/scenes.h"
#include "scenes/settings_panel.h"
#include "scenes/ui_builder.h"
#include "simulation/game_manager.h"

namespace scenes {

using namespace platform;
using Do::LoadingManager;
using Manager::GameManager;
using Manager::StateType;

namespace {

// The house while its rooms are being built: Quib, his needs, coins, and the ways out.
class HouseController : public Behaviour {
  public:
    std::array<Image*, 4> bars{};
    Text* coins = nullptr;
    SkeletonAnimation* pet = nullptr;
    bool loaded = false, ended = false;

    void Awake() override {
        Inspect::SetController(this, [this] {
            nlohmann::json bars_;
            for (int i = 0; i < 4; ++i) bars_.push_back(bars[i] ? bars[i]->fillAmount : 0.f);
            return nlohmann::json{{"bars", bars_},
                                  {"animation", pet ? pet->AnimationName() : ""},
                                  {"loadData", loaded},
                                  {"endLoading", ended}};
        });
    }
    void Start() override {
        if (auto* lm = LoadingManager::Instance()) {
            lm->AddCallBackLoadData([this] { OnLoadData(); });
            lm->AddCallBackEndLoading([this] { ended = true; });
        } else {
            OnLoadData();
        }
    }
    void OnDestroy() override {
        if (auto* gm = GameManager::Instance()) gm->ClearHomeEvent();
        Inspect::ClearController(this);
    }
    void Update() override { coins->SetText(std::to_string(Do::Utils::Coin())); }

    // Registers the need listeners; each moves its bar.
    void OnLoadData() {
        loaded = true;
        GameManager* gm = GameManager::Instance();
        if (!gm) return;
        for (int i = 0; i < 4; ++i) {
            Image* bar = bars[static_cast<size_t>(i)];
            gm->SetHomeEvent(static_cast<StateType>(i),
                             [bar](float f) { bar->fillAmount = Mathf::Clamp01(f); });
        }
    }
    void Leave(const std::string& scene) {
        if (auto* gm = GameManager::Instance()) gm->ClearHomeEvent();
        GoToScene(scene);
    }
};

void BuildHouse() {
    if (!GameManager::Instance()) BuildServices();
    AddCamera(Palette::Hex("#FFE8CC"));
    AddSceneServices();
    AddBackdrop("rooms/living_room.png");

    GameObject* petObj = GameObject::Create("Character");
    petObj->transform().localPosition = {0, -1.8f, 0};
    auto* pet = petObj->AddComponent<SkeletonAnimation>();
    pet->skeletonDataAsset = SkeletonAssets::Data("skeletons/quib.json");
    pet->startingAnimation = "idle";
    pet->Initialize(true);

    GameObject* ui = MakeCanvas("Interface", 10);
    auto* ctrl = GameObject::Create("HouseController")->AddComponent<HouseController>();
    ctrl->pet = pet;

    // The four needs across the top.
    static const char* kIcons[] = {"ui/icons/feeling.png", "ui/icons/satiety.png",
                                   "ui/icons/cleanliness.png", "ui/icons/alertness.png"};
    static const char* kKeys[] = {"feeling", "satiety", "cleanliness", "alertness"};
    static const char* kNames[] = {"barFeeling", "barSatiety", "barDirty", "barAlertness"};
    for (int i = 0; i < 4; ++i) {
        float x = -390.f + i * 260.f;
        RectTransform* slot = MakeRect(kNames[i], ui, Anchor::Top, {x, -120}, {240, 150});
        Image* icon =
            MakeImage("icon", slot->gameObject(), kIcons[i], Anchor::Left, {0, 20}, {84, 84});
        icon->raycastTarget = false;
        Image* back = MakeImage("back", slot->gameObject(), "ui/need_bar_back.png", Anchor::Left,
                                {90, 20}, {150, 40});
        back->raycastTarget = false;
        Image* fill = MakeImage("fill", slot->gameObject(), "ui/need_bar_fill.png", Anchor::Left,
                                {94, 20}, {142, 32});
        fill->type = Image::Type::Filled;
        fill->fillMethod = Image::FillMethod::Horizontal;
        fill->fillAmount = 0;
        fill->raycastTarget = false;
        ctrl->bars[static_cast<size_t>(i)] = fill;
        MakeLabel("label", slot->gameObject(), kKeys[i], 30, Palette::Hex("#3A2E39"),
                  Anchor::Bottom, {0, 0}, {240, 44});
    }

    // Coins, top right under the needs.
    // The counter's picture carries its own coin at the left end.
    Image* pill = MakeImage("coinCounter", ui, "ui/coin_counter.png", Anchor::TopRight, {-40, -290},
                            {330, 110});
    pill->raycastTarget = false;
    ctrl->coins = MakeText("coinText", pill->gameObject(), "", 50, Palette::Hex("#3A2E39"),
                           Anchor::Right, {-28, 0}, {200, 90}, TextAnchor::MiddleRight);

    // The ways out: the gym and the three mini-games.
    MakeButton("ButtonGym", ui, "ui/button_sky.png", Anchor::Bottom, {-250, 340}, {420, 170},
               [ctrl] { ctrl->Leave(LoadingManager::SCENE_GYM); });
    MakeLabel("label", GameObject::Find("ButtonGym"), "gym", 64, Color::White(), Anchor::Center,
              {0, 6}, {400, 150});
    struct Game {
        const char* button;
        const char* scene;
        const char* key;
        const char* art;
    };
    const Game games[] = {
        {"ButtonGame(0)", LoadingManager::SCENE_GAME_WHACK, "game.whack", "ui/button_coral.png"},
        {"ButtonGame(1)", LoadingManager::SCENE_GAME_CRAZY_ARROW, "game.crazyarrow",
         "ui/button_sun.png"},
        {"ButtonGame(2)", LoadingManager::SCENE_GAME_HUNGRY, "game.hungry", "ui/button_mint.png"}};
    for (int i = 0; i < 3; ++i) {
        const Game g = games[i];
        Vector2 pos = i == 0 ? Vector2{250, 340} : Vector2{i == 1 ? -250.f : 250.f, 150};
        Image* b = MakeButton(g.button, ui, g.art, Anchor::Bottom, pos, {420, 170},
                              [ctrl, scene = std::string(g.scene)] { ctrl->Leave(scene); });
        MakeLabel("label", b->gameObject(), g.key, 56, Color::White(), Anchor::Center, {0, 6},
                  {400, 150});
    }
    AddSettingsPanel(ui);
    AddEffects();
}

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
    SceneManager::Register(LoadingManager::SCENE_HOME, BuildHouse);
    SceneManager::Register(LoadingManager::SCENE_GYM, [] {
        BuildWaypoint("gym/gym.png", "scene.gym", Palette::Hex("#DDE6F5"), Do::MusicType::Practice);
    });
    SceneManager::Register(LoadingManager::SCENE_GAME_WHACK, [] {
        BuildWaypoint("whack/garden.png", "scene.whack", Palette::Hex("#BFE7A5"),
                      Do::MusicType::Whack);
    });
    SceneManager::Register(LoadingManager::SCENE_GAME_CRAZY_ARROW, [] {
        BuildWaypoint("crazyarrow/sky.png", "scene.crazyarrow", Palette::Hex("#9ED8F5"),
                      Do::MusicType::Hit);
    });
    SceneManager::Register(LoadingManager::SCENE_GAME_HUNGRY, [] {
        BuildWaypoint("hungry/farm.png", "scene.hungry", Palette::Hex("#CDEB9B"),
                      Do::MusicType::Hungry);
    });
}

}  // namespace scenes
