// Resources: the game's files under the asset folder, loaded by relative path and cached.
//
// The asset folder is, in order: the one set by SetAssetRoot, the QUIB_ASSETS environment
// variable, an "assets" folder beside the executable, or the build's asset folder.
// Textures are cached by path; a missing or unreadable file logs one error naming it and
// gives an empty texture (size 0) or sprite, which draws nothing. Without a drawing device
// only the image's size is read; the pixels go to the device once one is current.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/math.h"
#include "platform/render/texture.h"

namespace platform {

class Resources {
  public:
    // Uses `dir` as the asset folder from now on (empty: resolve again as described above).
    static void SetAssetRoot(const std::string& dir);
    // The asset folder in use.
    static std::string AssetRoot();
    // The full path of a resource: absolute paths are kept, others go under the asset folder.
    static std::string ResolvePath(const std::string& path);
    // Whether the resource exists (as given, or with ".png"/".json"/".txt" added).
    static bool Exists(const std::string& path);

    // A PNG as a texture ("art/room.png" or "art/room"); never null: size 0 when missing.
    static std::shared_ptr<Texture> LoadTexture(const std::string& path);
    // The whole PNG as a sprite with this pivot (0..1, bottom-left origin) and density.
    static Sprite LoadSprite(const std::string& path, Vector2 pivot = {0.5f, 0.5f},
                             float pixelsPerUnit = 192.f);
    // A text or JSON file into `out`; false (one error logged) when it cannot be read.
    static bool LoadText(const std::string& path, std::string* out);
    // A text or JSON file, or "" (with one error logged) when it cannot be read.
    static std::string LoadText(const std::string& path);

    // A texture from RGBA8 pixels made by code (atlases, test images); works without a
    // device (then only the size is kept, and the pixels are uploaded when one appears).
    static std::shared_ptr<Texture> CreateTexture(const uint8_t* rgba, int width, int height,
                                                  const std::string& name, bool linear = true);
    // Gives device copies to cached textures loaded while there was no device or on an
    // earlier device (the render step calls it when the current device changes).
    static void UploadPending();
    // The file a texture was loaded from by LoadTexture, or "" (made by code, or missing).
    static std::string SourceFile(const Texture& texture);
    // Forgets every cached texture (and the picture atlas) and the errors already logged.
    static void ClearCache();
};

}  // namespace platform
