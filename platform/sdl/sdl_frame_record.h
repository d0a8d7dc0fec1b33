// One frame as the drawing device handed it to SDL: the clear, the blend mode and each
// SDL_RenderGeometry call with its texture, vertices, indices and clip. A bare SDL2 program
// can draw the identical frame from it (the frame benchmark's reference, tests of the device).
#pragma once

#include <SDL.h>

#include <vector>

namespace platform {

struct SdlDrawCall {
    SDL_Texture* texture = nullptr;  // null: flat colour
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    bool clipped = false;  // whether `clip` was in force
    SDL_Rect clip{};       // logical units
};

struct SdlFrameRecord {
    SDL_Color clear{};          // the colour the frame was cleared to (blending off)
    SDL_BlendMode blendMode{};  // the renderer's draw blend mode while drawing
    int logicalWidth = 0, logicalHeight = 0;
    std::vector<SdlDrawCall> calls;  // in order
    int deviceDraws = 0;             // DrawGeometry calls the device took before joining them
    bool complete = false;           // true once the frame's EndFrame has run
};

// Draws `record` on `renderer` with plain SDL calls, exactly as recorded (no present).
void ReplaySdlFrame(SDL_Renderer* renderer, const SdlFrameRecord& record);

}  // namespace platform
