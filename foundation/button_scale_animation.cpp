#include "foundation/button_scale_animation.h"

#include <cmath>

namespace Do {
namespace {
constexpr float kDuration = 0.1f;  // seconds, both ways

// `c` moved towards zero by `amount` (a negative component grows towards zero too).
float TowardsZero(float c, float amount) {
    if (c > 0) return c - amount;
    if (c < 0) return c + amount;
    return c;
}
}  // namespace

void ButtonScaleAnimation::Awake() {
    Start();
}

void ButtonScaleAnimation::Start() {
    _origin = {1, 1};
    _target = {TowardsZero(_origin.x, scale), TowardsZero(_origin.y, scale)};
}

void ButtonScaleAnimation::AnimateTo(platform::Vector2 to) {
    if (_tween.IsActive()) _tween.Kill(false);
    _tween = platform::Tweens::Scale(transform(), platform::Vector3{to.x, to.y, 0}, kDuration);
    _tween.OnComplete([this] { _tween = platform::Tween(); });
}

void ButtonScaleAnimation::OnPointerDown(platform::PointerEventData& e) {
    (void)e;
    AnimateTo(_target);
}

void ButtonScaleAnimation::OnPointerUp(platform::PointerEventData& e) {
    (void)e;
    AnimateTo(_origin);
}

void ButtonScaleAnimation::OnPointerClick(platform::PointerEventData& e) {
    (void)e;
    // A copy: a listener may load a scene or destroy this button.
    ClickListeners listeners = onPointerClick;
    for (auto& fn : listeners)
        if (fn) fn();
}

void ButtonScaleAnimation::OnDisable() {
    if (!_tween.IsActive()) return;
    transform().localScale = platform::Vector3{_origin.x, _origin.y, 0};
    _tween.Kill(false);
    _tween = platform::Tween();
}

}  // namespace Do
