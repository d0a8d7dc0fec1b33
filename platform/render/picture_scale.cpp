// Pictures at the size they are drawn: the scale from the display, resampling (exact halves
// by 2 x 2 blocks, other scales with stb).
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

namespace {
// Exactly half of an even-sided picture: each texel is its 2 x 2 block, colours weighted by
// alpha (a block with nothing opaque keeps the plain mean), each rounded to the nearest.
// A few times quicker than the general filter, which matters when a large picture is read
// in the frame that shows it.
void HalvePicture(const uint8_t* rgba, int w, int h, uint8_t* out) {
    const size_t row = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h / 2; ++y) {
        const uint8_t* a = rgba + static_cast<size_t>(2 * y) * row;
        const uint8_t* b = a + row;
        uint8_t* o = out + static_cast<size_t>(y) * (row / 2);
        for (int x = 0; x < w / 2; ++x, a += 8, b += 8, o += 4) {
            const int alpha = a[3] + a[7] + b[3] + b[7];
            for (int c = 0; c < 3; ++c) {
                if (alpha == 0) {
                    o[c] = static_cast<uint8_t>((a[c] + a[4 + c] + b[c] + b[4 + c] + 2) / 4);
                    continue;
                }
                const int sum = a[c] * a[3] + a[4 + c] * a[7] + b[c] * b[3] + b[4 + c] * b[7];
                o[c] = static_cast<uint8_t>((sum + alpha / 2) / alpha);
            }
            o[3] = static_cast<uint8_t>((alpha + 2) / 4);
        }
    }
}
}  // namespace

std::vector<uint8_t> ScalePicture(const uint8_t* rgba, int w, int h, float scale, int* outW,
                                  int* outH) {
    const int sw = ScaledSide(w, scale), sh = ScaledSide(h, scale);
    *outW = sw;
    *outH = sh;
    if (sw == w && sh == h) return std::vector<uint8_t>(rgba, rgba + static_cast<size_t>(w) * h * 4);
    std::vector<uint8_t> out(static_cast<size_t>(sw) * sh * 4);
    if (w % 2 == 0 && h % 2 == 0 && sw * 2 == w && sh * 2 == h) {
        HalvePicture(rgba, w, h, out.data());
        return out;
    }
    // Channel 3 is alpha: stb weighs the colours by it while filtering.
    stbir_resize_uint8_generic(rgba, w, h, 0, out.data(), sw, sh, 0, 4, 3, 0, STBIR_EDGE_CLAMP,
                               STBIR_FILTER_DEFAULT, STBIR_COLORSPACE_LINEAR, nullptr);
    return out;
}

}  // namespace platform
