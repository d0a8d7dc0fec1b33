// DrawBatcher: joining draws of one texture across draws they do not overlap.
#include "platform/render/draw_batcher.h"

#include <cmath>
#include <limits>

namespace platform {

namespace {
// Whether every index falls inside 0..vertexCount-1 (one pass without an early exit, which
// the compiler can run on several indices at once).
bool IndicesInside(const int* indices, int indexCount, int vertexCount) {
    unsigned outside = 0;
    const unsigned n = static_cast<unsigned>(vertexCount);
    for (int i = 0; i < indexCount; ++i) outside |= static_cast<unsigned>(indices[i]) >= n;
    return outside == 0;
}

// The bounding box of the vertices; a box covering everything when a position is not finite,
// so that such a draw is never moved past another.
DrawBatcher::Box BoundsOf(const Vertex* vertices, int count) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    DrawBatcher::Box b{inf, inf, -inf, -inf};
    for (int i = 0; i < count; ++i) {
        const Vector2 p = vertices[i].position;
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return {-inf, -inf, inf, inf};
        b.minX = std::min(b.minX, p.x);
        b.minY = std::min(b.minY, p.y);
        b.maxX = std::max(b.maxX, p.x);
        b.maxY = std::max(b.maxY, p.y);
    }
    return b;
}
}  // namespace

DrawBatcher::Batch& DrawBatcher::NewBatch(const void* texture) {
    if (used_ == batches_.size()) batches_.emplace_back();
    Batch& b = batches_[used_++];
    b.texture = texture;
    b.vertices.clear();
    b.indices.clear();
    constexpr float inf = std::numeric_limits<float>::infinity();
    b.bounds = {inf, inf, -inf, -inf};
    return b;
}

// Walks back from the newest batch: the first one of the same texture is joined, unless a
// batch in between (or on the way) overlaps the draw, which then starts a new batch.
bool DrawBatcher::Add(const void* texture, const Vertex* vertices, int vertexCount,
                      const int* indices, int indexCount) {
    if (vertexCount <= 0 || indexCount <= 0) return true;
    if (!IndicesInside(indices, indexCount, vertexCount)) return false;
    Place(texture, vertices, vertexCount, indices, indexCount, BoundsOf(vertices, vertexCount));
    return true;
}

// Maps the vertices into mapped_ and takes their bounds in the same pass.
bool DrawBatcher::AddMapped(const void* texture, const Vertex* vertices, int vertexCount,
                            const int* indices, int indexCount, const Matrix4& m) {
    if (vertexCount <= 0 || indexCount <= 0) return true;
    if (!IndicesInside(indices, indexCount, vertexCount)) return false;
    constexpr float inf = std::numeric_limits<float>::infinity();
    Box box{inf, inf, -inf, -inf};
    // Stays zero while every position is finite: an infinity or a NaN times zero is a NaN,
    // and a NaN stays in the sum.
    float nonFinite = 0;
    mapped_.resize(static_cast<size_t>(vertexCount));
    Vertex* out = mapped_.data();
    for (int i = 0; i < vertexCount; ++i) {
        out[i] = vertices[i];
        const Vector2 p = MapPosition(m, vertices[i].position);
        out[i].position = p;
        nonFinite += p.x * 0.f + p.y * 0.f;
        box.minX = std::min(box.minX, p.x);
        box.minY = std::min(box.minY, p.y);
        box.maxX = std::max(box.maxX, p.x);
        box.maxY = std::max(box.maxY, p.y);
    }
    if (!(nonFinite == 0)) box = {-inf, -inf, inf, inf};
    Place(texture, out, vertexCount, indices, indexCount, box);
    return true;
}

void DrawBatcher::Place(const void* texture, const Vertex* vertices, int vertexCount,
                        const int* indices, int indexCount, const Box& box) {
    Batch* target = nullptr;
    const size_t stop = used_ > static_cast<size_t>(kLookBack) ? used_ - kLookBack : 0;
    for (size_t i = used_; i-- > stop;) {
        Batch& b = batches_[i];
        if (b.texture == texture) {
            target = &b;
            break;
        }
        if (b.bounds.Overlaps(box)) break;
    }
    if (!target) target = &NewBatch(texture);
    const size_t base = target->vertices.size();
    target->vertices.insert(target->vertices.end(), vertices, vertices + vertexCount);
    const size_t first = target->indices.size();
    target->indices.resize(first + static_cast<size_t>(indexCount));
    int* out = target->indices.data() + first;
    const int offset = static_cast<int>(base);
    for (int i = 0; i < indexCount; ++i) out[i] = offset + indices[i];
    Box& t = target->bounds;
    t = {std::min(t.minX, box.minX), std::min(t.minY, box.minY), std::max(t.maxX, box.maxX),
         std::max(t.maxY, box.maxY)};
}

void DrawBatcher::Clear() {
    used_ = 0;
}

}  // namespace platform
