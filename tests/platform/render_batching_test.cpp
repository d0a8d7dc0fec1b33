// Joining draws: which draws the batcher joins, and that joined drawing gives exactly the
// picture of drawing one call at a time on SDL's software and OpenGL renderers.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "platform/render/draw_batcher.h"
#include "platform/sdl/sdl_render_device.h"
#include "support/offscreen_device.h"

using namespace platform;

namespace {

const int kA = 1, kB = 2, kC = 3;  // stand-in texture handles
const void* Tex(const int& id) {
    return &id;
}

// A quad of two triangles covering (x, y) .. (x + w, y + h), canvas units.
struct Quad {
    Vertex v[4];
    int idx[6] = {0, 1, 2, 0, 2, 3};
    Quad(float x, float y, float w, float h, Color c = Color::White()) {
        v[0] = {{x, y}, c, {0, 0}};
        v[1] = {{x + w, y}, c, {1, 0}};
        v[2] = {{x + w, y + h}, c, {1, 1}};
        v[3] = {{x, y + h}, c, {0, 1}};
    }
};

bool AddQuad(DrawBatcher& b, const void* tex, const Quad& q) {
    return b.Add(tex, q.v, 4, q.idx, 6);
}

// The textures of the batches, in order.
std::vector<const void*> Textures(DrawBatcher& b) {
    std::vector<const void*> out;
    b.Flush([&](const DrawBatcher::Batch& batch) { out.push_back(batch.texture); });
    return out;
}

TEST(DrawBatcher, JoinsAcrossDrawsThatDoNotOverlapOnly) {
    struct Case {
        const char* what;
        Quad middle;  // a draw of texture B between two draws of texture A
        std::vector<const void*> want;
    };
    const Quad first(0, 0, 10, 10), last(100, 0, 10, 10);
    const Case cases[] = {
        {"apart from both", Quad(50, 0, 10, 10), {Tex(kA), Tex(kB)}},
        {"over the last", Quad(105, 5, 10, 10), {Tex(kA), Tex(kB), Tex(kA)}},
        {"over the first only", Quad(5, 5, 10, 10), {Tex(kA), Tex(kB)}},
        {"touching the last", Quad(90, 0, 10, 10), {Tex(kA), Tex(kB), Tex(kA)}},
    };
    for (const Case& c : cases) {
        DrawBatcher b;
        AddQuad(b, Tex(kA), first);
        AddQuad(b, Tex(kB), c.middle);
        AddQuad(b, Tex(kA), last);
        EXPECT_EQ(Textures(b), c.want) << c.what;
    }
}

TEST(DrawBatcher, JoinedTrianglesKeepTheirOrderAndVertices) {
    DrawBatcher b;
    AddQuad(b, Tex(kA), Quad(0, 0, 10, 10, Color{1, 0, 0, 1}));
    AddQuad(b, nullptr, Quad(50, 50, 10, 10));  // flat colour elsewhere
    AddQuad(b, Tex(kA), Quad(20, 0, 10, 10, Color{0, 0, 1, 1}));
    int batches = 0;
    b.Flush([&](const DrawBatcher::Batch& batch) {
        if (batches++ != 0) return;
        ASSERT_EQ(batch.vertices.size(), 8u);
        ASSERT_EQ(batch.indices.size(), 12u);
        const uint8_t red[4] = {255, 0, 0, 255}, blue[4] = {0, 0, 255, 255};
        EXPECT_EQ(std::memcmp(batch.vertices[0].rgba, red, 4), 0);
        EXPECT_EQ(std::memcmp(batch.vertices[4].rgba, blue, 4), 0);
        EXPECT_FLOAT_EQ(batch.vertices[5].x, 30);
        EXPECT_FLOAT_EQ(batch.vertices[5].u, 1);
        const std::vector<int> want = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
        EXPECT_EQ(batch.indices, want);
        EXPECT_FLOAT_EQ(batch.bounds.minX, 0);
        EXPECT_FLOAT_EQ(batch.bounds.maxX, 30);
    });
    EXPECT_EQ(batches, 2);
    EXPECT_TRUE(b.empty());
}

TEST(DrawBatcher, RefusesBadIndicesAndNeverMovesDrawsWithoutFinitePositions) {
    DrawBatcher b;
    Quad bad(0, 0, 10, 10);
    bad.idx[5] = 4;
    EXPECT_FALSE(AddQuad(b, Tex(kA), bad));
    bad.idx[5] = -1;
    EXPECT_FALSE(AddQuad(b, Tex(kA), bad));
    EXPECT_TRUE(b.empty());

    // A draw with a NaN corner counts as covering everything: nothing passes it.
    Quad nan(200, 200, 10, 10);
    nan.v[2].position.x = std::numeric_limits<float>::quiet_NaN();
    AddQuad(b, Tex(kA), Quad(0, 0, 10, 10));
    AddQuad(b, Tex(kB), nan);
    AddQuad(b, Tex(kA), Quad(50, 0, 10, 10));
    EXPECT_EQ(Textures(b), (std::vector<const void*>{Tex(kA), Tex(kB), Tex(kA)}));
}

// Mapping on the way in queues exactly what mapping first and adding would: the same
// batches, vertices bit for bit, joins and refusals (a NaN after mapping still blocks).
TEST(DrawBatcher, MappedDrawsQueueWhatMappingFirstWould) {
    Matrix4 turn = Matrix4::TRS({40, 900, 0}, Quaternion::Euler({0, 0, 33}), {1.5f, -2, 1});
    Matrix4 huge = Matrix4::TRS({0, 0, 0}, Quaternion::Identity(),
                                {std::numeric_limits<float>::max(), 1, 1});
    struct Draw {
        const void* texture;
        Quad quad;
        const Matrix4* m;
    };
    Quad badIndex(0, 0, 10, 10);
    badIndex.idx[2] = 9;
    const Draw draws[] = {
        {Tex(kA), Quad(0, 0, 10, 10), &turn},     {Tex(kB), Quad(50, 0, 10, 10), &turn},
        {Tex(kA), Quad(100, 40, 10, 10), &turn},  {Tex(kC), Quad(3, 0, 10, 10), &huge},
        {Tex(kA), Quad(0, 300, 10, 10), &turn},   {Tex(kA), badIndex, &turn},
        {Tex(kB), Quad(-7.5f, 2, 1, 1), &turn},
    };
    DrawBatcher mapped, plain;
    for (const Draw& d : draws) {
        Quad moved = d.quad;
        for (Vertex& v : moved.v) v.position = MapPosition(*d.m, v.position);
        EXPECT_EQ(mapped.AddMapped(d.texture, d.quad.v, 4, d.quad.idx, 6, *d.m),
                  AddQuad(plain, d.texture, moved));
    }
    struct Seen {
        const void* texture;
        std::vector<PackedVertex> vertices;
        std::vector<int> indices;
    };
    auto take = [](DrawBatcher& b) {
        std::vector<Seen> out;
        b.Flush([&](const DrawBatcher::Batch& x) { out.push_back({x.texture, x.vertices, x.indices}); });
        return out;
    };
    const std::vector<Seen> a = take(mapped), b = take(plain);
    ASSERT_EQ(a.size(), b.size());
    EXPECT_GE(a.size(), 4u);  // the huge draw's infinite corner keeps A's later draws apart
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].texture, b[i].texture) << i;
        EXPECT_EQ(a[i].indices, b[i].indices) << i;
        ASSERT_EQ(a[i].vertices.size(), b[i].vertices.size()) << i;
        for (size_t k = 0; k < a[i].vertices.size(); ++k) {
            EXPECT_EQ(std::memcmp(&a[i].vertices[k], &b[i].vertices[k], sizeof(PackedVertex)), 0)
                << "batch " << i << " vertex " << k;
        }
    }
}

