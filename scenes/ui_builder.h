// Helpers the scene builders use to lay out interface objects in a few lines each.
// Positions and sizes are canvas units (y up) relative to the anchor inside the parent.
#pragma once

#include <functional>
#include <string>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/render/text_layout.h"

namespace platform {
class Image;
class Text;
class RectTransform;
class Button;
}  // namespace platform

namespace scenes {

// Common anchors.
namespace Anchor {
constexpr platform::Vector2 Center{0.5f, 0.5f}, Top{0.5f, 1}, Bottom{0.5f, 0}, TopLeft{0, 1},
    TopRight{1, 1}, BottomLeft{0, 0}, BottomRight{1, 0}, Left{0, 0.5f}, Right{1, 0.5f};
}

// A root interface canvas drawn at `sortingOrder` (higher draws later, on top).
platform::GameObject* MakeCanvas(const std::string& name, int sortingOrder,
                                 platform::GameObject* parent = nullptr);
// An empty interface object anchored at `anchor` with its pivot there too.
platform::RectTransform* MakeRect(const std::string& name, platform::GameObject* parent,
                                  platform::Vector2 anchor, platform::Vector2 position,
                                  platform::Vector2 size);
// An object that stretches over its whole parent.
platform::RectTransform* MakeStretch(const std::string& name, platform::GameObject* parent);
// An image of the art file `art` (a path under the art folder, e.g. "ui/panel.png");
// a size of (0, 0) takes the picture's native size.
platform::Image* MakeImage(const std::string& name, platform::GameObject* parent,
                           const std::string& art, platform::Vector2 anchor,
                           platform::Vector2 position, platform::Vector2 size = {0, 0});
// A text label.
platform::Text* MakeText(const std::string& name, platform::GameObject* parent,
                         const std::string& text, float fontSize, platform::Color color,
                         platform::Vector2 anchor, platform::Vector2 position,
                         platform::Vector2 size,
                         platform::TextAnchor alignment = platform::TextAnchor::MiddleCenter);
// A text label showing the interface text `key` in the current language, following changes.
platform::Text* MakeLabel(const std::string& name, platform::GameObject* parent,
                          const std::string& key, float fontSize, platform::Color color,
                          platform::Vector2 anchor, platform::Vector2 position,
                          platform::Vector2 size);
// A button with the press animation: an image of `art` that calls `onClick` when clicked.
platform::Image* MakeButton(const std::string& name, platform::GameObject* parent,
                            const std::string& art, platform::Vector2 anchor,
                            platform::Vector2 position, platform::Vector2 size,
                            std::function<void()> onClick);
// The game's palette.
namespace Palette {
platform::Color Hex(const char* hex);
}

}  // namespace scenes
