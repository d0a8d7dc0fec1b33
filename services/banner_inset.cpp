#include "services/banner_inset.h"

#include "platform/render/rect_transform.h"
#include "services/banner_room.h"

namespace Plugins {

// Eases the bottom edge towards the banner's top.
void BannerInset::LateUpdate() {
    const float next = EaseTowardsBanner(applied_);
    if (next != applied_) Apply(next);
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
