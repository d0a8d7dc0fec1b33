/*
 * Eases an offset towards the banner's height each late update and moves the element by the
 * difference, so applied_ must match what has been added to its position.
 */
#include "services/banner_room.h"

#include <cmath>

#include "platform/render/rect_transform.h"
#include "platform/time.h"
#include "services/monetization.h"

namespace Plugins {

float EaseTowardsBanner(float applied) {
    const float target = BannerHeight();
    if (applied == target) return target;
    // The exponential keeps the pace independent of the frame rate: 1/60 s gives 1 - e^-0.25,
    // about 0.22, so 0 moves to about 22 of 100.
    const float step = 1 - std::exp(-platform::Time::unscaledDeltaTime * 15.f);
    const float next = applied + (target - applied) * step;
    // Without the snap the offset would keep creeping towards the target.
    return std::fabs(target - next) < 0.5f ? target : next;
}

void BannerRoom::LateUpdate() {
    const float next = EaseTowardsBanner(applied_);
    if (next != applied_) Apply(next);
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
