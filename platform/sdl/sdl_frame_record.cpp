// The replay of a recorded frame: nothing but SDL calls.
#include "platform/sdl/sdl_frame_record.h"

namespace platform {

// Clears as recorded, then makes each recorded SDL_RenderGeometry call under its clip.
void ReplaySdlFrame(SDL_Renderer* renderer, const SdlFrameRecord& record) {
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, record.clear.r, record.clear.g, record.clear.b,
                           record.clear.a);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawBlendMode(renderer, record.blendMode);
    bool clipped = false;
    for (const SdlDrawCall& c : record.calls) {
        if (c.clipped) {
            SDL_RenderSetClipRect(renderer, &c.clip);
        } else if (clipped) {
            SDL_RenderSetClipRect(renderer, nullptr);
        }
        clipped = c.clipped;
        SDL_RenderGeometry(renderer, c.texture, c.vertices.data(),
                           static_cast<int>(c.vertices.size()), c.indices.data(),
                           static_cast<int>(c.indices.size()));
    }
}

}  // namespace platform
