/*
 * Builds interface elements as new child objects. The box step creates the object and places its
 * RectTransform; the picture and text builders start from that box, add their own component to the
 * same object and return it for further adjustment.
 */
#include "platform/ui/layout_parts.h"

#include "platform/render/image.h"
#include "platform/render/rect_transform.h"
#include "platform/render/text.h"
#include "platform/resources.h"

namespace platform::LayoutParts {

RectTransform* Box(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position,
                   Vector2 size) {
    GameObject* obj = GameObject::Create(name, parent);
    auto* rt = obj->AddComponent<RectTransform>();
    // One point serves as both anchors and the pivot, so with anchor (1, 1) a position of (-10,
    // -10) sets the box's top right corner 10 units inside its parent's.
    rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

Image* Picture(const std::string& name, GameObject* parent, const std::string& art,
               Vector2 anchor, Vector2 position, Vector2 size) {
    RectTransform* rt = Box(name, parent, anchor, position, size);
    auto* img = rt->gameObject()->AddComponent<Image>();
    if (!art.empty()) img->sprite = Resources::LoadSprite("art/" + art);
    // Comes after the sprite is set, since the native size depends on it. Both sides must be zero:
    // (0, 40) is kept as given.
    if (size.x == 0 && size.y == 0) img->SetNativeSize();
    return img;
}

Text* Label(const std::string& name, GameObject* parent, const std::string& text, float fontSize,
            Color color, Vector2 anchor, Vector2 position, Vector2 size, TextAnchor alignment) {
    RectTransform* rt = Box(name, parent, anchor, position, size);
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->SetText(text);
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = alignment;
    t->raycastTarget = false;
    return t;
}

}  // namespace platform::LayoutParts
