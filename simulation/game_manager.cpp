/*
 * Brings the saved pet up to the present once, in Register, then moves it on by the frame time in
 * Update. Calls from the scenes that raise needs or anger read the clock as well, because those
 * are saved as moments rather than values. A value listener is told the present value as soon as
 * it is set, and again when a change falls due. Scenes have to clear their listeners before
 * anything those capture goes away, as this object outlives them.
 */
#include "simulation/game_manager.h"

#include <cstdint>
#include <string>

#include "foundation/my_pref.h"
#include "foundation/root_manager.h"
#include "foundation/utils.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/permission.h"
#include "platform/time.h"

namespace Manager {

// The flags are static and outlive the object. Call this before Register, which reads RevivalTime
// to cap a restored death.
void GameManager::ResetStatics() {
    IsAction = IsPlaying = IsContinue = IsSleeping = IsGyming = IsRecord = false;
    IsMicrophonePermission = false;
    RevivalTime = 120;
}

// ---------------------------------------------------------------- creation

void GameManager::Register() {
    Singleton::Register();
    RequestMicrophonePermission();
    // One reading serves all the restores, so anger, needs and training are caught up to the same
    // instant.
    const int64_t now = platform::Clock::NowTicks();
    _anger.Restore(RevivalTime, now, _store);
    // The rates are copied into the states here; changing reduceRates afterwards has no effect on
    // the running needs.
    _needs.CatchUp(reduceRates, now, _store);
    _isDead = Do::Utils::IsDead();
    _isFat = Do::Utils::IsFat();
    // The position in the list decides the type, so reordering the catalogue changes which stock
    // an entry stands for.
    for (size_t i = 0; i < foods.size(); ++i) foods[i].Type = static_cast<FoodType>(i);
    _training.RestoreGym(now, _store);
    _training.RestorePractice(now, _store);
}

void GameManager::OnDestroy() {
    Singleton::OnDestroy();
}

void GameManager::RequestMicrophonePermission() {
    // A stored answer, granted or denied, is final here: the player is asked again only if the key
    // is removed.
    if (Do::MyPref::HasKey("MicrophonePermission")) {
        IsMicrophonePermission = Do::MyPref::GetBool("MicrophonePermission", false);
        return;
    }
    platform::PermissionCallbacks cb;
    // The three callbacks capture nothing and touch only a static flag and the profile, so an
    // answer may arrive after this object is gone.
    cb.PermissionDenied = [](const std::string& name) {
        IsMicrophonePermission = false;
        Do::MyPref::SetBool("MicrophonePermission", false);
        platform::Log::Error("MicroPhone Permission Denied  " + name);
    };
    cb.PermissionDeniedAndDontAskAgain = [](const std::string& name) {
        IsMicrophonePermission = false;
        Do::MyPref::SetBool("MicrophonePermission", false);
        platform::Log::Error("MicroPhone Permission Denied And Don't Ask Again " + name);
    };
    cb.PermissionGranted = [](const std::string& name) {
        IsMicrophonePermission = true;
        Do::MyPref::SetBool("MicrophonePermission", true);
        platform::Log::Error("MicroPhone Permission Granted " + name);
    };
    platform::Permission::RequestUserPermission(platform::Permission::kMicrophone, std::move(cb));
}

// ---------------------------------------------------------------- needs

void GameManager::Addition(StateType type, float count) {
    const NeedChange changed = _needs.Add(type, count, platform::Clock::NowTicks(), _store);
    if (auto& listener = _callbacks[static_cast<int>(type)]) listener(changed.fraction);
}

float GameManager::Percent(int id) const {
    return _needs.Percent(id);
}

void GameManager::SetHomeEvent(StateType type, Do::Callback<float> callback) {
    int i = static_cast<int>(type);
    // Passing an empty callback over a set one also warns; ClearHomeEvent empties the slots
    // without a warning.
    if (_callbacks[i])
        platform::Log::Warning(std::string("A need listener was registered twice: ") +
                               StateTypeName(type));
    _callbacks[i] = std::move(callback);
    if (_callbacks[i]) _callbacks[i](states[static_cast<size_t>(i)].current / 100.f);
}

// Anger, revival and beluga listeners go too, but the timers run on. A beluga timer that ends
// meanwhile never reports its completion to a listener set later.
void GameManager::ClearHomeEvent() {
    for (auto& c : _callbacks) c = nullptr;
    _callbackAngry = nullptr;
    _callbackRevival = nullptr;
    _belugaUpdate = nullptr;
    _belugaComplete = nullptr;
}

void GameManager::StepDecay(float dt) {
    // All needs have stepped before the first listener runs, so a listener may call Addition
    // without disturbing this loop.
    const NeedSteps steps = _needs.Step(dt, IsPlaying, IsSleeping);
    for (int i = 0; i < steps.count; ++i) {
        const NeedChange& c = steps.changes[i];
        if (auto& listener = _callbacks[static_cast<int>(c.type)]) listener(c.fraction);
    }
}

// ---------------------------------------------------------------- anger, death, revival

void GameManager::Angry(float count) {
    const float anger = _anger.Add(count);
    // The listener may start an anger death (at 100) before the anger is saved.
    if (_callbackAngry) _callbackAngry(anger);
    // Remember saves the anger as it stands after the listener. Rising by 10 to 70 saves now + 75
    // s and calms first after 6 s; falling by 10 to 50 saves now + 55 s and calms after 1 s.
    _anger.Remember(count, platform::Clock::NowTicks(), _store);
}

// Calling this during an anger death starts the full length again.
void GameManager::AngryDead() {
    _anger.Die(RevivalTime, platform::Clock::NowTicks(), _store);
}

// Only the flag changes. Clearing it stops the countdown where it is; setting it with no time left
// ends the death on the next frame.
void GameManager::SetIsAngryDead(bool value) {
    _anger.SetAngryDead(value, _store);
}

void GameManager::SetIsDead(bool value) {
    _isDead = value;
    Do::Utils::SetIsDead(value);
}

void GameManager::SetIsFat(bool value) {
    _isFat = value;
    Do::Utils::SetIsFat(value);
}

// The listener gets points from 0 to 100, not a fraction as the need listeners do.
void GameManager::SetAngryEvent(Do::Callback<float> angry) {
    _callbackAngry = std::move(angry);
    if (_callbackAngry) _callbackAngry(angryCurrent);
}

void GameManager::SetAngryTimeEvent(Do::Callback<float> revival) {
    _callbackRevival = std::move(revival);
    if (_callbackRevival) _callbackRevival(revivalTime);
}

void GameManager::StepRevivalOrCalming(float dt) {
    if (_anger.angryDead) {
        const float left = _anger.CountDown(dt);
        if (_callbackRevival) _callbackRevival(left);  // the last call may be below 0
        // This runs after the listener, which therefore still sees IsAngryDead() true on its last
        // call. The time is checked again here, so a listener that starts a new death keeps it.
        _anger.EndIfOver(_store);
        return;
    }
    // Calm returns a value only when a step falls due, about once a second. Nothing is saved,
    // since the stored moment already accounts for the calming.
    if (auto anger = _anger.Calm(dt))
        if (_callbackAngry) _callbackAngry(*anger);
}

// A second call restarts the 30 seconds rather than adding to them. The timer is not saved.
void GameManager::Beluga() {
    _belugaTime = 30;
    if (_belugaUpdate) _belugaUpdate(1.f);
}

void GameManager::BelugaEvent(Do::Callback<float> update, Do::Callback<> onComplete) {
    _belugaUpdate = std::move(update);
    _belugaComplete = std::move(onComplete);
    // A scene entered with 12 s left starts at 12 / 30 = 0.4.
    if (_belugaUpdate) _belugaUpdate(_belugaTime / 30.f);
}

void GameManager::StepBeluga(float dt) {
    if (_belugaTime <= 0) return;
    _belugaTime -= dt;
    if (_belugaTime <= 0) {
        // Zeroed before the listeners run, so a completion listener can call Beluga() and its new
        // 30 seconds stand.
        _belugaTime = 0;
        if (_belugaUpdate) _belugaUpdate(0.f);
        if (_belugaComplete) _belugaComplete();
    } else if (_belugaUpdate) {
        _belugaUpdate(_belugaTime / 30.f);
    }
}

// ---------------------------------------------------------------- training

void GameManager::AdditionGym(float value) {
    const float fraction = _training.AddGym(value, platform::Clock::NowTicks(), _store);
    if (_gymEvent) _gymEvent(fraction);
}

void GameManager::StepGym(float dt) {
    if (auto fraction = _training.StepGym(dt))
        if (_gymEvent) _gymEvent(*fraction);
}

void GameManager::UsePractice() {
    // In marketing mode practices are not used up; without a RootManager they are.
    if (Do::RootManager::Instance() && Do::RootManager::Instance()->isMarketing) return;
    _training.UsePractice(platform::Clock::NowTicks(), _store);
}

void GameManager::AdditionFullPractice() {
    _training.FillPractice(platform::Clock::NowTicks(), _store);
    // The time text is empty because a full set has nothing left to refill.
    if (_practiceEvent) _practiceEvent(PracticeCounterText(), "");
}

void GameManager::StepPractice(float dt) {
    if (practiceTime <= 0) return;  // the clock is read only while a practice refills
    if (_training.StepPractice(dt, platform::Clock::NowTicks(), _store)) ReportPractice();
}

void GameManager::ReportPractice() {
    if (_practiceEvent) _practiceEvent(PracticeCounterText(), PracticeTimeText());
}

std::string GameManager::PracticeCounterText() const {
    return _training.CounterText();
}

std::string GameManager::PracticeTimeText() const {
    return _training.TimeText();
}

float GameManager::Energy() const {
    return Training::Energy(_store);
}

float GameManager::ExpStrength() const {
    return Training::ExpFraction(_store);
}

void GameManager::AdditionExpStrength(int rep) {
    if (auto exp = Training::AddExp(rep, _store)) platform::Log::Info(std::to_string(*exp));
}

// Both listeners are replaced together, so an empty argument drops the one set before.
void GameManager::SetGymEvent(Do::Callback<float> gym,
                              Do::Callback<std::string, std::string> practice) {
    _gymEvent = std::move(gym);
    if (_gymEvent) _gymEvent(gymCurrent / 100.f);
    _practiceEvent = std::move(practice);
    ReportPractice();
}

void GameManager::ClearGymEvent() {
    _gymEvent = nullptr;
    _practiceEvent = nullptr;
}

// ---------------------------------------------------------------- frame

void GameManager::Update() {
    // The needs go on falling during an anger death: only calming is held back by it.
    const float dt = platform::Time::deltaTime;
    StepRevivalOrCalming(dt);
    StepDecay(dt);
    StepBeluga(dt);
    StepGym(dt);
    StepPractice(dt);
}

}  // namespace Manager
