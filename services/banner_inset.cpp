#include "services/banner_inset.h"

#include <cmath>

#include "platform/render/rect_transform.h"
#include "platform/time.h"
#include "services/monetization.h"

namespace Plugins {

// Eases the bottom edge towards the banner's top; close enough snaps.
void BannerInset::LateUpdate() {
    const float target = BannerHeight();
    if (applied_ == target) return;
    const float step = 1 - std::exp(-platform::Time::unscaledDeltaTime * 15.f);
    float next = applied_ + (target - applied_) * step;
    if (std::fabs(target - next) < 0.5f) next = target;
    Apply(next);
}

// Shown again, the area starts from its whole height.
void BannerInset::OnDisable() {
    Apply(0);
}

// Raises the bottom edge to `inset` by the change only: the height shrinks by it and the
// pivot moves up by the share the pivot holds, so the top edge stays.
void BannerInset::Apply(float inset) {
    if (auto* rt = GetComponent<platform::RectTransform>()) {
        const float change = inset - applied_;
        rt->sizeDelta.y -= change;
        rt->anchoredPosition.y += change * (1 - rt->pivot.y);
        rt->ApplyLayout();
    }
    applied_ = inset;
}

}  // namespace Plugins
