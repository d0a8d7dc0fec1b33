// PopPanel: a panel that pops in when shown and out when closed. Its backdrop fades and
// its `content` (the dialog box) grows from a little smaller with a small overshoot; closing
// plays the reverse and hides the object at its end. A closing panel takes no more taps.
//
//   PopPanel::Open(shopPanel);    // SetActive(true) with the pop
//   PopPanel::Close(shopPanel);   // the pop-out, then SetActive(false)
#pragma once

#include "platform/routine.h"
#include "platform/tween.h"

namespace platform {
class CanvasGroup;
class Transform;
}  // namespace platform

namespace Do {

class PopPanel : public platform::Behaviour {
  public:
    static constexpr float InTime = 0.22f;
    static constexpr float OutTime = 0.14f;
    // The part that grows and shrinks (the whole panel when null).
    platform::Transform* content = nullptr;

    // Shows `panel` with the pop (plain SetActive without a PopPanel); null is ignored.
    static void Open(platform::GameObject* panel);
    // Closes `panel` with the pop-out (plain SetActive(false) without a PopPanel).
    static void Close(platform::GameObject* panel);
    // Whether `panel` is shown and not closing.
    static bool IsShown(const platform::GameObject* panel);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }
    bool closing() const { return _closing; }

  private:
    void PlayIn();
    void PlayOut();
    void StopTweens();
    platform::CanvasGroup* _group = nullptr;
    platform::Tween _fade, _grow;
    bool _closing = false;
};

}  // namespace Do
