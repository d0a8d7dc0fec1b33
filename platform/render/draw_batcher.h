// DrawBatcher: gathers a frame's triangle draws and hands them on as fewer, larger draws.
//
// A draw joins the latest earlier batch of the same texture when no batch after that one
// overlaps it (by bounding box, touching counts as overlapping). Draws that do not overlap
// cover different pixels, so drawing them in another order blends every pixel exactly as
// before: the picture is unchanged, only the number of draw calls drops. Inside a batch the
// triangles keep the order in which they were added.
//
//   batcher.Add(texture, vertices, vertexCount, indices, indexCount);
//   ...
//   batcher.Flush([&](const DrawBatcher::Batch& b) { /* draw b.vertices with b.indices */ });
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/render_device.h"

namespace platform {

// Colour `c` as bytes into `rgba`: each channel clamped to 0..1 (a NaN to 0), times 255 plus a
// half, truncated; with `premultiplied` red, green and blue are first multiplied by the
// clamped alpha.
void PackColor(const Color& c, bool premultiplied, uint8_t rgba[4]);

class DrawBatcher {
  public:
    // How many batches back a draw looks for one of its texture to join.
    static constexpr int kLookBack = 64;

    // Axis-aligned box in canvas units (min and max corners).
    struct Box {
        float minX, minY, maxX, maxY;
        // Whether the boxes share any point (edges included).
        bool Overlaps(const Box& o) const {
            return minX <= o.maxX && o.minX <= maxX && minY <= o.maxY && o.minY <= maxY;
        }
    };

    struct Batch {
        const void* texture = nullptr;  // the device's handle of the texture; null: flat colour
        std::vector<PackedVertex> vertices;
        std::vector<int> indices;
        Box bounds{};
    };

    // Queues triangles with the device's handle of their texture (null for flat colour);
    // indices go into `vertices`, positions are canvas units. False (nothing queued) when an
    // index falls outside the vertices, as a device would refuse the draw.
    bool Add(const void* texture, const Vertex* vertices, int vertexCount, const int* indices,
             int indexCount);
    // Add, with the positions first mapped through the 2D part of the affine matrix `m`
    // (as MapPosition does).
    bool AddMapped(const void* texture, const Vertex* vertices, int vertexCount,
                   const int* indices, int indexCount, const Matrix4& m);
    // AddMapped for a caller that numbers its vertices (see RenderDevice::
    // DrawGeometryMappedKept): with the version, the matrix and the colour mode as `cache`
    // holds them, the kept vertices are queued as they are; otherwise they are mapped into
    // `cache` first.
    bool AddMappedKept(const void* texture, const Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount, const Matrix4& m,
                       MappedDrawCache& cache, uint64_t version);
    // Calls `emit` with every queued batch, in drawing order, then empties the queue.
    template <class F>
    void Flush(F&& emit) {
        for (size_t i = 0; i < used_; ++i) emit(static_cast<const Batch&>(batches_[i]));
        Clear();
    }
    // Drops every queued draw (storage is kept for the next frame).
    void Clear();
    // Whether colours are queued premultiplied by their alpha (off at first).
    void SetPremultiplied(bool premultiplied) { premultiplied_ = premultiplied; }
    // Whether any draw is queued.
    bool empty() const { return used_ == 0; }
    // Number of queued batches.
    int batchCount() const { return static_cast<int>(used_); }

  private:
    // The next free batch (reusing earlier storage).
    Batch& NewBatch(const void* texture);
    // Room for `count` packed vertices in packed_ (kept between draws).
    PackedVertex* Packed(int count);
    // Maps and packs `count` vertices into `out`; their canvas bounding box (everything when
    // a position is not finite).
    Box MapAndPack(const Vertex* vertices, int count, const Matrix4& m, PackedVertex* out) const;
    // Queues checked, packed triangles whose canvas bounding box is `box`.
    void Place(const void* texture, const PackedVertex* vertices, int vertexCount,
               const int* indices, int indexCount, const Box& box);
    std::vector<PackedVertex> packed_;  // the draw being added, packed
    bool premultiplied_ = false;

    std::vector<Batch> batches_;  // the first used_ are queued; the rest keep their storage
    size_t used_ = 0;
};

}  // namespace platform
