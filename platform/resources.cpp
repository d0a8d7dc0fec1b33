// Resources: asset folder, PNG decoding through stb_image, texture cache.
#include "platform/resources.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <set>
#include <sstream>
#include <system_error>
#include <vector>

#include "platform/file_check.h"
#include "platform/log.h"
#include "platform/render/picture_atlas.h"
#include "platform/render/picture_file.h"
#include "platform/render/picture_scale.h"
#include "platform/render/render_device.h"
#include "platform/system.h"

namespace platform {

namespace fs = std::filesystem;

namespace {
// An empty value means unset, which sends AssetRoot on to its other choices.
std::string g_root;  // set by SetAssetRoot
// Holds strong references, so a loaded texture lives until ClearCache even when no caller keeps
// it. Failed loads are stored too.
std::map<std::string, std::shared_ptr<Texture>> g_textures;
std::map<std::string, std::string> g_files;  // cache path -> file it was read from
std::set<std::string> g_reported;            // paths whose failure was already logged

// Textures waiting for a device: the file to reload, or pixels kept by code.
struct Pending {
    // Weak, so a queued upload does not keep a texture alive once its users have dropped it.
    std::weak_ptr<Texture> texture;
    std::string file;
    // RGBA8, filled only when `file` is empty. UploadPending chooses its source by which of the
    // two is set.
    std::vector<uint8_t> pixels;
    bool linear = true;
};
std::vector<Pending> g_pending;
float g_scale = 1.f;  // the upload scale of pictures from files
bool g_follow = false;  // the render step sets g_scale from the display
double g_clock = 0;      // the draw clock, seconds
double g_lastLook = 0;   // the draw clock when undrawn pictures were last looked for
bool g_hold = false;     // HoldDeviceCopies
bool g_readLarge = false;  // a large picture was read since the last look: its decode is freed
constexpr double kLookEvery = 0.25;

// The folder of the running executable, or "" when unknown.
std::string ExecutableDir() {
    char buf[4096];
    // readlink does not terminate the string, so one byte of the buffer is held back for the zero
    // written below: n is at most 4095.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n <= 0) return {};
    buf[n] = 0;
    return fs::path(buf).parent_path().string();
}

// The first existing candidate among `path` and `path` + each extension, or "".
std::string FindFile(const std::string& path, std::initializer_list<const char*> extensions) {
    // The error_code overloads report a missing or unreadable path as false instead of throwing.
    std::error_code ec;
    std::string full = Resources::ResolvePath(path);
    // The exact name wins over an added extension. Only regular files count, so for "art/room" a
    // folder of that name is passed over and "art/room.png" is tried next.
    if (fs::is_regular_file(full, ec)) return full;
    for (const char* ext : extensions)
        if (fs::is_regular_file(full + ext, ec)) return full + ext;
    return {};
}

// Logs the failure once per path.
void ReportOnce(const std::string& path, const std::string& what) {
    // insert gives second == false when the path is already in the set, so a text file asked for
    // each frame logs once until ClearCache.
    if (!g_reported.insert(path).second) return;
    Log::Error(what);
}

// Puts decoded pixels on the device; false when the device refuses.
bool Upload(RenderDevice* device, Texture& tex, const uint8_t* rgba, int w, int h, bool linear) {
    auto made = device->CreateTexture(rgba, w, h, linear);
    if (!made) return false;
    // Move the device handle into the shared texture the callers hold.
    tex.native = made->native;
    tex.width = made->width;
    tex.height = made->height;
    made->native = nullptr;
    return true;
}

// Puts a decoded picture from a file on the device at the upload scale; the texture keeps the
// picture's own size. False when the device refuses.
bool UploadPicture(RenderDevice* device, Texture& tex, const uint8_t* rgba, int w, int h) {
    bool done = false;
    if (ScaledSide(w, g_scale) == w && ScaledSide(h, g_scale) == h) {
        done = Upload(device, tex, rgba, w, h, true);
    } else {
        int sw = 0, sh = 0;
        const std::vector<uint8_t> scaled = ScalePicture(rgba, w, h, g_scale, &sw, &sh);
        done = Upload(device, tex, scaled.data(), sw, sh, true);
    }
    tex.width = w;
    tex.height = h;
    return done;
}

// Reads a picture file and puts it on the device at the upload scale (one error logged when
// it cannot be read).
void LoadPicture(RenderDevice* device, Texture& tex, const std::string& file) {
    int w = 0, h = 0;
    std::string why;
    unsigned char* pixels = PictureFile::Load(file, &w, &h, &why);
    if (!pixels) {
        ReportOnce(tex.name, "Resources: unreadable image \"" + file + "\": " + why);
        return;
    }
    UploadPicture(device, tex, pixels, w, h);
    PictureFile::Free(pixels);
}
}  // namespace

void Resources::SetAssetRoot(const std::string& dir) {
    g_root = dir;
}

// Worked out afresh on each call, so a later SetAssetRoot or environment change affects the next
// lookup. Textures already cached stay as they are.
std::string Resources::AssetRoot() {
    if (!g_root.empty()) return g_root;
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("QUIB_ASSETS"); env && *env) return env;
    std::error_code ec;
    std::string exe = ExecutableDir();
    if (!exe.empty() && fs::is_directory(fs::path(exe) / "assets", ec))
        return (fs::path(exe) / "assets").string();
#ifdef QUIB_BUILD_ASSET_DIR
    return QUIB_BUILD_ASSET_DIR;
#else
    return "assets";
#endif
}

