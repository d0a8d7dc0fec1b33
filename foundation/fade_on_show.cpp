/*
 * Fades an object's CanvasGroup on each enable, using a group found or added in Awake; disabling
 * cancels the fade and leaves the alpha at its end value.
 */
#include "foundation/fade_on_show.h"

#include "platform/render/canvas_group.h"

namespace Do {

using namespace platform;

void FadeOnShow::Awake() {
    _group = gameObject()->GetComponent<CanvasGroup>();
    if (!_group) _group = gameObject()->AddComponent<CanvasGroup>();
}

void FadeOnShow::OnEnable() {
    if (!_group) return;
    _fade.Kill(false);
    _group->alpha = from;
    CanvasGroup* group = _group;
    GameObject* self = gameObject();
    _fade = Tweens::To([group] { return group->alpha; }, [group](float a) { group->alpha = a; },
                       to, seconds)
                .SetEase(Ease::InOutSine)
                .SetTarget(*self);
    // Hiding the object runs OnDisable, so the alpha rests at `to` until the next show restarts
    // from `from`.
    if (hideAtEnd) _fade.OnComplete([self] { self->SetActive(false); });
}

void FadeOnShow::OnDisable() {
    _fade.Kill(false);
    if (_group) _group->alpha = to;
}

float FadeOnShow::alpha() const { return _group ? _group->alpha : 1; }

}  // namespace Do
