// The drawing device on an SDL_Renderer: triangles through SDL_RenderGeometry, a logical
// size equal to the canvas, textures with alpha blending.
//
// Draws are queued and joined into fewer SDL draws (see DrawBatcher) without changing the
// picture; the queue reaches SDL at clip changes, texture changes, read-backs and EndFrame.
//
// Textures are uploaded with premultiplied alpha where the renderer accepts a custom
// blend mode (OpenGL, GLES), which keeps the edges of scaled art free of dark fringes;
// otherwise (the software renderer) they stay straight with ordinary blending.
#pragma once

#include <memory>
#include <unordered_map>

#include "platform/render/render_device.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace platform {

struct SdlFrameRecord;

class SdlRenderDevice : public RenderDevice {
  public:
    // Wraps `renderer`; with `owns` the device destroys it.
    explicit SdlRenderDevice(SDL_Renderer* renderer, bool owns = false);
    ~SdlRenderDevice() override;
    // A renderer for `window` (accelerated, else software) wrapped in a device; null on failure.
    static std::unique_ptr<SdlRenderDevice> CreateForWindow(SDL_Window* window,
                                                            bool software = false);

    std::shared_ptr<Texture> CreateTexture(const uint8_t* rgba, int width, int height,
                                           bool linear = true) override;
    void UpdateTexture(Texture& tex, int x, int y, int w, int h, const uint8_t* rgba) override;
    void DestroyTexture(Texture& tex) override;
    bool Owns(const Texture& tex) const override;
    void SetCanvasSize(int width, int height) override;
    void BeginFrame(Color clear) override;
    void DrawGeometry(const Texture* texture, const Vertex* vertices, int vertexCount,
                      const int* indices, int indexCount) override;
    // Maps the positions on the way into the frame's batches.
    void DrawGeometryMapped(const Texture* texture, const Vertex* vertices, int vertexCount,
                            const int* indices, int indexCount, const Matrix4& m) override;
    // Queues the caller's kept vertices while they and the matrix stay the same.
    void DrawGeometryMappedKept(const Texture* texture, const Vertex* vertices, int vertexCount,
                                const int* indices, int indexCount, const Matrix4& m,
                                MappedDrawCache& cache, uint64_t version) override;
    void SetClip(Rect rect) override;
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
    void EndFrame() override;
    void OutputSize(int& width, int& height) override;
    const char* Name() const override;
    TextureStats LiveTextures() const override {
        return {static_cast<int>(live_.size()), liveBytes_};
    }

    // Hands the queued draws to the SDL renderer now (the device does so before anything
    // that must see them: clip changes, texture changes, read-backs, the end of the frame).
    void Flush();
    // SDL draw calls made since the last BeginFrame (after joining).
    int drawCalls() const { return drawCalls_; }
    // DrawGeometry calls taken since the last BeginFrame (before joining).
    int geometryCalls() const { return geometryCalls_; }
    // Records the next whole frame (BeginFrame to EndFrame) into `record`, which must outlive
    // it; null stops a recording that has not begun.
    void RecordNextFrame(SdlFrameRecord* record);

    // How a presented frame is drained. Under the offscreen video driver a present only
    // queues the frame with the GL driver, and a program that never waits for the queue
    // grows without bound; a window's swap waits by itself.
    enum class Drain {
        None,   // leave it to the present (a window)
        Fence,  // before each present, wait until the previous frame is drawn
        Finish  // wait for each frame right after its present
    };
    // Sets the drain; without GL (the software renderer) nothing needs draining.
    void SetDrain(Drain drain);

    SDL_Renderer* renderer() const { return renderer_; }
    bool premultiplied() const { return premultiplied_; }

  private:
    static void ReportDrawFailure(const char* why);
    // Whether a draw of `texture` goes ahead here (then counted), its SDL handle in `t`.
    bool TakesDraw(const Texture* texture, int vertexCount, int indexCount, SDL_Texture*& t);

    SDL_Renderer* renderer_;
    bool owns_;
    bool premultiplied_ = false;
    int blendMode_ = 0;  // SDL_BlendMode
    int canvasW_ = 0, canvasH_ = 0;
    int drawCalls_ = 0;
    int geometryCalls_ = 0;
    bool clipped_ = false;  // the clip in force, for a recording
    int clip_[4] = {0, 0, 0, 0};
    SdlFrameRecord* nextRecord_ = nullptr;  // starts at the next BeginFrame
    SdlFrameRecord* record_ = nullptr;      // the frame being recorded
    size_t recordedCalls_ = 0;              // calls of record_ written this frame
    std::vector<uint8_t> scratchPixels_;
    // SDL textures made by this device and not yet freed, with their pixels' bytes.
    std::unordered_map<void*, int64_t> live_;
    int64_t liveBytes_ = 0;
    void* lastLive_ = nullptr;        // the last texture TakesDraw found in live_
    Drain drain_ = Drain::None;
    struct GlSync;
    std::unique_ptr<GlSync> sync_;
    struct SdlVertexBuffer;
    std::unique_ptr<SdlVertexBuffer> buffer_;
};

}  // namespace platform
