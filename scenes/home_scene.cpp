// The house: the room backdrop, Quib in the middle, the four need tabs with the anger bar
// and the coins along the top, the gym / play / shop / refill buttons along the bottom, the
// room panels, and the panels over it all.
#include "scenes/home_scene.h"
#include "services/banner_room.h"

#include "scenes/home_rooms.h"

#include "foundation/game_config.h"
#include "foundation/pop_panel.h"
#include "foundation/round_fill.h"
#include "home/bath_room.h"
#include "home/bed_room.h"
#include "home/character.h"
#include "home/home_manager.h"
#include "home/home_strings.h"
#include "home/kitchen.h"
#include "home/living_room.h"
#include "home/pointer.h"
#include "home/rooms_strings.h"
#include "home/shop.h"
#include "home/state_ui.h"
#include "home/stats.h"
#include "platform/collider2d.h"
#include "platform/layer_mask.h"
#include "platform/render/camera.h"
#include "platform/render/canvas.h"
#include "platform/render/canvas_group.h"
#include "platform/render/image.h"
#include "platform/render/rect_transform.h"
#include "platform/render/text.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/skeleton/skeleton_animation.h"
#include "platform/skeleton/skeleton_assets.h"
#include "platform/ui/event_system.h"
#include "scenes/scene_basics.h"
#include "scenes/screen_fit.h"
#include "scenes/settings_panel.h"
#include "scenes/ui_builder.h"
#include "simulation/game_manager.h"

