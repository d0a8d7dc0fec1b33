// Resources: the game's files under the asset folder, loaded by relative path and cached.
//
// The asset folder is, in order: the one set by SetAssetRoot, the QUIB_ASSETS environment
// variable, an "assets" folder beside the executable, or the build's asset folder.
// Textures are cached by path; a missing or unreadable file logs one error naming it and
// gives an empty texture (size 0) or sprite, which draws nothing. Without a drawing device
// only the image's size is read; the pixels go to the device once one is current.
// A picture from a file goes to the device at the upload scale (the size the display draws
// it, see picture_scale.h), while the texture's size stays the file's: sprites, their rects
// and texture coordinates are the same at every scale, and the full size stays on disk for
// a larger display. The cache holds each texture only while something else holds it too:
// ReleaseUnused (at every scene load) lets the rest go, with their device copies.
// A picture from a file goes to the device when a draw first uses it (loading reads only
// its size), and a large one gives its device copy back once no draw has used it for
// kGiveBackSeconds of the draw clock (a hidden room's backdrop, a closed panel's pictures);
// the next draw reads it again, in that frame, or Prefetch does it earlier.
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
    // Pictures from files go to the device at `scale` of their size from now on (at most 1);
    // a change reads the pictures already on the device again at the new scale and starts
    // the picture atlas afresh.
    static void SetUploadScale(float scale);
    static float UploadScale();
    // Whether the upload scale follows the display (the render step sets it from the
    // output's width each frame, PictureScaleFor); off unless turned on (the game does).
    static void FollowDisplay(bool on);
    static bool FollowsDisplay();
    // Forgets the cached textures that nothing but the cache holds (their device copies are
    // freed); returns how many. A scene load calls it once the new scene is built, so what
    // the old scene alone showed goes and what the new one shows too stays as it is.
    static int ReleaseUnused();
    // How long a picture from a file keeps its device copy after its last draw (seconds of
    // the draw clock), and the smallest device copy that is given back: smaller pictures
    // (icons, buttons, Quib's parts) stay, as reading them again would cost more than they
    // hold.
    static constexpr double kGiveBackSeconds = 2.0;
    static constexpr int64_t kGiveBackBytes = 256 * 1024;
    // The draw path calls this for every texture it draws: a picture from a file with no
    // device copy (not drawn yet, or given back) is read now at the upload scale; the texture
    // is marked as drawn at the draw clock's time.
    static void ReadyForDraw(const Texture& texture);
    // Starts reading a picture from a file that is not on the device, on a thread of its
    // own (in the browser build, which has none, at once), and marks it drawn: for a picture
    // about to show, so that the frame that shows it does not wait for the decoding. The
    // render step puts it on the device once it is read; a draw before then waits for it.
    static void Prefetch(const std::shared_ptr<Texture>& texture);
    // How many pictures are being read that way and not yet on the device.
    static int ReadingCount();
    // Moves the draw clock on by `seconds` (the render step does, by each frame's real time)
    // and gives back the device copies of large pictures from files that no draw has used
    // for kGiveBackSeconds (looked at four times a second of the clock); returns how many.
    static int AdvanceDrawClock(double seconds);
    static double DrawClock();
    // While held, nothing is given back (a benchmark replaying a recorded frame keeps the
    // device handles it recorded).
    static void HoldDeviceCopies(bool hold);
    // How many textures the cache holds.
    static int CachedCount();
    // Forgets every cached texture (and the picture atlas) and the errors already logged.
    static void ClearCache();
};

}  // namespace platform
