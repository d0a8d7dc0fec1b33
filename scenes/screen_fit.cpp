/*
 * Fits a portrait layout to windows of any shape by recomputing sizes from the current canvas. The
 * three Fit methods run in LateUpdate, so a resized window is picked up without an event, and each
 * returns early while its references or sizes are not usable yet. The free functions attach the
 * components that do the continuing work.
 */
#include "scenes/screen_fit.h"

#include <algorithm>

#include "platform/object.h"
#include "platform/render/camera.h"
#include "platform/render/canvas.h"
#include "platform/render/display.h"
#include "platform/render/image.h"
#include "platform/render/rect_transform.h"
#include "services/banner_inset.h"
#include "services/banner_room.h"

namespace scenes {

using namespace platform;

RectTransform* SafeArea::Create(GameObject* canvas) {
    GameObject* obj = GameObject::Create("SafeArea", canvas);
    auto* rt = obj->AddComponent<RectTransform>();
    rt->anchorMin = {0.5f, 0};
    rt->anchorMax = {0.5f, 1};
    rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = {1080, 0};
    obj->AddComponent<SafeArea>();
    return rt;
}

void SafeArea::Fit() {
    if (!rt_) rt_ = GetComponent<RectTransform>();
    if (!rt_) return;
    Rect parent = rt_->parentRect();
    if (parent.width <= 0 || parent.height <= 0) return;
    // A 1080 x 2400 canvas allows 1350, so the column keeps the full 1080; a 1920 x 1080 canvas
    // narrows it to 607.5. The height delta stays 0 because the anchors already span the canvas.
    const float width = std::min(parent.width, parent.height * 9.f / 16.f);
    if (rt_->sizeDelta.x != width || rt_->sizeDelta.y != 0) rt_->sizeDelta = {width, 0};
}

RectTransform* ClearOfBanner(GameObject* parent, const std::string& name) {
    RectTransform* rt = RectTransform::CreateStretched(name, parent);
    rt->gameObject()->AddComponent<Plugins::BannerInset>();
    return rt;
}

void LiftWithBanner(Camera* camera, Canvas* canvas, Image* backdrop) {
    // Either half is skipped when its pointer is null.
    if (camera) camera->gameObject()->AddComponent<Plugins::BannerCamera>()->canvas = canvas;
    if (backdrop) backdrop->gameObject()->AddComponent<Plugins::BannerRoom>();
}

void CameraFit::Fit() {
    if (!camera_) camera_ = GetComponent<Camera>();
    // On Awake the canvas may still be unset, as it is assigned after the component is added;
    // LateUpdate then does the first fit.
    if (!camera_ || !canvas) return;
    const float scale = canvas->scaleFactor();
    if (scale <= 0) return;
    // The orthographic size is half the view's height in world units: 1920 canvas pixels at scale
    // 1 give 1920 / 384 = 5.
    camera_->orthographicSize = Display::canvasSize().y / (2.f * 192.f * scale);
}

void BackdropFit::Fit() {
    if (!backdrop || !fill) return;
    RectTransform* rt = backdrop->rectTransform();
    RectTransform* frt = fill->rectTransform();
    if (!rt || !frt) return;
    Rect canvasRect = rt->parentRect();
    const Vector2 size = rt->sizeDelta;
    // One unit of slack keeps rounding from showing the copy.
    const bool uncovered = canvasRect.width > size.x + 1 || canvasRect.height > size.y + 1;
    if (fill->gameObject()->activeSelf() != uncovered) fill->gameObject()->SetActive(uncovered);
    if (!uncovered || size.x <= 0 || size.y <= 0) return;
    // The larger ratio covers both directions: a 1080 x 2400 picture on a 2160 x 2400 canvas
    // doubles to 2160 x 4800.
    const float cover = std::max(canvasRect.width / size.x, canvasRect.height / size.y);
    frt->sizeDelta = size * cover;
    // Copied on each fit, so the fill follows a swapped backdrop picture.
    fill->sprite = backdrop->sprite;
}

Image* AddSideFill(Image* backdrop, Color tint) {
    GameObject* parent = backdrop->gameObject()->parent();
    GameObject* obj = GameObject::Create("backdropFill", parent);
    auto* rt = obj->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    rt->sizeDelta = backdrop->rectTransform()->sizeDelta;
    auto* fill = obj->AddComponent<Image>();
    fill->sprite = backdrop->sprite;
    fill->color = tint;
    fill->raycastTarget = backdrop->raycastTarget;
    // Taking the backdrop's index puts the copy just before it, and so behind it.
    obj->transform().SetSiblingIndex(backdrop->transform().GetSiblingIndex());
    obj->SetActive(false);
    auto* fit = (parent ? parent : obj)->AddComponent<BackdropFit>();
    fit->backdrop = backdrop;
    fit->fill = fill;
    return fill;
}

}  // namespace scenes