namespace scenes {

using namespace platform;

namespace {

const char* const kRooms[] = {"rooms/living_room.png", "rooms/kitchen.png", "rooms/bathroom.png",
                              "rooms/bedroom.png"};
constexpr int kFaceLayer = 8;

// Starts reading a room's backdrop when its tab is pressed, so that by the release, when the
// room shows, the picture is read and the frame does not wait for it.
class ReadOnPress : public Behaviour, public IPointerDownHandler {
  public:
    std::shared_ptr<Texture> picture;
    void OnPointerDown(PointerEventData&) override { Resources::Prefetch(picture); }
};

// A bar's track and its round-ended fill inside `parent`; returns the fill.
Image* MakeBar(GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    Image* track = MakeImage("track", parent, "ui/need_track.png", anchor, position, size);
    track->type = Image::Type::Sliced;
    for (float& b : track->sprite.border) b = size.y / 2;
    track->raycastTarget = false;
    const float inset = 5;
    Image* fill = MakeImage("fill", track->gameObject(), "ui/need_fill.png", Anchor::Left,
                            {inset, 0}, {size.x - 2 * inset, size.y - 2 * inset});
    fill->type = Image::Type::Sliced;
    for (float& b : fill->sprite.border) b = (size.y - 2 * inset) / 2;
    fill->raycastTarget = false;
    fill->gameObject()->AddComponent<Do::RoundFill>();
    return fill;
}

// The colour bands of a need bar: low coral, middle sun, high mint.
std::vector<Home::StateUI::Step> NeedBands() {
    return {{Palette::Hex("#FF6B5E"), 0.f}, {Palette::Hex("#FFC93C"), 0.3f},
            {Palette::Hex("#52D1A3"), 0.6f}};
}
// The anger bands: calm sun, angry coral (the pet refuses), furious red.
std::vector<Home::StateUI::Step> AngerBands() {
    return {{Palette::Hex("#FFB547"), 0.f}, {Palette::Hex("#FF7A59"), 0.5f},
            {Palette::Hex("#E2433B"), 0.8f}};
}

// Quib: the skeleton, its face and mouth colliders and the eye transforms.
Home::Character* BuildPet() {
    GameObject* root = GameObject::Create("Character");
    root->transform().localPosition = {0, -1.6f, 0};
    auto* pet = root->AddComponent<Home::Character>();
    pet->sklDefault = SkeletonAssets::Data("skeletons/quib.json");
    pet->sklDead = SkeletonAssets::Data("skeletons/quib_dead.json");
    pet->sklDefaultFat = SkeletonAssets::Data("skeletons/quib_fat.json");
    pet->sklDeadFat = SkeletonAssets::Data("skeletons/quib_dead_fat.json");

    GameObject* quib = GameObject::Create("Quib", root);
    auto* skl = quib->AddComponent<SkeletonAnimation>();
    skl->skeletonDataAsset = pet->sklDefault;
    for (auto& d : {pet->sklDefault, pet->sklDefaultFat, pet->sklDead, pet->sklDeadFat})
        if (!skl->skeletonDataAsset && d) skl->skeletonDataAsset = d;
    skl->startingAnimation = "idle";
    if (skl->skeletonDataAsset) skl->Initialize(true);
    pet->sklAnm = skl;

    // The face: a slap target over the head (only this layer is the face).
    GameObject* face = GameObject::Create("Face", quib);
    face->layer = kFaceLayer;
    face->transform().localPosition = {0, 2.2f, 0};
    face->AddComponent<CircleCollider2D>()->radius = 0.85f;

    // The mouth: food's target; its numbers are in the units of the mouth's own frame.
    GameObject* mouthFrame = GameObject::Create("mouthFrame", quib);
    mouthFrame->transform().localScale = {0.6f, 0.6f, 1};
    GameObject* mouth = GameObject::Create("mouth", mouthFrame);
    mouth->transform().localPosition = {0, 3.3f, 0};
    pet->mouth = mouth->AddComponent<CircleCollider2D>();
    pet->mouth->radius = 0.75f;

    // The eyes live under a frame that follows the head bone.
    GameObject* eyes = GameObject::Create("eyes", quib);
    GameObject* left = GameObject::Create("leftEye", eyes);
    GameObject* right = GameObject::Create("rightEye", eyes);
    left->transform().localPosition = {-70 / 192.f, 120 / 192.f, 0};
    right->transform().localPosition = {70 / 192.f, 120 / 192.f, 0};
    pet->leftEye = &left->transform();
    pet->rightEye = &right->transform();
    if (skl->valid()) {
        skl->OverrideBone("mat_trai", pet->leftEye);
        skl->OverrideBone("mat_phai", pet->rightEye);
    }
    return pet;
}

// One need tab: the room's button, its icon, its bar (a StateUI) and its stat bubble.
Home::StateUI* BuildTab(GameObject* topBar, Home::HomeManager* home, int i, Image** statText) {
    static const char* kIcons[] = {"ui/icons/feeling.png", "ui/icons/satiety.png",
                                   "ui/icons/cleanliness.png", "ui/icons/alertness.png"};
    static const char* kKeys[] = {"feeling", "satiety", "cleanliness", "alertness"};
    const float x = -382.f + i * 254.f;
    Image* tab = MakeButton("SwitchRoom(" + std::to_string(i) + ")", topBar, "", Anchor::Center,
                           {x, 0}, {246, 220}, [home, i] { home->SwitchRoom(i); });
    GameObject* t = tab->gameObject();
    t->AddComponent<ReadOnPress>()->picture =
        Resources::LoadTexture(std::string("art/") + kRooms[i]);
    MakeImage("icon", t, kIcons[i], Anchor::Top, {0, -10}, {100, 100})->raycastTarget = false;
    MakeLabel("label", t, kKeys[i], 27, Palette::Hex("#6B5A6E"), Anchor::Top, {0, -110},
              {246, 40});
    auto* ui = t->AddComponent<Home::StateUI>();
    ui->fill = MakeBar(t, Anchor::BottomLeft, {18, 26}, {116, 40});
    ui->steps = NeedBands();
    ui->fill->color = ui->steps.back().Color;
    t->AddComponent<CanvasGroup>();
    // The percentage bubble beside the bar, pointing at it, inside the tab's frame.
    Image* bubble =
        MakeImage("stat", t, "ui/stat_bubble.png", Anchor::BottomRight, {-18, 20}, {94, 52});
    bubble->raycastTarget = false;
    *statText = bubble;
    return ui;
}

}  // namespace

void BuildHome() {
    Home::AddStrings();
    Home::AddRoomStrings();
    if (!Manager::GameManager::Instance()) BuildServices();
    Camera* cam = AddCamera(Palette::Hex("#3A2E39"));
    AddSceneServices();
    LayerMask::SetLayerName(kFaceLayer, "Face");

    // The room picture, and its dimmed copy for windows wider than the house.
    Image* bg = AddRoomBackdrop(kRooms[0]).picture;

    // The controller first: the pet's set-up must run before its load-data step.
    auto* home = GameObject::Create("HomeManager")->AddComponent<Home::HomeManager>();
    home->Wire(RunParts(), Plugins::RunMonetization());
    Home::HomeView widgets;
    widgets.bg = bg;
    for (const char* r : kRooms)
        widgets.bgs.push_back(Resources::LoadSprite(std::string("art/") + r));
    widgets.faceMask = LayerMask::GetMask("Face");
    Home::Character* pet = BuildPet();
    home->character = pet;
    pet->SetOwner(home);
    pet->Wire(*home);
    AddPetColliders(pet);
    Home::AudioRecorder* voice = BuildVoice(pet);

    GameObject* ui = MakeCanvas("Interface", 10);
    cam->gameObject()->AddComponent<CameraFit>()->canvas = ui->GetComponent<Canvas>();
    GameObject* safe = SafeArea::Create(ui)->gameObject();

    // The room view takes the touches on the pet and the room behind everything else.
    Image* view = MakeImage("roomView", safe, "", Anchor::Center, {0, 0}, {0, 0});
    auto* vrt = view->rectTransform();
    vrt->anchorMin = {0, 0};
    vrt->anchorMax = {1, 1};
    vrt->sizeDelta = {0, 0};
    auto* pointer = view->gameObject()->AddComponent<Home::Pointer>();
    pointer->mainCamera = cam;
    pointer->SetOwner(home);

    // The four rooms (scenes/home_rooms.h), in an area whose bottom edge stays clear of the
    // banner, as the dock does.
    GameObject* roomsArea = ClearOfBanner(safe, "roomsArea")->gameObject();
    home->livingRoom = BuildLivingRoom(roomsArea, home, cam, voice);
    home->kitchen = BuildKitchen(roomsArea, home, cam);
    home->bathRoom = BuildBathRoom(roomsArea, home, cam);
    home->bedRoom = BuildBedRoom(roomsArea, home);
    AddRoomHints(home, cam);
    for (GameObject* p : {home->kitchen->gameObject(), home->bathRoom->gameObject(),
                          home->bedRoom->gameObject()})
        p->SetActive(false);

    // The top: four need tabs on a card, the marker under the current one.
    GameObject* hud = MakeStretch("hud", safe)->gameObject();
    hud->AddComponent<CanvasGroup>();
    Image* topBar = MakeImage("topBar", hud, "ui/top_panel.png", Anchor::Top, {0, -24}, {1048, 262});
    topBar->raycastTarget = false;
    auto* stats = home->gameObject()->AddComponent<Home::Stats>();
    for (int i = 0; i < 4; ++i) {
        Image* bubble = nullptr;
        widgets.stateUis.push_back(BuildTab(topBar->gameObject(), home, i, &bubble));
        Text* value = MakeText("value", bubble->gameObject(), "", 28, Palette::Hex("#3A2E39"),
                               Anchor::Center, {5, 1}, {80, 44});
        stats->valueTexts.push_back(value);
        bubble->gameObject()->SetActive(false);
    }
    widgets.stats = stats;
    Image* marker = MakeImage("select", widgets.stateUis[0]->gameObject(), "ui/select_marker.png",
                              Anchor::Center, {0, 0}, {246, 226});
    marker->raycastTarget = false;
    marker->gameObject()->transform().SetAsFirstSibling();
    widgets.select = marker->rectTransform();

    // The second row: the settings gear, the anger bar and the coins.
    Image* strip = MakeImage("strip", hud, "ui/strip.png", Anchor::Top, {0, -300}, {1048, 128});
    strip->raycastTarget = false;
    RectTransform* angerRt =
        MakeRect("angry", strip->gameObject(), Anchor::Left, {150, 0}, {470, 100});
    MakeImage("icon", angerRt->gameObject(), "ui/icons/anger.png", Anchor::Left, {0, 0}, {92, 92})
        ->raycastTarget = false;
    auto* anger = angerRt->gameObject()->AddComponent<Home::StateUI>();
    anger->fill = MakeBar(angerRt->gameObject(), Anchor::Right, {-6, 0}, {360, 42});
    anger->steps = AngerBands();
    anger->fill->color = anger->steps.front().Color;
    angerRt->gameObject()->AddComponent<CanvasGroup>();
    widgets.angry = anger;

    // The ways out along the bottom, each an icon with its name.
    GameObject* dock = MakeStretch("dock", safe)->gameObject();
    dock->AddComponent<CanvasGroup>();
    dock->AddComponent<Plugins::BannerRoom>();  // clear of the banner while it shows
    MakeIconButton("ButtonGym", dock, "ui/square_sky.png", "ui/icons/gym.png", "gym",
                   Anchor::Bottom, {-384, 54}, {232, 232}, [home] { home->ButtonGym(); });
    MakeIconButton("ButtonPlay", dock, "ui/square_coral.png", "ui/icons/games.png", "home.play",
                   Anchor::Bottom, {-128, 54}, {232, 232}, [home] { home->ButtonPlay(); });
    MakeIconButton("ButtonShop", dock, "ui/square_sun.png", "ui/icons/shop.png", "home.shop",
                   Anchor::Bottom, {128, 54}, {232, 232}, [home] { home->ButtonShop(); });
    Image* energy =
        MakeIconButton("ButtonEnergy", dock, "ui/square_mint.png", "ui/icons/energy.png",
                       "home.energy", Anchor::Bottom, {384, 54}, {232, 232},
                       [home] { home->ButtonEnergy(); });
    MakeImage("video", energy->gameObject(), "ui/badge_video.png", Anchor::TopRight, {18, 18},
              {96, 64})
        ->raycastTarget = false;
    widgets.versionText = MakeText("versionText", dock, "", 28, Color(0.23f, 0.18f, 0.22f, 0.7f),
                                 Anchor::BottomLeft, {20, 8}, {240, 40}, TextAnchor::MiddleLeft);
    widgets.versionText->raycastTarget = true;  // holding it opens the marketing panel

    // The panels over the house.
    widgets.listGame = BuildGameList(safe, home);
    home->shop = BuildShop(safe, home);
    pet->revivalTimePopUp = BuildRevivalPopUp(safe, pet);
    pet->revivalTimeText =
        pet->revivalTimePopUp->transform().Find("box/countdown")->gameObject()->GetComponent<Text>();
    BuildEatingPopups(safe, pet);

    // The coins stay in sight over every panel: flying coins land here.
    Image* coins = MakeImage("coinTab", safe, "ui/coin_pill.png", Anchor::TopRight, {-34, -312},
                             {300, 104});
    coins->raycastTarget = false;
    MakeImage("coin", coins->gameObject(), "items/Coin.png", Anchor::Left, {6, 2}, {92, 92})
        ->raycastTarget = false;
    home->shop->coinText = MakeText("coinText", coins->gameObject(), "", 50, Palette::Hex("#3A2E39"),
                                    Anchor::Right, {-30, 0}, {180, 90}, TextAnchor::MiddleRight);
    widgets.coinTab = coins->rectTransform();

    GameObject* settings = AddSettingsPanel(safe, home->sound(), home->language());
    if (Transform* gear = safe->transform().Find("ButtonSettings")) {
        auto* rt = gear->gameObject()->GetComponent<RectTransform>();
        rt->anchoredPosition = {44, -312};
        rt->sizeDelta = {136, 140};  // a thumb's width on a small phone
        gear->SetSiblingIndex(hud->transform().GetSiblingIndex() + 1);
    }
    BuildMarketing(safe, widgets.versionText->gameObject(), {hud, dock, coins->gameObject(),
                                                           safe->transform().Find("ButtonSettings")
                                                               ? safe->transform().Find("ButtonSettings")->gameObject()
                                                               : nullptr});
    home->SetView(std::move(widgets));
    settings->transform().SetAsLastSibling();
    AddEffects();
    // Once more, now that the scene's coin flight and floating texts exist.
    home->Wire(RunParts(), Plugins::RunMonetization());
    AddPetReactions(home, cam);
}

Image* MakeIconButton(const std::string& name, GameObject* parent, const std::string& art,
                      const std::string& icon, const std::string& labelKey, Vector2 anchor,
                      Vector2 position, Vector2 size, std::function<void()> onClick) {
    Image* b = MakeButton(name, parent, art, anchor, position, size, std::move(onClick));
    const float s = size.y / 232.f;
    MakeImage("icon", b->gameObject(), icon, Anchor::Top, {0, -22 * s}, {128 * s, 128 * s})
        ->raycastTarget = false;
    MakeLabel("label", b->gameObject(), labelKey, 40 * s, Color::White(), Anchor::Bottom,
              {0, 24 * s}, {size.x - 16, 58 * s});
    return b;
}

GameObject* MakePopPanel(const std::string& name, GameObject* parent, float dim,
                         GameObject** content, const std::string& contentArt, Vector2 size) {
    RectTransform* rt = MakeStretch(name, parent);
    GameObject* panel = rt->gameObject();
    Image* back = panel->AddComponent<Image>();
    back->solidWhenNoSprite = true;
    back->color = Color(0.12f, 0.08f, 0.16f, dim);  // also swallows taps on the house
    Image* box = MakeImage("box", panel, contentArt, Anchor::Center, {0, 0}, size);
    auto* pop = panel->AddComponent<Do::PopPanel>();
    pop->content = &box->gameObject()->transform();
    if (content) *content = box->gameObject();
    panel->SetActive(false);
    return panel;
}

}  // namespace scenes
