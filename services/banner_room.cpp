#include "services/banner_room.h"

#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/canvas.h"
#include "platform/render/display.h"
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

// Every frame: the camera's scale may change with the window while the banner stays.
void BannerCamera::LateUpdate() {
    Apply(EaseTowardsBanner(applied_));
}

void BannerCamera::OnDisable() {
    Apply(0);
}

// Moves the camera down by `offset` canvas units in world units: a canvas unit is
// scaleFactor pixels, and the camera shows 2 * orthographicSize world units over the
// window's height in pixels.
void BannerCamera::Apply(float offset) {
    auto* cam = GetComponent<platform::Camera>();
    const float pixels = platform::Display::canvasSize().y;
    const float scale = canvas ? canvas->scaleFactor() : 1.f;
    float world = 0;
    if (cam && pixels > 0) world = offset * scale * 2.f * cam->orthographicSize / pixels;
    if (cam && world != appliedWorld_) {
        platform::Vector3 p = cam->transform().localPosition;
        p.y -= world - appliedWorld_;
        cam->transform().localPosition = p;
    }
    applied_ = offset;
    appliedWorld_ = world;
}

}  // namespace Plugins
