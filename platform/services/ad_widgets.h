// The few building blocks the local network's ad screens are made of: a kept canvas over
// the game, a portrait column inside it, images, texts and buttons. Positions are canvas
// units (y up) from the anchor, as in the scene builders.
#pragma once

#include <functional>
#include <string>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/render/text_layout.h"
#include "platform/routine.h"
#include "platform/ui/event_system.h"

namespace platform {

class Image;
class Text;
class RectTransform;

namespace AdWidgets {
// A root canvas kept across scene loads, drawn at `sortingOrder` over the game.
GameObject* KeptCanvas(const std::string& name, int sortingOrder);
// A child spanning the canvas's height and at most 9:16 of it in width, centred.
RectTransform* Column(GameObject* canvas);
RectTransform* Box(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position,
                    Vector2 size);
RectTransform* Stretch(const std::string& name, GameObject* parent);
// An image of `art` (a path under art/, "" for none); size (0, 0) takes the native size.
Image* Picture(const std::string& name, GameObject* parent, const std::string& art,
               Vector2 anchor, Vector2 position, Vector2 size = {0, 0});
// A nine-sliced image: `border` texels at each edge keep their size.
Image* Sliced(const std::string& name, GameObject* parent, const std::string& art, float border,
              Vector2 anchor, Vector2 position, Vector2 size);
Text* Label(const std::string& name, GameObject* parent, const std::string& text, float fontSize,
            Color color, Vector2 anchor, Vector2 position, Vector2 size,
            TextAnchor alignment = TextAnchor::MiddleCenter);
// Makes `image` a button that calls `onClick`, with a short press dip.
void Clickable(Image* image, std::function<void()> onClick);
// "#RRGGBB" as a colour (white if malformed).
Color Hex(const std::string& hex);
// `c` moved towards black by `amount` (0..1).
Color Darker(Color c, float amount);
}  // namespace AdWidgets

// Keeps a column child at most 9:16 of its canvas wide (the portrait layout on any window).
class AdColumn : public Behaviour {
  public:
    void Awake() override { Fit(); }
    void LateUpdate() override { Fit(); }
    void Fit();
};

// A button's press dip: scales the object to 0.93 while the pointer holds it.
class AdPress : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
  public:
    bool WantsUpdate() const override { return false; }
    void OnPointerDown(PointerEventData&) override;
    void OnPointerUp(PointerEventData&) override;
};

}  // namespace platform
