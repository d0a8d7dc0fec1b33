// Character: Quib as shown in the house. One of four skeletons (normal or fat, alive or
// dead), eyes that wander and follow the finger, and the reactions the rooms ask for:
// listening and talking, stroking, hugging, tasting, sleeping and the slap series; also the
// temper on screen (the refusal, the death by anger, the countdown and the ways back) and
// the dirt spots drawn for the cleanliness need.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/callback.h"
#include "foundation/food_type.h"
#include "home/dirty.h"
#include "home/room.h"
#include "platform/math.h"
#include "platform/routine.h"
#include "platform/tween.h"

namespace platform {
class SkeletonAnimation;
class SkeletonData;
class CircleCollider2D;
class Image;
class Text;
class Transform;
}  // namespace platform

namespace Home {

class Character : public HousePart {
  public:
    // Asleep he settles low and wide, leaning onto his side, over `SleepSettleTime` seconds.
    static constexpr float SleepWiden = 1.12f;
    static constexpr float SleepFlatten = 0.72f;
    static constexpr float SleepLean = -7.f;  // degrees
    static constexpr float SleepSettleTime = 1.4f;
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
    // The titles of the two flash pop-ups (set after what happened), when the scene has them.
    platform::Text* changeTitle = nullptr;
    platform::Text* revivalTitle = nullptr;
    // The revival pop-up's picture and what it shows after the poison and after the antidote
    // (art paths), when the scene has them.
    platform::Image* revivalPicture = nullptr;
    std::string poisonedPicture, revivedPicture;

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
    // "ngu" with the eyes shut; asleep the figure also settles down (see Settle), awake it
    // stands again exactly as before.
    void Sleeping(bool isSleeping);
    // The slap: anger +15, a smack to one side or the other, the fourth of a series sulks.
    void Tease(Do::Callback<> complete);

    // ---- temper
    // The refusal of an angry pet (anger 50 or more).
    void MaximumAngry();
    // The revival pop-up's buttons.
    void ButtonCoinRevival();
    void ButtonSkipRevival();

    // ---- eating and potions
    // Quib eats or drinks one item of `type`; `ability` is its catalogue satiety points.
    void Eating(Do::FoodType type, int ability);
    // The button of the pop-up after a change of figure.
    void ButtonChangedContinue();
    // The button of the pop-up after the poison or the antidote.
    void Revival();

    // ---- dirt spots
    // Draws the spots for a cleanliness fraction 0..1.
    void SetDirty(float amount);
    // Hides all twenty spots.
    void ResetDirty();
    // The spot place nearest `point` (world units) within 0.5, skipping `contains`.
    Dirty GetDirtyId(platform::Vector2 point, const std::vector<int>& contains);
    // Rinses the spots `ids` off the list (a coin flies in when any spot was listed).
    void RemoveDirty(const std::vector<int>& ids);
    const std::vector<int>& dirtyIds() const { return _dirtyIds; }
    // Where the ten spot places are now (world units), in number order.
    std::vector<platform::Vector2> SpotPlaces();

    // ---- what the driver and tests read
    std::string animation() const;
    bool routine() const { return static_cast<bool>(_routine); }
    float tease() const { return _tease; }
    float teaseTime() const { return _teaseTime; }
    platform::Vector2 leftEyeOrigin() const { return _leftEyeOrigin; }
    bool eyesWandering() const { return _tweenEyesLeft.IsActive(); }
    bool setUp() const { return _setUp; }
    bool grunted() const { return _sound; }
    bool settled() const { return _settled; }

  private:
    // The load-data step: markers, skeleton, spots, the revival listener, the pop-up, eyes.
    void SetUp();
    // Sets an animation on track 0.
    void Play(const std::string& name, bool loop);
    // The mouth collider for the figure.
    void SetMouth();
    // Lays the figure down for sleep (`down`) or stands it up again at once.
    void Settle(bool down);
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
    // The eating and potion routines and their endings.
    platform::Routine GrimaceShakeRoutine();
    platform::Routine ChilliRoutine();
    platform::Routine PillsRoutine(bool fat);
    platform::Routine EatingRoutine();
    platform::Routine PoisonRoutine();
    platform::Routine AntidoteRoutine();
    // Back to "idle" with the skeleton reloaded and the spots redrawn.
    void EndEating();
    // After the flash of the poison or the antidote.
    void EndRevival();
    // Back from the death by anger (the wait, the coins or the video): the pop-up goes, the
    // anger is spent, Quib stands idle (with his dirt again when `showDirt`), the recorder
    // listens again.
    void ReviveFromAnger(bool showDirt);
    // The flash pop-up after a change of figure.
    void FatChanged();
    // The flash pop-up after the poison or the antidote; `ev` runs when the flash is over.
    void FxRevival(Do::Callback<> ev);
    // Shows `popup` and flashes its child `flashChild` white in and out; then `done`.
    void Flash(platform::GameObject* popup, int flashChild, Do::Callback<> done);
    // Listens to the animation's events with `handler` (replacing an earlier one).
    void ListenEvents(std::function<void(const std::string&)> handler);
    void StopListeningEvents();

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
    int _eventListener = 0;  // id of the potion's event handler on the animation state
    std::shared_ptr<const platform::SkeletonData> _shown;  // the skeleton drawn now
    // The sleeping settle and the figure's stance awake (taken at set-up).
    platform::Tween _settleScale, _settleTilt;
    platform::Vector3 _restScale{1, 1, 1};
    platform::Quaternion _restRotation;
    bool _settled = false;
};

}  // namespace Home
