// SDL_Renderer backend of the drawing device.
#include "platform/sdl/sdl_render_device.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/render/draw_batcher.h"
#include "platform/sdl/sdl_frame_record.h"

namespace platform {

// The batcher packs vertices in SDL's own layout, so a batch reaches SDL as one copy.
static_assert(sizeof(PackedVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(PackedVertex, x) == offsetof(SDL_Vertex, position.x));
static_assert(offsetof(PackedVertex, y) == offsetof(SDL_Vertex, position.y));
static_assert(offsetof(PackedVertex, rgba) == offsetof(SDL_Vertex, color));
static_assert(offsetof(PackedVertex, u) == offsetof(SDL_Vertex, tex_coord.x));
static_assert(offsetof(PackedVertex, v) == offsetof(SDL_Vertex, tex_coord.y));

// The GL calls that drain the renderer's queue, looked up once the renderer is known to
// draw with OpenGL.
struct SdlRenderDevice::GlSync {
    using FenceSync = void*(APIENTRY*)(unsigned condition, unsigned flags);
    using ClientWaitSync = unsigned(APIENTRY*)(void* sync, unsigned flags, uint64_t timeout);
    using DeleteSync = void(APIENTRY*)(void* sync);
    using Finish = void(APIENTRY*)();
    FenceSync fenceSync = nullptr;
    ClientWaitSync clientWaitSync = nullptr;
    DeleteSync deleteSync = nullptr;
    Finish finish = nullptr;
    void* pending = nullptr;  // the fence of the previous frame
};

// The frame's queued draws and the SDL vertices of the batch being handed to SDL.
struct SdlRenderDevice::SdlVertexBuffer {
    DrawBatcher batcher;
    std::vector<SDL_Vertex> vertices;
};

namespace {
// A colour channel 0..1 as a byte.
Uint8 Byte(float v) {
    v = v < 0 ? 0 : (v > 1 ? 1 : v);
    return static_cast<Uint8>(v * 255.f + 0.5f);
}

// Copies `rgba` with each colour multiplied by its alpha. Opaque and clear pixels (most of a
// picture) skip the arithmetic; the result is the same.
void Premultiply(const uint8_t* rgba, size_t pixels, std::vector<uint8_t>& out) {
    if (out.size() < pixels * 4) out.resize(pixels * 4);
    uint8_t* o = out.data();
    for (size_t i = 0; i < pixels; ++i, rgba += 4, o += 4) {
        const unsigned a = rgba[3];
        if (a == 255) {
            std::memcpy(o, rgba, 4);
        } else if (a == 0) {
            std::memset(o, 0, 4);
        } else {
            o[0] = static_cast<uint8_t>((rgba[0] * a + 127) / 255);
            o[1] = static_cast<uint8_t>((rgba[1] * a + 127) / 255);
            o[2] = static_cast<uint8_t>((rgba[2] * a + 127) / 255);
            o[3] = static_cast<uint8_t>(a);
        }
    }
}
}  // namespace

// Picks premultiplied blending when the renderer takes the custom mode.
SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, bool owns)
    : renderer_(renderer), owns_(owns), buffer_(std::make_unique<SdlVertexBuffer>()) {
    SDL_BlendMode premul = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    if (renderer_ && SDL_SetRenderDrawBlendMode(renderer_, premul) == 0) {
        premultiplied_ = true;
        blendMode_ = premul;
    } else {
        premultiplied_ = false;
        blendMode_ = SDL_BLENDMODE_BLEND;
        if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    buffer_->batcher.SetPremultiplied(premultiplied_);
}

SdlRenderDevice::~SdlRenderDevice() {
    if (sync_ && sync_->pending && sync_->deleteSync) sync_->deleteSync(sync_->pending);
    if (owns_ && renderer_) SDL_DestroyRenderer(renderer_);
}

void SdlRenderDevice::SetDrain(Drain drain) {
    drain_ = Drain::None;
    SDL_RendererInfo info{};
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name ||
        std::string(info.name).rfind("opengl", 0) != 0)
        return;  // the software renderer draws at once
    if (!sync_) {
        sync_ = std::make_unique<GlSync>();
        sync_->fenceSync =
            reinterpret_cast<GlSync::FenceSync>(SDL_GL_GetProcAddress("glFenceSync"));
        sync_->clientWaitSync =
            reinterpret_cast<GlSync::ClientWaitSync>(SDL_GL_GetProcAddress("glClientWaitSync"));
        sync_->deleteSync =
            reinterpret_cast<GlSync::DeleteSync>(SDL_GL_GetProcAddress("glDeleteSync"));
        sync_->finish = reinterpret_cast<GlSync::Finish>(SDL_GL_GetProcAddress("glFinish"));
    }
    if (drain == Drain::Fence && !(sync_->fenceSync && sync_->clientWaitSync && sync_->deleteSync))
        drain = Drain::Finish;  // no fences in this GL: wait for the whole frame instead
    if (drain == Drain::Finish && !sync_->finish) {
        Log::Warning("Render: the GL driver offers no way to wait for a frame");
        return;
    }
    drain_ = drain;
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::CreateForWindow(SDL_Window* window,
                                                                  bool software) {
    SDL_Renderer* r = nullptr;
    if (!software) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        Log::Error(std::string("Render: cannot create a renderer: ") + SDL_GetError());
        return nullptr;
    }
    return std::make_unique<SdlRenderDevice>(r, true);
}

std::shared_ptr<Texture> SdlRenderDevice::CreateTexture(const uint8_t* rgba, int width, int height,
                                                        bool linear) {
    if (!renderer_ || width <= 0 || height <= 0) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       width, height);
    if (!t) {
        Log::Error(std::string("Render: cannot create a texture: ") + SDL_GetError());
        return nullptr;
    }
    if (SDL_SetTextureBlendMode(t, static_cast<SDL_BlendMode>(blendMode_)) != 0)
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    auto tex = std::make_shared<Texture>();
    tex->width = width;
    tex->height = height;
    tex->native = t;
    const int64_t bytes = int64_t{width} * height * 4;
    live_.emplace(t, bytes);
    liveBytes_ += bytes;
    if (rgba) UpdateTexture(*tex, 0, 0, width, height, rgba);
    return tex;
}

