// The glyph atlas of the real interface font on a recording device, and the Text label that
// draws from it.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/render/canvas.h"
#include "platform/render/font.h"
#include "platform/render/rect_transform.h"
#include "platform/render/text.h"
#include "platform/scene.h"

using namespace platform;

namespace {

const char* kFontPath = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";

// A device that keeps texture pixels in memory and records every draw.
class RecordingDevice : public RenderDevice {
  public:
    struct Upload {
        const Texture* texture;
        int x, y, w, h;
    };
    struct Draw {
        const Texture* texture;
        std::vector<Vertex> vertices;
        int indexCount;
    };
    // Holding shared pointers keeps each Texture object alive after the font lets go of it, so the
    // raw pointers in uploads and draws stay usable for comparison. A texture and its pixels share
    // the same index in the two vectors.
    std::vector<std::shared_ptr<Texture>> created;
    std::vector<std::vector<uint8_t>> pixels;
    std::vector<Upload> uploads;
    std::vector<Draw> draws;
    int destroyed = 0;

    std::shared_ptr<Texture> CreateTexture(const uint8_t* rgba, int width, int height,
                                           bool) override {
        auto tex = std::make_shared<Texture>();
        tex->width = width;
        tex->height = height;
        // The handle is the texture's index plus one, so the first texture gets 1 and not a null
        // handle. Code that needs the pixels subtracts the one again. Slots are not reused after a
        // destroy, which keeps later indexes valid.
        tex->native = reinterpret_cast<void*>(created.size() + 1);
        created.push_back(tex);
        pixels.emplace_back(rgba, rgba + size_t(width) * height * 4);
        return tex;
    }
    // Copies a tightly packed w x h block into the stored image, which must contain the whole
    // rectangle. Rows go one at a time because the texture is usually wider than the block: with x
    // = 2, y = 1 in a texture 8 wide, the first row lands at byte (1 * 8 + 2) * 4 = 40.
    void UpdateTexture(Texture& tex, int x, int y, int w, int h, const uint8_t* rgba) override {
        uploads.push_back({&tex, x, y, w, h});
        size_t index = reinterpret_cast<size_t>(tex.native) - 1;
        for (int row = 0; row < h; ++row)
            std::copy(rgba + size_t(row) * w * 4, rgba + size_t(row + 1) * w * 4,
                      pixels[index].begin() + (size_t(y + row) * tex.width + x) * 4);
    }
    void DestroyTexture(Texture& tex) override {
        ++destroyed;
        tex.native = nullptr;
    }
    void SetCanvasSize(int, int) override {}
    void BeginFrame(Color) override {}
    // The vertices are copied so a test can inspect them after the caller's buffer is gone. Of the
    // indices only the count is kept.
    void DrawGeometry(const Texture* texture, const Vertex* vertices, int vertexCount, const int*,
                      int indexCount) override {
        draws.push_back(
            {texture, std::vector<Vertex>(vertices, vertices + vertexCount), indexCount});
    }
    void SetClip(Rect) override {}
    bool ReadPixels(std::vector<uint8_t>&, int&, int&) override { return false; }
    void EndFrame() override {}
    void OutputSize(int& w, int& h) override { w = 1080, h = 1920; }
    const char* Name() const override { return "recording"; }