// Colours become bytes channel by channel: clamped to 0..1 (a NaN to 0), times 255 plus a
// half, truncated, red, green and blue times the clamped alpha when premultiplied; a draw's
// vertices of different colours each get their own.
TEST(DrawBatcher, PacksColoursAsBytesPremultipliedOrNot) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Color c;
        uint8_t straight[4], premultiplied[4];
    };
    const Case cases[] = {
        {{1, 0.5f, 0, 1}, {255, 128, 0, 255}, {255, 128, 0, 255}},
        {{1, 1, 1, 0.5f}, {255, 255, 255, 128}, {128, 128, 128, 128}},
        {{2, -1, 0.2f, 1.5f}, {255, 0, 51, 255}, {255, 0, 51, 255}},
        {{nan, 0.25f, 1, -0.5f}, {0, 64, 255, 0}, {0, 0, 0, 0}},
        {{0.6f, 0.6f, 0.6f, nan}, {153, 153, 153, 0}, {0, 0, 0, 0}},
        {{1.f / 255, 254.5f / 255, 0.998f, 0.002f}, {1, 255, 254, 1}, {0, 1, 1, 1}},
    };
    for (bool premultiplied : {false, true}) {
        DrawBatcher b;
        b.SetPremultiplied(premultiplied);
        std::vector<Vertex> v;
        for (const Case& c : cases) v.push_back({{0, 0}, c.c, {0, 0}});
        std::vector<int> idx;
        for (int i = 0; i < static_cast<int>(v.size()); ++i) idx.push_back(i);
        ASSERT_TRUE(b.Add(Tex(kA), v.data(), static_cast<int>(v.size()), idx.data(),
                          static_cast<int>(idx.size())));
        b.Flush([&](const DrawBatcher::Batch& batch) {
            ASSERT_EQ(batch.vertices.size(), v.size());
            for (size_t i = 0; i < v.size(); ++i) {
                const uint8_t* want = premultiplied ? cases[i].premultiplied : cases[i].straight;
                for (int k = 0; k < 4; ++k)
                    EXPECT_EQ(batch.vertices[i].rgba[k], want[k])
                        << "case " << i << " channel " << k << " premultiplied " << premultiplied;
            }
        });
    }
}

