// SkeletonAtlas: the pictures of skeleton attachments packed into shared pages on the current
// drawing device, so that a whole skeleton draws with one texture (and, joined by the device,
// in one call) instead of one texture per attachment.
//
// Pictures are read from the asset folder and packed on first use, each with a border that
// repeats its edge texels, so filtering at a picture's edge samples exactly what the picture's
// own texture would give. A new device starts the pages afresh. Pictures that cannot be
// packed (no device, an unreadable file, larger than a page, or pictures supplied through
// SkeletonAssets::SetTextureLoader) give null: draw those from their own texture.
#pragma once

#include <string>

#include "platform/math.h"
#include "platform/render/texture.h"

namespace platform {

class SkeletonAtlas {
  public:
    // Side of a square page, texels.
    static constexpr int kPageSize = 2048;
    // Texels of repeated edge around each picture.
    static constexpr int kBorder = 2;

    // Where a picture sits: its page and its rectangle there in texture fractions (x, y the
    // top-left corner).
    struct Region {
        const Texture* page = nullptr;
        Rect uv;
    };

    // The region of `artPath` (relative to the assets' "art/" folder) on the current device,
    // packing the picture on first use; null when it cannot be packed (see above).
    static const Region* Find(const std::string& artPath);
    // How many pages exist on the current device.
    static int PageCount();
    // Forgets every page and region.
    static void Clear();
};

}  // namespace platform
