// UTF-8 decoding, Vietnamese letters in the interface font, and the replacement of letters a
// font lacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/font.h"
#include "platform/render/text_layout.h"
#include "tests/support/fake_font_metrics.h"

using namespace platform;

namespace {

const char* kFontPath = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";

// Every Vietnamese letter: the twelve vowels with their six tones, and đ, in both cases.
const char* kVietnameseLower =
    "aàáảãạăằắẳẵặâầấẩẫậeèéẻẽẹêềếểễệiìíỉĩịoòóỏõọôồốổỗộơờớởỡợuùúủũụưừứửữựyỳýỷỹỵđ";
const char* kVietnameseUpper =
    "AÀÁẢÃẠĂẰẮẲẴẶÂẦẤẨẪẬEÈÉẺẼẸÊỀẾỂỄỆIÌÍỈĨỊOÒÓỎÕỌÔỒỐỔỖỘƠỜỚỞỠỢUÙÚỦŨỤƯỪỨỬỮỰYỲÝỶỸỴĐ";

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::u32string expected;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << c.name;
}

class DecodeUtf8Test : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeUtf8Test, DecodesToExpectedCodePoints) {
    const DecodeCase& c = GetParam();
    EXPECT_EQ(DecodeUtf8(c.bytes), c.expected) << c.name;
}

const char32_t R = kReplacementChar;

INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeUtf8Test,
    ::testing::Values(DecodeCase{"ascii", "Quib 42", U"Quib 42"},
                      DecodeCase{"vietnamese words", "Tiếng Việt", U"Ti\u1EBFng Vi\u1EC7t"},
                      DecodeCase{"d with stroke", "Đồng hồ", U"\u0110\u1ED3ng h\u1ED3"},
                      DecodeCase{"u horn tilde", "ữ", U"\u1EEF"},
                      DecodeCase{"four-byte", "\xF0\x9F\x90\xB1", U"\U0001F431"},
                      DecodeCase{"lone continuation",
                                 "a\x80"
                                 "b",
                                 {U'a', R, U'b'}},
                      DecodeCase{"truncated at end", "ab\xE1\xBB", {U'a', U'b', R}},
                      DecodeCase{"truncated before ascii",
                                 "\xE1\xBB"
                                 "c",
                                 {R, U'c'}},
                      DecodeCase{"overlong two-byte", "\xC0\xAF", {R, R}},
                      DecodeCase{"overlong three-byte", "\xE0\x80\xAF", {R, R, R}},
                      DecodeCase{"surrogate", "\xED\xA0\x80", {R, R, R}},
                      DecodeCase{"above U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
                      DecodeCase{"invalid lead bytes", "\xF5\xFF\xFE", {R, R, R}},
                      DecodeCase{"lead then lead", "\xC3\xC3\xA9", {R, U'\u00E9'}},
                      DecodeCase{"nul kept", std::string("a\0b", 3), {U'a', 0, U'b'}}),
    [](const ::testing::TestParamInfo<DecodeCase>& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ' || ch == '-' || ch == '+') ch = '_';
        return n;
    });

TEST(Utf8, EncodeRoundTripsAndReplacesInvalidCodePoints) {
    std::string text = std::string(kVietnameseLower) + kVietnameseUpper + " \U0001F431";
    EXPECT_EQ(EncodeUtf8(DecodeUtf8(text)), text);
    EXPECT_EQ(EncodeUtf8(std::u32string{0xD800, U'a', 0x110000}),
              "\xEF\xBF\xBD"
              "a\xEF\xBF\xBD");
}

TEST(Utf8, RandomBytesNeverCrashAndDecodeToValidCodePoints) {
    uint32_t state = 12345;
    for (int round = 0; round < 200; ++round) {
        std::string bytes;
        for (int i = 0; i < 64; ++i) {
            state = state * 1664525u + 1013904223u;
            bytes.push_back(char(state >> 24));
        }
        for (char32_t cp : DecodeUtf8(bytes)) {
            EXPECT_LE(cp, 0x10FFFFu);
            EXPECT_FALSE(cp >= 0xD800 && cp <= 0xDFFF);
        }
    }
}

