// ButtonScaleAnimation: the press-and-release shrink of the game's buttons, which also
// raises the button's click listeners.
//
// Pressing shrinks the button to `_target` over 0.1 s, releasing grows it back to
// `_origin` over 0.1 s, each starting from wherever the previous animation stood. The
// click is raised on the release over the button, never delayed by the animation.
#pragma once

#include <functional>
#include <vector>

#include "platform/math.h"
#include "platform/routine.h"
#include "platform/tween.h"
#include "platform/ui/event_system.h"

namespace Do {

class ButtonScaleAnimation : public platform::Behaviour,
                             public platform::IPointerDownHandler,
                             public platform::IPointerUpHandler,
                             public platform::IPointerClickHandler {
  public:
    using ClickListeners = std::vector<std::function<void()>>;

    // How much the button shrinks when pressed (scale units).
    float scale = 0.1f;
    // The click listeners bound by the scene.
    ClickListeners onPointerClick;

    // The click listeners (add to them to hear clicks).
    ClickListeners& OnClick() { return onPointerClick; }
    // Adds a click listener.
    void AddListener(std::function<void()> fn) { onPointerClick.push_back(std::move(fn)); }

    // Awake sets the scales too, for a press that comes before the first frame's Start.
    void Awake() override;
    // Sets `_origin` to (1, 1) and `_target` to it shrunk by `scale`.
    void Start() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }
    void OnPointerDown(platform::PointerEventData& e) override;
    void OnPointerUp(platform::PointerEventData& e) override;
    void OnPointerClick(platform::PointerEventData& e) override;

    platform::Vector2 origin() const { return _origin; }
    platform::Vector2 target() const { return _target; }
    // Whether a press or release animation is running.
    bool animating() const { return _tween.IsActive(); }

  private:
    // Stops the running animation where it stands and starts one to `to` over 0.1 s.
    void AnimateTo(platform::Vector2 to);

    platform::Vector2 _origin{1, 1};
    platform::Vector2 _target{0.9f, 0.9f};
    platform::Tween _tween;
};

}  // namespace Do
