/*
 * Lays out interface objects for the scene builders by passing names, anchors, positions and sizes
 * to the platform's layout calls, then attaching the game's own components where plain layout is
 * not enough. Bare rects, images and texts go straight through, while labels and buttons are built
 * on top of the text and image helpers and gain one more component each. The helpers hold no
 * state, so they can be called in any order as long as the parent exists first. The returned
 * component is the caller's handle for setting further fields.
 */
#include "scenes/ui_builder.h"

#include "foundation/button_scale_animation.h"
#include "foundation/game_config.h"
#include "foundation/strings.h"
#include "platform/render/canvas.h"
#include "platform/render/image.h"
#include "platform/render/rect_transform.h"
#include "platform/render/text.h"
#include "platform/resources.h"
#include "platform/ui/layout_parts.h"

namespace scenes {

using namespace platform;

GameObject* MakeCanvas(const std::string& name, int sortingOrder, GameObject* parent) {
    GameObject* obj = GameObject::Create(name, parent);
    obj->AddComponent<RectTransform>();
    auto* canvas = obj->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    obj->AddComponent<Do::CanvasConfig>();  // every canvas follows the screen fitting
    return obj;
}

RectTransform* MakeRect(const std::string& name, GameObject* parent, Vector2 anchor,
                        Vector2 position, Vector2 size) {
    return LayoutParts::Box(name, parent, anchor, position, size);
}

RectTransform* MakeStretch(const std::string& name, GameObject* parent) {
    return RectTransform::CreateStretched(name, parent);
}

Image* MakeImage(const std::string& name, GameObject* parent, const std::string& art,
                 Vector2 anchor, Vector2 position, Vector2 size) {
    return LayoutParts::Picture(name, parent, art, anchor, position, size);
}

Text* MakeText(const std::string& name, GameObject* parent, const std::string& text, float fontSize,
               Color color, Vector2 anchor, Vector2 position, Vector2 size, TextAnchor alignment) {
    return LayoutParts::Label(name, parent, text, fontSize, color, anchor, position, size,
                              alignment);
}

Text* MakeLabel(const std::string& name, GameObject* parent, const std::string& key, float fontSize,
                Color color, Vector2 anchor, Vector2 position, Vector2 size) {
    Text* t =
        MakeText(name, parent, Do::Strings::Get(key), fontSize, color, anchor, position, size);
    // The text was already looked up above, so the label reads correctly at once; storing the key
    // here is what lets it be looked up again when the language changes.
    t->gameObject()->AddComponent<Do::LocalizedText>()->key = key;
    return t;
}

Image* MakeButton(const std::string& name, GameObject* parent, const std::string& art,
                  Vector2 anchor, Vector2 position, Vector2 size, std::function<void()> onClick) {
    Image* img = MakeImage(name, parent, art, anchor, position, size);
    auto* anim = img->gameObject()->AddComponent<Do::ButtonScaleAnimation>();
    // An empty `onClick` is allowed: the button still gets its press animation, but no listener,
    // since calling an empty std::function would throw.
    if (onClick) anim->AddListener(std::move(onClick));
    return img;
}

Color Palette::Hex(const char* hex) {
    Color c;
    Color::FromHex(hex, &c);
    return c;
}

}  // namespace scenes
