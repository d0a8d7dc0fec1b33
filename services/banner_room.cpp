#include "services/banner_room.h"

#include <cmath>

#include "platform/render/rect_transform.h"
#include "platform/time.h"
#include "services/monetization.h"

namespace Plugins {

void BannerRoom::LateUpdate() {
    const float target = BannerHeight();
    if (applied_ == target) return;
    // Eases towards the banner's edge; close enough snaps.
    const float step = 1 - std::exp(-platform::Time::unscaledDeltaTime * 15.f);
    float next = applied_ + (target - applied_) * step;
    if (std::fabs(target - next) < 0.5f) next = target;
    Apply(next);
}

void BannerRoom::OnDisable() {
    Apply(0);  // shown again, it starts from its own place
}

void BannerRoom::Apply(float offset) {
    if (auto* rt = GetComponent<platform::RectTransform>()) {
        rt->anchoredPosition.y += offset - applied_;
        rt->ApplyLayout();
    }
    applied_ = offset;
}

}  // namespace Plugins
