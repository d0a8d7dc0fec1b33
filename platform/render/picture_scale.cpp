// Pictures at the size they are drawn: the scale from the display, resampling with stb.
#include "platform/render/picture_scale.h"

#include <stb_image_resize.h>

#include <algorithm>
#include <cmath>

namespace platform {

float PictureScaleFor(int outputWidth, float canvasWidth) {
    if (outputWidth <= 0 || canvasWidth <= 0) return 1.f;
    const float perUnit = static_cast<float>(outputWidth) / canvasWidth;
    return std::min(1.f, std::ceil(perUnit * 8.f - 1e-4f) / 8.f);
}

int ScaledSide(int side, float scale) {
    if (scale >= 1.f) return side;
    return std::max(1, static_cast<int>(std::ceil(static_cast<float>(side) * scale)));
}

std::vector<uint8_t> ScalePicture(const uint8_t* rgba, int w, int h, float scale, int* outW,
                                  int* outH) {
    const int sw = ScaledSide(w, scale), sh = ScaledSide(h, scale);
    *outW = sw;
    *outH = sh;
    if (sw == w && sh == h) return std::vector<uint8_t>(rgba, rgba + static_cast<size_t>(w) * h * 4);
    std::vector<uint8_t> out(static_cast<size_t>(sw) * sh * 4);
    // Channel 3 is alpha: stb weighs the colours by it while filtering.
    stbir_resize_uint8_generic(rgba, w, h, 0, out.data(), sw, sh, 0, 4, 3, 0, STBIR_EDGE_CLAMP,
                               STBIR_FILTER_DEFAULT, STBIR_COLORSPACE_LINEAR, nullptr);
    return out;
}

}  // namespace platform
