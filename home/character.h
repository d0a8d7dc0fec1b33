// Character: Quib as shown in the house. One of four skeletons (normal or fat, alive or
// dead), eyes that wander and follow the finger, and the reactions the rooms ask for:
// listening and talking, stroking, hugging, tasting, sleeping and the slap series; also the
// temper on screen (the refusal, the death by anger, the countdown and the ways back) and
// the dirt spots drawn for the cleanliness need.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/callback.h"
#include "platform/math.h"
#include "platform/routine.h"
#include "platform/tween.h"

namespace platform {
class SkeletonAnimation;
class SkeletonData;
class CircleCollider2D;
class Text;
class Transform;
}  // namespace platform

namespace Home {

class Character : public platform::Behaviour {
  public:
    // Coins a revival costs.
    static constexpr int RevivalCost = 100;
    // Canvas units of font size per unit of the floating texts' size (size 5 = 80 units).
    static constexpr int TextSizeUnit = 16;

    // ---- set in the scene
    platform::SkeletonAnimation* sklAnm = nullptr;
    std::shared_ptr<const platform::SkeletonData> sklDefault, sklDead, sklDefaultFat, sklDeadFat;
    platform::Transform* leftEye = nullptr;
    platform::Transform* rightEye = nullptr;
    platform::GameObject* revivalTimePopUp = nullptr;
    platform::Text* revivalTimeText = nullptr;
    platform::GameObject* revivalPopup = nullptr;
    platform::GameObject* changePopup = nullptr;
    platform::GameObject* fx1 = nullptr;
    platform::GameObject* fx2 = nullptr;
    platform::CircleCollider2D* mouth = nullptr;

    // ---- lifecycle
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // ---- set-up and looks
    // Chooses the skeleton for the fat and dead flags and restarts it in "idle".
    void LoadAsset();
    // Shows or hides the whole pet.
    void SetNative(bool active);

    // ---- talk-back (the voice recorder's callbacks)
    void Listen();
    void Speak();
    void UnSpeak();

    // ---- eyes
    // The idle wander of the eyes.
    void AutoEyes();
    // Stops the idle wander.
    void ClearAnim();
    // Turns the eyes a little towards a world point (call every frame while watching).
    void EyesFollowTarget(platform::Vector2 point);
    void EyesFollowTarget(float x, float y) { EyesFollowTarget(platform::Vector2{x, y}); }
    // Eyes back to rest and wandering.
    void EyesUnFollowTarget();

    // ---- touch reactions
    void Caress();
    void UnCaress();
    void PreHug();
    void Hug();
    void UnHug();
    void Taste(bool active);
    void Sleeping(bool isSleeping);
    // The slap: anger +15, a smack to one side or the other, the fourth of a series sulks.
    void Tease(Do::Callback<> complete);

    // ---- temper
    // The refusal of an angry pet (anger 50 or more).
    void MaximumAngry();
    // The revival pop-up's buttons.
    void ButtonCoinRevival();
    void ButtonSkipRevival();

    // ---- dirt spots
    // Draws the spots for a cleanliness fraction 0..1.
    void SetDirty(float amount);
    // Hides all twenty spots.
    void ResetDirty();
    const std::vector<int>& dirtyIds() const { return _dirtyIds; }

    // ---- what the driver and tests read
    std::string animation() const;
    bool routine() const { return static_cast<bool>(_routine); }
    float tease() const { return _tease; }
    float teaseTime() const { return _teaseTime; }
    platform::Vector2 leftEyeOrigin() const { return _leftEyeOrigin; }
    bool eyesWandering() const { return _tweenEyesLeft.IsActive(); }
    bool setUp() const { return _setUp; }

  private:
    // The load-data step: markers, skeleton, spots, the revival listener, the pop-up, eyes.
    void SetUp();
    // Sets an animation on track 0.
    void Play(const std::string& name, bool loop);
    // The mouth collider for the figure.
    void SetMouth();
    // Stops the running routine, if any.
    void StopCurrent();
    bool Dead() const;
    platform::Routine TeaseRoutine(Do::Callback<> complete);
    platform::Routine CaressRoutine();
    platform::Routine UnCaressRoutine();
    platform::Routine RefuseRoutine();
    platform::Routine DeathRoutine();
    // The death by anger: ten coins, the fall, then the pop-up.
    void MaxAngry();
    // The revival listener: the countdown text and the end of the wait.
    void AngryTime(float time);
    // Refreshes the coin displays of the house.
    void ShowCoin();
    // Moves one eye a step towards `point`.
    void Follow(platform::Transform* eye, platform::GameObject* marker, platform::Vector2 point);

    platform::GameObject* _fakeLeft = nullptr;
    platform::GameObject* _fakeRight = nullptr;
    platform::Vector2 _leftEyeOrigin, _rightEyeOrigin;
    platform::RoutineHandle _routine;
    platform::Tween _tweenEyesLeft, _tweenEyesRight;
    std::vector<int> _dirtyIds;
    float _tease = 0;
    float _teaseTime = 0;
    bool _sound = false;
    bool _setUp = false;
    std::shared_ptr<const platform::SkeletonData> _shown;  // the skeleton drawn now
};

}  // namespace Home