void SdlRenderDevice::UpdateTexture(Texture& tex, int x, int y, int w, int h, const uint8_t* rgba) {
    if (!Owns(tex) || !rgba || w <= 0 || h <= 0) return;
    Flush();  // queued draws see the texture as it was when they were made
    SDL_Rect r{x, y, w, h};
    const uint8_t* src = rgba;
    if (premultiplied_) {
        Premultiply(rgba, static_cast<size_t>(w) * h, scratchPixels_);
        src = scratchPixels_.data();
    }
    SDL_UpdateTexture(static_cast<SDL_Texture*>(tex.native), &r, src, w * 4);
}

// Frees a texture of this device; a handle from another (gone) device is only forgotten.
void SdlRenderDevice::DestroyTexture(Texture& tex) {
    if (tex.native && live_.count(tex.native)) Flush();
    if (tex.native == lastLive_) lastLive_ = nullptr;
    if (auto it = tex.native ? live_.find(tex.native) : live_.end(); it != live_.end()) {
        liveBytes_ -= it->second;
        live_.erase(it);
        SDL_DestroyTexture(static_cast<SDL_Texture*>(tex.native));
    }
    tex.native = nullptr;
}

bool SdlRenderDevice::Owns(const Texture& tex) const {
    return tex.native && live_.count(tex.native) > 0;
}

// The canvas becomes the renderer's logical size (scaled to the output, letterboxed if the
// rounding leaves a sliver).
void SdlRenderDevice::SetCanvasSize(int width, int height) {
    if (!renderer_ || (width == canvasW_ && height == canvasH_)) return;
    Flush();
    canvasW_ = width;
    canvasH_ = height;
    SDL_RenderSetLogicalSize(renderer_, width, height);
}

