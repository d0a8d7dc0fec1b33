// Keeping the portrait layout whole on any window: a safe column for the interface, a
// world camera that matches the interface's scale, and a backdrop that fills the extra room.
//
// On a taller phone the column is the whole canvas (the interface anchors to its top and
// bottom edges and the taller backdrop shows more wall and floor); on a wider window
// (a landscape window, a tablet) it is a portrait column in the middle and the sides show a
// dimmed copy of the backdrop.
#pragma once

#include <string>

#include "platform/math.h"
#include "platform/routine.h"

namespace platform {
class Camera;
class Canvas;
class Image;
class RectTransform;
}  // namespace platform

namespace scenes {

// A child of a root canvas that spans the canvas's height and at most 9:16 of it in width,
// centred; interface elements built under it anchor to its edges.
class SafeArea : public platform::Behaviour {
  public:
    // Makes the column under `canvas`.
    static platform::RectTransform* Create(platform::GameObject* canvas);
    void Awake() override { Fit(); }
    void LateUpdate() override { Fit(); }
    // Sizes the column from the canvas rectangle.
    void Fit();

  private:
    platform::RectTransform* rt_ = nullptr;
};

// A stretched area under `parent` whose bottom edge stays above the bottom banner while it
// shows (its top edge stays put): whatever a scene builds in it, anchored to its bottom or
// its middle, stays clear of the banner.
platform::RectTransform* ClearOfBanner(platform::GameObject* parent, const std::string& name);

// Keeps a world play field and its backdrop clear of the banner: `camera` looks lower and
// `backdrop` sits higher by the banner's height while it shows.
void LiftWithBanner(platform::Camera* camera, platform::Canvas* canvas, platform::Image* backdrop);

// Sets the camera's view so one world unit spans as many canvas units as 192 interface
// units of `canvas` (the pet stays in scale with the backdrop and the interface).
class CameraFit : public platform::Behaviour {
  public:
    platform::Canvas* canvas = nullptr;
    void Awake() override { Fit(); }
    void LateUpdate() override { Fit(); }
    void Fit();

  private:
    platform::Camera* camera_ = nullptr;
};

// Fills what the backdrop leaves uncovered at the sides with a dimmed copy of it, shown only
// when the canvas is wider than the backdrop.
class BackdropFit : public platform::Behaviour {
  public:
    platform::Image* backdrop = nullptr;
    platform::Image* fill = nullptr;
    void LateUpdate() override { Fit(); }
    void Fit();
};

// Puts a dimmed copy of `backdrop` behind it, tinted `tint`, shown by a BackdropFit where
// the backdrop leaves the window's sides (or top and bottom) uncovered; returns the copy.
platform::Image* AddSideFill(platform::Image* backdrop, platform::Color tint);

}  // namespace scenes
