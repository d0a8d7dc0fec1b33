/*
 * Assembles the game objects that ad screens are drawn with, mostly by calling LayoutParts and
 * adding the settings ads need. Column takes the kept canvas as its parent, and the other parts
 * hang below whatever parent they are given. The column refits itself on Awake and in each
 * LateUpdate, and while doing so it also sets the scaling of the canvas directly above it.
 * Pictures start out ignoring the pointer; Clickable turns it on again and adds the button and its
 * press dip.
 */
#include "platform/services/ad_widgets.h"

#include <algorithm>

#include "platform/render/canvas.h"
#include "platform/render/display.h"
#include "platform/render/image.h"
#include "platform/render/rect_transform.h"
#include "platform/render/text.h"
#include "platform/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/layout_parts.h"

namespace platform {

GameObject* AdWidgets::KeptCanvas(const std::string& name, int sortingOrder) {
    GameObject* obj = GameObject::Create(name);
    GameObject::DontDestroyOnLoad(obj);
    obj->AddComponent<RectTransform>();
    auto* canvas = obj->AddComponent<platform::Canvas>();
    canvas->sortingOrder = sortingOrder;
    return obj;
}

RectTransform* AdWidgets::Column(GameObject* canvas) {
    GameObject* obj = GameObject::Create("column", canvas);
    auto* rt = obj->AddComponent<RectTransform>();
    // Anchored over the full height with no extra size, so the height follows the canvas. The
    // width is sizeDelta.x alone, and 1080 is only the start value until Fit sets it.
    rt->anchorMin = {0.5f, 0};
    rt->anchorMax = {0.5f, 1};
    rt->sizeDelta = {1080, 0};
    // Added after the RectTransform, because Fit looks that up and does nothing without it.
    obj->AddComponent<AdColumn>();
    return rt;
}

RectTransform* AdWidgets::Box(const std::string& name, GameObject* parent, Vector2 anchor,
                               Vector2 position, Vector2 size) {
    return LayoutParts::Box(name, parent, anchor, position, size);
}

RectTransform* AdWidgets::Stretch(const std::string& name, GameObject* parent) {
    return RectTransform::CreateStretched(name, parent);
}

Image* AdWidgets::Picture(const std::string& name, GameObject* parent, const std::string& art,
                          Vector2 anchor, Vector2 position, Vector2 size) {
    Image* img = LayoutParts::Picture(name, parent, art, anchor, position, size);
    // Lets taps pass through to what lies below, so a picture placed over a button does not
    // swallow them.
    img->raycastTarget = false;
    return img;
}

Image* AdWidgets::Sliced(const std::string& name, GameObject* parent, const std::string& art,
                         float border, Vector2 anchor, Vector2 position, Vector2 size) {
    Image* img = Picture(name, parent, art, anchor, position, size);
    img->type = Image::Type::Sliced;
    for (float& b : img->sprite.border) b = border;
    return img;
}

Text* AdWidgets::Label(const std::string& name, GameObject* parent, const std::string& text,
                       float fontSize, Color color, Vector2 anchor, Vector2 position,
                       Vector2 size, TextAnchor alignment) {
    return LayoutParts::Label(name, parent, text, fontSize, color, anchor, position, size,
                              alignment);
}

void AdWidgets::Clickable(Image* image, std::function<void()> onClick) {
    image->raycastTarget = true;
    auto* button = image->gameObject()->AddComponent<Button>();
    button->AddListener(std::move(onClick));
    image->gameObject()->AddComponent<AdPress>();
}

Color AdWidgets::Hex(const std::string& hex) {
    Color c = Color::White();
    // White is set again on failure, so the result does not depend on what a failed parse left in
    // c.
    if (!Color::FromHex(hex, &c)) c = Color::White();
    return c;
}

Color AdWidgets::Darker(Color c, float amount) {
    // An amount of 0.25 gives k = 0.75, so a red of 0.8 becomes 0.6. Alpha is kept.
    const float k = 1 - std::clamp(amount, 0.f, 1.f);
    return {c.r * k, c.g * k, c.b * k, c.a};
}

void AdColumn::Fit() {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    // On a window wider than the portrait layout the canvas matches its height instead, so
    // the column keeps the reference 1080 x 1920 units.
    if (gameObject()->parent())
        if (auto* canvas = gameObject()->parent()->GetComponent<platform::Canvas>()) {
            const Vector2 out = Display::canvasSize();
            // A 1920 x 1080 window has the ratio 1.78 and matches height (1); 1080 x 1920 is
            // exactly 0.5625 and matches width (0). The small margin keeps rounding from flipping
            // a 9:16 window.
            const float match = out.y > 0 && out.x / out.y > 9.f / 16.f + 1e-3f ? 1.f : 0.f;
            canvas->referenceResolution = {1080, 1920};
            canvas->matchWidthOrHeight = match;
        }
    platform::Rect parent = rt->parentRect();
    if (parent.width <= 0 || parent.height <= 0) return;
    // A parent of 2400 x 1920 gives min(2400, 1080) = 1080.
    const float width = std::min(parent.width, parent.height * 9.f / 16.f);
    if (rt->sizeDelta.x != width || rt->sizeDelta.y != 0) rt->sizeDelta = {width, 0};
}

void AdPress::OnPointerDown(PointerEventData&) {
    transform().localScale = {0.93f, 0.93f, 1};
}

void AdPress::OnPointerUp(PointerEventData&) {
    // Goes back to scale 1, not to a remembered scale, so the object has to rest at 1.
    transform().localScale = {1, 1, 1};
}

}  // namespace platform
