/*
 * Opens and closes a panel with two tweens, one on the image's alpha and one on the first child's
 * scale, and kills what an earlier call left running before it sets new values, so a panel can be
 * shown again halfway through its opening.
 */
#include "minigames/common/panel_motion.h"

#include "platform/object.h"
#include "platform/render/image.h"
#include "platform/tween.h"

namespace Minigame {

using namespace platform;

void ShowPanel(GameObject* panel, float alpha, float seconds) {
    if (!panel) return;
    Tweens::Kill(*panel);
    panel->SetActive(true);
    if (auto* img = panel->GetComponent<Image>()) {
        Tweens::Kill(*img);
        img->color = Color(0, 0, 0, 0);
        // The tween works through two lambdas, so SetTarget is what ties it to the image for
        // Tweens::Kill(*img) to find.
        Tweens::To([img] { return img->color.a; }, [img](float a) { img->color.a = a; }, alpha,
                   seconds)
            .SetEase(Ease::OutSine)
            .SetUpdate(true)
            .SetTarget(*img);
    }
    if (!panel->children().empty()) {
        Transform& child = panel->children().front()->transform();
        Tweens::Kill(*child.gameObject());
        child.localScale = {0, 0, 1};
        Tweens::Scale(child, Vector3{1, 1, 1}, seconds).SetEase(Ease::OutBack).SetUpdate(true);
    }
}

void HidePanel(GameObject* panel) {
    if (!panel) return;
    if (!panel->children().empty()) {
        Transform& child = panel->children().front()->transform();
        Tweens::Kill(*child.gameObject(), true);
    }
    if (auto* img = panel->GetComponent<Image>()) Tweens::Kill(*img, true);
    panel->SetActive(false);
}

}  // namespace Minigame