std::string Resources::ResolvePath(const std::string& path) {
    // Absolute paths bypass the asset folder. Otherwise a root of "/data" and "art/room" give
    // "/data/art/room".
    if (!path.empty() && path[0] == '/') return path;
    return (fs::path(AssetRoot()) / path).string();
}

bool Resources::Exists(const std::string& path) {
    return !FindFile(path, {".png", ".json", ".txt"}).empty();
}

std::shared_ptr<Texture> Resources::LoadTexture(const std::string& path) {
    if (auto it = g_textures.find(path); it != g_textures.end()) return it->second;
    auto tex = std::make_shared<Texture>();
    tex->name = path;
    g_textures[path] = tex;
    std::string file = FindFile(path, {".png"});
    if (!file.empty()) g_files[path] = file;
    if (file.empty()) {
        ReportOnce(path, "Resources: missing image \"" + path + "\" in " + AssetRoot());
        return tex;
    }
    // Only the size is needed now: the pixels go to the device when a draw first uses them
    // (ReadyForDraw), or with the pending uploads when a device appears.
    int w = 0, h = 0;
    if (std::string why; !PictureFile::Info(file, &w, &h, &why)) {
        ReportOnce(path, "Resources: unreadable image \"" + file + "\": " + why);
        return tex;
    }
    tex->width = w;
    tex->height = h;
    if (!CurrentDevice()) g_pending.push_back({tex, file, {}, true});
    return tex;
}

Sprite Resources::LoadSprite(const std::string& path, Vector2 pivot, float pixelsPerUnit) {
    Sprite s;
    s.name = path;
    s.pivot = pivot;
    // worldSize divides by this value, so zero and negative densities fall back to the default. At
    // 192, an image 384 texels wide is 2 world units wide.
    s.pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 192.f;
    auto tex = LoadTexture(path);
    // The texture is left null, which makes Sprite::empty() true.
    if (tex->width <= 0 || tex->height <= 0) return s;  // empty: draws nothing
    s.texture = tex;
    s.rect = {0, 0, static_cast<float>(tex->width), static_cast<float>(tex->height)};
    return s;
}

bool Resources::LoadText(const std::string& path, std::string* out) {
    std::string file = FindFile(path, {".json", ".txt"});
    std::string text;
    FileCheck::Verdict v;
    v.absent = true;  // no such file under any of the names
    if (!file.empty()) v = FileCheck::Read(file, FileCheck::kJsonCap, &text);
    if (!v.ok) {
        ReportOnce(path, v.absent ? "Resources: missing text \"" + path + "\" in " + AssetRoot()
                                  : "Resources: text \"" + file + "\" " + v.why);
        if (out) out->clear();
        return false;
    }
    if (out) *out = std::move(text);
    return true;
}

std::string Resources::LoadText(const std::string& path) {
    std::string s;
    LoadText(path, &s);
    return s;
}

std::shared_ptr<Texture> Resources::CreateTexture(const uint8_t* rgba, int width, int height,
                                                  const std::string& name, bool linear) {
    auto tex = std::make_shared<Texture>();
    tex->name = name;
    tex->width = width;
    tex->height = height;
    // Without pixels or a positive size nothing is uploaded or queued; the caller still gets a
    // texture object with the given size.
    if (!rgba || width <= 0 || height <= 0) return tex;
    if (RenderDevice* device = CurrentDevice()) {
        if (Upload(device, *tex, rgba, width, height, linear)) return tex;
        Log::Error("Resources: the device refused texture \"" + name + "\"");
        return tex;
    }
    // The pixels are copied because the upload happens after this call, when the caller's buffer
    // may be gone. The cast to size_t comes first so the product is not computed in int: 32768 x
    // 32768 x 4 would overflow it.
    g_pending.push_back({tex,
                         {},
                         std::vector<uint8_t>(rgba, rgba + static_cast<size_t>(width) * height * 4),
                         linear});
    return tex;
}

