/*
 * Shows a looping hand for the first gesture of a room that the player has not yet done. Progress
 * lives in the preferences as one bit mask per room: Done sets a bit, and the next Update reads
 * the mask again and moves on. Update chooses the step, hides the hand while it would be in the
 * way, and otherwise hands the running time to Pose. Pose works out position, press and fade from
 * that time alone, so setting _time to 0 restarts the animation.
 */
#include "home/gesture_hint.h"

#include <algorithm>
#include <cmath>

#include "foundation/my_pref.h"
#include "platform/input.h"
#include "platform/render/image.h"
#include "platform/render/rect_transform.h"
#include "platform/render/renderer.h"
#include "platform/time.h"
#include "platform/tween.h"
#include "platform/ui/event_system.h"
#include "simulation/game_manager.h"

namespace Home {

using namespace platform;
using Manager::GameManager;

namespace {
const char* const kKeys[] = {"Hint_Living", "Hint_Kitchen", "Hint_Bathroom", "Hint_Bedroom"};
// Living: the ball, the beluga. Kitchen: the food. Bathroom: the soap, the shower. Bedroom:
// the light.
const int kSteps[] = {2, 1, 2, 1};
bool ValidRoom(int room) { return room >= 0 && room < 4; }
// A mask with one low bit per step: two steps give (1 << 2) - 1 = 3, one step gives 1. The room
// must be valid, since the table is read unchecked.
int Full(int room) { return (1 << kSteps[room]) - 1; }

// Where the resting hand sits beside a point it presses: lower right, as a hand comes in.
constexpr Vector2 kRestOffset{34, -58};
constexpr float kPressedScale = 0.86f;

float Wave(float t) { return Evaluate(Ease::InOutSine, std::clamp(t, 0.f, 1.f)); }

// Whether `obj` is `root` or lies under it.
bool Under(GameObject* obj, GameObject* root) {
    for (Transform* t = obj ? &obj->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == root) return true;
    return false;
}
}  // namespace

std::string GestureHint::Key(int room) { return ValidRoom(room) ? kKeys[room] : ""; }

int GestureHint::Steps(int room) { return ValidRoom(room) ? kSteps[room] : 0; }

int GestureHint::DoneMask(int room) {
    if (!ValidRoom(room)) return 0;
    return Do::MyPref::GetIntInRange(kKeys[room], 0, 0, Full(room));
}

void GestureHint::Done(int room, int step) {
    if (!ValidRoom(room) || step < 0 || step >= kSteps[room]) return;
    const int mask = DoneMask(room);
    // A step already recorded is not written again, so callers may report the same move
    // repeatedly.
    if (mask & (1 << step)) return;
    Do::MyPref::SetInt(kKeys[room], mask | (1 << step));
}

bool GestureHint::Pending() {
    for (int r = 0; r < 4; ++r)
        if (DoneMask(r) != Full(r)) return true;
    return false;
}

void GestureHint::SetAll(bool on) {
    for (int r = 0; r < 4; ++r) Do::MyPref::SetInt(kKeys[r], on ? 0 : Full(r));
}

void GestureHint::OnEnable() {
    _step = -1;
    _time = 0;
    Hide();
}

void GestureHint::OnDisable() { Hide(); }

void GestureHint::Hide() {
    _shown = false;
    if (hand) hand->gameObject()->SetActive(false);
    if (carry) carry->gameObject()->SetActive(false);
}

bool GestureHint::Covered(Vector2 at) const {
    Renderer* top = EventSystem::RaycastTop(at);
    if (!top) return false;
    // The room's own elements and the room view under it are not a cover.
    Transform* panel = transform().parent();
    // The hint's parent stands for the room panel; a hint without a parent counts only its own
    // object.
    GameObject* roomPanel = panel ? panel->gameObject() : gameObject();
    if (Under(top->gameObject(), roomPanel)) return false;
    return top->gameObject()->name != "roomView";
}

void GestureHint::Update() {
    const int mask = DoneMask(room);
    int step = -1;
    if (current) {
        step = current(mask);
    } else {
        for (int s = 0; s < Steps(room); ++s)
            if (!(mask & (1 << s))) {
                step = s;
                break;
            }
    }
    // The callback may name a step that is already done; that counts as no step. The sign test
    // comes first because shifting by -1 is undefined.
    if (step >= 0 && (mask & (1 << step))) step = -1;
    if (step != _step) {
        _step = step;
        _time = 0;
    }
    // Clearing the time here makes the hand fade in from the start once the pet and the finger are
    // idle again.
    if (_step < 0 || GameManager::IsAction || Input::GetMouseButton(0)) {
        _time = 0;
        Hide();
        return;
    }
    // Worked out each frame: the toys and tools move, and Quib's mouth with his figure.
    _move = move ? move(_step) : HintMove{};
    // The empty test must come before front(), and Pose relies on it too, as it reads the first
    // point unchecked.
    if (_move.points.empty() || Covered(_move.points.front())) {
        _time = 0;
        Hide();
        return;
    }
    _shown = true;
    if (hand) hand->gameObject()->SetActive(true);
    Pose(_time);
    _time += Time::deltaTime;
}

void GestureHint::Pose(float t) {
    if (!hand) return;
    const std::vector<Vector2>& pts = _move.points;
    RectTransform* rt = hand->rectTransform();
    float alpha = std::min(1.f, t / FadeTime);
    Vector2 at = pts.front();
    float press = 0;  // 0 at rest, 1 pressed
    bool carrying = false;
    if (pts.size() == 1) {
        // A press: dip toward the point and back, endlessly.
        const float u = std::fmod(t, 2 * PressTime);
        // Time runs 0 to 0.9 s: the first half presses, the second mirrors it. At 0.675 s the
        // argument is 2 - 1.5 = 0.5, halfway back up.
        press = u < PressTime ? Wave(u / PressTime) : Wave(2 - u / PressTime);
        at = pts.front() + kRestOffset * (1 - press);
    } else {
        // A drag: come in, press, slide through the points, lift, go, rest.
        std::vector<float> legs;
        float slide = 0;
        for (size_t i = 1; i < pts.size(); ++i) {
            // 700 units at speed 700 take 1 s; 70 units would take 0.1 s and are raised to 0.2 s.
            // The floor of 1 on the speed prevents a division by zero.
            legs.push_back(std::max(SlideMin, (pts[i] - pts[i - 1]).Magnitude() / std::max(1.f, _move.speed)));
            slide += legs.back();
        }
        const float cycle = FadeTime + PressTime + slide + PressTime + FadeTime + RestTime;
        float u = std::fmod(t, cycle);
        alpha = std::min(1.f, u / FadeTime);
        // Each failed test takes its phase's length off u, so u is the time since the start of the
        // phase being tested. The order of the branches therefore matters.
        if (u < FadeTime) {
            at = pts.front() + kRestOffset;
        } else if ((u -= FadeTime) < PressTime) {
            press = Wave(u / PressTime);
            at = pts.front() + kRestOffset * (1 - press);
        } else if ((u -= PressTime) < slide) {
            press = 1;
            carrying = true;
            // Walks to the leg that u falls in, leaving u as the time within it. Stopping at the
            // last leg keeps pts[i + 1] in range.
            size_t i = 0;
            while (i + 1 < legs.size() && u >= legs[i]) u -= legs[i++];
            const float k = Wave(u / legs[i]);
            at = pts[i] + (pts[i + 1] - pts[i]) * k;
        } else if ((u -= slide) < PressTime) {
            press = 1 - Wave(u / PressTime);
            at = pts.back();
            // The carried picture is let go halfway through the lift.
            carrying = press > 0.5f;
        } else {
            u -= PressTime;
            at = pts.back();
            alpha = u < FadeTime ? 1 - u / FadeTime : 0;
        }
    }
    rt->SetWorldPosition(at);
    // Full press gives 0.86 of the size, half press 0.93.
    const float s = 1 - (1 - kPressedScale) * press;
    hand->transform().localScale = {s, s, 1};
    hand->color.a = alpha;
    if (!carry) return;
    const bool showCarry = carrying && !_move.carry.empty();
    carry->gameObject()->SetActive(showCarry);
    if (!showCarry) return;
    carry->sprite = _move.carry;
    carry->rectTransform()->sizeDelta = _move.carrySize;
    carry->rectTransform()->SetWorldPosition(at + _move.carryOffset);
    carry->color.a = 0.85f;
}

}  // namespace Home
