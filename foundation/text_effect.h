// TextEffect: one floating label ("+1", "+100", "Not enough coin!!") that rises from a point
// and hides itself. TextEffectManager owns the labels and hands them out.
#pragma once

#include <string>

#include "foundation/callback.h"
#include "platform/math.h"
#include "platform/routine.h"
#include "platform/tween.h"

namespace platform {
class Text;
}

namespace Do {

class TextEffectManager;

class TextEffect : public platform::Behaviour {
  public:
    // The owner.
    TextEffectManager* textEffectManager = nullptr;
    // The label that shows the text.
    platform::Text* text = nullptr;
    // A darker copy drawn just behind the label so it reads on any background; may be null.
    platform::Text* shadow = nullptr;
    // True while the text floats.
    bool IsActive = false;

    // Builds a hidden floating label named `name` under `parent` (an interface object): a
    // white rounded-font label with a soft dark shadow, centred on its point.
    static TextEffect* Create(platform::GameObject* parent,
                              const std::string& name = "Effect Text");

    // Shows `content` at font size `size` with its centre at `position` (the parent's world
    // space), rises by `rise` over `seconds` with out-sine easing, then hides and calls
    // `complete`.
    void Play(const std::string& content, platform::Vector2 position, float size, float rise,
              float seconds, Callback<> complete);

    // Hidden from outside while floating: stops at once, without the callback.
    void OnDisable() override;

  private:
    platform::Tween _tween;
};

}  // namespace Do
