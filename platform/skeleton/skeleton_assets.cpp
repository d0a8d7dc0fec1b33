// Reading and caching skeleton data and attachment pictures.
#include "platform/skeleton/skeleton_assets.h"

#include <stb_image.h>

#include <cstdlib>
#include <map>

#include "platform/log.h"
#include "platform/render/render_device.h"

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

// Reads a PNG from the assets' art folder into a device texture (or a size-only texture).
std::shared_ptr<platform::Texture> LoadPng(const std::string& artPath) {
    const std::string file = SkeletonAssets::Root() + "/art/" + artPath;
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &n, 4);
    if (!pixels) {
        Log::Error("Cannot read skeleton picture " + file);
        return nullptr;
    }
    std::shared_ptr<platform::Texture> tex;
    if (RenderDevice* device = CurrentDevice()) tex = device->CreateTexture(pixels, w, h, true);
    if (!tex) {
        tex = std::make_shared<platform::Texture>();
        tex->width = w;
        tex->height = h;
    }
    tex->name = artPath;
    stbi_image_free(pixels);
    return tex;
}

}  // namespace

std::string SkeletonAssets::Root() {
    if (const char* env = std::getenv("QUIB_ASSETS"); env && *env) return env;
#ifdef QUIB_BUILD_ASSET_DIR
    return QUIB_BUILD_ASSET_DIR;
#else
    return "assets";
#endif
}

std::shared_ptr<const SkeletonData> SkeletonAssets::Data(const std::string& path) {
    Cache& c = TheCache();
    if (auto it = c.data.find(path); it != c.data.end()) return it->second;
    const std::string file = !path.empty() && path[0] == '/' ? path : Root() + "/" + path;
    std::shared_ptr<const SkeletonData> d = SkeletonData::Load(file);
    if (d) c.data[path] = d;  // a failure is retried (the file may appear later)
    return d;
}

std::shared_ptr<Texture> SkeletonAssets::Picture(const std::string& artPath) {
    Cache& c = TheCache();
    if (auto it = c.textures.find(artPath); it != c.textures.end()) return it->second;
    auto tex = c.loader ? c.loader(artPath) : LoadPng(artPath);
    c.textures[artPath] = tex;
    return tex;
}

void SkeletonAssets::SetTextureLoader(TextureLoader loader) {
    TheCache().loader = std::move(loader);
    TheCache().textures.clear();
}

void SkeletonAssets::Clear() {
    TheCache().data.clear();
    TheCache().textures.clear();
}

}  // namespace platform
