/*
 * Builds what scenes have in common: camera, backdrops, effects canvas, loading screen and the
 * run's service objects. AddSceneServices, BuildServices and AddEffects create the objects, and
 * RunParts then gathers them into one bundle, so it comes last. It takes the registered instance
 * of each type first and otherwise looks the object up by path, which makes the object names used
 * at creation part of the contract. The service root and the loading screen are marked to outlive
 * a scene change, while canvases made for backdrops and effects are not.
 */
#include "scenes/scene_basics.h"

#include "foundation/audio_library.h"
#include "foundation/audio_manager.h"
#include "foundation/collection_effect_manger.h"
#include "foundation/flash_manager.h"
#include "foundation/game_config.h"
#include "foundation/language_manager.h"
#include "foundation/loading_manager.h"
#include "foundation/my_tween.h"
#include "foundation/root_manager.h"
#include "foundation/round_fill.h"
#include "foundation/strings.h"
#include "foundation/text_effect_manager.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/rect_transform.h"
#include "platform/render/text.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "scenes/balanced_text.h"
#include "scenes/screen_fit.h"
#include "scenes/ui_builder.h"
#include "simulation/game_manager.h"

namespace scenes {

using namespace platform;

Camera* AddCamera(Color background) {
    GameObject* obj = GameObject::Create("Main Camera");
    obj->tag = "MainCamera";
    auto* cam = obj->AddComponent<Camera>();
    cam->backgroundColor = background;
    return cam;
}

// The check adds the "art/" prefix but the result comes back without it, because MakeImage takes
// paths relative to that folder.
std::string ArtOr(const std::string& preferred, const std::string& fallback) {
    return Resources::Exists("art/" + preferred) ? preferred : fallback;
}

GameObject* AddBackdrop(const std::string& art) {
    GameObject* canvas = MakeCanvas("Backdrop", -100);
    Image* img = MakeImage("backdrop", canvas, art, Anchor::Center, {0, 0}, {0, 0});
    img->raycastTarget = false;
    img->preserveAspect = false;
    // Fill the width; taller screens show more of the (taller) picture.
    auto* rt = img->gameObject()->GetComponent<RectTransform>();
    // MakeImage was given a zero size, so the size read here is the one it took from the picture.
    // A 720 x 1600 picture becomes 1080 x 2400. A width of zero skips the scaling and so the
    // division.
    Vector2 native = rt->sizeDelta;
    if (native.x > 0) rt->sizeDelta = {1080, native.y * 1080 / native.x};
    return canvas;
}

RoomBackdrop AddRoomBackdrop(const std::string& art) {
    GameObject* canvas = AddBackdrop(art);
    // The lookup depends on the child name AddBackdrop gives its picture; rename both together.
    Image* picture = canvas->transform().Find("backdrop")->gameObject()->GetComponent<Image>();
    Image* sideFill =
        MakeImage("backdropFill", canvas, art, Anchor::Center, {0, 0}, {1080, 2400});
    sideFill->raycastTarget = false;
    sideFill->color = Color(0.42f, 0.38f, 0.48f, 1);
    // First among its siblings, the copy draws behind the picture instead of covering it.
    sideFill->gameObject()->transform().SetAsFirstSibling();
    // Starts hidden; BackdropFit switches it on once the canvas turns out larger than the picture.
    // The fitter sits on the canvas because the copy itself spends time inactive.
    sideFill->gameObject()->SetActive(false);
    auto* fit = canvas->AddComponent<BackdropFit>();
    fit->backdrop = picture;
    fit->fill = sideFill;
    return {canvas, picture};
}

void AddSceneServices() {
    // A pool is created on every call, while the loading screen is built just once and then found
    // through its instance.
    Do::MyTween::Create();
    if (!Do::LoadingManager::Instance()) BuildLoadingScreen();
}

SceneEffects AddEffects() {
    // The canvas name is the first half of the "Effects/..." paths in RunParts. Its order of 500
    // lies between the backdrop's -100 and the loading screen's 1000, so a loading cover also
    // hides running effects.
    GameObject* canvas = MakeCanvas("Effects", 500);
    SceneEffects made;
    made.coins = Do::CollectionEffectManger::Create(canvas);
    made.texts = Do::TextEffectManager::Create(canvas);
    return made;
}

GameObject* BuildLoadingScreen() {
    GameObject* obj = GameObject::Create("LoadingManager");
    // The canvas below is created as a child of this object, so it survives scene changes with it.
    GameObject::DontDestroyOnLoad(obj);
    auto* lm = obj->AddComponent<Do::LoadingManager>();
    GameObject* canvas = MakeCanvas("LoadingCanvas", 1000, obj);
    RectTransform* root = MakeStretch("root", canvas);
    lm->root = root->gameObject();

    Image* back =
        MakeImage("backdrop", root->gameObject(), "loading/backdrop.png", Anchor::Center, {0, 0});
    auto* brt = back->gameObject()->GetComponent<RectTransform>();
    if (brt->sizeDelta.x > 0) brt->sizeDelta = {1080, brt->sizeDelta.y * 1080 / brt->sizeDelta.x};
    back->raycastTarget = true;  // the cover swallows taps while it shows
    // ... across the whole window: on one wider than the picture its sides show a dimmed
    // copy of it, and nothing of the scene behind takes a tap there.
    root->gameObject()->AddComponent<Image>();
    // Comes after the backdrop's size and raycast flag are set, since AddSideFill copies both at
    // this moment.
    AddSideFill(back, Color(0.62f, 0.5f, 0.5f, 1));

    if (Resources::Exists("art/loading/logo.png")) {
        Image* logo =
            MakeImage("logo", root->gameObject(), "loading/logo.png", Anchor::Top, {0, -260});
        logo->raycastTarget = false;
    } else {
        MakeText("logo", root->gameObject(), "Quib", 180, Palette::Hex("#FF7A59"), Anchor::Top,
                 {0, -260}, {900, 260});
    }
    Image* barBack = MakeImage("sliderBack", root->gameObject(), "ui/bar_back.png", Anchor::Bottom,
                               {0, 330}, {760, 64});
    barBack->type = Image::Type::Sliced;
    barBack->sprite.border[0] = barBack->sprite.border[2] = 24;
    barBack->sprite.border[1] = barBack->sprite.border[3] = 22;
    barBack->raycastTarget = false;
    // The fill sits centred in its track and grows as a pill with both ends round.
    Image* fill = MakeImage("sliderFill", barBack->gameObject(), "ui/bar_fill.png", Anchor::Left,
                            {8, 0}, {744, 48});
    fill->type = Image::Type::Sliced;
    // The fill is 48 high, so two borders of 23 take up 46 and leave a 2 unit middle to stretch.
    // Its 744 x 48 size leaves 8 units of the 760 x 64 track on each side.
    for (float& b : fill->sprite.border) b = 23;
    fill->fillAmount = 0;
    fill->raycastTarget = false;
    fill->gameObject()->AddComponent<Do::RoundFill>();
    lm->sliderFill = fill;
    // "Loading" stands still while its dots grow to the right.
    lm->text = MakeText("text", root->gameObject(), Do::Strings::Get("loading"), 64, Palette::Hex("#3A2E39"),
                        Anchor::Bottom, {0, 430}, {700, 100}, TextAnchor::MiddleLeft);
    // The measured width centres the word although the text is left-aligned in a 700 wide box.
    // With 230, the value used when no font is active, the box moves right by 350 - 115 = 235, so
    // its left edge lands 115 left of the middle and the word spans -115 to 115.
    const float word = lm->text->activeFont() ? lm->text->preferredWidth() : 230.f;
    lm->text->rectTransform()->anchoredPosition = {350 - word / 2, 430};
    lm->contentText = MakeText("contentText", root->gameObject(), "", 44, Palette::Hex("#3A2E39"),
                               Anchor::Bottom, {0, 190}, {900, 150});
    lm->contentText->gameObject()->AddComponent<BalancedText>();
    // Tips are numbered from 0 without gaps: the loop ends at the first missing key, so a tip
    // after a gap is not picked up. Each entry holds English first, then Vietnamese.
    for (int i = 0; Do::Strings::Has("loading.tip." + std::to_string(i)); ++i) {
        const std::string key = "loading.tip." + std::to_string(i);
        lm->contents.push_back(
            {Do::Strings::Get(key, Do::Language::Eng), Do::Strings::Get(key, Do::Language::Vie)});
    }
    // Hides the interface but leaves the manager's own object active.
    lm->root->SetActive(false);
    return obj;
}

void BuildServices() {
    // Nothing here looks for an existing set, so the caller decides whether the run still needs
    // one. RunParts finds these children by paths starting with "Plugins/".
    GameObject* plugins = GameObject::Create("Plugins");
    GameObject::DontDestroyOnLoad(plugins);
    GameObject::Create("RootManager", plugins)->AddComponent<Do::RootManager>();
    GameObject::Create("GameManager", plugins)->AddComponent<Manager::GameManager>();
    Do::AudioLibrary::Build(plugins);
}

namespace {
// The registered T, else (made this frame, not registered yet) the one on the object at `path`.
template <class T>
T* Kept(const char* path) {
    // Registration wins over the path, so the search by name runs just for objects that have not
    // registered yet. The result is null when neither finds one.
    if (T* registered = T::Instance()) return registered;
    GameObject* obj = GameObject::Find(path);
    return obj ? obj->GetComponent<T>() : nullptr;
}
}  // namespace

Do::RunParts RunParts() {
    // Gathers without creating: a part that is not found goes into its reference as a null
    // pointer. Calling this before AddEffects therefore misses the effects made in the same frame.
    Do::RunParts run;
    run.sound = Do::SoundRef(Kept<Do::AudioManager>("Plugins/AudioManager"));
    run.loading = Do::KeptRef<Do::LoadingManager>(Kept<Do::LoadingManager>("LoadingManager"));
    run.root = Do::KeptRef<Do::RootManager>(Kept<Do::RootManager>("Plugins/RootManager"));
    run.language =
        Do::KeptRef<Do::LanguageManager>(Kept<Do::LanguageManager>("LanguageManager"));
    run.timers = Do::StartedRef<Do::MyTween>(Kept<Do::MyTween>("MyTween"));
    run.coins = Do::StartedRef<Do::CollectionEffectManger>(
        Kept<Do::CollectionEffectManger>("Effects/CollectionEffectManger"));
    run.texts = Do::StartedRef<Do::TextEffectManager>(
        Kept<Do::TextEffectManager>("Effects/TextEffectManager"));
    run.flash = Do::StartedRef<Do::FlashManager>(Kept<Do::FlashManager>("FlashManager"));
    run.screen = Do::StartedRef<Do::GameConfig>(Kept<Do::GameConfig>("GameConfig"));
    return run;
}

void GoToScene(const std::string& scene) {
    if (Do::LoadingManager* lm = Do::LoadingManager::Instance())
        lm->LoadScene(scene);
    else
        SceneManager::LoadScene(scene);
}

}  // namespace scenes
