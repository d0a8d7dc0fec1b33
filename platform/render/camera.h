// Camera: the orthographic world view. orthographicSize is half the visible height in world
// units; one world unit spans canvasHeight / (2 * orthographicSize) canvas units (192 on the
// 1080 x 1920 reference with the default size 5). The camera's Transform position is the
// world point at the canvas centre.
#pragma once

#include <vector>

#include "platform/math.h"
#include "platform/routine.h"

namespace platform {

class Camera : public Behaviour {
  public:
    float orthographicSize = 5;
    Color backgroundColor{0.f, 0.f, 0.f, 1.f};

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }
    bool WantsUpdate() const override { return false; }

    // The camera tagged "MainCamera", else the first enabled camera, or null.
    static Camera* main();
    static const std::vector<Camera*>& All();

    // Canvas units per world unit.
    float unitsPerWorldUnit() const;
    // World half-width and half-height that the canvas shows.
    Vector2 halfExtents() const;
    // The visible world rectangle.
    Rect worldRect() const;
    // World to canvas units, x right, y down, origin top-left (what the device draws).
    Matrix4 worldToCanvasMatrix() const;
    // A world point in canvas units, y down, origin top-left.
    Vector2 WorldToCanvas(Vector3 world) const;
    // A canvas point (y up, origin bottom-left) to the world plane z = 0.
    Vector3 ScreenToWorldPoint(Vector2 canvasPointYUp) const;
    // A world point in canvas units, y up, origin bottom-left.
    Vector2 WorldToScreenPoint(Vector3 world) const;
};

}  // namespace platform