// A kept draw queues exactly what a plain mapped draw of the same vertices queues, frame
// after frame, and works its vertices out again whenever the version, the matrix or the
// colour mode changes; a refused draw keeps nothing.
TEST(DrawBatcher, KeptDrawsQueueWhatMappedDrawsQueue) {
    const Matrix4 turn = Matrix4::TRS({40, 900, 0}, Quaternion::Euler({0, 0, 33}), {1.5f, -2, 1});
    const Matrix4 moved = Matrix4::TRS({41, 900, 0}, Quaternion::Euler({0, 0, 33}), {1.5f, -2, 1});
    struct Frame {
        const char* what;
        Quad quad;  // what the caller draws this frame
        uint64_t version;
        const Matrix4* m;
        bool premultiplied;
    };
    Quad bad(0, 0, 10, 10);
    bad.idx[4] = 7;
    const Frame frames[] = {
        {"first", Quad(0, 0, 10, 10, {1, 0.5f, 0, 0.5f}), 1, &turn, false},
        {"same again", Quad(0, 0, 10, 10, {1, 0.5f, 0, 0.5f}), 1, &turn, false},
        {"matrix moved", Quad(0, 0, 10, 10, {1, 0.5f, 0, 0.5f}), 1, &moved, false},
        {"new version", Quad(5, 5, 20, 10, {0, 1, 1, 0.25f}), 2, &moved, false},
        {"premultiplied", Quad(5, 5, 20, 10, {0, 1, 1, 0.25f}), 2, &moved, true},
        {"bad indices", bad, 3, &turn, true},
        {"after the refusal", Quad(5, 5, 20, 10, {0, 1, 1, 0.25f}), 3, &turn, true},
    };
    MappedDrawCache cache;
    for (const Frame& f : frames) {
        DrawBatcher kept, plain;
        kept.SetPremultiplied(f.premultiplied);
        plain.SetPremultiplied(f.premultiplied);
        const bool wantOk = f.quad.idx[4] != 7;
        EXPECT_EQ(kept.AddMappedKept(Tex(kA), f.quad.v, 4, f.quad.idx, 6, *f.m, cache, f.version),
                  wantOk)
            << f.what;
        EXPECT_EQ(plain.AddMapped(Tex(kA), f.quad.v, 4, f.quad.idx, 6, *f.m), wantOk) << f.what;
        std::vector<PackedVertex> a, b;
        std::vector<int> ia, ib;
        kept.Flush([&](const DrawBatcher::Batch& x) {
            a = x.vertices;
            ia = x.indices;
        });
        plain.Flush([&](const DrawBatcher::Batch& x) {
            b = x.vertices;
            ib = x.indices;
        });
        ASSERT_EQ(a.size(), b.size()) << f.what;
        EXPECT_EQ(ia, ib) << f.what;
        for (size_t k = 0; k < a.size(); ++k)
            EXPECT_EQ(std::memcmp(&a[k], &b[k], sizeof(PackedVertex)), 0) << f.what << " " << k;
        if (!wantOk) {
            EXPECT_EQ(cache.version, 0u) << "a refused draw keeps nothing";
        }
    }
}

