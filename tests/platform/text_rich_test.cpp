// Rich-text tags: size and colour spans, nesting, and malformed tags shown as plain text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/text_layout.h"

using namespace platform;

namespace {

// Each 0.2 channel is 51 of 255, hex 33, which is why untagged characters read 333333ff in the
// expected strings below.
const Color kBase{0.2f, 0.2f, 0.2f, 1};

// The parsed characters of UTF-8 `text` at base size 30.
std::vector<StyledChar> Parse(const std::string& text, bool rich = true) {
    // Decoding comes first so that the parser counts code points, not bytes. Text outside any tag
    // carries size 30 and kBase.
    return ParseRichText(DecodeUtf8(text), 30, kBase, rich);
}

// The visible characters as UTF-8.
std::string Visible(const std::vector<StyledChar>& chars) {
    std::u32string s;
    for (const StyledChar& c : chars) s += c.cp;
    return EncodeUtf8(s);
}

// One character per letter: its size and colour, "s30 #333333ff" style, for compact checks.
std::string Styles(const std::vector<StyledChar>& chars) {
    std::string out;
    char buf[64];
    for (const StyledChar& c : chars) {
        // Adding 0.5 rounds before the cast cuts off the fraction, so a tag's hex digits come back
        // unchanged. %g prints 30 and 12.5 without trailing zeros, and a trailing * marks a
        // character coloured by a tag.
        std::snprintf(buf, sizeof buf, "%s%s:%g:%02x%02x%02x%02x%s", out.empty() ? "" : " ",
                      EncodeUtf8(std::u32string(1, c.cp)).c_str(), c.size,
                      int(c.color.r * 255 + 0.5f), int(c.color.g * 255 + 0.5f),
                      int(c.color.b * 255 + 0.5f), int(c.color.a * 255 + 0.5f),
                      c.colorTag ? "*" : "");
        out += buf;
    }
    return out;
}

TEST(RichText, SizeAndColourSpansApplyToTheirText) {
    auto chars = Parse("a<size=50>b</size><color=#FF0000>c</color>d");
    EXPECT_EQ(Visible(chars), "abcd");
    EXPECT_EQ(Styles(chars), "a:30:333333ff b:50:333333ff c:30:ff0000ff* d:30:333333ff");
}

TEST(RichText, AlphaColourAndDecimalSize) {
    auto chars = Parse("<color=#00ff0080><size=12.5>x</size></color>");
    EXPECT_EQ(Styles(chars), "x:12.5:00ff0080*");
}

// Each closing tag restores the enclosing value: E returns to 60 when the 20 span ends, and F to
// the base 30. The colour span inside leaves the size at 20.
TEST(RichText, NestedTagsCloseInnermostFirst) {
    auto chars = Parse("<size=60>A<size=20>B<color=#0000FF>C</color>D</size>E</size>F");
    EXPECT_EQ(Visible(chars), "ABCDEF");
    EXPECT_EQ(
        Styles(chars),
        "A:60:333333ff B:20:333333ff C:20:0000ffff* D:20:333333ff E:60:333333ff F:30:333333ff");
}

// The closing colour tag arrives while the size tag is the innermost one, yet b only loses its
// colour and keeps size 10. The two kinds must not share one strict stack.
TEST(RichText, ClosingOneKindLeavesTheOtherOpen) {
    auto chars = Parse("<color=#FFFFFF><size=10>a</color>b</size>c");
    EXPECT_EQ(Styles(chars), "a:10:ffffffff* b:10:333333ff c:30:333333ff");
}

TEST(RichText, UnclosedTagRunsToTheEnd) {
    auto chars = Parse("x<size=44>yz");
    EXPECT_EQ(Styles(chars), "x:30:333333ff y:44:333333ff z:44:333333ff");
}

TEST(RichText, VietnameseInsideTags) {
    auto chars = Parse("<color=#FF8800>Tiếng Việt</color>");
    // This check also guards the loop below, which would pass on an empty result.
    EXPECT_EQ(Visible(chars), "Tiếng Việt");
    for (const StyledChar& c : chars) EXPECT_TRUE(c.colorTag);
}

class MalformedTagTest : public ::testing::TestWithParam<std::string> {};

// Every malformed or unknown tag is shown exactly as typed, in the base style.
TEST_P(MalformedTagTest, ShownAsPlainText) {
    auto chars = Parse(GetParam());
    EXPECT_EQ(Visible(chars), GetParam());
    for (const StyledChar& c : chars) {
        EXPECT_EQ(c.size, 30);
        EXPECT_EQ(c.color, kBase);
        EXPECT_FALSE(c.colorTag);
    }
}

// The cases cover values that are empty, not numeric, zero or negative, a tag with no end, wrong
// hex digits, unknown names, closing tags with nothing open, and stray brackets.
INSTANTIATE_TEST_SUITE_P(Cases, MalformedTagTest,
                         ::testing::Values("<size=>a", "<size=abc>a", "<size=-4>a", "<size=0>a",
                                           "<size=1.2.3>a", "<size=12", "<color=#12345>a",
                                           "<color=#GG0000>a", "<color=red>a", "<colour=#FF0000>a",
                                           "<b>bold</b>", "</size>a", "</color>a", "a < b > c",
                                           "<size=10<>a", "<size=10 >a", "<size=Việt>a", "<>", "<",
                                           ">"));

// The rejected tag stays as eight characters at size 30, and parsing goes on right behind it, so q
// still gets 40.
TEST(RichText, TextAfterAMalformedTagStillParsesLaterTags) {
    auto chars = Parse("<size=x><size=40>q</size>");
    EXPECT_EQ(Visible(chars), "<size=x>q");
    EXPECT_EQ(chars.back().size, 40);
    EXPECT_EQ(chars.front().size, 30);
}

TEST(RichText, RichOffKeepsTagsAsText) {
    auto chars = Parse("<size=50>b</size>", false);
    EXPECT_EQ(Visible(chars), "<size=50>b</size>");
    for (const StyledChar& c : chars) EXPECT_EQ(c.size, 30);
}

}  // namespace
