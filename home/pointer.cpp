/*
 * Converts touches from canvas to world points and passes them to the house as down, drag and up
 * calls. _drag ties them together, from the press to the release.
 */
#include "home/pointer.h"

#include "home/home_manager.h"
#include "platform/input.h"
#include "platform/render/camera.h"

namespace Home {

using namespace platform;

Vector2 Pointer::World(Vector2 canvasPoint) const {
    Camera* cam = mainCamera ? mainCamera : Camera::main();
    if (!cam) return canvasPoint;
    return cam->ScreenToWorldPoint(canvasPoint).xy();
}

void Pointer::OnPointerDown(PointerEventData& e) {
    _drag = true;
    if (auto* home = Owner()) home->PointerDown(World(e.position));
}

void Pointer::OnPointerUp(PointerEventData& e) {
    // Drops a release whose drag OnDisable has already ended.
    if (!_drag) return;
    _drag = false;
    if (auto* home = Owner()) home->PointerUp(World(e.position));
}

void Pointer::Update() {
    if (!_drag) return;
    if (auto* home = Owner()) home->PointerDrag(World(Input::mousePosition()));
}

}  // namespace Home
