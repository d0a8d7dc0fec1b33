/*
 * Moves a thrown arrow up each frame until it reaches the target height, then tests its box once
 * and runs the completion callback.
 */
#include "minigames/crazyarrow/arrow.h"

#include <algorithm>

#include "minigames/crazyarrow/game_controller.h"
#include "platform/collider2d.h"
#include "platform/physics2d.h"
#include "platform/time.h"

namespace CrazyArrow {

using namespace platform;

void Arrow::Fire(float target, Do::Callback<> complete) {
    _fire = true;
    _target = target;
    _complete = std::move(complete);
    // From y = -2 to a target at 1.6 this gives 21.6 units a second, so the flight takes a sixth
    // of a second.
    _speed = target - 10 * transform().position().y;
}

void Arrow::Update() {
    if (!_fire) return;
    Vector3 p = transform().position();
    p.y = std::min(_target, p.y + _speed * Time::deltaTime);
    transform().SetPosition({p.x, p.y, 0});
    if (p.y < _target) return;
    // Arrived: does the shaft touch a stuck arrow or a trap?
    if (_box) {
        // The cast comes before the arrow's own box is switched on, so it cannot hit itself, and
        // Fail runs before `_complete`.
        Vector2 centre = Vector2{p.x, p.y} + _box->offset;
        if (Physics2D::BoxCast(centre, _box->size, 0, {0, 0}, 0, mask))
            if (GameController* gc = GameController::Instance()) gc->Fail();
        _box->SetEnabled(true);
    }
    _fire = false;
    Do::Invoke(_complete);
}

}  // namespace CrazyArrow
