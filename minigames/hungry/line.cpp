/*
 * Places, turns and stretches one segment between two points, either whole at once through Show or
 * as a timed hint step through Anim. Both centre the picture on the midpoint and share Aim and
 * SetLength, while Hide cancels whatever Anim left running.
 */
#include "minigames/hungry/line.h"

#include <cmath>

#include "foundation/my_mathf.h"
#include "foundation/my_tween.h"
#include "platform/render/sprite_renderer.h"

namespace Hungry {

using namespace platform;

bool Line::ActiveSelf() const {
    return gameObject()->activeSelf();
}

float Line::Length() const {
    return ren ? ren->size.y : 0;
}

void Line::SetLength(float length) {
    if (ren) ren->size = {ren->size.x, length};
}

void Line::Aim(Vector2 origin, Vector2 target) {
    Vector2 d = target - origin;
    if (d.x == 0 && d.y == 0) {
        transform().localRotation = Quaternion::Identity();
        return;
    }
    // Only z and w are kept and rescaled to unit length, so the flat picture turns about the z
    // axis alone.
    Quaternion q = Do::MyMathf::LookDirection({d.x, d.y, 0}, {0, 0, -1});
    float n = std::sqrt(q.z * q.z + q.w * q.w);
    transform().localRotation = n > 0 ? Quaternion(0, 0, q.z / n, q.w / n) : Quaternion::Identity();
}

void Line::Show(Vector2 origin, Vector2 target, bool isActive) {
    Vector2 d = target - origin;
    float length = std::sqrt(d.x * d.x + d.y * d.y);
    Vector2 mid = origin + d * 0.5f;
    transform().SetPosition({mid.x, mid.y, 0});
    Aim(origin, target);
    SetLength(length);
    if (ren) ren->color = isActive ? colorOn : colorOff;
    gameObject()->SetActive(true);
}

void Line::Anim(Vector2 origin, Vector2 target, const Do::StartedRef<Do::MyTween>& timers) {
    Vector2 d = target - origin;
    float length = std::sqrt(d.x * d.x + d.y * d.y);
    Vector2 mid = origin + d * 0.5f;
    // A reused segment may still have a hide pending from its last step, which would blank the new
    // one midway.
    _tweenPos.Kill(false);
    _tweenSize.Kill(false);
    _tweenHide.Kill(false);
    transform().SetPosition({origin.x, origin.y, 0});
    Aim(origin, target);
    SetLength(0);
    if (ren) ren->color = colorOff;
    gameObject()->SetActive(true);
    // Centre and length run linearly over the same 0.2 s, which pins the tail to the origin: for
    // length 2, at 0.1 s the centre is 0.5 out and the length is 1.
    _tweenPos = Tweens::Move(transform(), {mid.x, mid.y, 0}, 0.2f).SetEase(Ease::Linear);
    _tweenSize =
        Tweens::To([this] { return Length(); }, [this](float v) { SetLength(v); }, length, 0.2f)
            .SetEase(Ease::Linear)
            .SetTarget(*gameObject())
            .OnComplete([this, timers] {
                auto hide = [this] { Hide(); };
                // The pool is looked up when the growth ends, not when the step starts.
                if (Do::MyTween* t = timers.get())
                    _tweenHide = t->Tween_Float(0.2f, 0, hide).SetTarget(*gameObject());
                else
                    _tweenHide = Tweens::Delay(0.2f).OnComplete(hide).SetTarget(*gameObject());
            });
}

void Line::Hide() {
    _tweenPos.Kill(false);
    _tweenSize.Kill(false);
    _tweenHide.Kill(false);
    gameObject()->SetActive(false);
}

}  // namespace Hungry