void SdlRenderDevice::BeginFrame(Color clear) {
    if (!renderer_) return;
    Flush();
    drawCalls_ = 0;
    geometryCalls_ = 0;
    clipped_ = false;
    record_ = nextRecord_;
    nextRecord_ = nullptr;
    if (record_) {
        // A record handed in again keeps its calls' storage: recording a run of frames into
        // the same records allocates only while a frame has more calls than before.
        record_->complete = false;
        record_->deviceDraws = 0;
        recordedCalls_ = 0;
        record_->clear = {Byte(clear.r), Byte(clear.g), Byte(clear.b), Byte(clear.a)};
        record_->blendMode = static_cast<SDL_BlendMode>(blendMode_);
        SDL_RenderGetLogicalSize(renderer_, &record_->logicalWidth, &record_->logicalHeight);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, Byte(clear.r), Byte(clear.g), Byte(clear.b), Byte(clear.a));
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, static_cast<SDL_BlendMode>(blendMode_));
}

// Queues the triangles; they reach SDL, joined with others of the same texture, at the next
// flush (a clip change, a texture change, a read-back or the end of the frame).
// Whether a draw of `texture` goes ahead on this device (counted when it does), with the
// texture's SDL handle in `t` (null for flat colour).
bool SdlRenderDevice::TakesDraw(const Texture* texture, int vertexCount, int indexCount,
                                SDL_Texture*& t) {
    if (!renderer_ || vertexCount <= 0 || indexCount <= 0) return false;
    t = texture ? static_cast<SDL_Texture*>(texture->native) : nullptr;
    // No copy on this device: refused. Draws in a row mostly share a texture (an atlas page),
    // so the last texture found live is remembered.
    if (texture && (!t || t != lastLive_)) {
        if (!t || !live_.count(t)) return false;
        lastLive_ = t;
    }
    ++geometryCalls_;
    return true;
}

void SdlRenderDevice::DrawGeometry(const Texture* texture, const Vertex* vertices, int vertexCount,
                                   const int* indices, int indexCount) {
    SDL_Texture* t = nullptr;
    if (!TakesDraw(texture, vertexCount, indexCount, t)) return;
    if (!buffer_->batcher.Add(t, vertices, vertexCount, indices, indexCount))
        ReportDrawFailure("Values of 'indices' out of bounds");
}

void SdlRenderDevice::DrawGeometryMapped(const Texture* texture, const Vertex* vertices,
                                         int vertexCount, const int* indices, int indexCount,
                                         const Matrix4& m) {
    SDL_Texture* t = nullptr;
    if (!TakesDraw(texture, vertexCount, indexCount, t)) return;
    if (!buffer_->batcher.AddMapped(t, vertices, vertexCount, indices, indexCount, m))
        ReportDrawFailure("Values of 'indices' out of bounds");
}

void SdlRenderDevice::DrawGeometryMappedKept(const Texture* texture, const Vertex* vertices,
                                             int vertexCount, const int* indices,
                                             int indexCount, const Matrix4& m,
                                             MappedDrawCache& cache, uint64_t version) {
    SDL_Texture* t = nullptr;
    if (!TakesDraw(texture, vertexCount, indexCount, t)) return;
    if (!buffer_->batcher.AddMappedKept(t, vertices, vertexCount, indices, indexCount, m, cache,
                                        version))
        ReportDrawFailure("Values of 'indices' out of bounds");
}

// Hands the queued batches to SDL (the batcher has already packed the vertices as SDL takes
// them, colours premultiplied in premultiplied mode).
void SdlRenderDevice::Flush() {
    if (!renderer_ || buffer_->batcher.empty()) return;
    auto& out = buffer_->vertices;
    buffer_->batcher.Flush([&](const DrawBatcher::Batch& b) {
        const size_t n = b.vertices.size();
        if (out.size() < n) out.resize(n);  // grown only: every vertex used is written below
        std::memcpy(out.data(), b.vertices.data(), n * sizeof(SDL_Vertex));
        SDL_Texture* t = static_cast<SDL_Texture*>(const_cast<void*>(b.texture));
        ++drawCalls_;
        if (record_) {
            if (recordedCalls_ == record_->calls.size()) record_->calls.emplace_back();
            SdlDrawCall& call = record_->calls[recordedCalls_++];
            call.texture = t;
            call.vertices.assign(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(n));
            call.indices.assign(b.indices.begin(), b.indices.end());
            call.clipped = clipped_;
            call.clip = {clip_[0], clip_[1], clip_[2], clip_[3]};
        }
        if (SDL_RenderGeometry(renderer_, t, out.data(), static_cast<int>(n), b.indices.data(),
                               static_cast<int>(b.indices.size())) != 0)
            ReportDrawFailure(SDL_GetError());
    });
}

