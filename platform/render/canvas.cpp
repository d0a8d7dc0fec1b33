// Canvas placement, scale and registry.
#include "platform/render/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/object.h"
#include "platform/render/display.h"
#include "platform/render/rect_transform.h"

namespace platform {

namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> list;
    return list;
}
uint64_t g_registryVersion = 1;
}  // namespace

// Gives the canvas a RectTransform if it has none.
void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    auto& list = Registry();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
    registered_ = true;
    ++g_registryVersion;
}

void Canvas::OnDisable() {
    auto& list = Registry();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    registered_ = false;
    ++g_registryVersion;
}

uint64_t Canvas::LaidOutVersion() {
    return g_registryVersion;
}

// Canvas units per unit of this canvas: fixed, or the width/height ratios to the reference
// mixed in log space by matchWidthOrHeight (worked out again only when the canvas size or
// one of those fields changed).
float Canvas::scaleFactor() const {
    if (!isRootCanvas()) return rootCanvas()->scaleFactor();
    return ScaleFor(Display::canvasSize());
}

Vector2 Canvas::unitsSize() const {
    const Vector2 size = Display::canvasSize();
    return size / (isRootCanvas() ? ScaleFor(size) : rootCanvas()->ScaleFor(size));
}

float Canvas::ScaleFor(Vector2 size) const {
    if (fixedScaleFactor > 0) return fixedScaleFactor;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    const float from[5] = {size.x, size.y, referenceResolution.x, referenceResolution.y,
                           matchWidthOrHeight};
    uint32_t bits[5];
    std::memcpy(bits, from, sizeof from);
    if (scale_.valid && std::memcmp(bits, scale_.from, sizeof bits) == 0) return scale_.scale;
    float lw = std::log2(size.x / referenceResolution.x);
    float lh = std::log2(size.y / referenceResolution.y);
    float m = Mathf::Clamp01(matchWidthOrHeight);
    scale_.scale = std::exp2(lw + (lh - lw) * m);
    std::memcpy(scale_.from, bits, sizeof bits);
    scale_.valid = true;
    return scale_.scale;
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
// y up, origin bottom-left), scaled by scaleFactor.
Vector2 Canvas::Place() {
    RectTransform* rt = GetComponent<RectTransform>();
    const Vector2 size = Display::canvasSize();
    const float s = ScaleFor(size);  // scaleFactor() of a root canvas
    const Vector2 units = size / s;
    Transform& t = transform();
    t.localRotation = Quaternion::Identity();
    t.localScale = {s, s, 1};
    if (Transform* parent = t.parent()) {
        Vector3 ps = parent->lossyScale();
        t.localScale = {ps.x != 0 ? s / ps.x : s, ps.y != 0 ? s / ps.y : s, 1};
        t.SetRotation(Quaternion::Identity());
    }
    t.SetPosition({size.x / 2, size.y / 2, t.position().z});
    if (rt) {
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0.5f, 0.5f};
        rt->sizeDelta = units;
    }
    return units;
}

// Places a root canvas, then lays out everything below.
void Canvas::Layout() {
    if (isRootCanvas()) Place();
    if (RectTransform* rt = GetComponent<RectTransform>()) rt->ApplyLayoutRecursive();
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
    for (Canvas* c : list) {
        if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        const Vector2 units = c->Place();
        // The canvas's rect as RectIn works it out (the size Place just worked out).
        if (RectTransform* rt = c->GetComponent<RectTransform>())
            rt->LayoutChildren<RectTransform::Walk::Active>(rt->CanvasRect(units));
    }
    // Elements not laid out yet get their first layout, active or not.
    RectTransform::LayoutUnplaced();
    if (outer) busy = false;
}

Canvas* Canvas::Of(const GameObject* obj) {
    for (const GameObject* o = obj; o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) return c;
    return nullptr;
}

}  // namespace platform
