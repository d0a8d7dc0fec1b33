// GestureHint: a hand that shows a room's gesture the first time the room is opened, and
// keeps showing it until the player has done the move once. Each room saves its own key,
// one bit per step of its gesture (the bathroom: the soap, then the shower; the living room:
// the ball, and the beluga once it is unlocked); a step done never comes back, unless the
// settings' "show hints again" switch clears the keys.
//
// The hand takes no touches, and it hides while a routine of the pet runs, while the finger
// is down, and while anything (an ad, a panel, a pop-up) covers the spot where the gesture
// begins.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/render/texture.h"
#include "platform/routine.h"

namespace platform {
class Image;
}

namespace Home {

// One step's move: the points the fingertip goes through (canvas units, y up). One point is
// a press on it (the light switch), more points a drag through them.
struct HintMove {
    std::vector<platform::Vector2> points;
    // Shown at the fingertip + `carryOffset` while it drags (the food, held above the finger).
    platform::Sprite carry;
    platform::Vector2 carryOffset{};
    platform::Vector2 carrySize{160, 160};
    // Canvas units a second the fingertip slides at (a fling is quicker than a drag).
    float speed = 700;
};

class GestureHint : public platform::Behaviour {
  public:
    // The gesture's pace (seconds of game time): fade in, press, slide (at the move's speed,
    // at least SlideMin a segment), lift, fade out, rest. A press on one point dips the hand
    // toward it and back every PressTime, as the gym's hand does.
    static constexpr float FadeTime = 0.3f;
    static constexpr float PressTime = 0.45f;
    static constexpr float SlideMin = 0.2f;
    static constexpr float RestTime = 0.5f;

    // ---- set in the scene
    int room = 0;                             // the RoomType index
    platform::Image* hand = nullptr;          // the hand (no raycast target)
    platform::Image* carry = nullptr;         // the carried picture (no raycast target)
    // The step the room offers now, given the steps already done (-1: none now). When
    // empty, the first step not done.
    std::function<int(int doneMask)> current;
    // The move of a step (an empty move shows nothing).
    std::function<HintMove(int step)> move;

    // The saved key of a room ("Hint_Kitchen"...), its number of steps, and its done bits.
    static std::string Key(int room);
    static int Steps(int room);
    static int DoneMask(int room);
    // The player did step `step` of room `room`: saved at once, the hint moves on.
    static void Done(int room, int step);
    // Whether any room still has a hint to show (the settings' switch shows it).
    static bool Pending();
    // The settings' switch: on clears every room's key (the hints come back), off marks
    // every step done.
    static void SetAll(bool on);

    // The step shown now (-1 when the hand is hidden).
    int shownStep() const { return _shown ? _step : -1; }
    // The step the room offers now, whether or not the hand can show (-1: none).
    int step() const { return _step; }
    // The move the hand shows (its points, canvas units, y up).
    const HintMove& shownMove() const { return _move; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    // Whether something covers the move's first point (an ad, a panel, a pop-up).
    bool Covered(platform::Vector2 at) const;
    // Places the hand (and the carried picture) at time `t` of the move's cycle.
    void Pose(float t);
    void Hide();
    int _step = -1;
    bool _shown = false;
    float _time = 0;
    HintMove _move;
};

}  // namespace Home
