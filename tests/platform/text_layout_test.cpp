// Text layout: wrapping, alignment, newlines, spacing, overflow, best fit, kerning and marks.
// Most cases use a font with exact metrics (at size 10 a letter is 5 wide, a space 2.5, a
// line 10 high with the baseline 8 below its top) so positions can be checked exactly.
#include "platform/render/text_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>

#include "platform/render/font.h"
#include "tests/support/fake_font_metrics.h"

using namespace platform;

namespace {

class TextLayoutTest : public ::testing::Test {
  protected:
    FakeFontMetrics font;
    TextSettings settings;

    void SetUp() override { settings.fontSize = 10; }

    TextLayoutResult Lay(const std::string& text, float width, float height) {
        return LayoutText(text, settings, font, width, height);
    }
    // The text of line `line`, from its glyphs.
    static std::string LineText(const TextLayoutResult& r, int line) {
        std::u32string s;
        for (const PlacedGlyph& g : r.glyphs)
            if (g.line == line) s += g.cp;
        return EncodeUtf8(s);
    }
};

TEST_F(TextLayoutTest, WrapsAtSpacesAndPlacesLines) {
    TextLayoutResult r = Lay("aaa bbb ccc", 40, 100);
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(LineText(r, 0), "aaabbb");
    EXPECT_EQ(LineText(r, 1), "ccc");
    EXPECT_FLOAT_EQ(r.lines[0].width, 32.5f);  // trailing space not counted
    EXPECT_FLOAT_EQ(r.lines[1].width, 15);
    EXPECT_FLOAT_EQ(r.lines[0].baseline, 92);
    EXPECT_FLOAT_EQ(r.lines[1].baseline, 82);
    // Glyph pens: "bbb" starts after "aaa" and a space; "ccc" starts the second line at 0.
    EXPECT_FLOAT_EQ(r.glyphs[3].origin.x, 17.5f);
    EXPECT_FLOAT_EQ(r.glyphs[6].origin.x, 0);
    EXPECT_FLOAT_EQ(r.glyphs[6].origin.y, 82);
    EXPECT_FLOAT_EQ(r.glyphs[6].rect.yMax(), 89);  // ink 0.7 em above the baseline
    EXPECT_FLOAT_EQ(r.preferredWidth, 50);
    EXPECT_FLOAT_EQ(r.preferredHeight, 20);
    EXPECT_FALSE(r.truncated);
}

TEST_F(TextLayoutTest, WordWiderThanTheLineBreaksBetweenLetters) {
    TextLayoutResult r = Lay("abcdefghij", 20, 100);
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_EQ(LineText(r, 0), "abcd");
    EXPECT_EQ(LineText(r, 1), "efgh");
    EXPECT_EQ(LineText(r, 2), "ij");
}

TEST_F(TextLayoutTest, BreaksAfterHyphenAndKeepsSpacesOffLineStarts) {
    TextLayoutResult r = Lay("ab-cd  ef", 20, 100);
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_EQ(LineText(r, 0), "ab-");
    EXPECT_EQ(LineText(r, 1), "cd");
    EXPECT_EQ(LineText(r, 2), "ef");
    EXPECT_FLOAT_EQ(r.lines[1].width, 10);  // the two spaces hang at its end
    EXPECT_FLOAT_EQ(r.glyphs[5].origin.x, 0);
}

struct AnchorCase {
    TextAnchor anchor;
    float x, baseline;
};

class TextAnchorTest : public ::testing::TestWithParam<AnchorCase> {};

// "ab" (10 x 10 at size 10) in a 100 x 50 rect.
TEST_P(TextAnchorTest, PlacesTheBlockInTheRect) {
    FakeFontMetrics font;
    TextSettings s;
    s.fontSize = 10;
    s.alignment = GetParam().anchor;
    TextLayoutResult r = LayoutText("ab", s, font, 100, 50);
    ASSERT_EQ(r.glyphs.size(), 2u);
    EXPECT_FLOAT_EQ(r.glyphs[0].origin.x, GetParam().x);
    EXPECT_FLOAT_EQ(r.glyphs[0].origin.y, GetParam().baseline);
    EXPECT_FLOAT_EQ(r.glyphs[1].origin.x, GetParam().x + 5);
}

INSTANTIATE_TEST_SUITE_P(AllNine, TextAnchorTest,
                         ::testing::Values(AnchorCase{TextAnchor::UpperLeft, 0, 42},
                                           AnchorCase{TextAnchor::UpperCenter, 45, 42},
                                           AnchorCase{TextAnchor::UpperRight, 90, 42},
                                           AnchorCase{TextAnchor::MiddleLeft, 0, 22},
                                           AnchorCase{TextAnchor::MiddleCenter, 45, 22},
                                           AnchorCase{TextAnchor::MiddleRight, 90, 22},
                                           AnchorCase{TextAnchor::LowerLeft, 0, 2},
                                           AnchorCase{TextAnchor::LowerCenter, 45, 2},
                                           AnchorCase{TextAnchor::LowerRight, 90, 2}));

TEST_F(TextLayoutTest, CentresEachLineOnItsOwnWidth) {
    settings.alignment = TextAnchor::MiddleCenter;
    TextLayoutResult r = Lay("aaaa\nbb", 100, 100);
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_FLOAT_EQ(r.lines[0].x, 40);
    EXPECT_FLOAT_EQ(r.lines[1].x, 45);
    EXPECT_FLOAT_EQ(r.lines[0].baseline, 52);  // block of 20 centred: top at 60
    EXPECT_FLOAT_EQ(r.lines[1].baseline, 42);
}

TEST_F(TextLayoutTest, ExplicitNewlinesKeepEmptyLines) {
    TextLayoutResult r = Lay("a\n\nb", 100, 50);
    ASSERT_EQ(r.lines.size(), 3u);
    ASSERT_EQ(r.glyphs.size(), 2u);
    EXPECT_FLOAT_EQ(r.glyphs[1].origin.y, 22);
    EXPECT_EQ(r.glyphs[1].line, 2);
}

TEST_F(TextLayoutTest, LineSpacingMultipliesTheDistanceBetweenBaselines) {
    settings.lineSpacing = 1.5f;
    TextLayoutResult r = Lay("a\nb", 100, 50);
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_FLOAT_EQ(r.lines[0].baseline, 42);
    EXPECT_FLOAT_EQ(r.lines[1].baseline, 27);
    EXPECT_FLOAT_EQ(r.preferredHeight, 25);
}

TEST_F(TextLayoutTest, MixedSizesUseTheTallestOnTheLine) {
    TextLayoutResult r = Lay("a<size=20>B</size>\nc", 100, 100);
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_FLOAT_EQ(r.lines[0].baseline, 84);  // ascent of size 20
    EXPECT_FLOAT_EQ(r.lines[1].baseline, 84 - 4 - 8);
    EXPECT_FLOAT_EQ(r.glyphs[1].size, 20);
    EXPECT_FLOAT_EQ(r.glyphs[1].origin.x, 5);
}

TEST_F(TextLayoutTest, HorizontalOverflowKeepsOneLine) {
    settings.horizontalOverflow = HorizontalWrapMode::Overflow;
    settings.alignment = TextAnchor::UpperRight;
    TextLayoutResult r = Lay("aaa bbb ccc", 40, 100);
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_FLOAT_EQ(r.lines[0].width, 50);
    EXPECT_FLOAT_EQ(r.lines[0].x, -10);  // runs out past the left edge
}

TEST_F(TextLayoutTest, VerticalTruncateDropsLinesThatDoNotFit) {
    settings.alignment = TextAnchor::MiddleLeft;
    TextLayoutResult r = Lay("a\nb\nc", 100, 25);
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_TRUE(r.truncated);
    EXPECT_EQ(LineText(r, 0) + LineText(r, 1), "ab");
    EXPECT_FLOAT_EQ(r.lines[0].baseline, 22.5f - 8);  // the two kept lines are centred
    EXPECT_FLOAT_EQ(r.preferredHeight, 30);

    settings.verticalOverflow = VerticalWrapMode::Overflow;
    r = Lay("a\nb\nc", 100, 25);
    EXPECT_EQ(r.lines.size(), 3u);
    EXPECT_FALSE(r.truncated);
    EXPECT_FLOAT_EQ(r.lines[0].baseline, 27.5f - 8);
}

TEST_F(TextLayoutTest, KerningMovesTheNextLetter) {
    font.kerning[{U'A', U'V'}] = -0.1f;
    TextLayoutResult r = Lay("AVA", 100, 50);
    ASSERT_EQ(r.glyphs.size(), 3u);
    EXPECT_FLOAT_EQ(r.glyphs[1].origin.x, 4);
    EXPECT_FLOAT_EQ(r.glyphs[2].origin.x, 9);
}

TEST_F(TextLayoutTest, CombiningMarksSitOverTheirLetterWithoutAdvancing) {
    TextLayoutResult r = Lay("x\u0301y Q\u0301\u0300", 100, 50);
    ASSERT_EQ(r.glyphs.size(), 6u);
    const PlacedGlyph& onX = r.glyphs[1];
    EXPECT_EQ(onX.cp, 0x0301u);
    EXPECT_FLOAT_EQ(onX.rect.center().x, r.glyphs[0].rect.center().x);
    EXPECT_FLOAT_EQ(onX.rect.y, 42 + 5.5f);    // x-height letter: mark as drawn
    EXPECT_FLOAT_EQ(r.glyphs[2].origin.x, 5);  // 'y' follows 'x' directly
    const PlacedGlyph& onQ1 = r.glyphs[4];
    const PlacedGlyph& onQ2 = r.glyphs[5];
    EXPECT_FLOAT_EQ(onQ1.rect.center().x, r.glyphs[3].rect.center().x);
    EXPECT_FLOAT_EQ(onQ1.rect.y, 42 + 7.5f);   // lifted over the taller letter
    EXPECT_GT(onQ2.rect.y, onQ1.rect.yMax());  // the second mark stacks above the first
    EXPECT_FLOAT_EQ(r.lines[0].width, 17.5f);
}

TEST_F(TextLayoutTest, BestFitPicksTheLargestSizeThatFits) {
    settings.bestFit = true;
    settings.bestFitMinSize = 5;
    settings.bestFitMaxSize = 40;
    // One line fits up to size 10 (4.25 em wide, 1 em high in 45 x 10).
    TextLayoutResult r = Lay("aaaa bbbb", 45, 10);
    EXPECT_FLOAT_EQ(r.fontSize, 10);
    EXPECT_EQ(r.lines.size(), 1u);
    // With room for two lines, "aaaa" (2 em) fits 45 wide up to size 22.
    r = Lay("aaaa bbbb", 45, 100);
    EXPECT_FLOAT_EQ(r.fontSize, 22);
    EXPECT_EQ(r.lines.size(), 2u);
    // A short text grows only to the maximum.
    r = Lay("a", 1000, 1000);
    EXPECT_FLOAT_EQ(r.fontSize, 40);
    // Nothing fits: the minimum, truncated.
    r = Lay("a\nb\nc\nd", 100, 12);
    EXPECT_FLOAT_EQ(r.fontSize, 5);
    EXPECT_TRUE(r.truncated);
}

TEST_F(TextLayoutTest, BestFitScalesTaggedSizesWithTheText) {
    settings.bestFit = true;
    settings.bestFitMinSize = 5;
    settings.bestFitMaxSize = 40;
    TextLayoutResult r = Lay("<size=20>a</size>b", 1000, 30);
    ASSERT_EQ(r.glyphs.size(), 2u);
    // The tagged letter stays twice the base size; the tallest (2x) must fit 30 high.
    EXPECT_FLOAT_EQ(r.glyphs[0].size, 2 * r.glyphs[1].size);
    EXPECT_FLOAT_EQ(r.fontSize, 15);
}

TEST_F(TextLayoutTest, EmptyAndWhitespaceTextsLayOutWithoutGlyphs) {
    TextLayoutResult r = Lay("", 100, 50);
    EXPECT_TRUE(r.glyphs.empty());
    EXPECT_FLOAT_EQ(r.preferredWidth, 0);
    r = Lay("   \n ", 100, 50);
    EXPECT_TRUE(r.glyphs.empty());
    EXPECT_EQ(r.lines.size(), 2u);
    // A zero-width rect still lays every letter out, one per line.
    r = Lay("abc", 0, 1000);
    EXPECT_EQ(r.lines.size(), 3u);
}

// Random mixtures of tags, tag fragments, Vietnamese, loose marks, breaks and bad bytes:
// layout always finishes with finite positions, every setting combination included.
TEST_F(TextLayoutTest, RandomRichTextAlwaysLaysOut) {
    const char* pieces[] = {"<size=",   "<size=30>",  "</size>", "<color=#FF0000>",
                            "</color>", "<color=#12", ">",       "<",
                            "ữ",        "Đồng hồ",    " ",       "\n",
                            "\xCC\x81", "\xE1\xBB",   "\xFF",    "word",
                            "-",        "\t"};
    uint32_t state = 7;
    auto next = [&state](uint32_t n) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % n;
    };
    for (int round = 0; round < 300; ++round) {
        std::string text;
        int count = int(next(20));
        for (int i = 0; i < count; ++i) text += pieces[next(std::size(pieces))];
        settings.alignment = TextAnchor(next(9));
        settings.horizontalOverflow =
            next(2) ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow;
        settings.verticalOverflow =
            next(2) ? VerticalWrapMode::Truncate : VerticalWrapMode::Overflow;
        settings.bestFit = next(2) == 0;
        settings.lineSpacing = float(next(3));
        TextLayoutResult r = Lay(text, float(next(100)), float(next(100)));
        EXPECT_LE(r.glyphs.size(), text.size());
        for (const PlacedGlyph& g : r.glyphs) {
            EXPECT_TRUE(std::isfinite(g.origin.x) && std::isfinite(g.origin.y)) << text;
            EXPECT_GT(g.size, 0) << text;
        }
    }
}

// The real interface font: Vietnamese lays out with real glyphs, kerning applies.
TEST(TextLayoutRealFont, VietnameseAndKerning) {
    std::shared_ptr<Font> font =
        Font::Load("/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf");
    ASSERT_TRUE(font);
    TextSettings s;
    s.fontSize = 40;
    TextLayoutResult r = LayoutText("Tiếng Việt, Đồng hồ, ữ", s, *font, 2000, 200);
    EXPECT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(r.glyphs.size(), 18u);
    for (const PlacedGlyph& g : r.glyphs) EXPECT_NE(g.cp, U'?');
    EXPECT_GT(r.preferredWidth, 300);
    EXPECT_LT(r.preferredWidth, 600);

    // Marks on capitals reach above the plain capital.
    r = LayoutText("AẤ", s, *font, 2000, 200);
    ASSERT_EQ(r.glyphs.size(), 2u);
    EXPECT_GT(r.glyphs[1].rect.yMax(), r.glyphs[0].rect.yMax() + 5);

    EXPECT_LT(font->Kerning(U'A', U'V'), 0);
    r = LayoutText("AV", s, *font, 2000, 200);
    EXPECT_LT(r.glyphs[1].origin.x, font->Advance(U'A') * 40 - 1);
}

}  // namespace
