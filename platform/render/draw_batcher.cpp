// DrawBatcher: joining draws of one texture across draws they do not overlap.
#include "platform/render/draw_batcher.h"

#include <cmath>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

// Where the processor has SSE2 the four channels go at once through the same
// single-precision steps (multiply, clamp, times 255 plus a half, truncate), so the bytes are
// those of the one-channel-at-a-time path.
void PackColor(const Color& c, bool premultiplied, uint8_t rgba[4]) {
    const float a = c.a < 0 ? 0 : (c.a > 1 ? 1 : c.a);
    const float k = premultiplied ? a : 1.f;
#if defined(__SSE2__)
    // Alpha times one clamps to `a` below, as the byte of `a` gives.
    static_assert(sizeof(Color) == 4 * sizeof(float));
    const __m128 rgbMask = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));
    const __m128 alphaOne = _mm_set_ps(1.f, 0.f, 0.f, 0.f);
    const __m128 times = _mm_or_ps(_mm_and_ps(_mm_set1_ps(k), rgbMask), alphaOne);
    __m128 v = _mm_mul_ps(_mm_loadu_ps(&c.r), times);
    // max(v, 0) gives 0 for a NaN channel, min(.., 1) keeps 0..1.
    v = _mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), _mm_set1_ps(1.f));
    v = _mm_add_ps(_mm_mul_ps(v, _mm_set1_ps(255.f)), _mm_set1_ps(0.5f));
    __m128i i = _mm_cvttps_epi32(v);
    i = _mm_packus_epi16(_mm_packs_epi32(i, i), _mm_setzero_si128());
    const uint32_t bytes = static_cast<uint32_t>(_mm_cvtsi128_si32(i));
    std::memcpy(rgba, &bytes, 4);
#else
    const auto byte = [](float v) {
        v = v >= 0 ? (v > 1 ? 1 : v) : 0;  // a NaN fails the first test and becomes 0
        return static_cast<uint8_t>(v * 255.f + 0.5f);
    };
    rgba[0] = byte(c.r * k);
    rgba[1] = byte(c.g * k);
    rgba[2] = byte(c.b * k);
    rgba[3] = byte(a);
#endif
}

namespace {
// Packs colours as bytes, working a colour out only when it differs from the one before (a
// quad's four corners, a text's glyphs share one).
class ColourRun {
  public:
    explicit ColourRun(bool premultiplied) : premultiplied_(premultiplied) {}
    // The bytes of `c`.
    const uint8_t* Of(const Color& c) {
        if (first_ || std::memcmp(&c, &last_, sizeof(Color)) != 0) {
            PackColor(c, premultiplied_, rgba_);
            last_ = c;
            first_ = false;
        }
        return rgba_;
    }

  private:
    bool premultiplied_, first_ = true;
    Color last_{};
    uint8_t rgba_[4];
};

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
    PackedVertex* packed = Packed(vertexCount);
    ColourRun colours(premultiplied_);
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        const uint8_t* rgba = colours.Of(v.color);
        packed[i] = PackedVertex{v.position.x, v.position.y, {rgba[0], rgba[1], rgba[2], rgba[3]},
                                 v.uv.x, v.uv.y};
    }
    Place(texture, packed, vertexCount, indices, indexCount, BoundsOf(vertices, vertexCount));
    return true;
}

DrawBatcher::Box DrawBatcher::MapAndPack(const Vertex* vertices, int count, const Matrix4& m,
                                         PackedVertex* out) const {
    constexpr float inf = std::numeric_limits<float>::infinity();
    Box box{inf, inf, -inf, -inf};
    // Stays zero while every position is finite: an infinity or a NaN times zero is a NaN,
    // and a NaN stays in the sum.
    float nonFinite = 0;
    ColourRun colours(premultiplied_);
    for (int i = 0; i < count; ++i) {
        const Vertex& v = vertices[i];
        const Vector2 p = MapPosition(m, v.position);
        nonFinite += p.x * 0.f + p.y * 0.f;
        box.minX = std::min(box.minX, p.x);
        box.minY = std::min(box.minY, p.y);
        box.maxX = std::max(box.maxX, p.x);
        box.maxY = std::max(box.maxY, p.y);
        const uint8_t* rgba = colours.Of(v.color);
        out[i] = PackedVertex{p.x, p.y, {rgba[0], rgba[1], rgba[2], rgba[3]}, v.uv.x, v.uv.y};
    }
    if (!(nonFinite == 0)) box = {-inf, -inf, inf, inf};
    return box;
}

bool DrawBatcher::AddMapped(const void* texture, const Vertex* vertices, int vertexCount,
                            const int* indices, int indexCount, const Matrix4& m) {
    if (vertexCount <= 0 || indexCount <= 0) return true;
    if (!IndicesInside(indices, indexCount, vertexCount)) return false;
    PackedVertex* packed = Packed(vertexCount);
    const Box box = MapAndPack(vertices, vertexCount, m, packed);
    Place(texture, packed, vertexCount, indices, indexCount, box);
    return true;
}

// The indices were checked when the kept vertices were made (the same version has the same
// indices), so a kept draw goes straight to its batch.
bool DrawBatcher::AddMappedKept(const void* texture, const Vertex* vertices, int vertexCount,
                                const int* indices, int indexCount, const Matrix4& m,
                                MappedDrawCache& cache, uint64_t version) {
    if (vertexCount <= 0 || indexCount <= 0) return true;
    const bool kept = version != 0 && cache.version == version &&
                      cache.premultiplied == premultiplied_ &&
                      cache.packed.size() == static_cast<size_t>(vertexCount) &&
                      std::memcmp(&cache.matrix, &m, sizeof(Matrix4)) == 0;
    if (!kept) {
        cache.version = 0;
        if (!IndicesInside(indices, indexCount, vertexCount)) return false;
        cache.packed.resize(static_cast<size_t>(vertexCount));
        const Box box = MapAndPack(vertices, vertexCount, m, cache.packed.data());
        cache.bounds[0] = box.minX;
        cache.bounds[1] = box.minY;
        cache.bounds[2] = box.maxX;
        cache.bounds[3] = box.maxY;
        cache.matrix = m;
        cache.premultiplied = premultiplied_;
        cache.version = version;
    }
    const Box box{cache.bounds[0], cache.bounds[1], cache.bounds[2], cache.bounds[3]};
    Place(texture, cache.packed.data(), vertexCount, indices, indexCount, box);
    return true;
}

PackedVertex* DrawBatcher::Packed(int count) {
    if (packed_.size() < static_cast<size_t>(count)) packed_.resize(static_cast<size_t>(count));
    return packed_.data();
}

void DrawBatcher::Place(const void* texture, const PackedVertex* vertices, int vertexCount,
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
