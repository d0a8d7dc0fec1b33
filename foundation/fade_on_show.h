// FadeOnShow: each time its object is shown, the object's CanvasGroup fades from `from` to
// `to` over `seconds` of game time; with `hideAtEnd` the object hides itself when the fade
// ends (a flash that goes away on its own).
#pragma once

#include "platform/routine.h"
#include "platform/tween.h"

namespace platform {
class CanvasGroup;
}

namespace Do {

class FadeOnShow : public platform::Behaviour {
  public:
    float from = 0, to = 1;
    float seconds = 0.45f;
    bool hideAtEnd = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }

    // The group's alpha now (1 without a group).
    float alpha() const;

  private:
    platform::CanvasGroup* _group = nullptr;
    platform::Tween _fade;
};

}  // namespace Do
