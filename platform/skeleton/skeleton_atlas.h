// SkeletonAtlas: skeleton attachment pictures drawn from the shared PictureAtlas, so that a
// whole skeleton draws with one texture (and, joined by the device, in one call) instead of
// one texture per attachment. Pictures supplied through SkeletonAssets::SetTextureLoader, and
// any the atlas cannot pack, give null: draw those from their own texture.
#pragma once

#include <string>

#include "platform/render/picture_atlas.h"

namespace platform {

class SkeletonAtlas {
  public:
    using Region = PictureAtlas::Region;

    // The region of `artPath` (relative to the assets' "art/" folder) on the current device,
    // packing the picture on first use; null when it is not packed (see above).
    static const Region* Find(const std::string& artPath);
    // Like PictureAtlas::Stamp: unchanged while every region found earlier still holds (0
    // when Find gives null for everything: no device, or pictures from a custom loader).
    static uint64_t Stamp();
    // How many atlas pages exist on the current device.
    static int PageCount() { return PictureAtlas::PageCount(); }
    // Forgets every page and region, and where the pictures' files are.
    static void Clear();
};

}  // namespace platform
