// The orthographic camera and its conversions between world and canvas units.
#include "platform/render/camera.h"

#include <algorithm>

#include "platform/object.h"
#include "platform/render/display.h"

namespace platform {

namespace {
// Enabled cameras in the order they joined, which decides main() when none has the tag.
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> list;
    return list;
}
}  // namespace

void Camera::OnEnable() {
    auto& list = Registry();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Camera::OnDisable() {
    // OnDestroy runs this as well; erasing a camera that has already left changes nothing.
    auto& list = Registry();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

Camera* Camera::main() {
    const auto& list = Registry();
    for (Camera* c : list)
        if (c->gameObject()->tag == "MainCamera") return c;
    return list.empty() ? nullptr : list.front();
}

const std::vector<Camera*>& Camera::All() {
    return Registry();
}

float Camera::unitsPerWorldUnit() const {
    // A size of zero or below becomes 1e-6, so the division below can neither hit zero nor flip
    // the sign.
    float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
    return Display::canvasSize().y / (2 * size);
}

Vector2 Camera::halfExtents() const {
    Vector2 canvas = Display::canvasSize();
    float u = unitsPerWorldUnit();
    // On a 1080 x 1920 canvas at size 5, u is 192 and the result is 2.8125 by 5.
    return {canvas.x / 2 / u, canvas.y / 2 / u};
}

Rect Camera::worldRect() const {
    Vector3 c = transform().position();
    Vector2 h = halfExtents();
    return {c.x - h.x, c.y - h.y, 2 * h.x, 2 * h.y};
}

Matrix4 Camera::worldToCanvasMatrix() const {
    Vector2 canvas = Display::canvasSize();
    Vector3 c = transform().position();
    float u = unitsPerWorldUnit();
    Matrix4 m;
    m.m[0][0] = u;
    m.m[0][3] = canvas.x / 2 - c.x * u;
    // Negated because canvas y runs down: with u 192, canvas height 1920 and the camera at y 0,
    // world y 5 lands at 960 - 960 = 0, the top edge.
    m.m[1][1] = -u;
    m.m[1][3] = canvas.y / 2 + c.y * u;
    return m;
}

Vector2 Camera::WorldToCanvas(Vector3 world) const {
    Vector3 p = worldToCanvasMatrix().MultiplyPoint(world);
    return {p.x, p.y};
}

// Undoes WorldToScreenPoint for x and y; that call drops the world z, so it comes back as 0.
Vector3 Camera::ScreenToWorldPoint(Vector2 canvasPointYUp) const {
    Vector2 canvas = Display::canvasSize();
    Vector3 c = transform().position();
    float u = unitsPerWorldUnit();
    return {c.x + (canvasPointYUp.x - canvas.x / 2) / u,
            c.y + (canvasPointYUp.y - canvas.y / 2) / u, 0};
}

Vector2 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector2 p = WorldToCanvas(world);
    return {p.x, Display::canvasSize().y - p.y};
}

}  // namespace platform
