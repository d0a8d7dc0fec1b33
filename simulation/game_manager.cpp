#include "simulation/game_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "foundation/my_pref.h"
#include "foundation/root_manager.h"
#include "foundation/ticks.h"
#include "foundation/time_text.h"
#include "foundation/utils.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/permission.h"
#include "platform/time.h"

namespace Manager {

using platform::Clock::kTicksPerSecond;

namespace {
constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
constexpr float kGymPointSeconds = 1800;
constexpr float kPracticeSeconds = 600;

std::string StateKey(StateType t) {
    return std::string("State_") + StateTypeName(t);
}

// `ticks` moved by `seconds` (fractional or negative), never past the clock's ends.
int64_t Later(int64_t ticks, double seconds) {
    return platform::Clock::AddSeconds(ticks, seconds);
}
}  // namespace

const char* StateTypeName(StateType type) {
    static const char* kNames[] = {"Feeling", "Satiety", "Dirty", "Alertness"};
    return kNames[static_cast<int>(type)];
}

void GameManager::ResetStatics() {
    IsAction = IsPlaying = IsContinue = IsSleeping = IsGyming = IsRecord = false;
    IsMicrophonePermission = false;
    RevivalTime = 120;
}

// ---------------------------------------------------------------- creation

void GameManager::Register() {
    Singleton::Register();
    RequestMicrophonePermission();
    const int64_t now = platform::Clock::NowTicks();
    RestoreAnger(now);
    CatchUpNeeds(now);
    _isDead = Do::Utils::IsDead();
    _isFat = Do::Utils::IsFat();
    for (size_t i = 0; i < foods.size(); ++i) foods[i].Type = static_cast<FoodType>(i);
    RestoreGym(now);
    RestorePractice(now);
}

void GameManager::OnDestroy() {
    Singleton::OnDestroy();
}

void GameManager::RequestMicrophonePermission() {
    if (Do::MyPref::HasKey("MicrophonePermission")) {
        IsMicrophonePermission = Do::MyPref::GetBool("MicrophonePermission", false);
        return;
    }
    platform::PermissionCallbacks cb;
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

void GameManager::RestoreAnger(int64_t now) {
    _isAngryDead = Do::Utils::IsAngryDead();
    angryCurrent = 0;
    angryTime = 0;
    revivalTime = 0;
    if (_isAngryDead) {
        auto end = Do::Ticks::Read("State_Revival");
        if (!end) {
            platform::Log::Warning("Anger death without a readable end moment: it ends now");
            revivalTime = 0;
            return;
        }
        // Whole seconds, towards zero; a death never lasts longer than a whole one (a clock
        // set back, or a damaged moment, would otherwise keep the pet dead for years).
        const int64_t left = platform::Clock::Difference(*end, now) / kTicksPerSecond;
        // A death that ended while the game was closed reads 0 (it ends on the first frame).
        revivalTime = static_cast<float>(std::clamp<int64_t>(left, 0, int64_t{1} << 40));
        if (revivalTime > RevivalTime) {
            Do::MyPref::WarnOnce("State_Revival",
                                 "Saved moment 'State_Revival' leaves " + std::to_string(left) +
                                     " s of an anger death, more than the whole " +
                                     std::to_string(static_cast<int>(RevivalTime)) + " s; using " +
                                     std::to_string(static_cast<int>(RevivalTime)));
            revivalTime = RevivalTime;
        }
        return;
    }
    if (auto until = Do::Ticks::Read("State_Angry")) {
        double r = static_cast<double>(platform::Clock::Difference(*until, now)) / kTicksPerSecond;
        if (r >= 100) return;
        angryCurrent = static_cast<float>(std::trunc(r));
        angryTime = 1;
        if (angryCurrent < 0) {
            angryCurrent = 0;
            angryTime = 0;
        }
    }
}

void GameManager::CatchUpNeeds(int64_t now) {
    states.clear();
    for (int i = 0; i < kStateCount; ++i) {
        State s;
        s.type = static_cast<StateType>(i);
        s.reduce = reduceRates[i] > 0 ? reduceRates[i] : 1.f;
        if (reduceRates[i] <= 0)
            platform::Log::Warning(std::string("A need's rate must be above 0; using 1 for ") +
                                   StateTypeName(s.type));
        const std::string key = StateKey(s.type);
        auto saved = Do::Ticks::Read(key);
        if (saved) {
            s.timeSave = Do::Ticks::ToString(*saved);
            int64_t elapsed = platform::Clock::Difference(now, *saved);
            if (elapsed <= 0) {
                s.current = 0;
                s.time = 0;
            } else {
                int64_t minutes = elapsed / kTicksPerMinute;
                int64_t sec = (elapsed / kTicksPerSecond) % 60;
                // Far-away moments would overflow a float multiplication only in absurd cases;
                // clamp the minutes to keep the arithmetic finite.
                double m = static_cast<double>(std::min<int64_t>(minutes, int64_t{1} << 40));
                s.current = static_cast<float>(100.0 - m * s.reduce);
                if (sec == 0) {
                    s.time = 60;
                    s.current -= s.reduce;
                }
                if (s.current <= 0) {
                    s.current = 0;
                    s.time = 0;
                } else {
                    s.time = static_cast<float>(60 - sec);
                }
            }
        } else if (s.type == StateType::Alertness) {
            s.time = 60;
            s.current = 30;
            s.timeSave = Do::Ticks::ToString(Later(now, -70.0 / s.reduce * 60.0));
            SaveNeed(s);
        } else {
            s.time = 0;
            s.current = 0;
            // 100 / reduce x 60 hours back: far enough that the need reads 0 on every start
            // until it is raised.
            s.timeSave = Do::Ticks::ToString(Later(now, -100.0 / s.reduce * 60.0 * 3600.0));
            SaveNeed(s);
        }
        states.push_back(s);
    }
}

void GameManager::RestoreGym(int64_t now) {
    gymCurrent = 1;
    gymTime = 0;
    auto saved = Do::Ticks::Read("State_Gym");
    if (!saved) {
        Do::Ticks::Write("State_Gym", now);
        return;
    }
    int64_t r = platform::Clock::Difference(*saved, now);
    if (r <= 0) return;
    int64_t s = r / kTicksPerSecond;
    int64_t points = 1 + s / 1800 + 1;
    gymTime = static_cast<float>(s % 1800);
    if (gymTime == 0) {
        points -= 1;
        if (points > 1) gymTime = kGymPointSeconds;
    }
    // The value lives in 1..100: a moment further ahead than a full gym (a clock set back,
    // a damaged moment) counts as full.
    if (points > 100) {
        Do::MyPref::WarnOnce("State_Gym", "Saved moment 'State_Gym' gives a gym value of " +
                                              std::to_string(points) +
                                              ", outside 1..100; using 100");
        points = 100;
    }
    gymCurrent = static_cast<float>(points);
}

void GameManager::RestorePractice(int64_t now) {
    practiceCurrent = PracticeMax;
    practiceTime = 0;
    auto saved = Do::Ticks::Read("State_Practice");
    if (!saved) {
        Do::Ticks::Write("State_Practice", now);
        return;
    }
    int64_t r = platform::Clock::Difference(*saved, now);
    if (r <= 0) return;
    int64_t s = r / kTicksPerSecond;
    practiceTime = static_cast<float>(s % 600);
    practiceCurrent = static_cast<int>(std::max<int64_t>(0, 4 - s / 600));
    if (practiceTime == 0) {
        practiceCurrent += 1;
        if (practiceCurrent < PracticeMax) practiceTime = kPracticeSeconds;
    }
    _intPracticeTime = static_cast<int>(std::nearbyint(practiceTime));
}

// ---------------------------------------------------------------- needs

void GameManager::SaveNeed(const State& s) {
    Do::MyPref::SetString(StateKey(s.type), s.timeSave);
}

void GameManager::Addition(StateType type, float count) {
    State& s = states[static_cast<size_t>(type)];
    auto& listener = _callbacks[static_cast<int>(type)];
    const int64_t now = platform::Clock::NowTicks();
    if (s.current >= 0 && s.time > 0) {
        s.current += count;
        if (s.current >= 100) {
            s.current = 100;
            s.time = 60;
            s.timeSave = Do::Ticks::ToString(now);
            SaveNeed(s);
            if (listener) listener(1.f);
            return;
        }
        int64_t base = Do::Ticks::Parse(s.timeSave).value_or(now);
        s.timeSave = Do::Ticks::ToString(Later(base, static_cast<double>(count) / s.reduce * 60.0));
        SaveNeed(s);
        if (listener) listener(s.current / 100.f);
        return;
    }
    s.current = count;
    s.time = 60;
    s.timeSave =
        Do::Ticks::ToString(Later(now, (static_cast<double>(count) - 100.0) / s.reduce * 60.0));
    SaveNeed(s);
    if (listener) listener(s.current / 100.f);
}

float GameManager::Percent(int id) const {
    if (id < 0 || id >= static_cast<int>(states.size())) return 0;
    return std::trunc(states[static_cast<size_t>(id)].current) + 0.0f;  // + 0 turns -0 into 0
}

void GameManager::SetHomeEvent(StateType type, Do::Callback<float> callback) {
    int i = static_cast<int>(type);
    if (_callbacks[i])
        platform::Log::Warning(std::string("A need listener was registered twice: ") +
                               StateTypeName(type));
    _callbacks[i] = std::move(callback);
    if (_callbacks[i]) _callbacks[i](states[static_cast<size_t>(i)].current / 100.f);
}

void GameManager::ClearHomeEvent() {
    for (auto& c : _callbacks) c = nullptr;
    _callbackAngry = nullptr;
    _callbackRevival = nullptr;
    _belugaUpdate = nullptr;
    _belugaComplete = nullptr;
}

void GameManager::StepDecay(float dt) {
    for (State& s : states) {
        if (s.type == StateType::Feeling && IsPlaying) continue;
        if (s.type == StateType::Alertness && IsSleeping) continue;
        if (s.time <= 0) continue;
        s.time -= dt;
        if (s.time > 0) continue;
        s.current -= s.reduce;
        if (s.current > 0) s.time = 60;
        auto& listener = _callbacks[static_cast<int>(s.type)];
        if (listener) listener(s.current / 100.f);
    }
}

// ---------------------------------------------------------------- anger, death, revival

void GameManager::Angry(float count) {
    angryCurrent = std::clamp(angryCurrent + count, 0.f, 100.f);
    if (_callbackAngry) _callbackAngry(angryCurrent);
    const int64_t now = platform::Clock::NowTicks();
    double ahead = angryCurrent > 0 ? angryCurrent + 5.0 : 0.0;
    Do::Ticks::Write("State_Angry", Later(now, ahead));
    if (angryCurrent > 0)
        angryTime = count > 0 ? 6.f : 1.f;
    else
        angryTime = 0;
}

void GameManager::AngryDead() {
    SetIsAngryDead(true);
    revivalTime = RevivalTime;
    Do::Ticks::Write("State_Revival", Later(platform::Clock::NowTicks(), revivalTime));
}

void GameManager::SetIsAngryDead(bool value) {
    _isAngryDead = value;
    Do::Utils::SetIsAngryDead(value);
}

void GameManager::SetIsDead(bool value) {
    _isDead = value;
    Do::Utils::SetIsDead(value);
}

void GameManager::SetIsFat(bool value) {
    _isFat = value;
    Do::Utils::SetIsFat(value);
}

void GameManager::SetAngryEvent(Do::Callback<float> angry) {
    _callbackAngry = std::move(angry);
    if (_callbackAngry) _callbackAngry(angryCurrent);
}

void GameManager::SetAngryTimeEvent(Do::Callback<float> revival) {
    _callbackRevival = std::move(revival);
    if (_callbackRevival) _callbackRevival(revivalTime);
}

void GameManager::StepRevivalOrCalming(float dt) {
    if (_isAngryDead) {
        revivalTime -= dt;
        if (_callbackRevival) _callbackRevival(revivalTime);  // the last call may be below 0
        if (revivalTime <= 0) {
            revivalTime = 0;  // over: the timer reads 0, not the last frame's overshoot
            SetIsAngryDead(false);
        }
        return;
    }
    if (angryTime <= 0) return;
    angryTime -= dt;
    if (angryTime > 0) return;
    angryCurrent = std::max(0.f, angryCurrent - 1);
    if (_callbackAngry) _callbackAngry(angryCurrent);
    angryTime = angryCurrent > 0 ? 1.f : 0.f;
}

void GameManager::Beluga() {
    _belugaTime = 30;
    if (_belugaUpdate) _belugaUpdate(1.f);
}

void GameManager::BelugaEvent(Do::Callback<float> update, Do::Callback<> onComplete) {
    _belugaUpdate = std::move(update);
    _belugaComplete = std::move(onComplete);
    if (_belugaUpdate) _belugaUpdate(_belugaTime / 30.f);
}

void GameManager::StepBeluga(float dt) {
    if (_belugaTime <= 0) return;
    _belugaTime -= dt;
    if (_belugaTime <= 0) {
        _belugaTime = 0;
        if (_belugaUpdate) _belugaUpdate(0.f);
        if (_belugaComplete) _belugaComplete();
    } else if (_belugaUpdate) {
        _belugaUpdate(_belugaTime / 30.f);
    }
}

// ---------------------------------------------------------------- training

int GameManager::GymLevel() const {
    if (gymCurrent >= 80) return 3;
    if (gymCurrent >= 50) return 2;
    if (gymCurrent >= 10) return 1;
    return 0;
}

void GameManager::AdditionGym(float value) {
    const int64_t now = platform::Clock::NowTicks();
    if (gymCurrent > 1) {
        gymCurrent += value;
        if (gymCurrent >= 100) {
            gymCurrent = 100;
            gymTime = kGymPointSeconds;
            Do::Ticks::Write("State_Gym", Later(now, 2970 * 60.0));
        } else {
            int64_t base = Do::Ticks::Read("State_Gym").value_or(now);
            Do::Ticks::Write("State_Gym", Later(base, value * 1800.0));
        }
    } else {
        gymTime = kGymPointSeconds;
        gymCurrent += value;
        Do::Ticks::Write("State_Gym", Later(now, value * 1800.0));
    }
    if (_gymEvent) _gymEvent(gymCurrent / 100.f);
}

void GameManager::StepGym(float dt) {
    if (gymTime <= 0) return;
    gymTime -= dt;
    if (gymTime > 0) return;
    gymTime = 0;
    gymCurrent -= 1;
    if (_gymEvent) _gymEvent(gymCurrent / 100.f);
    if (gymCurrent > 1) gymTime += kGymPointSeconds;
}

void GameManager::UsePractice() {
    if (Do::RootManager::Instance() && Do::RootManager::Instance()->isMarketing) return;
    const int64_t now = platform::Clock::NowTicks();
    int64_t base;
    if (practiceCurrent >= PracticeMax) {
        base = now;
        practiceTime = kPracticeSeconds;
    } else {
        base = Do::Ticks::Read("State_Practice").value_or(now);
    }
    practiceCurrent -= 1;
    Do::Ticks::Write("State_Practice", Later(base, kPracticeSeconds));
}

void GameManager::AdditionFullPractice() {
    practiceCurrent = PracticeMax;
    practiceTime = 0;
    if (_practiceEvent) _practiceEvent(PracticeCounterText(), "");
    Do::Ticks::Write("State_Practice", platform::Clock::NowTicks());
}

void GameManager::StepPractice(float dt) {
    if (practiceTime <= 0) return;
    practiceTime -= dt;
    bool refilled = false;
    if (practiceTime <= 0) {
        refilled = true;
        practiceCurrent += 1;
        Do::Ticks::Write(
            "State_Practice",
            Later(platform::Clock::NowTicks(), (PracticeMax - practiceCurrent) * kPracticeSeconds));
        if (practiceCurrent <= 4) practiceTime += kPracticeSeconds;
    }
    int r = static_cast<int>(std::nearbyint(practiceTime));
    // A refill always reaches the listener: the last one ends at a whole second that was
    // already reported ("00:00:00"), and the counter must still move to 5/5.
    if (r == _intPracticeTime && !refilled) return;
    _intPracticeTime = r;
    ReportPractice();
}

void GameManager::ReportPractice() {
    if (_practiceEvent) _practiceEvent(PracticeCounterText(), PracticeTimeText());
}

std::string GameManager::PracticeCounterText() const {
    return std::to_string(practiceCurrent) + "/" + std::to_string(PracticeMax);
}

std::string GameManager::PracticeTimeText() const {
    return practiceTime <= 0 ? std::string() : Do::FormatHms(practiceTime);
}

float GameManager::Energy() const {
    return static_cast<float>(Do::Utils::Strength() * 25 + 100);
}

float GameManager::ExpStrength() const {
    return static_cast<float>(Do::Utils::ExpStrength()) /
           static_cast<float>(Do::Utils::Strength() * 10 + 10);
}

void GameManager::AdditionExpStrength(int rep) {
    int strength = Do::Utils::Strength();
    if (strength > 4) return;
    // Summed in 64 bits and kept within an int: a huge saved experience cannot wrap.
    int64_t exp = int64_t{Do::Utils::ExpStrength()} + rep + 10;
    int threshold = strength * 10 + 10;
    if (exp >= threshold) {
        exp -= threshold;
        Do::Utils::SetStrength(strength + 1);
    }
    exp = std::clamp<int64_t>(exp, 0, INT32_MAX);
    Do::Utils::SetExpStrength(static_cast<int>(exp));
    platform::Log::Info(std::to_string(exp));
}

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
    const float dt = platform::Time::deltaTime;
    StepRevivalOrCalming(dt);
    StepDecay(dt);
    StepBeluga(dt);
    StepGym(dt);
    StepPractice(dt);
}

}  // namespace Manager
