/*
 * Chooses and plays the pet's skeleton look from its body, dead look and gym level, which Read
 * fetches afresh from GameManager. Look loading goes through LoadEntry and Load, and a load clears
 * the animation tracks, so callers play an animation after it. Practice and Show run as routines
 * sharing one handle, so starting either stops the one before. The show begins with ShowRoutine,
 * which sets the first pose and the pose count; SwitchShow then steps through the poses and calls
 * the stored completion at the last one.
 */
#include "gym/character.h"

#include "gym/gym_sources.h"
#include "platform/log.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/skeleton/skeleton_animation.h"
#include "platform/skeleton/wait_for_complete.h"
#include "platform/tween.h"
#include "simulation/game_manager.h"

namespace Gym {

using Manager::GameManager;
using platform::WaitSeconds;

namespace {
struct Body {
    bool fat = false, dead = false;
    int level = 0;
};
// The pet's body, dead look and gym level now.
Body Read() {
    // Without a GameManager the defaults stand: a normal, living body at level 0.
    Body b;
    if (GameManager* gm = GameManager::Instance()) {
        b.fat = gm->IsFat();
        b.dead = gm->IsDead();
        b.level = gm->GymLevel();
    }
    return b;
}
}  // namespace

std::string Character::Anim(const std::string& base) const {
    return Read().dead ? "red-" + base : base;
}

std::string Character::animation() const {
    return sklAnm ? sklAnm->AnimationName() : std::string();
}

void Character::Play(const std::string& name, bool loop) {
    if (sklAnm && sklAnm->valid()) sklAnm->state().SetAnimation(0, name, loop);
}

bool Character::Load(const std::string& path) {
    if (!sklAnm) return false;
    auto data = GymSources::Load(path);
    if (!data) return false;
    sklAnm->skeletonDataAsset = data;
    sklAnm->state().ClearTracks();
    sklAnm->startingAnimation.clear();
    sklAnm->Initialize(true);
    _lookPath = path;
    return true;
}

bool Character::LoadEntry(const Looks& list, const char* name, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) {
        platform::Log::Error(std::string("Gym look list ") + name + " has no entry " +
                             std::to_string(index));
        return false;
    }
    return Load(list[static_cast<size_t>(index)]);
}

void Character::LoadHub(bool hideLight) {
    if (hideLight && lightSpr) lightSpr->gameObject()->SetActive(false);
    Body b = Read();
    if (b.dead && b.fat)
        LoadEntry(redFatIdles, "redFatIdles", b.level);
    else if (b.dead)
        LoadEntry(redIdles, "redIdles", b.level);
    else if (b.fat)
        LoadEntry(fatIdles, "fatIdles", b.level);
    else
        LoadEntry(idles, "idles", b.level);
    Play(Anim("idle"), true);
}

void Character::LoadAsset() {
    LoadHub(true);
}

void Character::Idle() {
    LoadHub(false);
}

void Character::LoadAssetPractice() {
    Body b = Read();
    if (b.dead && b.fat)
        LoadEntry(redFatPractices, "redFatPractices", b.level);
    else if (b.dead)
        LoadEntry(redPractices, "redPractices", b.level);
    else if (b.fat)
        LoadEntry(fatPractices, "fatPractices", b.level);
    else
        LoadEntry(practices, "practices", b.level);
    Play(Anim("idle"), true);
}

void Character::Practice(Do::Callback<> complete) {
    if (_routine) StopRoutine(_routine);
    _routine = StartRoutine(AnimPractice(std::move(complete)));
}

// The callback is taken by value so that the coroutine frame owns it across the wait.
platform::Routine Character::AnimPractice(Do::Callback<> complete) {
    std::shared_ptr<platform::TrackEntry> entry;
    if (sklAnm && sklAnm->valid()) entry = sklAnm->state().SetAnimation(0, Anim("practice"), false);
    // Without a skeleton there is no entry to wait for, and the rep completes at once instead of
    // leaving the caller waiting.
    if (entry) co_await platform::WaitForComplete(entry);
    Play(Anim("idle"), true);
    if (complete) complete();
}

