// What the rooms add to Quib in the house: his body collider (the soap, the shower and the
// hug find him by it) and the mouth's own layer, his voice (the talk-back recorder and the
// player it speaks through), the two flash pop-ups after eating and potions, and the
// antidote's glow and sparkle.
#include "home/character.h"
#include "home/fx_burst.h"
#include "home/rooms_strings.h"
#include "platform/audio/audio_source.h"
#include "platform/collider2d.h"
#include "platform/layer_mask.h"
#include "platform/render/image.h"
#include "platform/render/particle_system.h"
#include "platform/render/rect_transform.h"
#include "platform/render/text.h"
#include "platform/resources.h"
#include "platform/skeleton/skeleton_animation.h"
#include "scenes/home_rooms.h"
#include "scenes/ui_builder.h"
#include "talkback/audio_recorder.h"

namespace scenes {

using namespace platform;

namespace {

// A flash pop-up: the dimmed backdrop, the box (child 0) with a title, a picture and one
// button, then `extra` (its own children), and last the white flash over it all.
GameObject* FlashPopup(const std::string& name, GameObject* parent, const std::string& picture,
                       const std::string& button, std::function<void()> onClick, Text** title,
                       bool decorated, Image** pictureOut = nullptr) {
    RectTransform* rt = MakeStretch(name, parent);
    rt->sizeDelta = {0, 480};  // the backdrop's full 1080 x 2400, past the safe area
    GameObject* panel = rt->gameObject();
    Image* back = panel->AddComponent<Image>();
    back->sprite = Resources::LoadSprite("art/ui/popup_backdrop.png");
    back->solidWhenNoSprite = true;  // a dark dimmer if the picture is missing
    back->color = Color(1, 1, 1, 1);
    Image* box = MakeImage("box", panel, "ui/popup.png", Anchor::Center, {0, 0}, {860, 900});
    GameObject* b = box->gameObject();
    Image* ribbon = MakeImage("ribbon", b, "ui/ribbon.png", Anchor::Top, {0, 70});
    ribbon->raycastTarget = false;
    // The ribbon's band between its two end dots, one line.
    *title = MakeText("title", ribbon->gameObject(), "", 50, Color::White(), Anchor::Top, {0, -30},
                      {420, 84});
    (*title)->resizeTextForBestFit = true;
    (*title)->resizeTextMinSize = 30;
    (*title)->resizeTextMaxSize = 50;
    Image* pic = MakeImage("picture", b, picture, Anchor::Center, {0, 40}, {300, 300});
    pic->raycastTarget = false;
    if (pictureOut) *pictureOut = pic;
    Image* go = MakeButton(button, b, "ui/wide_mint.png", Anchor::Bottom, {0, 120}, {400, 200},
                           std::move(onClick));
    MakeLabel("label", go->gameObject(), "eat.continue", 52, Color::White(), Anchor::Center, {0, 8},
              {360, 100});
    if (decorated) {
        // The sparkles around the box (child 1 of the revival pop-up).
        GameObject* stars = MakeStretch("stars", panel)->gameObject();
        const Vector2 at[] = {{-400, 380}, {390, 330}, {-360, -360}, {410, -300}};
        for (int i = 0; i < 4; ++i)
            MakeImage("star", stars, "props/heal_spark.png", Anchor::Center, at[i],
                      {i % 2 ? 90.f : 120.f, i % 2 ? 90.f : 120.f})
                ->raycastTarget = false;
    }
    Image* flash = MakeImage("flash", panel, "", Anchor::Center, {0, 0}, {0, 0});
    RectTransform* frt = flash->rectTransform();
    frt->anchorMin = {0, 0};
    frt->anchorMax = {1, 1};
    frt->sizeDelta = {0, 400};  // a little past the safe area, over the whole screen
    flash->solidWhenNoSprite = true;
    flash->color = Color(1, 1, 1, 0);
    flash->raycastTarget = false;
    panel->SetActive(false);
    return panel;
}

// A world sparkle effect around the pet.
ParticleSystem* Sparkles(const std::string& name, GameObject* parent, bool once) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform().localPosition = {0, 1.8f, 0};
    auto* p = o->AddComponent<ParticleSystem>();
    p->sprite = Resources::LoadSprite(std::string("art/props/") +
                                      (once ? "heal_spark.png" : "heal_glow.png"));
    p->spread = 360;
    p->radius = once ? 0.3f : 1.4f;
    p->startRotationMin = 0, p->startRotationMax = 90;
    p->colorOverLifetimeEnd = Color(1, 1, 1, 0);
    p->sortingOrder = 6;
    if (once) {
        p->duration = 0.5f;
        p->bursts = {{0, 26}, {0.15f, 14}};
        p->startSpeedMin = 2.5f, p->startSpeedMax = 5.5f;
        p->startLifetimeMin = 0.6f, p->startLifetimeMax = 1.1f;
        p->startSizeMin = 0.25f, p->startSizeMax = 0.5f;
        p->angularVelocityMin = -200, p->angularVelocityMax = 200;
        p->gravityModifier = 0.4f;
    } else {
        p->loop = true;
        p->emissionRate = 18;
        p->startSpeedMin = 0.2f, p->startSpeedMax = 0.8f;
        p->startLifetimeMin = 0.6f, p->startLifetimeMax = 1.2f;
        p->startSizeMin = 0.25f, p->startSizeMax = 0.55f;
        p->sizeOverLifetimeEnd = 1.6f;
        p->gravityModifier = -0.15f;
    }
    o->SetActive(false);
    return p;
}
}  // namespace

