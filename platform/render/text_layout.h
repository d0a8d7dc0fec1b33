// Text layout: UTF-8 decoding, the <size> and <color> rich-text tags, wrapping, alignment and
// best fit. Pure computation: it asks a FontMetrics for glyph sizes and returns positioned
// glyphs, so it runs the same with drawing on or off.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace platform {

constexpr char32_t kReplacementChar = 0xFFFD;

// Where the text block sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// Wrap: lines break at the rectangle's width. Overflow: lines run past it.
enum class HorizontalWrapMode { Wrap, Overflow };
// Truncate: lines that do not fit completely in the height are dropped. Overflow: all are kept.
enum class VerticalWrapMode { Truncate, Overflow };

// What layout needs from a font. All values are in em (multiply by the font size), y up from
// the baseline.
class FontMetrics {
  public:
    virtual ~FontMetrics() = default;
    // Whether the font has a real glyph for the code point.
    virtual bool HasGlyph(char32_t cp) const = 0;
    // Horizontal advance of the code point, em.
    virtual float Advance(char32_t cp) const = 0;
    // Kerning adjustment between two neighbouring code points, em (usually <= 0).
    virtual float Kerning(char32_t left, char32_t right) const = 0;
    // Ink box of the glyph relative to the pen on the baseline, em, y up (x, y = min corner).
    virtual Rect Box(char32_t cp) const = 0;
    // Distance from the baseline up to the top of the tallest letters, em (positive).
    virtual float Ascent() const = 0;
    // Distance from the baseline down to the bottom of descenders, em (positive).
    virtual float Descent() const = 0;
    // Extra gap the font asks for between lines, em.
    virtual float LineGap() const = 0;
};

// Decodes UTF-8; every invalid, overlong, surrogate or truncated sequence becomes one U+FFFD
// per maximal ill-formed subpart.
std::u32string DecodeUtf8(std::string_view text);
// Encodes code points as UTF-8 (invalid ones as U+FFFD).
std::string EncodeUtf8(std::u32string_view text);

// One character with its style after rich-text parsing.
struct StyledChar {
    char32_t cp = 0;
    float size = 0;  // font size, canvas units per em
    Color color;
    bool colorTag = false;  // the colour comes from a <color> tag
};

// Applies <size=N>...</size> and <color=#RRGGBB[AA]>...</color> (nested, each closing tag
// closes the innermost open tag of its kind). Unknown or malformed tags stay as text. With
// `rich` off every character is plain.
std::vector<StyledChar> ParseRichText(std::u32string_view text, float baseSize, Color baseColor,
                                      bool rich);

// Replaces characters the font lacks: a precomposed letter becomes its base letter plus
// combining marks the font has (or just the base letter); anything else becomes U+FFFD, or
// '?' when the font has no U+FFFD. Base letter + combining mark sequences that the font has
// as one precomposed letter are joined into it.
std::vector<StyledChar> ResolveGlyphs(const std::vector<StyledChar>& input,
                                      const FontMetrics& font);

// Whether the code point is a combining mark drawn over or under the letter before it.
bool IsCombiningMark(char32_t cp);

// Everything that decides a layout besides the text.
struct TextSettings {
    float fontSize = 14;
    Color color = Color::Black();
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    float lineSpacing = 1;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool bestFit = false;
    float bestFitMinSize = 10;
    float bestFitMaxSize = 40;
    bool operator==(const TextSettings&) const = default;
};

// One glyph placed in the rectangle (origin bottom-left, y up, canvas units).
struct PlacedGlyph {
    char32_t cp = 0;
    float size = 0;  // the font size it is drawn at
    Vector2 origin;  // the pen on the baseline
    Rect rect;       // its ink box (empty for spaces)
    Color color;
    bool colorTag = false;  // the colour comes from a <color> tag
    int line = 0;
};

// One laid-out line.
struct TextLine {
    float x = 0;         // left edge after alignment
    float baseline = 0;  // y of the baseline
    float width = 0;     // advance width without trailing spaces
    float height = 0;    // ascent + descent + gap of its largest size, before line spacing
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;  // visible glyphs only (no spaces or newlines)
    std::vector<TextLine> lines;      // the lines kept (after vertical truncation)
    float fontSize = 0;               // the base size used (best fit may change it)
    float preferredWidth = 0;         // width of the widest line with no wrapping
    float preferredHeight = 0;        // height of all lines wrapped at the given width
    bool truncated = false;           // some lines were dropped
};

// Lays out `text` in a rectangle of `width` x `height` canvas units.
TextLayoutResult LayoutText(std::string_view text, const TextSettings& settings,
                            const FontMetrics& font, float width, float height);

}  // namespace platform
