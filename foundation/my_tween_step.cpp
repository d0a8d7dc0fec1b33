#include "foundation/my_tween_step.h"

#include <utility>

#include "platform/object.h"
#include "platform/time.h"

namespace Do {

void MyTweenStep::Play(float duration, float delay, Callback<> complete) {
    _duration = duration;
    _delay = delay;
    _complete = std::move(complete);
    if (gameObject()->activeSelf())
        OnEnable();  // already active: start as an activation would
    else
        gameObject()->SetActive(true);
}

void MyTweenStep::Stop() {
    IsTween = false;
    _complete = nullptr;
    gameObject()->SetActive(false);
}

void MyTweenStep::OnEnable() {
    IsTween = true;
    _isDelay = _delay > 0;
}

void MyTweenStep::Update() {
    if (!IsTween) return;
    float dt = platform::Time::deltaTime;
    if (_isDelay) {
        // The frame that ends the delay does nothing else; its overshoot is dropped.
        _delay -= dt;
        if (_delay <= 0) _isDelay = false;
        return;
    }
    _duration -= dt;
    if (_duration > 0) return;
    gameObject()->SetActive(false);
    IsTween = false;
    // Taken out first: the callback may hand this very step out again.
    Callback<> complete = std::move(_complete);
    _complete = nullptr;
    if (complete) complete();
}

}  // namespace Do
