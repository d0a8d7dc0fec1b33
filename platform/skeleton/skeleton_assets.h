// Where skeletons get their files: skeleton data under the assets' "skeletons/" folder and
// attachment pictures under "art/", each read once and shared.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/render/texture.h"
#include "platform/skeleton/skeleton_data.h"

namespace platform {

class SkeletonAssets {
  public:
    using TextureLoader =
        std::function<std::shared_ptr<platform::Texture>(const std::string& artPath)>;

    // The assets folder (the resource layer's).
    static std::string Root();
    // The skeleton data at `path` (relative to the assets folder, for example
    // "skeletons/quib.json", or absolute), cached; null with an error line when it cannot be read.
    static std::shared_ptr<const SkeletonData> Data(const std::string& path);
    // The picture `artPath` (relative to the assets' "art/" folder), cached; null (reported
    // by the resource layer) when it cannot be read.
    static std::shared_ptr<platform::Texture> Picture(const std::string& artPath);
    // Replaces how pictures are read (tests; another resource layer); empty restores the default.
    static void SetTextureLoader(TextureLoader loader);
    // Whether pictures come through a loader set by SetTextureLoader.
    static bool HasCustomLoader();
    // Forgets every cached file.
    static void Clear();
};

}  // namespace platform
