// The pet's simulation, one object for the whole run: the four needs, anger, death and
// revival, the chill (beluga) timer, the gym value, practices and strength, and the food
// catalogue. Scenes register listeners while they live and read the static flags.
// The rules live in plain types (Needs, Anger, Training, Stock) that are given the time and
// the profile; this component hands them the frame's time and fires the listeners from what
// they return.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/callback.h"
#include "foundation/singleton.h"
#include "platform/report.h"
#include "simulation/anger.h"
#include "simulation/foods.h"
#include "simulation/needs.h"
#include "simulation/pet_store.h"
#include "simulation/state.h"
#include "simulation/training.h"

namespace Manager {

class GameManager : public Do::Singleton<GameManager>, public platform::Describable {
    // The rules and their state (declared first: the public fields below are views of them).
    mutable ProfileStore _store;  // the profile: reading it may warn once about a damaged value
    Needs _needs;
    Anger _anger;
    Training _training;

  public:
    // ------------------------------------------------------------ run-wide flags (not saved)
    static inline bool IsAction = false;
    static inline bool IsPlaying = false;
    static inline bool IsContinue = false;
    static inline bool IsSleeping = false;
    static inline bool IsGyming = false;
    static inline bool IsRecord = false;
    static inline bool IsMicrophonePermission = false;
    static inline float RevivalTime = 120;  // seconds an anger death lasts
    // Back to the values of a fresh process.
    static void ResetStatics();

    // ------------------------------------------------------------ configuration
    // Points per minute each need loses, in StateType order (set before the object wakes).
    float reduceRates[kStateCount] = {0.2f, 0.15f, 0.1f, 0.12f};
    std::vector<Foods> foods = DefaultCatalogue();

    // ------------------------------------------------------------ needs
    std::vector<State>& states = _needs.states;
    void Addition(StateType type, float count);
    float Percent(int id) const;
    float Satiety() const { return states[1].current / 100.f; }
    float Dirty() const { return states[2].current / 100.f; }
    float Alertness() const { return states[3].current / 100.f; }
    void SetHomeEvent(StateType type, Do::Callback<float> callback);
    void ClearHomeEvent();

    // ------------------------------------------------------------ anger, death, revival
    float& angryCurrent = _anger.current;
    float& angryTime = _anger.time;
    float& revivalTime = _anger.revivalTime;
    bool IsAngry() const { return angryCurrent >= 50; }
    bool IsMaxAngry() const { return angryCurrent >= 100; }
    void Angry(float count);
    void AngryDead();
    bool IsAngryDead() const { return _anger.angryDead; }
    void SetIsAngryDead(bool value);
    bool IsDead() const { return _isDead; }
    void SetIsDead(bool value);
    bool IsFat() const { return _isFat; }
    void SetIsFat(bool value);
    void SetAngryEvent(Do::Callback<float> angry);
    void SetAngryTimeEvent(Do::Callback<float> revival);
    void Beluga();
    void BelugaEvent(Do::Callback<float> update, Do::Callback<> onComplete);
    float belugaTime() const { return _belugaTime; }

    // ------------------------------------------------------------ training
    static constexpr int PracticeMax = Training::PracticeMax;
    float& gymCurrent = _training.gymCurrent;
    float& gymTime = _training.gymTime;
    int& practiceCurrent = _training.practiceCurrent;
    float& practiceTime = _training.practiceTime;
    float Gym() const { return gymCurrent; }
    int GymLevel() const { return _training.GymLevel(); }
    void AdditionGym(float value);
    bool CanPractice() const { return practiceCurrent > 0; }
    bool RefillPractice() const { return practiceCurrent < PracticeMax; }
    float PracticeTime() const { return practiceTime; }
    void UsePractice();
    void AdditionFullPractice();
    float Energy() const;
    float ExpStrength() const;
    void AdditionExpStrength(int rep);
    void SetGymEvent(Do::Callback<float> gym, Do::Callback<std::string, std::string> practice);
    void ClearGymEvent();
    // "3/5" and "00:09:59" (empty when nothing is refilling).
    std::string PracticeCounterText() const;
    std::string PracticeTimeText() const;

    // ------------------------------------------------------------ lifecycle
    void Update() override;
    // The needs, anger, revival, the run-wide flags, the gym values and the food stock.
    void Describe(platform::Reporter& out) const override;
    void OnDestroy() override;

  protected:
    void Register() override;

  private:
    void RequestMicrophonePermission();
    void StepRevivalOrCalming(float dt);
    void StepDecay(float dt);
    void StepBeluga(float dt);
    void StepGym(float dt);
    void StepPractice(float dt);
    void ReportPractice();

    Do::Callback<float> _callbacks[kStateCount];
    bool _isDead = false;
    bool _isFat = false;
    Do::Callback<float> _callbackAngry;
    Do::Callback<float> _callbackRevival;
    float _belugaTime = 0;
    Do::Callback<float> _belugaUpdate;
    Do::Callback<> _belugaComplete;
    Do::Callback<float> _gymEvent;
    Do::Callback<std::string, std::string> _practiceEvent;
};

}  // namespace Manager
