// Reading and caching skeleton data and attachment pictures.
#include "platform/skeleton/skeleton_assets.h"

#include <map>

#include "platform/log.h"
#include "platform/resources.h"
#include "platform/skeleton/skeleton_atlas.h"

namespace platform {

namespace {

struct Cache {
    std::map<std::string, std::shared_ptr<const SkeletonData>> data;
    std::map<std::string, std::shared_ptr<platform::Texture>> textures;  // null = failed before
    SkeletonAssets::TextureLoader loader;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

// The picture through the resource layer (which logs a missing file once and re-uploads
// textures when the drawing device changes); null when it could not be read.
std::shared_ptr<platform::Texture> LoadPicture(const std::string& artPath) {
    std::shared_ptr<platform::Texture> tex = Resources::LoadTexture("art/" + artPath);
    if (!tex || tex->width <= 0 || tex->height <= 0) return nullptr;
    return tex;
}

}  // namespace

std::string SkeletonAssets::Root() {
    return Resources::AssetRoot();
}

std::shared_ptr<const SkeletonData> SkeletonAssets::Data(const std::string& path) {
    Cache& c = TheCache();
    if (auto it = c.data.find(path); it != c.data.end()) return it->second;
    std::shared_ptr<const SkeletonData> d = SkeletonData::Load(Resources::ResolvePath(path));
    if (d) c.data[path] = d;  // a failure is retried (the file may appear later)
    return d;
}

std::shared_ptr<Texture> SkeletonAssets::Picture(const std::string& artPath) {
    Cache& c = TheCache();
    if (auto it = c.textures.find(artPath); it != c.textures.end()) return it->second;
    auto tex = c.loader ? c.loader(artPath) : LoadPicture(artPath);
    c.textures[artPath] = tex;
    return tex;
}

void SkeletonAssets::SetTextureLoader(TextureLoader loader) {
    TheCache().loader = std::move(loader);
    TheCache().textures.clear();
    SkeletonAtlas::Clear();
}

bool SkeletonAssets::HasCustomLoader() {
    return static_cast<bool>(TheCache().loader);
}

void SkeletonAssets::Clear() {
    TheCache().data.clear();
    TheCache().textures.clear();
    SkeletonAtlas::Clear();
}

}  // namespace platform