// The two outputs are written only when a list is found, so callers must give them a value first.
const Character::Looks* Character::PoseList(const char** name, const Looks** twin) const {
    Body b = Read();
    struct Row {
        const Looks* live;
        const Looks* red;
        const char* liveName;
        const char* redName;
    };
    Row row{};
    if (!b.fat && b.level == 2)
        row = {&lv3, &redLv3, "lv3", "redLv3"};
    else if (!b.fat && b.level == 3)
        row = {&lv4, &redLv4, "lv4", "redLv4"};
    else if (b.fat && b.level == 0)
        row = {&fatLv1, &redFatLv1, "fatLv1", "redFatLv1"};
    else if (b.fat && b.level == 1)
        row = {&fatLv2, &redFatLv2, "fatLv2", "redFatLv2"};
    else if (b.fat && b.level == 2)
        row = {&fatLv3, &redFatLv3, "fatLv3", "redFatLv3"};
    else if (b.fat && b.level == 3)
        row = {&fatLv4, &redFatLv4, "fatLv4", "redFatLv4"};
    else
        return nullptr;  // normal body at level 0 or 1: the hub look stays
    *name = b.dead ? row.redName : row.liveName;
    *twin = row.live;
    return b.dead ? row.red : row.live;
}

void Character::Show(Do::Callback<> animComplete, Do::Callback<> complete) {
    _show = std::move(complete);
    if (_routine) StopRoutine(_routine);
    _routine = StartRoutine(ShowRoutine(std::move(animComplete)));
}

platform::Routine Character::ShowRoutine(Do::Callback<> animComplete) {
    _pose = 0;
    co_await WaitSeconds(1);
    if (fx) {
        fx->SetActive(true);
        if (auto* ps = fx->GetComponentInChildren<platform::ParticleSystem>()) ps->Play();
    }
    co_await WaitSeconds(0.2f);
    if (lightSpr) {
        platform::SpriteRenderer* light = lightSpr;
        light->gameObject()->SetActive(true);
        // The light is switched on fully transparent, then its alpha goes to 1 in 0.3 s; without
        // this line it would appear at once with whatever alpha it had.
        light->color = platform::Color(1, 1, 1, 0);
        platform::Tweens::To([light] { return light->color.a; },
                             [light](float a) { light->color.a = a; }, 1, 0.3f)
            .SetTarget(*light->gameObject());
    }
    const char* name = "";
    const Looks* twin = nullptr;
    if (const Looks* list = PoseList(&name, &twin)) {
        LoadEntry(*list, name, 0);
        // The count comes from the living list: four looks give _maxPose 3, so three SwitchShow
        // calls finish the show.
        _maxPose = static_cast<int>(twin->size()) - 1;
    } else {
        // With no pose list, a single SwitchShow call ends the show.
        _maxPose = 1;
    }
    Play(Anim("show"), true);
    if (animComplete) animComplete();
}

void Character::SwitchShow() {
    _pose += 1;
    std::string anim = "show";
    const char* name = "";
    const Looks* twin = nullptr;
    const Looks* list = PoseList(&name, &twin);
    if (list) LoadEntry(*list, name, _pose);
    // The last pose may change the animation: a fat body at level 3 settles into idle, a normal
    // body at level 0 or 1 plays "show-2", and the others keep "show".
    if (_pose == _maxPose) {
        Body b = Read();
        if (b.fat && b.level == 3)
            anim = "idle";
        else if (!b.fat && b.level <= 1)
            anim = "show-2";
    }
    Play(Anim(anim), true);
    // The test is "at least", not "equal": a one-look list gives _maxPose 0, and the first call
    // already makes _pose 1.
    if (_pose >= _maxPose) {
        _pose = -1;
        // The callback is moved out and the field cleared before the call, so the callback can
        // start a new show without that show's completion being wiped afterwards.
        Do::Callback<> done = std::move(_show);
        _show = nullptr;
        if (done) done();
    }
}

}  // namespace Gym
