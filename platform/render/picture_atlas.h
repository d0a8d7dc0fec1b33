// PictureAtlas: small pictures read from files and packed into shared pages on the current
// drawing device, so that renderers showing different pictures draw with one texture (and,
// joined by the device, in few calls) instead of one texture per picture.
//
// Each picture is packed on first use with a border that repeats its edge texels, so
// filtering at a picture's edge samples exactly what the picture's own texture would give.
// A new device starts the pages afresh. Pictures that cannot be packed (no device, an
// unreadable file, larger than kMaxPicture) give null: draw those from their own texture.
#pragma once

#include <cstdint>
#include <string>

#include "platform/math.h"
#include "platform/render/texture.h"

namespace platform {

class PictureAtlas {
  public:
    // Side of a square page, texels, at full size (at the upload scale it shrinks with the
    // pictures it holds).
    static constexpr int kPageSize = 2048;
    // Largest picture side that is packed, texels.
    static constexpr int kMaxPicture = 512;
    // Texels of repeated edge around each picture.
    static constexpr int kBorder = 2;

    // Where a picture sits: its page and its rectangle there in texture fractions (x, y the
    // top-left corner).
    struct Region {
        const Texture* page = nullptr;
        Rect uv;
    };

    // The region of the picture in `file` (a full path) on the current device, packing it on
    // first use; null when it cannot be packed.
    static const Region* Find(const std::string& file);
    // A number that stays the same as long as every region found earlier still holds, and
    // changes when they may not (a new device, a device without the old pages, a Clear):
    // renderers keep the region they found until it changes. 0 when there is no device.
    static uint64_t Stamp();
    // How many pages exist on the current device.
    static int PageCount();
    // Forgets every page and region.
    static void Clear();
};

}  // namespace platform