    // The largest alpha inside a texture region.
    uint8_t MaxAlpha(const Texture* tex, Rect r) const {
        // The texture must still be live, since DestroyTexture clears the handle that the slot is
        // computed from.
        size_t index = reinterpret_cast<size_t>(tex->native) - 1;
        uint8_t best = 0;
        for (int y = int(r.y); y < int(r.yMax()); ++y)
            for (int x = int(r.x); x < int(r.xMax()); ++x)
                best = std::max(best, pixels[index][(size_t(y) * tex->width + x) * 4 + 3]);
        return best;
    }
};

// Gives each test a newly loaded font and its own recording device, so entry, texture and upload
// counts start from zero. If the font cannot be loaded, the assertion in SetUp keeps the test body
// from running.
class GlyphAtlasTest : public ::testing::Test {
  protected:
    void SetUp() override {
        font = Font::Load(kFontPath);
        ASSERT_TRUE(font);
        SetCurrentDevice(&device);
    }
    void TearDown() override {
        // The current device is a global pointer to a member of this fixture, so it must be
        // cleared before the fixture is destroyed.
        SetCurrentDevice(nullptr);
        font.reset();
    }
    RecordingDevice device;
    std::shared_ptr<Font> font;
};

TEST_F(GlyphAtlasTest, SameGlyphTwiceIsOneEntry) {
    const AtlasGlyph* a = font->Glyph(U'A', 40);
    ASSERT_NE(a, nullptr);
    // Comparing addresses shows that the stored entry itself comes back, not an equal copy.
    EXPECT_EQ(font->Glyph(U'A', 40), a);
    EXPECT_EQ(font->Glyph(U'A', 44), a);  // same size bucket
    EXPECT_EQ(font->AtlasEntryCount(), 1);
    EXPECT_EQ(device.created.size(), 1u);
    EXPECT_EQ(device.uploads.size(), 1u);
    // A different bucket or letter is a new entry.
    EXPECT_NE(font->Glyph(U'A', 90), a);
    EXPECT_NE(font->Glyph(U'ữ', 40), nullptr);
    // The three entries are A at 40, A at 90 and ữ at 40, with one upload for each.
    EXPECT_EQ(font->AtlasEntryCount(), 3);
    EXPECT_EQ(device.uploads.size(), 3u);
}

TEST_F(GlyphAtlasTest, RasterisedGlyphHasInkAndMatchesTheMetrics) {
    const AtlasGlyph* g = font->Glyph(U'Đ', 48);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->bucket, 48);
    const Texture* page = font->PageTexture(g->page);
    ASSERT_NE(page, nullptr);
    // A high alpha shows that coverage really reached this region of the page, not merely that
    // space was reserved for it.
    EXPECT_GT(device.MaxAlpha(page, g->texels), 200);
    // The bitmap box (with its padding) holds the ink box from the metrics.
    Rect ink = font->Box(U'Đ');
    // The metrics are in em units, so they are multiplied by 48 to compare with the pixel box of
    // the size 48 bitmap.
    EXPECT_LE(g->box.x, ink.x * 48);
    EXPECT_GE(g->box.xMax(), ink.xMax() * 48);
    EXPECT_LE(g->box.y, ink.y * 48);
    EXPECT_GE(g->box.yMax(), ink.yMax() * 48);
    EXPECT_EQ(g->texels.width, g->box.width);
    EXPECT_EQ(g->texels.height, g->box.height);
    // A space has no ink and no entry.
    EXPECT_EQ(font->Glyph(U' ', 48), nullptr);
}

TEST_F(GlyphAtlasTest, FullPageIsFollowedByANewOneWithoutOverlaps) {
    std::u32string letters =
        DecodeUtf8("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyzĐỮẤỆ0123456789");
    // These pointers are read only after every glyph has been added, so entries must keep their
    // addresses while the atlas grows and opens pages.
    std::vector<const AtlasGlyph*> glyphs;
    // At size 190 the 66 distinct letters need more room than one page has.
    for (char32_t cp : letters) glyphs.push_back(font->Glyph(cp, 190));
    EXPECT_GE(font->AtlasPageCount(), 2);
    EXPECT_EQ(font->AtlasEntryCount(), int(letters.size()));
    for (size_t i = 0; i < glyphs.size(); ++i) {
        ASSERT_NE(glyphs[i], nullptr);
        const Rect& a = glyphs[i]->texels;
        EXPECT_LE(a.xMax(), Font::kPageSize);
        EXPECT_LE(a.yMax(), Font::kPageSize);
        for (size_t j = 0; j < i; ++j) {
            // Each page has its own coordinates, so equal positions on different pages do not
            // clash.
            if (glyphs[j]->page != glyphs[i]->page) continue;
            const Rect& b = glyphs[j]->texels;
            // Boxes that only touch count as apart: one ending at x = 10 and another starting at
            // 10 share no texel.
            bool apart = a.xMax() <= b.x || b.xMax() <= a.x || a.yMax() <= b.y || b.yMax() <= a.y;
            EXPECT_TRUE(apart) << "glyphs " << i << " and " << j << " overlap";
        }
    }
}

