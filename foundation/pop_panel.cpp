/*
 * Drives a panel's pop-in and pop-out with two tweens, a fade on its CanvasGroup and a scale on
 * its content. Open activates the object, and OnEnable then starts the pop-in; Close starts the
 * pop-out, whose scale tween deactivates the object at its end. OnDisable puts the panel back to
 * its resting look whichever way it was hidden.
 */
#include "foundation/pop_panel.h"

#include "platform/object.h"
#include "platform/render/canvas_group.h"

namespace Do {

using namespace platform;

void PopPanel::Open(GameObject* panel) {
    if (!panel) return;
    auto* pop = panel->GetComponent<PopPanel>();
    if (pop && pop->_closing && panel->activeSelf()) {
        // Reopened while closing: play the pop again from where it stands.
        pop->_closing = false;
        pop->PlayIn();
        return;
    }
    panel->SetActive(true);
}

void PopPanel::Close(GameObject* panel) {
    if (!panel) return;
    auto* pop = panel->GetComponent<PopPanel>();
    if (!pop || !panel->activeInHierarchy()) {
        // Without a PopPanel, or under an inactive parent where no animation could be seen, the
        // panel is hidden at once.
        panel->SetActive(false);
        return;
    }
    // A second Close during the pop-out changes nothing, so repeated taps cannot restart it.
    if (!pop->_closing) pop->PlayOut();
}

bool PopPanel::IsShown(const GameObject* panel) {
    if (!panel || !panel->activeSelf()) return false;
    auto* pop = panel->GetComponent<PopPanel>();
    return !pop || !pop->_closing;
}

void PopPanel::Awake() {
    _group = GetComponent<CanvasGroup>();
    if (!_group) _group = gameObject()->AddComponent<CanvasGroup>();
}

void PopPanel::OnEnable() {
    _closing = false;
    PlayIn();
}

void PopPanel::OnDisable() {
    StopTweens();
    _closing = false;
    if (_group) {
        _group->alpha = 1;
        _group->blocksRaycasts = true;
    }
    Transform& t = content ? *content : transform();
    t.localScale = {1, 1, 1};
}

void PopPanel::StopTweens() {
    // Killed without completing, so a stopped pop-out does not go on to hide the panel.
    if (_fade.IsActive()) _fade.Kill(false);
    if (_grow.IsActive()) _grow.Kill(false);
}

void PopPanel::PlayIn() {
    StopTweens();
    CanvasGroup* g = _group;
    Transform& t = content ? *content : transform();
    if (g) {
        g->blocksRaycasts = true;
        if (!_closing) g->alpha = 0;
        // The fade takes 0.7 of 0.22 s, about 0.15 s, so the panel is opaque before the overshoot
        // settles.
        _fade = Tweens::To([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, 1, InTime * 0.7f)
                    .SetTarget(*this);
    }
    t.localScale = {0.86f, 0.86f, 1};
    _grow = Tweens::Scale(t, 1.f, InTime).SetEase(Ease::OutBack).SetTarget(*this);
}

void PopPanel::PlayOut() {
    StopTweens();
    _closing = true;
    CanvasGroup* g = _group;
    Transform& t = content ? *content : transform();
    if (g) {
        g->blocksRaycasts = false;
        _fade = Tweens::To([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, 0, OutTime)
                    .SetTarget(*this);
    }
    // Hiding hangs on the scale tween because it exists even when there is no CanvasGroup to fade.
    _grow = Tweens::Scale(t, 0.9f, OutTime)
                .SetEase(Ease::InSine)
                .SetTarget(*this)
                .OnComplete([this] {
                    _closing = false;
                    gameObject()->SetActive(false);
                });
}

}  // namespace Do
