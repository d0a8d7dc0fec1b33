// The building blocks every interface is made of, the scenes' builders and the ad screens
// alike: a box anchored in its parent, a picture, a text. Positions are canvas units (y up)
// from the anchor.
#pragma once

#include <string>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/render/text_layout.h"

namespace platform {

class Image;
class Text;
class RectTransform;

namespace LayoutParts {
// A child of `parent` anchored (and pivoted) at `anchor`, at `position`, of `size`.
RectTransform* Box(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position,
                   Vector2 size);
// A box with an image of `art` (a path under art/, "" for none); size (0, 0) takes the
// picture's native size.
Image* Picture(const std::string& name, GameObject* parent, const std::string& art,
               Vector2 anchor, Vector2 position, Vector2 size);
// A box with `text`, which takes no taps.
Text* Label(const std::string& name, GameObject* parent, const std::string& text, float fontSize,
            Color color, Vector2 anchor, Vector2 position, Vector2 size, TextAnchor alignment);
}  // namespace LayoutParts

}  // namespace platform