// Logs the first failed draw.
void SdlRenderDevice::ReportDrawFailure(const char* why) {
    static bool reported = false;
    if (!reported) Log::Error(std::string("Render: drawing failed: ") + why);
    reported = true;
}

void SdlRenderDevice::SetClip(Rect rect) {
    if (!renderer_) return;
    Flush();
    if (rect.width <= 0 || rect.height <= 0) {
        clipped_ = false;
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect r{static_cast<int>(rect.x), static_cast<int>(rect.y),
               static_cast<int>(rect.width + 0.5f), static_cast<int>(rect.height + 0.5f)};
    clipped_ = true;
    clip_[0] = r.x;
    clip_[1] = r.y;
    clip_[2] = r.w;
    clip_[3] = r.h;
    SDL_RenderSetClipRect(renderer_, &r);
}

// Reads the drawn viewport (in output pixels) as RGBA8, top row first.
bool SdlRenderDevice::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (!renderer_) return false;
    Flush();
    // Read the whole output in real pixels: with a logical size whose scale does not divide
    // the output evenly, the viewport's size rounds differently from what SDL reads, and a
    // buffer sized from it overflows. Switching the logical size off for the read keeps the
    // drawn frame and makes the read exactly the output.
    int lw = 0, lh = 0;
    SDL_RenderGetLogicalSize(renderer_, &lw, &lh);
    if (lw > 0 && lh > 0) SDL_RenderSetLogicalSize(renderer_, 0, 0);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    bool ok = w > 0 && h > 0;
    if (ok) {
        rgba.resize(static_cast<size_t>(w) * h * 4);
        ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) == 0;
        if (!ok) Log::Error(std::string("Render: cannot read the frame: ") + SDL_GetError());
    }
    if (lw > 0 && lh > 0) SDL_RenderSetLogicalSize(renderer_, lw, lh);
    if (!ok) return false;
    width = w;
    height = h;
    return true;
}

void SdlRenderDevice::EndFrame() {
    if (!renderer_) return;
    Flush();
    if (record_) {
        record_->calls.resize(recordedCalls_);
        record_->deviceDraws = geometryCalls_;
        record_->complete = true;
        record_ = nullptr;
    }
    if (drain_ == Drain::Fence && sync_->pending) {
        constexpr unsigned kFlushCommands = 0x00000001;  // GL_SYNC_FLUSH_COMMANDS_BIT
        sync_->clientWaitSync(sync_->pending, kFlushCommands, UINT64_MAX);
        sync_->deleteSync(sync_->pending);
        sync_->pending = nullptr;
    }
    SDL_RenderPresent(renderer_);
    if (drain_ == Drain::Finish) sync_->finish();
    if (drain_ == Drain::Fence) {
        constexpr unsigned kCommandsComplete = 0x9117;  // GL_SYNC_GPU_COMMANDS_COMPLETE
        sync_->pending = sync_->fenceSync(kCommandsComplete, 0);
    }
}

void SdlRenderDevice::RecordNextFrame(SdlFrameRecord* record) {
    nextRecord_ = record;
}

void SdlRenderDevice::OutputSize(int& width, int& height) {
    width = height = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &width, &height);
}

const char* SdlRenderDevice::Name() const {
    static std::string name;
    SDL_RendererInfo info;
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) {
        name = info.name;
        return name.c_str();
    }
    return "sdl";
}

}  // namespace platform
