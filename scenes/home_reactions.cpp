// Quib's reactions in the house (home/pet_reactions.h): the face over his head, the crumbs
// and the chilli's fire at his mouth, the refill's sparkle, and the floating texts.
#include "home/character.h"
#include "home/home_manager.h"
#include "home/pet_reactions.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/mixer.h"
#include "platform/audio/vorbis_decode.h"
#include "platform/layer_mask.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources.h"
#include "scenes/home_rooms.h"

namespace scenes {

using namespace platform;

namespace {
// A world effect that plays when asked, drawn over the room, Quib and the bars.
ParticleSystem* Effect(const std::string& name, const std::string& art) {
    GameObject* o = GameObject::Create(name);
    auto* p = o->AddComponent<ParticleSystem>();
    p->sprite = Resources::LoadSprite("art/" + art);
    p->sortingOrder = 13;
    o->SetActive(false);
    return p;
}
}  // namespace

void AddPetReactions(Home::HomeManager* home, Camera* cam) {
    Home::Character* pet = home->character;
    if (!pet) return;
    auto* r = pet->gameObject()->AddComponent<Home::PetReactions>();
    home->reactions = r;
    r->SetOwner(home);
    r->Wire(*home);
    r->cam = cam;
    r->bodyMask = LayerMask::GetMask("Body");
    r->yum = Resources::LoadSprite("art/items/Yum.png");
    r->yuck = Resources::LoadSprite("art/items/Yuck.png");
    r->spicy = Resources::LoadSprite("art/items/Spicy.png");

    GameObject* face = GameObject::Create("face", pet->gameObject());
    r->face = face->AddComponent<SpriteRenderer>();
    r->face->sortingOrder = 12;
    face->SetActive(false);

    // Crumbs fall from his mouth while he chews.
    ParticleSystem* crumbs = Effect("crumbs", "props/crumb.png");
    crumbs->duration = 1.2f;
    crumbs->bursts = {{0.05f, 7}, {0.45f, 6}, {0.85f, 6}};
    crumbs->startLifetimeMin = 0.6f, crumbs->startLifetimeMax = 0.9f;
    crumbs->startSpeedMin = 1.2f, crumbs->startSpeedMax = 2.4f;
    crumbs->startSizeMin = 0.13f, crumbs->startSizeMax = 0.24f;
    crumbs->startRotationMin = 0, crumbs->startRotationMax = 360;
    crumbs->angularVelocityMin = -240, crumbs->angularVelocityMax = 240;
    crumbs->direction = 90, crumbs->spread = 70;
    crumbs->gravityModifier = 1.4f;
    crumbs->colorOverLifetimeEnd = Color(1, 1, 1, 0);
    r->crumbs = crumbs;

    // The chilli: little flames out of his mouth through the fit.
    ParticleSystem* fire = Effect("fire", "items/Fire.png");
    fire->duration = 3.0f;
    fire->emissionRate = 9;
    fire->startLifetimeMin = 0.5f, fire->startLifetimeMax = 0.8f;
    fire->startSpeedMin = 1.4f, fire->startSpeedMax = 2.2f;
    fire->startSizeMin = 0.28f, fire->startSizeMax = 0.42f;
    fire->startRotationMin = -20, fire->startRotationMax = 20;
    fire->direction = 90, fire->spread = 170;  // out to both sides of his mouth
    fire->gravityModifier = -0.25f;
    fire->sizeOverLifetimeEnd = 0.4f;
    fire->colorOverLifetimeEnd = Color(1, 1, 1, 0);
    r->fire = fire;

    // The refill's sparkle on each bar in turn.
    ParticleSystem* sparkle = Effect("refillSparkle", "gym/sparkle.png");
    sparkle->startLifetimeMin = 0.45f, sparkle->startLifetimeMax = 0.8f;
    sparkle->startSpeedMin = 0.8f, sparkle->startSpeedMax = 2.2f;
    sparkle->startSizeMin = 0.22f, sparkle->startSizeMax = 0.45f;
    sparkle->angularVelocityMin = -200, sparkle->angularVelocityMax = 200;
    sparkle->spread = 360;
    sparkle->radius = 0.3f;
    sparkle->sizeOverLifetimeEnd = 0.3f;
    sparkle->colorOverLifetimeStart = Color(1, 0.93f, 0.55f, 1);
    sparkle->colorOverLifetimeEnd = Color(1, 0.85f, 0.3f, 0);
    r->sparkle = sparkle;

    // The hearts a stroke sends up.
    ParticleSystem* hearts = Effect("hearts", "items/Heart.png");
    hearts->startLifetimeMin = 0.9f, hearts->startLifetimeMax = 1.2f;
    hearts->startSpeedMin = 0.6f, hearts->startSpeedMax = 1.1f;
    hearts->startSizeMin = 0.3f, hearts->startSizeMax = 0.42f;
    hearts->startRotationMin = -15, hearts->startRotationMax = 15;
    hearts->direction = 90, hearts->spread = 40;
    hearts->gravityModifier = -0.15f;
    hearts->colorOverLifetimeEnd = Color(1, 1, 1, 0);
    r->hearts = hearts;

    // His purr.
    GameObject* voice = GameObject::Create("purr", pet->gameObject());
    r->purr = voice->AddComponent<AudioSource>();
    r->purr->SetClip(LoadSound(Resources::ResolvePath("audio/home/Purr.ogg"), Mixer::Main().sampleRate()));
    // The floating texts go on the effects canvas's text manager (found when first needed).
}

}  // namespace scenes