TEST(DrawBatcher, StorageIsReusedAndTheLookBackIsBounded) {
    DrawBatcher b;
    // kLookBack + 1 draws of other textures (apart from everything) stand between two draws
    // of texture C: the second is too far back to join.
    std::vector<int> ids(DrawBatcher::kLookBack + 1);
    AddQuad(b, Tex(kC), Quad(0, 0, 1, 1));
    for (size_t i = 0; i < ids.size(); ++i) AddQuad(b, &ids[i], Quad(10.f + 2 * i, 0, 1, 1));
    AddQuad(b, Tex(kC), Quad(0, 10, 1, 1));
    EXPECT_EQ(b.batchCount(), DrawBatcher::kLookBack + 3);
    b.Clear();
    AddQuad(b, Tex(kC), Quad(0, 0, 1, 1));
    AddQuad(b, Tex(kA), Quad(10, 0, 1, 1));
    AddQuad(b, Tex(kC), Quad(0, 10, 1, 1));
    EXPECT_EQ(b.batchCount(), 2);
}

// Draws the same random scene of semi-transparent textured and flat quads twice on one
// offscreen renderer, joined and one SDL call per draw, and compares every pixel.
class BatchedPictureTest : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        screen = std::make_unique<testsupport::OffscreenDevice>(270, 480, GetParam());
        ASSERT_TRUE(screen->ok()) << screen->error();
        device = screen->device();
        device->SetCanvasSize(540, 960);
        for (int t = 0; t < 3; ++t) {
            std::vector<uint8_t> px(8 * 8 * 4);
            for (int i = 0; i < 64; ++i) {
                px[i * 4 + 0] = static_cast<uint8_t>(t == 0 ? 230 : 40 * i % 255);
                px[i * 4 + 1] = static_cast<uint8_t>(t == 1 ? 200 : 3 * i);
                px[i * 4 + 2] = static_cast<uint8_t>(t == 2 ? 250 : 90);
                px[i * 4 + 3] = static_cast<uint8_t>(60 + 3 * i);
            }
            textures.push_back(device->CreateTexture(px.data(), 8, 8));
            ASSERT_NE(textures.back(), nullptr);
        }
    }
    void TearDown() override {
        textures.clear();
        screen.reset();
    }
    // Draws the scene; `oneByOne` hands every draw to SDL on its own.
    std::vector<uint8_t> Draw(bool oneByOne, int* calls) {
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> pos(-20, 520), size(8, 90), unit(0, 1);
        device->BeginFrame({0.2f, 0.3f, 0.4f, 1});
        for (int i = 0; i < 400; ++i) {
            const float x = pos(rng), y = pos(rng) * 1.8f, w = size(rng), h = size(rng);
            const Color c{unit(rng), unit(rng), unit(rng), 0.3f + 0.7f * unit(rng)};
            const int pick = static_cast<int>(unit(rng) * 4) % 4;
            const Texture* tex = pick < 3 ? textures[static_cast<size_t>(pick)].get() : nullptr;
            const Quad q(x, y, w, h, c);
            device->DrawGeometry(tex, q.v, 4, q.idx, 6);
            if (oneByOne) device->Flush();
        }
        std::vector<uint8_t> rgba;
        int width = 0, height = 0;
        EXPECT_TRUE(device->ReadPixels(rgba, width, height));
        *calls = device->drawCalls();
        device->EndFrame();
        return rgba;
    }

    std::unique_ptr<testsupport::OffscreenDevice> screen;
    SdlRenderDevice* device = nullptr;
    std::vector<std::shared_ptr<Texture>> textures;
};

TEST_P(BatchedPictureTest, JoinedDrawsGiveTheSamePixelsWithFewerCalls) {
    int joinedCalls = 0, singleCalls = 0;
    const std::vector<uint8_t> joined = Draw(false, &joinedCalls);
    const std::vector<uint8_t> single = Draw(true, &singleCalls);
    ASSERT_FALSE(joined.empty());
    const testsupport::PixelDiff diff = testsupport::ComparePixels(joined, single);
    ASSERT_TRUE(diff.sameSize);
    EXPECT_EQ(diff.differing, 0u) << "worst channel difference " << diff.worst << " on "
                                  << device->Name();
    EXPECT_EQ(singleCalls, 400);
    EXPECT_LT(joinedCalls, singleCalls);
}

INSTANTIATE_TEST_SUITE_P(Renderers, BatchedPictureTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Software" : "Accelerated"; });

}  // namespace
