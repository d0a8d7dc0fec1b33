// The output size and the canvas derived from it.
#include "platform/render/display.h"

namespace platform {

namespace {
int g_width = 540;
int g_height = 960;
}  // namespace

// Records the output size; sizes below one pixel fall back to 1.
void Display::SetOutputSize(int widthPixels, int heightPixels) {
    g_width = widthPixels > 0 ? widthPixels : 1;
    g_height = heightPixels > 0 ? heightPixels : 1;
}

int Display::outputWidth() {
    return g_width;
}
int Display::outputHeight() {
    return g_height;
}

// The canvas: 1080 wide, height by the output's aspect, rounded to whole units.
Vector2 Display::canvasSize() {
    float h = std::round(kCanvasWidth * static_cast<float>(g_height) / static_cast<float>(g_width));
    return {kCanvasWidth, h};
}

float Display::canvasUnitsPerPixel() {
    return kCanvasWidth / static_cast<float>(g_width);
}

}  // namespace platform