void AddPetColliders(Home::Character* pet) {
    LayerMask::SetLayerName(kMouthLayer, "Mouth");
    LayerMask::SetLayerName(kBodyLayer, "Body");
    if (!pet || !pet->sklAnm) return;
    if (pet->mouth) pet->mouth->gameObject()->layer = kMouthLayer;
    // The body: head, ears and tail, wide enough for the fat figure (world units from the
    // ground point between the hind paws).
    GameObject* body = GameObject::Create("Body", pet->sklAnm->gameObject());
    body->layer = kBodyLayer;
    auto* shape = body->AddComponent<PolygonCollider2D>();
    shape->points = {{-1.0f, 0.0f},  {1.0f, 0.0f},   {1.4f, 0.25f},   {1.8f, 0.9f},
                     {1.72f, 1.75f}, {1.42f, 1.75f}, {1.28f, 1.3f},   {1.2f, 1.6f},
                     {1.22f, 2.3f},  {1.05f, 2.95f}, {0.78f, 3.75f},  {0.3f, 3.4f},
                     {0.0f, 3.45f},  {-0.3f, 3.4f},  {-0.78f, 3.75f}, {-1.05f, 2.95f},
                     {-1.22f, 2.3f}, {-1.2f, 1.6f},  {-1.1f, 1.0f},   {-1.12f, 0.45f}};
}

Home::AudioRecorder* BuildVoice(Home::Character* pet) {
    GameObject* voice = GameObject::Create("voice", pet ? pet->gameObject() : nullptr);
    voice->AddComponent<AudioSource>();
    return voice->AddComponent<Home::AudioRecorder>();
}

void BuildEatingPopups(GameObject* parent, Home::Character* pet) {
    pet->changePopup = FlashPopup(
        "changePopup", parent, "items/Star.png", "ButtonChangedContinue",
        [pet] { pet->ButtonChangedContinue(); }, &pet->changeTitle, false);
    pet->revivalPopup = FlashPopup(
        "revivalPopup", parent, "items/Heart.png", "Revival", [pet] { pet->Revival(); },
        &pet->revivalTitle, true, &pet->revivalPicture);
    pet->poisonedPicture = "art/items/Skull.png";
    pet->revivedPicture = "art/items/Heart.png";
    pet->fx1 = Sparkles("fx1", pet->gameObject(), false)->gameObject();
    ParticleSystem* burst = Sparkles("fx2", pet->gameObject(), true);
    burst->gameObject()->AddComponent<Home::FxBurst>()->particles = burst;
    pet->fx2 = burst->gameObject();
}

}  // namespace scenes
