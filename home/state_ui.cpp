/*
 * Animates one bar: Show glides the fill to a new level and sets its band colour on arrival, while
 * Anim fades the bar's opacity. Each motion keeps its own tween handle, so restarting one does not
 * stop the other.
 */
#include "home/state_ui.h"

#include <cmath>

#include "platform/render/canvas_group.h"
#include "platform/render/image.h"

namespace Home {

using namespace platform;

void StateUI::Start() {
    _fillAmount = 1;
    if (fill) fill->fillAmount = 1;
    _canvasGroup = GetComponent<CanvasGroup>();
    if (!_canvasGroup) _canvasGroup = gameObject()->AddComponent<CanvasGroup>();
}

bool StateUI::BandColour(float target, Color& out) const {
    // Bands rise by percent, so searching from the end finds the highest one reached: with bounds
    // 0, 0.3 and 0.6, a level of 0.4 gets the 0.3 band.
    for (auto it = steps.rbegin(); it != steps.rend(); ++it)
        if (it->percent <= target) {
            out = it->Color;
            return true;
        }
    return false;
}

void StateUI::Show(float target) {
    if (_tween.IsActive()) _tween.Kill(false);
    // The speed is constant at one full bar a second: going from 1 to 0.4 takes 0.6 seconds.
    const float duration = std::fabs(target - _fillAmount);
    _tween = Tweens::To([this] { return _fillAmount; }, [this](float v) { _fillAmount = v; },
                        target, duration)
                 .SetTarget(*this)
                 .OnUpdate([this] {
                     if (fill) fill->fillAmount = _fillAmount;
                 })
                 .OnComplete([this, target] {
                     _tween = Tween();
                     if (fill) fill->fillAmount = _fillAmount;
                     Color c;
                     if (fill && BandColour(target, c)) fill->color = c;
                 });
}

void StateUI::Anim() {
    if (_tweenAnim.IsActive()) _tweenAnim.Kill(false);
    if (!_canvasGroup) _canvasGroup = GetComponent<CanvasGroup>();
    if (!_canvasGroup) _canvasGroup = gameObject()->AddComponent<CanvasGroup>();
    CanvasGroup* g = _canvasGroup;
    // Starting from full opacity clears whatever a cut-off blink left behind.
    g->alpha = 1;
    auto fade = [g](float to) {
        return Tweens::To([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, to, 0.25f);
    };
    Sequence s = Tweens::NewSequence();
    s.Append(fade(0.5f)).Append(fade(1)).Append(fade(0.5f)).Append(fade(1));
    s.SetTarget(*this).OnComplete([this] { _tweenAnim = Tween(); });
    _tweenAnim = s;
}

}  // namespace Home
