// Canvas placement, scale and registry.
#include "platform/render/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/object.h"
#include "platform/render/display.h"
#include "platform/render/rect_transform.h"

namespace platform {

namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> list;
    return list;
}
}  // namespace

// Gives the canvas a RectTransform if it has none.
void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    auto& list = Registry();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Canvas::OnDisable() {
    auto& list = Registry();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// Canvas units per unit of this canvas: fixed, or the width/height ratios to the reference
// mixed in log space by matchWidthOrHeight.
float Canvas::scaleFactor() const {
    if (!isRootCanvas()) return rootCanvas()->scaleFactor();
    if (fixedScaleFactor > 0) return fixedScaleFactor;
    Vector2 size = Display::canvasSize();
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    float lw = std::log2(size.x / referenceResolution.x);
    float lh = std::log2(size.y / referenceResolution.y);
    float m = Mathf::Clamp01(matchWidthOrHeight);
    return std::exp2(lw + (lh - lw) * m);
}

bool Canvas::isRootCanvas() const {
    return rootCanvas() == this;
}

Canvas* Canvas::rootCanvas() const {
    if (rootVersion_ != HierarchyVersion::value) {
        Canvas* root = const_cast<Canvas*>(this);
        for (GameObject* p = gameObject()->parent(); p; p = p->parent())
            if (auto* c = p->GetComponent<Canvas>()) root = c;
        root_ = root;
        rootVersion_ = HierarchyVersion::value;
    }
    return root_;
}

const Canvas* Canvas::sortingCanvas() const {
    if (overrideSorting || isRootCanvas()) return this;
    for (GameObject* p = gameObject()->parent(); p; p = p->parent())
        if (auto* c = p->GetComponent<Canvas>())
            if (c->overrideSorting || c->isRootCanvas()) return c;
    return this;
}

// Puts a root canvas's centre at the canvas centre (interface world space is canvas units,
// y up, origin bottom-left), scaled by scaleFactor, then lays out everything below.
void Canvas::Layout() {
    RectTransform* rt = GetComponent<RectTransform>();
    if (isRootCanvas()) {
        Vector2 size = Display::canvasSize();
        float s = scaleFactor();
        Transform& t = transform();
        t.localRotation = Quaternion::Identity();
        t.localScale = {s, s, 1};
        if (t.parent()) {
            Vector3 ps = t.parent()->lossyScale();
            t.localScale = {ps.x != 0 ? s / ps.x : s, ps.y != 0 ? s / ps.y : s, 1};
            t.SetRotation(Quaternion::Identity());
        }
        t.SetPosition({size.x / 2, size.y / 2, t.position().z});
        if (rt) {
            rt->anchorMin = rt->anchorMax = {0, 0};
            rt->pivot = {0.5f, 0.5f};
            rt->sizeDelta = size / s;
        }
    }
    if (rt) rt->ApplyLayoutRecursive();
}

const std::vector<Canvas*>& Canvas::All() {
    return Registry();
}

void Canvas::LayoutAll() {
    // Copy: layout does not enable canvases, but stay safe against changes. The copy's
    // storage is kept for the next frame (a layout inside a layout gets its own).
    static std::vector<Canvas*> scratch;
    static bool busy = false;
    std::vector<Canvas*> own;
    std::vector<Canvas*>& list = busy ? own : scratch;
    const bool outer = !busy;
    busy = true;
    list.assign(Registry().begin(), Registry().end());
    for (Canvas* c : list)
        if (c->isActiveAndEnabled() && c->isRootCanvas()) c->Layout();
    if (outer) busy = false;
}

Canvas* Canvas::Of(const GameObject* obj) {
    for (const GameObject* o = obj; o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) return c;
    return nullptr;
}

}  // namespace platform
