/*
 * Makes interface objects in layers: MakeRect places an empty object, MakeImage and MakeText add a
 * picture or text to it, and MakeButton and MakeLabel build on those two. The image and text
 * helpers return the component, so a caller can go on adjusting it.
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
    GameObject* obj = GameObject::Create(name, parent);
    auto* rt = obj->AddComponent<RectTransform>();
    // Anchors that coincide make sizeDelta the real size, and the shared pivot means the position
    // moves the matching corner: anchor (1, 1) with (-30, -168) puts the top right corner 30 left
    // of and 168 below the parent's.
    rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

RectTransform* MakeStretch(const std::string& name, GameObject* parent) {
    return RectTransform::CreateStretched(name, parent);
}

Image* MakeImage(const std::string& name, GameObject* parent, const std::string& art,
                 Vector2 anchor, Vector2 position, Vector2 size) {
    RectTransform* rt = MakeRect(name, parent, anchor, position, size);
    auto* img = rt->gameObject()->AddComponent<Image>();
    if (!art.empty()) img->sprite = Resources::LoadSprite("art/" + art);
    // Comes after the sprite is set, as the native size is taken from it; a size with just one
    // zero is used as given.
    if (size.x == 0 && size.y == 0) img->SetNativeSize();
    return img;
}

Text* MakeText(const std::string& name, GameObject* parent, const std::string& text, float fontSize,
               Color color, Vector2 anchor, Vector2 position, Vector2 size, TextAnchor alignment) {
    RectTransform* rt = MakeRect(name, parent, anchor, position, size);
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->SetText(text);
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = alignment;
    // Lets a tap on a button's label reach the button under it.
    t->raycastTarget = false;
    return t;
}

Text* MakeLabel(const std::string& name, GameObject* parent, const std::string& key, float fontSize,
                Color color, Vector2 anchor, Vector2 position, Vector2 size) {
    Text* t =
        MakeText(name, parent, Do::Strings::Get(key), fontSize, color, anchor, position, size);
    // The text is already set above; the key is kept so that the label can be looked up again when
    // the language changes.
    t->gameObject()->AddComponent<Do::LocalizedText>()->key = key;
    return t;
}

Image* MakeButton(const std::string& name, GameObject* parent, const std::string& art,
                  Vector2 anchor, Vector2 position, Vector2 size, std::function<void()> onClick) {
    Image* img = MakeImage(name, parent, art, anchor, position, size);
    auto* anim = img->gameObject()->AddComponent<Do::ButtonScaleAnimation>();
    // An empty function adds no listener; the caller can attach one later, as the settings panel
    // does.
    if (onClick) anim->AddListener(std::move(onClick));
    return img;
}

Color Palette::Hex(const char* hex) {
    Color c;
    Color::FromHex(hex, &c);
    return c;
}

}  // namespace scenes
