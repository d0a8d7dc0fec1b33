// Pictures at the size they are drawn: a picture read from a file goes to the drawing device
// at a fraction of its size when the display shows it smaller (a 540-pixel-wide window draws
// the 1080-unit canvas at half size), and whole at full size or larger.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// The fraction of their size at which pictures go to a device whose output is
// `outputWidth` pixels wide for a canvas `canvasWidth` units wide: the pixels per canvas
// unit rounded up to an eighth, at most 1 (and 1 for a size that is not known).
float PictureScaleFor(int outputWidth, float canvasWidth);

// A picture side at `scale` (at least 1 texel; the side itself at scale 1).
int ScaledSide(int side, float scale);

// The RGBA8 picture `rgba` (w x h, straight alpha) resampled to ScaledSide(w) x
// ScaledSide(h), its colours weighted by their alpha so that no dark fringe comes in at the
// edges of what is transparent. At scale 1 the pixels are copied as they are; an exact half
// of an even-sided picture is the alpha-weighted mean of each 2 x 2 block.
std::vector<uint8_t> ScalePicture(const uint8_t* rgba, int w, int h, float scale, int* outW,
                                  int* outH);

}  // namespace platform
