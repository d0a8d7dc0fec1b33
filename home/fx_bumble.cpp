/*
 * Enable stops tweens still running, puts the picture back at its start values and starts both
 * tweens anew, so repeated calls are fine.
 */
#include "home/fx_bumble.h"

#include "platform/render/image.h"

namespace Home {

using namespace platform;

void FxBumble::Enable() {
    if (!_img) _img = GetComponent<Image>();
    if (!_img) return;
    // A tween left running would keep writing alpha or scale against the new one.
    if (_fade.IsActive()) _fade.Kill(false);
    if (_grow.IsActive()) _grow.Kill(false);
    Image* img = _img;
    img->color = Color(1, 1, 1, 0.5f);
    transform().localScale = {0.5f, 0.5f, 1};
    _fade =
        Tweens::To([img] { return img->color.a; }, [img](float a) { img->color.a = a; }, 1.f, 0.5f)
            .SetTarget(*gameObject());
    _grow = Tweens::Scale(transform(), Vector3{1, 1, 1}, 0.5f);
}

}  // namespace Home