void Resources::UploadPending() {
    RenderDevice* device = CurrentDevice();
    if (!device) return;
    // Cached images whose copy belongs to an earlier device are read again.
    for (auto& [path, tex] : g_textures) {
        if (!tex->native || device->Owns(*tex)) continue;
        tex->native = nullptr;
        if (auto f = g_files.find(path); f != g_files.end())
            g_pending.push_back({tex, f->second, {}, true});
    }
    std::vector<Pending> pending;
    pending.swap(g_pending);
    for (Pending& p : pending) {
        auto tex = p.texture.lock();
        if (!tex || tex->native) continue;
        if (!p.file.empty()) {
            LoadPicture(device, *tex, p.file);
        } else if (!p.pixels.empty()) {
            Upload(device, *tex, p.pixels.data(), tex->width, tex->height, p.linear);
        }
    }
}

std::string Resources::SourceFile(const Texture& texture) {
    auto it = g_textures.find(texture.name);
    // The name alone is not enough: a texture made by code may carry the same name as a cached
    // path, so the object itself is compared.
    if (it == g_textures.end() || it->second.get() != &texture) return {};
    auto file = g_files.find(texture.name);
    return file != g_files.end() ? file->second : std::string();
}

void Resources::SetUploadScale(float scale) {
    scale = scale > 0 && scale < 1 ? scale : 1.f;
    if (scale == g_scale) return;
    g_scale = scale;
    PictureAtlas::Clear();
    RenderDevice* device = CurrentDevice();
    if (!device) return;
    for (auto& [path, tex] : g_textures) {
        if (!tex->native || !device->Owns(*tex)) continue;
        auto f = g_files.find(path);
        if (f == g_files.end()) continue;
        device->DestroyTexture(*tex);
        LoadPicture(device, *tex, f->second);
    }
}

float Resources::UploadScale() {
    return g_scale;
}

void Resources::FollowDisplay(bool on) {
    g_follow = on;
}

bool Resources::FollowsDisplay() {
    return g_follow;
}

int Resources::ReleaseUnused() {
    int released = 0;
    for (auto it = g_textures.begin(); it != g_textures.end();) {
        if (it->second.use_count() > 1) {
            ++it;
            continue;
        }
        g_files.erase(it->first);
        it = g_textures.erase(it);
        ++released;
    }
    return released;
}

namespace {
// The cached picture from a file that `texture` is, or null (made by code, or not cached).
const std::shared_ptr<Texture>* CachedPicture(const Texture& texture) {
    auto it = g_textures.find(texture.name);
    if (it == g_textures.end() || it->second.get() != &texture) return nullptr;
    return g_files.count(texture.name) ? &it->second : nullptr;
}

// A picture read and resampled away from the frame, waiting to go to the device.
struct Decoded {
    std::vector<uint8_t> pixels;  // at `scale`, sw x sh
    int width = 0, height = 0;    // the file's size
    int sw = 0, sh = 0;
    float scale = 1.f;
    std::string why;  // why it could not be read; empty when it was
};
struct Reading {
    std::weak_ptr<Texture> texture;
    const Texture* key = nullptr;
    std::string file;
    std::future<Decoded> result;
};
std::vector<Reading> g_reading;

Decoded ReadScaled(const std::string& file, float scale) {
    Decoded d;
    d.scale = scale;
    unsigned char* pixels = PictureFile::Load(file, &d.width, &d.height, &d.why);
    if (!pixels) {
        if (d.why.empty()) d.why = "cannot be decoded";
        return d;
    }
    d.pixels = ScalePicture(pixels, d.width, d.height, scale, &d.sw, &d.sh);
    PictureFile::Free(pixels);
    return d;
}

// Puts what a reading gave on the device (or logs why it could not be read, once); false
// when it was read at another scale than the current one.
bool UploadDecoded(RenderDevice* device, Texture& tex, const std::string& file, Decoded d) {
    if (!d.why.empty()) {
        ReportOnce(tex.name, "Resources: unreadable image \"" + file + "\": " + d.why);
        return true;
    }
    if (d.scale != g_scale) return false;
    Upload(device, tex, d.pixels.data(), d.sw, d.sh, true);
    tex.width = d.width;
    tex.height = d.height;
    if (!tex.native) ReportOnce(tex.name, "Resources: the device refused image \"" + file + "\"");
    return true;
}

// Hands the reading of `texture` over (its result, once read), or an invalid future.
std::future<Decoded> TakeReading(const Texture& texture) {
    for (auto it = g_reading.begin(); it != g_reading.end(); ++it)
        if (it->key == &texture && !it->texture.expired()) {
            std::future<Decoded> f = std::move(it->result);
            g_reading.erase(it);
            return f;
        }
    return {};
}

// Reads a cached picture from its file onto the current device if it has no copy there
// (taking over a reading under way, or reading it now). A picture that could not be read
// once is not tried again (its error is logged once).
void BringToDevice(const Texture& texture) {
    if (texture.native || texture.width <= 0 || texture.height <= 0) return;
    RenderDevice* device = CurrentDevice();
    if (!device || g_reported.count(texture.name)) return;
    const std::shared_ptr<Texture>* cached = CachedPicture(texture);
    if (!cached) return;
    Texture& tex = **cached;
    const std::string& file = g_files[tex.name];
    std::future<Decoded> reading = TakeReading(tex);
    if (!reading.valid() || !UploadDecoded(device, tex, file, reading.get())) {
        LoadPicture(device, tex, file);
        if (!tex.native)
            ReportOnce(tex.name, "Resources: the device refused image \"" + file + "\"");
    }
    g_readLarge = g_readLarge || int64_t{tex.width} * tex.height * 4 >= Resources::kGiveBackBytes;
}

// Puts the pictures read away from the frame since the last call on the device; a reading
// whose texture is gone is dropped once it is over.
void FinishReadings() {
    RenderDevice* device = CurrentDevice();
    for (auto it = g_reading.begin(); it != g_reading.end();) {
        if (it->result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++it;
            continue;
        }
        Decoded d = it->result.get();
        std::shared_ptr<Texture> tex = it->texture.lock();
        if (device && tex && !tex->native) {
            UploadDecoded(device, *tex, it->file, std::move(d));
            tex->lastDrawn = g_clock;  // given back in its turn if it never shows
            g_readLarge = true;
        }
        it = g_reading.erase(it);
    }
}

// Starts reading `texture` on a thread of its own; false where there is none (the browser
// build has no threads) or none could be started.
bool StartReading(const std::shared_ptr<Texture>& texture, const std::string& file) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    (void)texture;
    (void)file;
    return false;
#else
    try {
        g_reading.push_back({texture, texture.get(), file,
                             std::async(std::launch::async, ReadScaled, file, g_scale)});
        return true;
    } catch (const std::system_error&) {
        return false;
    }
#endif
}
}  // namespace