TEST_F(GlyphAtlasTest, NoDeviceMeansMetricsOnlyAndANewDeviceStartsAFreshAtlas) {
    ASSERT_NE(font->Glyph(U'Q', 40), nullptr);
    SetCurrentDevice(nullptr);
    // The glyph was in the atlas a moment ago, but without a device there is no texture to draw it
    // from, so the lookup gives null.
    EXPECT_EQ(font->Glyph(U'Q', 40), nullptr);
    EXPECT_GT(font->Advance(U'Q'), 0);
    TextLayoutResult r = LayoutText("Quib", TextSettings{}, *font, 500, 100);
    EXPECT_EQ(r.glyphs.size(), 4u);

    RecordingDevice other;
    SetCurrentDevice(&other);
    ASSERT_NE(font->Glyph(U'Q', 40), nullptr);
    // One entry means nothing was carried over from the first device's atlas.
    EXPECT_EQ(font->AtlasEntryCount(), 1);
    EXPECT_EQ(other.created.size(), 1u);
    // This device is a local, so it is detached before it goes out of scope.
    SetCurrentDevice(nullptr);
}

TEST(FontLoading, MissingOrBrokenFileGivesNull) {
    EXPECT_EQ(Font::Load("/nonexistent/font.ttf"), nullptr);
    // Bytes that are not a font and an empty buffer both fail by returning null, just as a missing
    // path does.
    EXPECT_EQ(Font::FromMemory({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, "junk"), nullptr);
    EXPECT_EQ(Font::FromMemory({}, "empty"), nullptr);
}

// A 400 x 200 label in the middle of a canvas, drawn on the recording device.
class TextLabelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Loading the scene runs this callback before LoadSceneNow returns, which is why the label
        // can be used straight afterwards.
        SceneManager::Register("TextScene", [this] {
            auto* canvas = GameObject::Create("canvas");
            canvas->AddComponent<Canvas>();
            auto* obj = GameObject::Create("label", canvas);
            obj->AddComponent<RectTransform>()->sizeDelta = {400, 200};
            label = obj->AddComponent<Text>();
        });
        SceneManager::LoadSceneNow("TextScene");
        label->font = Font::Load(kFontPath);
        ASSERT_TRUE(label->font);
        SetCurrentDevice(&device);
    }
    void TearDown() override {
        // The font is released while the label still exists, so this has to come before the engine
        // shuts down.
        label->font.reset();
        Engine::Shutdown();
        SetCurrentDevice(nullptr);
    }
    // Draws the label once; returns the draws it made.
    std::vector<RecordingDevice::Draw> DrawOnce() {
        // Earlier draws are dropped so that the result holds just this call's. Render is called
        // directly, without going through a whole frame.
        device.draws.clear();
        DrawContext ctx;
        ctx.device = &device;
        label->Render(ctx);
        return device.draws;
    }
    RecordingDevice device;
    Text* label = nullptr;
};

TEST_F(TextLabelTest, DrawsOneQuadPerVisibleGlyphInTheRect) {
    label->SetText("Đồng hồ");
    label->fontSize = 40;
    label->color = {1, 0, 0, 1};
    auto draws = DrawOnce();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].texture, label->font->PageTexture(0));
    // The space draws nothing, which leaves 6 glyphs: 6 * 4 = 24 vertices and 6 * 6 = 36 indices,
    // in one draw because they share a page.
    EXPECT_EQ(draws[0].vertices.size(), 6u * 4);
    EXPECT_EQ(draws[0].indexCount, 6 * 6);
    for (const Vertex& v : draws[0].vertices) {
        EXPECT_EQ(v.color, (Color{1, 0, 0, 1}));
        EXPECT_GE(v.position.x, -200 - 4);  // local space: the rect is centred on the pivot
        EXPECT_LE(v.position.x, 200);
        EXPECT_LE(v.position.y, 100 + 4);
    }
    EXPECT_EQ(label->font->AtlasEntryCount(), 5);  // Đ ồ n g h: "ồ" twice is one entry
}