// The interface font has every Vietnamese letter precomposed, so nothing is replaced.
TEST(VietnameseCoverage, InterfaceFontHasEveryLetterPrecomposed) {
    std::shared_ptr<Font> font = Font::Load(kFontPath);
    ASSERT_TRUE(font);
    std::u32string letters = DecodeUtf8(std::string(kVietnameseLower) + kVietnameseUpper);
    ASSERT_EQ(letters.size(), 146u);
    for (char32_t cp : letters)
        EXPECT_TRUE(font->HasGlyph(cp)) << "missing U+" << std::hex << uint32_t(cp);
    // The combining tone marks too (used when text arrives decomposed).
    for (char32_t mark : {0x0300, 0x0301, 0x0303, 0x0309, 0x0323, 0x0302, 0x0306})
        EXPECT_TRUE(font->HasGlyph(mark)) << "missing U+" << std::hex << uint32_t(mark);

    std::vector<StyledChar> chars = ParseRichText(letters, 40, Color::White(), false);
    std::vector<StyledChar> resolved = ResolveGlyphs(chars, *font);
    ASSERT_EQ(resolved.size(), chars.size());
    for (size_t i = 0; i < chars.size(); ++i) EXPECT_EQ(resolved[i].cp, chars[i].cp);
}

// The resolved code points of `text` through `font`.
std::u32string Resolve(const std::u32string& text, const FontMetrics& font) {
    std::u32string out;
    for (const StyledChar& c : ResolveGlyphs(ParseRichText(text, 10, Color::White(), false), font))
        out += c.cp;
    return out;
}

TEST(ResolveGlyphs, DecomposedVietnameseJoinsIntoPrecomposedLetters) {
    std::shared_ptr<Font> font = Font::Load(kFontPath);
    ASSERT_TRUE(font);
    // Canonical order (dot below before circumflex) and the other order both give "ệ".
    EXPECT_EQ(Resolve(U"Vie\u0323\u0302t", *font), U"Vi\u1EC7t");
    EXPECT_EQ(Resolve(U"Vie\u0302\u0323t", *font), U"Vi\u1EC7t");
    EXPECT_EQ(Resolve(U"u\u031B\u0303", *font), U"\u1EEF");  // ữ
    EXPECT_EQ(Resolve(U"\u0301a", *font), U"\u0301a");       // a mark with no letter stays
}

TEST(ResolveGlyphs, MissingLettersFallBackToBaseAndMarks) {
    FakeFontMetrics font;
    font.missing = {0x1EBF, 0xFFFD,    0x1EEF, 0x01B0,
                    0x0303, U'\u00E9', 0x4E00};  // ế ữ ư, tilde, é, 一
    // ế = ê + acute: the font has ê and the acute mark.
    EXPECT_EQ(Resolve(U"\u1EBF", font), U"\u00EA\u0301");
    // ữ = ư + tilde = u + horn + tilde: ư is missing too, the tilde mark is missing.
    EXPECT_EQ(Resolve(U"\u1EEF", font), U"u\u031B");
    // Decomposed input whose precomposed letter is missing stays decomposed.
    EXPECT_EQ(Resolve(U"e\u0301", font), U"e\u0301");
    // A missing mark is dropped; a letter with no decomposition becomes '?' (no U+FFFD here).
    EXPECT_EQ(Resolve(U"q\u0303\u4E00", font), U"q?");
    // Control codes other than newline and tab are dropped; U+FFFD is used when present.
    font.missing.erase(0xFFFD);
    EXPECT_EQ(Resolve(U"a\r\n\x01\u4E00", font), U"a\n\uFFFD");
}

}  // namespace