void Resources::ReadyForDraw(const Texture& texture) {
    if (!texture.native) BringToDevice(texture);
    texture.lastDrawn = g_clock;
}

void Resources::Prefetch(const std::shared_ptr<Texture>& texture) {
    if (!texture) return;
    texture->lastDrawn = g_clock;
    if (texture->native || !CurrentDevice() || g_reported.count(texture->name)) return;
    const std::shared_ptr<Texture>* cached = CachedPicture(*texture);
    if (!cached || cached->get() != texture.get()) return;
    for (const Reading& r : g_reading)
        if (r.key == texture.get() && !r.texture.expired()) return;  // already under way
    if (!StartReading(texture, g_files[texture->name])) BringToDevice(*texture);
}

int Resources::ReadingCount() {
    return static_cast<int>(g_reading.size());
}

int Resources::AdvanceDrawClock(double seconds) {
    if (seconds > 0) g_clock += seconds;
    if (!g_reading.empty()) FinishReadings();
    if (g_hold || g_clock - g_lastLook < kLookEvery) return 0;
    g_lastLook = g_clock;
    RenderDevice* device = CurrentDevice();
    if (!device) return 0;
    int given = 0;
    int64_t bytes = 0;
    for (auto& [path, tex] : g_textures) {
        if (!tex->native || g_clock - tex->lastDrawn < kGiveBackSeconds) continue;
        const int64_t copy =
            int64_t{ScaledSide(tex->width, g_scale)} * ScaledSide(tex->height, g_scale) * 4;
        if (copy < kGiveBackBytes || !g_files.count(path) || !device->Owns(*tex)) continue;
        device->DestroyTexture(*tex);
        bytes += copy;
        ++given;
    }
    // What llvmpipe (the process's own memory) let go, and the decoded pixels of the large
    // pictures read since the last look, go back to the system.
    if (bytes >= 1024 * 1024 || g_readLarge) System::ReturnFreedMemory();
    g_readLarge = false;
    return given;
}

double Resources::DrawClock() {
    return g_clock;
}

void Resources::HoldDeviceCopies(bool hold) {
    g_hold = hold;
}

int Resources::CachedCount() {
    return static_cast<int>(g_textures.size());
}

void Resources::ClearCache() {
    for (Reading& r : g_reading) r.result.wait();
    g_reading.clear();
    PictureAtlas::Clear();
    g_textures.clear();
    g_files.clear();
    g_reported.clear();
    g_pending.clear();
}

}  // namespace platform
