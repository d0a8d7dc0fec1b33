// LivingRoom: the panel of the first room. The talk-back switch (Quib listens through the
// microphone and repeats what he heard), a two-toy carousel with a ball and a plush beluga,
// and the hug. The ball is flung with a finger, flies about the room with bounces and
// braking and cheers Quib up while it flies; the beluga is unlocked for 30 s by a rewarded
// video and, dragged onto Quib, hugged: every second of hugging calms him by 10.
#pragma once

#include <vector>

#include "home/ball_flight.h"
#include "home/room.h"
#include "platform/math.h"
#include "platform/render/texture.h"
#include "platform/routine.h"

namespace platform {
class Camera;
class Image;
class Text;
class RectTransform;
}  // namespace platform

namespace Home {

class AudioRecorder;

// The widgets (and the camera, the recorder and the pet's body) the living room's builder
// gives it.
struct LivingRoomView {
    AudioRecorder* audioRecorder = nullptr;
    platform::Text* btnRecordText = nullptr;
    platform::Image* btnRecordIcon = nullptr;
    platform::Sprite recordOn, recordOff;
    // The short line under the switch when it is switched on without a microphone; its text.
    platform::GameObject* micNotice = nullptr;
    platform::Text* micNoticeText = nullptr;
    platform::Camera* cam = nullptr;
    platform::GameObject* ads = nullptr;  // the video badge on the beluga
    platform::Image* icon = nullptr;      // the toy
    // The beluga's picture kept on the card while Quib holds the toy itself, so the card
    // never stands empty: faint while the hug's timer runs, whole beside the video badge.
    platform::Image* cardToy = nullptr;
    platform::Image* fill = nullptr;      // the beluga timer's fill (the bar is its parent)
    platform::Text* titleText = nullptr;
    platform::Sprite ball, beluga, belugaPick;
    int mask = 0;  // the pet's body (the hug target)
    // The controls inside the play area: the flying ball bounces off them and never comes to
    // rest over one. A ball that stops over the toy card goes back into its slot.
    std::vector<platform::RectTransform*> controls;
    platform::RectTransform* card = nullptr;
};

class LivingRoom : public Room {
  public:
    // The ball's size and the beluga's, resting and held (canvas units).
    static constexpr platform::Vector2 BallSize{140, 140};
    static constexpr platform::Vector2 BelugaSize{160, 167};
    static constexpr platform::Vector2 BelugaHeldSize{160, 263};

    // Takes the widgets its builder made, once, as the scene is built.
    void SetView(const LivingRoomView& view) { view_ = view; }
    // What the widgets show (the driver reads them).
    const LivingRoomView& view() const { return view_; }

    // ---- run-time
    int _id = 0;  // 0 = ball, 1 = beluga
    bool _isHug = false;
    bool _isHugTouch = false;
    bool _isBallTouch = false;
    bool _isBallRun = false;
    float _hugTime = 0;
    float _ballTime = 0;
    platform::Vector2 _origin;
    platform::Vector2 _direction;
    float _magnitude = 0;
    float _maxMagnitude = 0;
    float _speed = 0;
    float _accelerate = 0;
    float _moveTime = 0;
    platform::Vector2 _min, _max;
    BallFlight::Drag _drag;  // the finger's recent movement (the fling's direction)

    // Seconds the line under the switch stays.
    static constexpr float MicNoticeSeconds = 4;
    float _micNoticeTime = 0;

    // ---- operations
    // The room was shown: the carousel starts over at the ball; the recorder is switched on.
    void Enable();
    // The talk-back switch.
    void ButtonRecord();
    // The talk-back resumes listening (only with the switch on and the room shown).
    void StartRecord();
    // The talk-back stops listening (only with the switch on and the room shown).
    void StopRecord();
    // The carousel's next button: ball <-> beluga.
    void ButtonNext();
    // A finger lands on the toy.
    void ItemDown();
    // A click on the toy (the beluga's rewarded unlock).
    void ItemClick();
    // A running hug ends.
    void CheckUnHug();

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDisable() override;

    // ---- what the driver reads
    bool started() const { return _started; }
    int bounces() const { return _bounces; }
    // The ball's anchored position in the play area.
    platform::Vector2 BallPosition() const;

  private:
    LivingRoomView view_;
    // The end-of-loading step: the ball's bounds, the beluga timer, the recorder's wiring.
    void StartUp();
    // The play area (the fourth child of the toy slot's grandparent).
    platform::RectTransform* PlayArea() const;
    // Moves the toy into the play area keeping where it is on screen.
    void IntoPlayArea();
    // Puts the toy back into its carousel slot at the slot's centre.
    void IntoSlot();
    // Sets the toy's picture and size.
    void ShowToy(const platform::Sprite& sprite, platform::Vector2 size);
    // The switch's label and icon after GameManager::IsRecord.
    void ShowRecordSwitch();
    // Switched on: says, for a few seconds, why nothing will be heard when the microphone is
    // blocked or missing (the recorder looks for a device again first).
    void NoticeMicrophone();
    void HideMicNotice();
    // The finger's world point.
    platform::Vector2 FingerWorld() const;
    // Canvas point (interface world space) to world point and back.
    platform::Vector2 ToWorld(platform::Vector2 canvas) const;
    // The beluga follows the finger; on release, hugged or dropped.
    void UpdateBelugaDrag();
    // Shows the beluga on the card while the pet holds it (the toy itself is hidden then).
    void UpdateCardToy();
    // The held ball follows the finger and gathers strength; on release, the fling.
    void UpdateBallDrag();
    // One physics step of the flying ball.
    void StepBall(float step);
    // The ball's bounds from the play area's size now.
    void UpdateBounds();
    // The controls as boxes the ball's centre keeps out of (play-area units).
    std::vector<BallFlight::Box> KeepOut() const;
    // Whether the ball's centre lies over the toy card.
    bool OverCard() const;
    // The ball stopped: it comes to rest in the play area, clear of the controls.
    void RestBall();

    platform::Transform* _ballParent = nullptr;  // the toy's carousel slot
    bool _started = false;
    int _bounces = 0;
};

}  // namespace Home
