/*
 * Moves one mouse up its lane and handles its escape or its death. FixedUpdate moves the mouse
 * itself, while Update sways its picture. Kill clears _alive, which stops both and starts the
 * countdown back to the pool. A reused mouse is made ready by OnEnable and SetInfo.
 */
#include "minigames/whack/mouse.h"

#include <cmath>

#include "minigames/whack/game_controller.h"
#include "minigames/whack/line.h"
#include "minigames/whack/pool.h"
#include "platform/render/image.h"
#include "platform/render/rect_transform.h"
#include "platform/time.h"
#include "platform/tween.h"

namespace Whack {

using namespace platform;

int Mouse::Score(MouseType type) {
    switch (type) {
        case MouseType::Blue:
            return 20;
        case MouseType::Yellow:
            return 30;
        default:
            return 10;
    }
}

const char* Mouse::TypeName(MouseType type) {
    switch (type) {
        case MouseType::Blue:
            return "Blue";
        case MouseType::Yellow:
            return "Yellow";
        default:
            return "Default";
    }
}

void Mouse::OnEnable() {
    _alive = true;
    _jump = false;
    _backTime = 0;
}

void Mouse::SetInfo(MouseType mouseType, const Sprite& s1, const Sprite& s2) {
    type = mouseType;
    sp1 = s1;
    sp2 = s2;
    if (icon) {
        Tweens::Kill(*icon->gameObject());
        // A reused mouse may still show the hit picture and pose of its last strike, so everything
        // Kill changed is put back.
        icon->sprite = sp1;
        icon->SetNativeSize();
        icon->transform().localPosition = {0, -50, 0};
        icon->transform().localRotation = {};
        icon->transform().localScale = {1, 1, 1};
    }
    _originY = transform().localPosition.y;
    _waddle = 0;
}

void Mouse::FixedUpdate() {
    GameController* gc = GameController::Instance();
    if (!gc || !gc->IsPlaying || !_alive) return;
    float h = Time::fixedDeltaTime;
    Vector3 p = transform().localPosition;
    // Checked before moving, with the height capped at MaxY below: a mouse reaches the limit in
    // one step and escapes on the next.
    if (p.y >= gc->MaxY()) {
        gc->MouseExit(this);
        return;
    }
    float speed = gc->Speed();
    p.y += speed * h;
    if (type == MouseType::Yellow) p.y += speed * h;
    // Half way between spawn and escape height: from -400 to 500 the jump comes at 50. _jump keeps
    // it to one per run.
    if (type == MouseType::Blue && !_jump && p.y >= (gc->MaxY() + _originY) / 2) {
        _jump = true;
        int d = gc->JumpLine(this);
        // The mouse now hangs under the new lane, so after a move left an x of +260 keeps it where
        // it was on screen. The steps below bring x to 0 at twice the running speed without
        // overshooting.
        p.x += d < 0 ? Line::kSpacing : -Line::kSpacing;
    }
    if (p.x != 0) {
        float step = 2 * speed * h;
        p.x = std::fabs(p.x) <= step ? 0 : p.x - std::copysign(step, p.x);
    }
    p.y = std::min(p.y, gc->MaxY());
    transform().localPosition = p;
}

void Mouse::Update() {
    GameController* gc = GameController::Instance();
    if (!_alive) {
        // Struck: it lies there for half a second, then goes back to the pool.
        if (_backTime > 0) {
            // Counted before IsPlaying is looked at, so struck mice clear away during a pause too.
            _backTime -= Time::deltaTime;
            if (_backTime <= 0 && gc && gc->view().pool) gc->view().pool->BackToPool(rect);
        }
        return;
    }
    if (!icon || !gc || !gc->IsPlaying) return;
    // A quick waddle and bob: faster mice waddle faster.
    float rate = type == MouseType::Yellow ? 26.f : 18.f;
    _waddle += Time::deltaTime * rate;
    icon->transform().localRotation = Quaternion::Euler(0, 0, 7 * std::sin(_waddle));
    icon->transform().localPosition = {0, -50 + 6 * std::fabs(std::cos(_waddle)), 0};
}

void Mouse::Kill() {
    if (GameController* gc = GameController::Instance()) gc->KillMouse(Score(type));
    _alive = false;
    if (icon) {
        icon->sprite = sp2;
        icon->SetNativeSize();
        icon->transform().localPosition = {0, 0, 0};
        icon->transform().localRotation = {};
        Tweens::PunchScale(icon->transform(), {0.25f, -0.2f, 0}, 0.3f, 6, 0.6f);
    }
    // Back to the pool after 0.5 s (its own countdown: no timer object per struck mouse).
    _backTime = 0.5f;
}

}  // namespace Whack