TEST_F(TextLabelTest, WithoutAFontTheDefaultInterfaceFontIsUsed) {
    label->font.reset();
    Font* f = label->activeFont();
    ASSERT_NE(f, nullptr);
    // The same address shows that the label borrows the shared default font and does not load its
    // own.
    EXPECT_EQ(f, Font::Default().get());
    EXPECT_NE(f->name().find("fonts/Quicksand-Bold.ttf"), std::string::npos);
    label->SetText("ữ");
    EXPECT_EQ(DrawOnce().size(), 1u);
}

TEST_F(TextLabelTest, TaggedColourKeepsItsHueAndTakesTheLabelAlpha) {
    label->SetText("a<color=#00FF00>b</color>");
    label->color = {1, 1, 1, 0.5f};
    auto draws = DrawOnce();
    ASSERT_EQ(draws.size(), 1u);
    ASSERT_EQ(draws[0].vertices.size(), 8u);
    EXPECT_EQ(draws[0].vertices[0].color, (Color{1, 1, 1, 0.5f}));
    // Each glyph has 4 vertices, so vertex 4 is the first of "b". Colour travels with the
    // vertices, which lets both colours share one draw.
    EXPECT_EQ(draws[0].vertices[4].color, (Color{0, 1, 0, 0.5f}));
}

TEST_F(TextLabelTest, LayoutIsCachedUntilTextSettingsOrRectChange) {
    label->SetText("Quib is happy today");
    const TextLayoutResult* first = &label->Layout();
    // The count and position are copied now because a later Layout call may rewrite the result
    // behind this pointer.
    size_t glyphs = first->glyphs.size();
    float x0 = first->glyphs[0].origin.x;
    label->color = {0, 0, 1, 1};  // colour alone keeps the layout
    EXPECT_EQ(label->Layout().glyphs[0].origin.x, x0);

    label->alignment = TextAnchor::UpperRight;
    EXPECT_GT(label->Layout().glyphs[0].origin.x, x0);
    label->rectTransform()->SetSizeDelta({150, 200});
    EXPECT_GT(label->Layout().lines.size(), 1u);
    label->SetText("Hi");
    EXPECT_EQ(label->Layout().glyphs.size(), 2u);
    // The first text has 16 letters, so the 2 glyphs above cannot come from a stale layout.
    EXPECT_NE(glyphs, 2u);
}

TEST_F(TextLabelTest, BestFitShrinksALongTextAndNativeSizeFitsIt) {
    label->SetText("Not enough coin!! Not enough coin!! Not enough coin!!");
    label->resizeTextForBestFit = true;
    label->resizeTextMinSize = 10;
    label->resizeTextMaxSize = 80;
    float used = label->usedFontSize();
    // Staying below the maximum shows that the size was really reduced to fit the 400 x 200 rect.
    EXPECT_LT(used, 80);
    EXPECT_GE(used, 10);
    EXPECT_FALSE(label->Layout().truncated);
    EXPECT_LE(label->preferredHeight(), 200);

    label->resizeTextForBestFit = false;
    label->fontSize = 50;
    label->SetText("Tiếng Việt");
    label->SetNativeSize();
    Vector2 size = label->rectTransform()->size();
    EXPECT_NEAR(size.x, label->preferredWidth(), 0.01f);
    EXPECT_EQ(label->Layout().lines.size(), 1u);
    // A width rounded too small would push the second word onto a new line, so one untruncated
    // line shows the native size is sufficient.
    EXPECT_FALSE(label->Layout().truncated);
}

}  // namespace
