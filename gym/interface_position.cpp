/*
 * Reads an element's pivot only after its root canvas has been laid out, since a nested canvas is
 * itself placed by the canvases above it.
 */
#include "gym/interface_position.h"

#include "platform/object.h"
#include "platform/render/canvas.h"
#include "platform/render/rect_transform.h"

namespace Gym {

platform::Vector2 InterfacePosition(platform::GameObject* obj) {
    if (!obj) return {0, 0};
    auto* rt = obj->GetComponent<platform::RectTransform>();
    if (!rt) return obj->transform().position().xy();
    if (platform::Canvas* canvas = platform::Canvas::Of(obj)) canvas->rootCanvas()->Layout();
    return rt->WorldPosition();
}

}  // namespace Gym
