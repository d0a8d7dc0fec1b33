/*
 * Shows the pet and plays its reactions on one skeleton. SetUp chooses the look by the dead and
 * fat states, then starts the idle drift of the eyes; other rooms and gestures call in to change
 * the clip or steer the eyes. _routine holds the caress or tease under way and keeps the eyes from
 * following the finger meanwhile. A tease also holds GameManager::IsAction, which blocks further
 * teases.
 */
#include "home/character.h"

#include "foundation/loading_manager.h"
#include "home/home_manager.h"
#include "home/living_room.h"
#include "platform/collider2d.h"
#include "platform/log.h"
#include "platform/skeleton/skeleton_animation.h"
#include "platform/skeleton/wait_for_complete.h"
#include "platform/time.h"
#include "services/monetization.h"
#include "simulation/game_manager.h"

namespace Home {

using namespace platform;
using Manager::GameManager;

void Character::Start() {
    // With a loading manager the set-up waits for its callback; without one it runs at once.
    if (auto* lm = loading().get())
        lm->AddCallBackLoadData([this] { SetUp(); });
    else
        SetUp();
}

void Character::OnDestroy() {
    // The handler given in SetUp captures this, so it must not outlive the pet.
    if (auto* gm = GameManager::Instance()) gm->SetAngryTimeEvent(nullptr);
}

void Character::SetUp() {
    // A marker shares its eye's parent and is put at the eye's rest place, giving Follow a fixed
    // centre while the eye itself moves.
    auto marker = [](const char* name, Transform* eye) {
        GameObject* m = GameObject::Create(name, eye ? eye->parent()->gameObject() : nullptr);
        return m;
    };
    if (!_fakeLeft) _fakeLeft = marker("left", leftEye);
    if (!_fakeRight) _fakeRight = marker("right", rightEye);
    if (sklAnm) {
        // The stance he stands in awake (a twitch under way when he falls asleep ends in it too).
        _restScale = sklAnm->transform().localScale;
        _restRotation = sklAnm->transform().localRotation;
    }
    // LoadAsset places the markers made above and finds the eye origins that AutoEyes starts from,
    // so it has to run between the two.
    LoadAsset();
    ResetDirty();
    if (auto* gm = GameManager::Instance()) {
        gm->SetAngryTimeEvent([this](float t) { AngryTime(t); });
        if (gm->IsAngryDead() && revivalTimePopUp) revivalTimePopUp->SetActive(true);
    }
    AutoEyes();
    _setUp = true;
}

bool Character::Dead() const {
    auto* gm = GameManager::Instance();
    return gm && gm->IsDead();
}

void Character::LoadAsset() {
    if (!sklAnm) return;
    auto* gm = GameManager::Instance();
    const bool dead = gm && gm->IsDead();
    const bool fat = gm && gm->IsFat();
    sklAnm->SetOverridesEnabled(!dead);
    auto data = dead ? (fat ? sklDeadFat : sklDead) : (fat ? sklDefaultFat : sklDefault);
    if (!data) {
        // The file was reported when it failed to load: keep the last good look.
        Log::Error(std::string("Character: the ") + (fat ? "fat " : "") +
                   (dead ? "dead " : "") + "skeleton is missing; keeping the last look");
        // The last look shown is preferred; before there was one the plain default is tried, and
        // with neither the figure stays as it is.
        data = _shown ? _shown : sklDefault;
    }
    if (data) {
        sklAnm->skeletonDataAsset = data;
        sklAnm->startingAnimation = "idle";
        sklAnm->loop = true;
        sklAnm->Initialize(true);
        _shown = data;
    }
    SetMouth();
    if (dead || !sklAnm->valid()) return;
    const SkeletonData& d = sklAnm->skeleton()->data();
    const float u = sklAnm->UnitsPerSkeletonUnit();
    // The eyes rest where these two bones sit in the skeleton's data, scaled to scene units. A
    // dead look has returned above and leaves the earlier origins in place.
    for (const BoneData& b : d.bones) {
        if (b.name == "mat_trai") _leftEyeOrigin = Vector2(b.x, b.y) * u;
        if (b.name == "mat_phai") _rightEyeOrigin = Vector2(b.x, b.y) * u;
    }
    if (_fakeLeft) _fakeLeft->transform().localPosition = {_leftEyeOrigin.x, _leftEyeOrigin.y, 0};
    if (_fakeRight)
        _fakeRight->transform().localPosition = {_rightEyeOrigin.x, _rightEyeOrigin.y, 0};
}

void Character::SetMouth() {
    if (!mouth) return;
    auto* gm = GameManager::Instance();
    const bool fat = gm && gm->IsFat();
    mouth->radius = fat ? 1.0f : 0.75f;
    Vector3 p = mouth->transform().localPosition;
    mouth->transform().localPosition = {p.x, fat ? 3.5f : 3.3f, p.z};
}

void Character::SetNative(bool active) {
    if (sklAnm) sklAnm->gameObject()->SetActive(active);
}

std::string Character::animation() const {
    return sklAnm ? sklAnm->AnimationName() : std::string();
}

void Character::Play(const std::string& name, bool loop) {
    if (sklAnm && sklAnm->valid()) sklAnm->state().SetAnimation(0, name, loop);
}

void Character::StopCurrent() {
    // The callers store a new routine in the handle right after; two at once would both set clips
    // and clear _routine.
    if (_routine) StopRoutine(_routine);
}

// ------------------------------------------------------------------ talk-back

void Character::Listen() { Play("nghe", false); }
void Character::Speak() { Play("noi", true); }
void Character::UnSpeak() { Play("idle", true); }

// ------------------------------------------------------------------ eyes

void Character::AutoEyes() {
    if (Dead() || _tweenEyesLeft.IsActive() || !leftEye || !rightEye) return;
    leftEye->localPosition = {_leftEyeOrigin.x, _leftEyeOrigin.y, 0};
    rightEye->localPosition = {_rightEyeOrigin.x, _rightEyeOrigin.y, 0};
    // The eye swings 0.02 to one side of its rest place and back, half a second each way, without
    // end.
    _tweenEyesLeft = Tweens::LocalMoveX(*leftEye, _leftEyeOrigin.x - 0.02f, 0.5f)
                         .SetLoops(-1, LoopType::Yoyo);
    _tweenEyesRight = Tweens::LocalMoveX(*rightEye, _rightEyeOrigin.x - 0.02f, 0.5f)
                          .SetLoops(-1, LoopType::Yoyo);
}

void Character::ClearAnim() {
    if (_tweenEyesLeft.IsActive()) _tweenEyesLeft.Kill(false);
    if (_tweenEyesRight.IsActive()) _tweenEyesRight.Kill(false);
    _tweenEyesLeft = Tween();
    _tweenEyesRight = Tween();
}

void Character::Follow(Transform* eye, GameObject* marker, Vector2 point) {
    if (!eye || !marker) return;
    const Vector3 c = marker->transform().position();
    Vector2 d = point - c.xy();
    const float len = d.Magnitude();
    d = len > 1e-5f ? d / len : Vector2{0, 0};
    // The target lies 0.1 from the centre towards the point: for a centre at (0, 0) and a point at
    // (3, 4) it is (0.06, 0.08).
    const Vector2 target = c.xy() + d * 0.1f;
    const Vector3 now = eye->position();
    // A frame of 0.02 s covers 0.4 of the way. From 0.05 s on the eye lands on the target, and the
    // clamp keeps it from overshooting.
    const float k = Mathf::Clamp01(Time::deltaTime * 20);
    const Vector2 next = now.xy() + (target - now.xy()) * k;
    eye->SetPosition({next.x, next.y, 0});
}

void Character::EyesFollowTarget(Vector2 point) {
    if (Dead() || _routine) return;
    // The idle drift writes the same eye positions, so it has to end before the eyes are steered.
    if (_tweenEyesLeft.IsActive() || _tweenEyesRight.IsActive()) ClearAnim();
    Follow(leftEye, _fakeLeft, point);
    Follow(rightEye, _fakeRight, point);
}

void Character::EyesUnFollowTarget() {
    if (Dead()) return;
    if (leftEye) leftEye->localPosition = {_leftEyeOrigin.x, _leftEyeOrigin.y, 0};
    if (rightEye) rightEye->localPosition = {_rightEyeOrigin.x, _rightEyeOrigin.y, 0};
    // AutoEyes returns at once while the left tween is active, so the old ones go first.
    ClearAnim();
    AutoEyes();
}

void Character::LateUpdate() {
    // The eyes' parent follows the head bone, so the eye transforms live in the head's space.
    if (!sklAnm || !sklAnm->valid() || !leftEye) return;
    Transform* anchor = leftEye->parent();
    if (!anchor) return;
    // Looked up on each frame because LoadAsset can swap the skeleton, and a kept pointer could
    // belong to the old one.
    const Bone* head = sklAnm->skeleton()->FindBone("head");
    if (!head) return;
    const float u = sklAnm->UnitsPerSkeletonUnit();
    anchor->localPosition = {head->worldX * u, head->worldY * u, 0};
    anchor->localRotation = Quaternion::Euler({0, 0, head->WorldRotation()});
}

// ------------------------------------------------------------------ touch reactions

Routine Character::CaressRoutine() {
    auto entry = sklAnm->state().SetAnimation(0, "ngu", true);
    co_await WaitForComplete(entry);
    // The empty handle lets EyesFollowTarget work again; the clip was set to loop and is not
    // stopped here.
    _routine = {};
}

Routine Character::UnCaressRoutine() {
    Play("idle", true);
    co_await WaitSeconds(0.5f);
    _routine = {};
}

void Character::Caress() {
    if (Dead() || !sklAnm || !sklAnm->valid()) return;
    StopCurrent();
    _routine = StartRoutine(CaressRoutine());
}

void Character::UnCaress() {
    if (Dead()) return;
    StopCurrent();
    _routine = StartRoutine(UnCaressRoutine());
}

// The three hug steps change the clip without touching _routine, so they do not hold the eyes
// still.
void Character::PreHug() { Play("idle2", true); }
void Character::Hug() { Play("idle-om-meo", true); }
void Character::UnHug() { Play("idle", true); }

void Character::Taste(bool active) {
    if (Dead()) return;
    // Called every frame while food is dragged: a look already shown keeps playing.
    const char* name = active ? "idle-dua-thuc-an" : "idle";
    // Setting the same clip anew on each frame would hold it at its start.
    if (animation() != name) Play(name, true);
}

void Character::Sleeping(bool isSleeping) {
    Play(isSleeping ? "ngu" : "idle", true);
    Settle(isSleeping);
}

void Character::Settle(bool down) {
    if (!sklAnm) return;
    Transform& t = sklAnm->transform();
    if (down) {
        if (_settled) return;
        _settled = true;
        // Low and wide, leaning a little onto his side: a cat curled up for the night. The
        // skeleton's origin is the ground between his hind paws, so he sinks in place.
        const Vector3 low = {_restScale.x * SleepWiden, _restScale.y * SleepFlatten,
                             _restScale.z};
        const float lean = _restRotation.EulerAngles().z + SleepLean;
        _settleScale = Tweens::Scale(t, low, SleepSettleTime)
                           .SetEase(Ease::InOutSine)
                           .SetTarget(*t.gameObject());
        _settleTilt = Tweens::LocalRotate(t, {0, 0, lean}, SleepSettleTime)
                          .SetEase(Ease::InOutSine)
                          .SetTarget(*t.gameObject());
        return;
    }
    // BedRoom::OnDisable sends a wake-up even when he is awake; there is then no stance to undo.
    if (!_settled) return;
    _settled = false;
    // A tween left running would write over the stance restored below.
    if (_settleScale.IsActive()) _settleScale.Kill(false);
    if (_settleTilt.IsActive()) _settleTilt.Kill(false);
    _settleScale = Tween();
    _settleTilt = Tween();
    // Awake he stands exactly as before (his spots and colliders follow the figure).
    t.localScale = _restScale;
    t.localRotation = _restRotation;
}

void Character::Tease(Do::Callback<> complete) {
    if (GameManager::IsAction) return;
    Log::Info("Tease");
    GameManager::IsAction = true;
    // Applied before the routine starts, so that its IsMaxAngry check takes this slap into
    // account.
    if (auto* gm = GameManager::Instance()) gm->Angry(15);
    sound().Play(Do::SoundType::Slap);
    _tease += 1;
    // Stops the countdown in Update, so the count cannot lapse while the slap plays.
    _teaseTime = 0;
    StopCurrent();
    _routine = StartRoutine(TeaseRoutine(std::move(complete)));
    ads().LogEventWithString(Plugins::EventName("Cat_", "Slap"));
}

// The callback is taken by value so that the coroutine's own frame holds it across the waits.
Routine Character::TeaseRoutine(Do::Callback<> complete) {
    auto* gm = GameManager::Instance();
    const bool isMax = gm && gm->IsMaxAngry();
    // The clips alternate: counts 1 and 3 play bi-va2, 2 and 4 play bi-va.
    const bool even = static_cast<long>(_tease) % 2 == 0;
    auto entry = sklAnm->state().SetAnimation(0, even ? "bi-va" : "bi-va2", false);
    co_await WaitForComplete(entry);
    Log::Info("Tease Complete");
    if (isMax) {
        MaxAngry();
        co_return;
    }
    if (_tease < 4) {
        Play("idle", true);
        _routine = {};
        // Released before the callback runs, so that complete may itself start another tease.
        GameManager::IsAction = false;
        // The next slap must come within 3 s of this point to raise the count; after that Update
        // puts it back to 0.
        _teaseTime = 3;
        if (complete) complete();
        co_return;
    }
    // The fourth slap in a row brings this extra clip, after which the count starts again from 0.
    sound().Play(Do::SoundType::Slap4Times);
    entry = sklAnm->state().SetAnimation(0, "idle-gian-doi", false);
    co_await WaitForComplete(entry);
    Play("idle", true);
    _routine = {};
    GameManager::IsAction = false;
    _tease = 0;
    _teaseTime = 0;
    if (complete) complete();
}

void Character::Update() {
    if (_teaseTime > 0) {
        _teaseTime -= Time::deltaTime;
        if (_teaseTime <= 0) {
            _tease = 0;
            _teaseTime = 0;
        }
    }
}

}  // namespace Home
