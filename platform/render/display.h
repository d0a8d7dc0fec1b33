// The output and the canvas it shows: the canvas is always 1080 units wide and as tall as
// the output's aspect makes it (1920 at 9:16). Everything drawn is placed in canvas units.
#pragma once

#include "platform/math.h"

namespace platform {

class Display {
  public:
    static constexpr float kCanvasWidth = 1080.f;
    // Sets the output size in pixels (the window, the headless frame); canvas height follows.
    static void SetOutputSize(int widthPixels, int heightPixels);
    static int outputWidth();
    static int outputHeight();
    // The canvas in canvas units: {1080, 1080 * H / W}.
    static Vector2 canvasSize();
    // Canvas units per output pixel along x (2 for a 540-pixel-wide output).
    static float canvasUnitsPerPixel();
};

}  // namespace platform
