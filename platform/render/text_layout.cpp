#include "platform/render/text_layout.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// A precomposed letter and its canonical one-step decomposition (base, combining mark): the
// Latin-1 and Latin Extended-A letters, the Vietnamese horned letters and the Vietnamese block.
struct Composition {
    char32_t composed, base, mark;
};

constexpr Composition kCompositions[] = {
    {0x00C0, 0x0041, 0x0300}, {0x00C1, 0x0041, 0x0301}, {0x00C2, 0x0041, 0x0302},
    {0x00C3, 0x0041, 0x0303}, {0x00C4, 0x0041, 0x0308}, {0x00C5, 0x0041, 0x030A},
    {0x00C7, 0x0043, 0x0327}, {0x00C8, 0x0045, 0x0300}, {0x00C9, 0x0045, 0x0301},
    {0x00CA, 0x0045, 0x0302}, {0x00CB, 0x0045, 0x0308}, {0x00CC, 0x0049, 0x0300},
    {0x00CD, 0x0049, 0x0301}, {0x00CE, 0x0049, 0x0302}, {0x00CF, 0x0049, 0x0308},
    {0x00D1, 0x004E, 0x0303}, {0x00D2, 0x004F, 0x0300}, {0x00D3, 0x004F, 0x0301},
    {0x00D4, 0x004F, 0x0302}, {0x00D5, 0x004F, 0x0303}, {0x00D6, 0x004F, 0x0308},
    {0x00D9, 0x0055, 0x0300}, {0x00DA, 0x0055, 0x0301}, {0x00DB, 0x0055, 0x0302},
    {0x00DC, 0x0055, 0x0308}, {0x00DD, 0x0059, 0x0301}, {0x00E0, 0x0061, 0x0300},
    {0x00E1, 0x0061, 0x0301}, {0x00E2, 0x0061, 0x0302}, {0x00E3, 0x0061, 0x0303},
    {0x00E4, 0x0061, 0x0308}, {0x00E5, 0x0061, 0x030A}, {0x00E7, 0x0063, 0x0327},
    {0x00E8, 0x0065, 0x0300}, {0x00E9, 0x0065, 0x0301}, {0x00EA, 0x0065, 0x0302},
    {0x00EB, 0x0065, 0x0308}, {0x00EC, 0x0069, 0x0300}, {0x00ED, 0x0069, 0x0301},
    {0x00EE, 0x0069, 0x0302}, {0x00EF, 0x0069, 0x0308}, {0x00F1, 0x006E, 0x0303},
    {0x00F2, 0x006F, 0x0300}, {0x00F3, 0x006F, 0x0301}, {0x00F4, 0x006F, 0x0302},
    {0x00F5, 0x006F, 0x0303}, {0x00F6, 0x006F, 0x0308}, {0x00F9, 0x0075, 0x0300},
    {0x00FA, 0x0075, 0x0301}, {0x00FB, 0x0075, 0x0302}, {0x00FC, 0x0075, 0x0308},
    {0x00FD, 0x0079, 0x0301}, {0x00FF, 0x0079, 0x0308}, {0x0100, 0x0041, 0x0304},
    {0x0101, 0x0061, 0x0304}, {0x0102, 0x0041, 0x0306}, {0x0103, 0x0061, 0x0306},
    {0x0104, 0x0041, 0x0328}, {0x0105, 0x0061, 0x0328}, {0x0106, 0x0043, 0x0301},
    {0x0107, 0x0063, 0x0301}, {0x0108, 0x0043, 0x0302}, {0x0109, 0x0063, 0x0302},
    {0x010A, 0x0043, 0x0307}, {0x010B, 0x0063, 0x0307}, {0x010C, 0x0043, 0x030C},
    {0x010D, 0x0063, 0x030C}, {0x010E, 0x0044, 0x030C}, {0x010F, 0x0064, 0x030C},
    {0x0112, 0x0045, 0x0304}, {0x0113, 0x0065, 0x0304}, {0x0114, 0x0045, 0x0306},
    {0x0115, 0x0065, 0x0306}, {0x0116, 0x0045, 0x0307}, {0x0117, 0x0065, 0x0307},
    {0x0118, 0x0045, 0x0328}, {0x0119, 0x0065, 0x0328}, {0x011A, 0x0045, 0x030C},
    {0x011B, 0x0065, 0x030C}, {0x011C, 0x0047, 0x0302}, {0x011D, 0x0067, 0x0302},
    {0x011E, 0x0047, 0x0306}, {0x011F, 0x0067, 0x0306}, {0x0120, 0x0047, 0x0307},
    {0x0121, 0x0067, 0x0307}, {0x0122, 0x0047, 0x0327}, {0x0123, 0x0067, 0x0327},
    {0x0124, 0x0048, 0x0302}, {0x0125, 0x0068, 0x0302}, {0x0128, 0x0049, 0x0303},
    {0x0129, 0x0069, 0x0303}, {0x012A, 0x0049, 0x0304}, {0x012B, 0x0069, 0x0304},
    {0x012C, 0x0049, 0x0306}, {0x012D, 0x0069, 0x0306}, {0x012E, 0x0049, 0x0328},
    {0x012F, 0x0069, 0x0328}, {0x0130, 0x0049, 0x0307}, {0x0134, 0x004A, 0x0302},
    {0x0135, 0x006A, 0x0302}, {0x0136, 0x004B, 0x0327}, {0x0137, 0x006B, 0x0327},
    {0x0139, 0x004C, 0x0301}, {0x013A, 0x006C, 0x0301}, {0x013B, 0x004C, 0x0327},
    {0x013C, 0x006C, 0x0327}, {0x013D, 0x004C, 0x030C}, {0x013E, 0x006C, 0x030C},
    {0x0143, 0x004E, 0x0301}, {0x0144, 0x006E, 0x0301}, {0x0145, 0x004E, 0x0327},
    {0x0146, 0x006E, 0x0327}, {0x0147, 0x004E, 0x030C}, {0x0148, 0x006E, 0x030C},
    {0x014C, 0x004F, 0x0304}, {0x014D, 0x006F, 0x0304}, {0x014E, 0x004F, 0x0306},
    {0x014F, 0x006F, 0x0306}, {0x0150, 0x004F, 0x030B}, {0x0151, 0x006F, 0x030B},
    {0x0154, 0x0052, 0x0301}, {0x0155, 0x0072, 0x0301}, {0x0156, 0x0052, 0x0327},
    {0x0157, 0x0072, 0x0327}, {0x0158, 0x0052, 0x030C}, {0x0159, 0x0072, 0x030C},
    {0x015A, 0x0053, 0x0301}, {0x015B, 0x0073, 0x0301}, {0x015C, 0x0053, 0x0302},
    {0x015D, 0x0073, 0x0302}, {0x015E, 0x0053, 0x0327}, {0x015F, 0x0073, 0x0327},
    {0x0160, 0x0053, 0x030C}, {0x0161, 0x0073, 0x030C}, {0x0162, 0x0054, 0x0327},
    {0x0163, 0x0074, 0x0327}, {0x0164, 0x0054, 0x030C}, {0x0165, 0x0074, 0x030C},
    {0x0168, 0x0055, 0x0303}, {0x0169, 0x0075, 0x0303}, {0x016A, 0x0055, 0x0304},
    {0x016B, 0x0075, 0x0304}, {0x016C, 0x0055, 0x0306}, {0x016D, 0x0075, 0x0306},
    {0x016E, 0x0055, 0x030A}, {0x016F, 0x0075, 0x030A}, {0x0170, 0x0055, 0x030B},
    {0x0171, 0x0075, 0x030B}, {0x0172, 0x0055, 0x0328}, {0x0173, 0x0075, 0x0328},
    {0x0174, 0x0057, 0x0302}, {0x0175, 0x0077, 0x0302}, {0x0176, 0x0059, 0x0302},
    {0x0177, 0x0079, 0x0302}, {0x0178, 0x0059, 0x0308}, {0x0179, 0x005A, 0x0301},
    {0x017A, 0x007A, 0x0301}, {0x017B, 0x005A, 0x0307}, {0x017C, 0x007A, 0x0307},
    {0x017D, 0x005A, 0x030C}, {0x017E, 0x007A, 0x030C}, {0x01A0, 0x004F, 0x031B},
    {0x01A1, 0x006F, 0x031B}, {0x01AF, 0x0055, 0x031B}, {0x01B0, 0x0075, 0x031B},
    {0x1EA0, 0x0041, 0x0323}, {0x1EA1, 0x0061, 0x0323}, {0x1EA2, 0x0041, 0x0309},
    {0x1EA3, 0x0061, 0x0309}, {0x1EA4, 0x00C2, 0x0301}, {0x1EA5, 0x00E2, 0x0301},
    {0x1EA6, 0x00C2, 0x0300}, {0x1EA7, 0x00E2, 0x0300}, {0x1EA8, 0x00C2, 0x0309},
    {0x1EA9, 0x00E2, 0x0309}, {0x1EAA, 0x00C2, 0x0303}, {0x1EAB, 0x00E2, 0x0303},
    {0x1EAC, 0x1EA0, 0x0302}, {0x1EAD, 0x1EA1, 0x0302}, {0x1EAE, 0x0102, 0x0301},
    {0x1EAF, 0x0103, 0x0301}, {0x1EB0, 0x0102, 0x0300}, {0x1EB1, 0x0103, 0x0300},
    {0x1EB2, 0x0102, 0x0309}, {0x1EB3, 0x0103, 0x0309}, {0x1EB4, 0x0102, 0x0303},
    {0x1EB5, 0x0103, 0x0303}, {0x1EB6, 0x1EA0, 0x0306}, {0x1EB7, 0x1EA1, 0x0306},
    {0x1EB8, 0x0045, 0x0323}, {0x1EB9, 0x0065, 0x0323}, {0x1EBA, 0x0045, 0x0309},
    {0x1EBB, 0x0065, 0x0309}, {0x1EBC, 0x0045, 0x0303}, {0x1EBD, 0x0065, 0x0303},
    {0x1EBE, 0x00CA, 0x0301}, {0x1EBF, 0x00EA, 0x0301}, {0x1EC0, 0x00CA, 0x0300},
    {0x1EC1, 0x00EA, 0x0300}, {0x1EC2, 0x00CA, 0x0309}, {0x1EC3, 0x00EA, 0x0309},
    {0x1EC4, 0x00CA, 0x0303}, {0x1EC5, 0x00EA, 0x0303}, {0x1EC6, 0x1EB8, 0x0302},
    {0x1EC7, 0x1EB9, 0x0302}, {0x1EC8, 0x0049, 0x0309}, {0x1EC9, 0x0069, 0x0309},
    {0x1ECA, 0x0049, 0x0323}, {0x1ECB, 0x0069, 0x0323}, {0x1ECC, 0x004F, 0x0323},
    {0x1ECD, 0x006F, 0x0323}, {0x1ECE, 0x004F, 0x0309}, {0x1ECF, 0x006F, 0x0309},
    {0x1ED0, 0x00D4, 0x0301}, {0x1ED1, 0x00F4, 0x0301}, {0x1ED2, 0x00D4, 0x0300},
    {0x1ED3, 0x00F4, 0x0300}, {0x1ED4, 0x00D4, 0x0309}, {0x1ED5, 0x00F4, 0x0309},
    {0x1ED6, 0x00D4, 0x0303}, {0x1ED7, 0x00F4, 0x0303}, {0x1ED8, 0x1ECC, 0x0302},
    {0x1ED9, 0x1ECD, 0x0302}, {0x1EDA, 0x01A0, 0x0301}, {0x1EDB, 0x01A1, 0x0301},
    {0x1EDC, 0x01A0, 0x0300}, {0x1EDD, 0x01A1, 0x0300}, {0x1EDE, 0x01A0, 0x0309},
    {0x1EDF, 0x01A1, 0x0309}, {0x1EE0, 0x01A0, 0x0303}, {0x1EE1, 0x01A1, 0x0303},
    {0x1EE2, 0x01A0, 0x0323}, {0x1EE3, 0x01A1, 0x0323}, {0x1EE4, 0x0055, 0x0323},
    {0x1EE5, 0x0075, 0x0323}, {0x1EE6, 0x0055, 0x0309}, {0x1EE7, 0x0075, 0x0309},
    {0x1EE8, 0x01AF, 0x0301}, {0x1EE9, 0x01B0, 0x0301}, {0x1EEA, 0x01AF, 0x0300},
    {0x1EEB, 0x01B0, 0x0300}, {0x1EEC, 0x01AF, 0x0309}, {0x1EED, 0x01B0, 0x0309},
    {0x1EEE, 0x01AF, 0x0303}, {0x1EEF, 0x01B0, 0x0303}, {0x1EF0, 0x01AF, 0x0323},
    {0x1EF1, 0x01B0, 0x0323}, {0x1EF2, 0x0059, 0x0300}, {0x1EF3, 0x0079, 0x0300},
    {0x1EF4, 0x0059, 0x0323}, {0x1EF5, 0x0079, 0x0323}, {0x1EF6, 0x0059, 0x0309},
    {0x1EF7, 0x0079, 0x0309}, {0x1EF8, 0x0059, 0x0303}, {0x1EF9, 0x0079, 0x0303},
};

// The decomposition of a precomposed letter, or null.
const Composition* FindDecomposition(char32_t cp) {
    auto it = std::lower_bound(std::begin(kCompositions), std::end(kCompositions), cp,
                               [](const Composition& c, char32_t v) { return c.composed < v; });
    return it != std::end(kCompositions) && it->composed == cp ? it : nullptr;
}

// The precomposed letter for base + mark, or 0.
char32_t FindComposition(char32_t base, char32_t mark) {
    for (const Composition& c : kCompositions)
        if (c.base == base && c.mark == mark) return c.composed;
    return 0;
}

// Whether a character is laid out but never drawn or replaced (spaces, breaks, tabs).
bool IsLayoutWhitespace(char32_t cp) {
    return cp == ' ' || cp == '\n' || cp == '\t' || cp == 0xA0;
}

// Whether a character is dropped entirely: other control codes and zero-width format marks.
bool IsDropped(char32_t cp) {
    return (cp < 0x20 && cp != '\n' && cp != '\t') || (cp >= 0x7F && cp < 0xA0) || cp == 0x200B ||
           cp == 0x200C || cp == 0x200D || cp == 0xFEFF;
}

// Appends `cp` as glyphs the font has: base letter plus marks it has, or the base alone.
// Returns false when the character cannot be decomposed at all.
bool AppendDecomposed(char32_t cp, const StyledChar& style, const FontMetrics& font,
                      std::vector<StyledChar>& out) {
    const Composition* d = FindDecomposition(cp);
    if (!d) return false;
    StyledChar c = style;
    if (font.HasGlyph(d->base)) {
        c.cp = d->base;
        out.push_back(c);
    } else if (!AppendDecomposed(d->base, style, font, out)) {
        return false;
    }
    if (font.HasGlyph(d->mark)) {
        c.cp = d->mark;
        out.push_back(c);
    }
    return true;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    size_t n = text.size(), i = 0;
    while (i < n) {
        unsigned b = s[i];
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        int len = 0;
        unsigned lo = 0x80, hi = 0xBF;
        if (b >= 0xC2 && b <= 0xDF)
            len = 2;
        else if (b == 0xE0)
            len = 3, lo = 0xA0;
        else if (b == 0xED)
            len = 3, hi = 0x9F;  // no surrogates
        else if (b >= 0xE1 && b <= 0xEF)
            len = 3;
        else if (b == 0xF0)
            len = 4, lo = 0x90;
        else if (b >= 0xF1 && b <= 0xF3)
            len = 4;
        else if (b == 0xF4)
            len = 4, hi = 0x8F;  // nothing above U+10FFFF
        if (len == 0) {
            out.push_back(kReplacementChar);
            ++i;
            continue;
        }
        char32_t cp = b & (0xFF >> (len + 1));
        int k = 1;
        for (; k < len; ++k) {
            if (i + k >= n || s[i + k] < lo || s[i + k] > hi) break;
            cp = (cp << 6) | (s[i + k] & 0x3F);
            lo = 0x80, hi = 0xBF;
        }
        out.push_back(k == len ? cp : kReplacementChar);
        i += k;
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text) {
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementChar;
        if (cp < 0x80) {
            out.push_back(char(cp));
        } else if (cp < 0x800) {
            out.push_back(char(0xC0 | (cp >> 6)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(char(0xE0 | (cp >> 12)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (cp >> 18)));
            out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

namespace {

enum class TagKind { None, SizeOpen, SizeClose, ColorOpen, ColorClose };

struct Tag {
    TagKind kind = TagKind::None;
    size_t length = 0;  // code points from '<' to '>' inclusive
    float size = 0;
    Color color;
};

// Parses a positive decimal font size such as "40" or "12.5"; false if malformed.
bool ParseSize(const std::string& s, float* out) {
    if (s.empty() || s.size() > 8) return false;
    int dots = 0;
    for (char c : s) {
        if (c == '.')
            ++dots;
        else if (c < '0' || c > '9')
            return false;
    }
    if (dots > 1 || s.front() == '.' || s.back() == '.') return false;
    float v = std::strtof(s.c_str(), nullptr);
    if (!(v > 0) || v > 4096) return false;
    *out = v;
    return true;
}

// Reads the tag that starts at text[at] == '<'; kind None when it is not a known, well-formed tag.
Tag ReadTag(std::u32string_view text, size_t at) {
    Tag tag;
    constexpr size_t kMaxTag = 32;
    std::string body;
    size_t i = at + 1;
    for (; i < text.size() && i - at <= kMaxTag; ++i) {
        char32_t c = text[i];
        if (c == '>') break;
        if (c == '<' || c >= 0x80) return tag;
        body.push_back(char(c));
    }
    if (i >= text.size() || text[i] != '>') return tag;
    tag.length = i - at + 1;
    if (body == "/size") {
        tag.kind = TagKind::SizeClose;
    } else if (body == "/color") {
        tag.kind = TagKind::ColorClose;
    } else if (body.rfind("size=", 0) == 0) {
        if (ParseSize(body.substr(5), &tag.size)) tag.kind = TagKind::SizeOpen;
    } else if (body.rfind("color=", 0) == 0) {
        if (Color::FromHex(body.substr(6), &tag.color)) tag.kind = TagKind::ColorOpen;
    }
    return tag;
}

}  // namespace

std::vector<StyledChar> ParseRichText(std::u32string_view text, float baseSize, Color baseColor,
                                      bool rich) {
    std::vector<StyledChar> out;
    out.reserve(text.size());
    std::vector<float> sizes{baseSize};
    std::vector<Color> colors{baseColor};
    for (size_t i = 0; i < text.size(); ++i) {
        if (rich && text[i] == '<') {
            Tag tag = ReadTag(text, i);
            bool used = true;
            switch (tag.kind) {
                case TagKind::SizeOpen:
                    sizes.push_back(tag.size);
                    break;
                case TagKind::ColorOpen:
                    colors.push_back(tag.color);
                    break;
                case TagKind::SizeClose:
                    used = sizes.size() > 1;
                    if (used) sizes.pop_back();
                    break;
                case TagKind::ColorClose:
                    used = colors.size() > 1;
                    if (used) colors.pop_back();
                    break;
                case TagKind::None:
                    used = false;
                    break;
            }
            if (used) {
                i += tag.length - 1;
                continue;
            }
        }
        out.push_back({text[i], sizes.back(), colors.back(), colors.size() > 1});
    }
    return out;
}

bool IsCombiningMark(char32_t cp) {
    return (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0x1AB0 && cp <= 0x1AFF) ||
           (cp >= 0x1DC0 && cp <= 0x1DFF) || (cp >= 0x20D0 && cp <= 0x20FF) ||
           (cp >= 0xFE20 && cp <= 0xFE2F);
}

namespace {

// The canonical combining class of the marks Latin letters use (230 = above).
int CombiningClass(char32_t cp) {
    if (cp == 0x0327 || cp == 0x0328 || cp == 0x0321 || cp == 0x0322) return 202;
    if (cp == 0x031B) return 216;
    if ((cp >= 0x0316 && cp <= 0x0319) || (cp >= 0x031C && cp <= 0x0320) ||
        (cp >= 0x0323 && cp <= 0x0326) || (cp >= 0x0329 && cp <= 0x0333))
        return 220;
    return 230;
}

}  // namespace

std::vector<StyledChar> ResolveGlyphs(const std::vector<StyledChar>& input,
                                      const FontMetrics& font) {
    // Put every run of marks in canonical order (below before above), as NFC does.
    std::vector<StyledChar> chars = input;
    for (size_t i = 0; i < chars.size();) {
        size_t j = i;
        while (j < chars.size() && IsCombiningMark(chars[j].cp)) ++j;
        if (j - i > 1)
            std::stable_sort(chars.begin() + i, chars.begin() + j,
                             [](const StyledChar& a, const StyledChar& b) {
                                 return CombiningClass(a.cp) < CombiningClass(b.cp);
                             });
        i = j > i ? j : i + 1;
    }
    // Join base + mark into a precomposed letter the font has. Marks of different classes do not
    // block each other, so a mark may join the base across marks that did not join.
    std::vector<StyledChar> joined;
    joined.reserve(chars.size());
    size_t base = SIZE_MAX;
    for (const StyledChar& c : chars) {
        if (IsCombiningMark(c.cp) && base != SIZE_MAX) {
            char32_t composed = FindComposition(joined[base].cp, c.cp);
            if (composed && font.HasGlyph(composed)) {
                joined[base].cp = composed;
                continue;
            }
        } else if (!IsCombiningMark(c.cp)) {
            base = joined.size();
        }
        joined.push_back(c);
    }
    // Replace what the font lacks.
    std::vector<StyledChar> out;
    out.reserve(joined.size());
    const char32_t replacement = font.HasGlyph(kReplacementChar) ? kReplacementChar : U'?';
    for (const StyledChar& c : joined) {
        if (IsDropped(c.cp)) continue;
        if (IsLayoutWhitespace(c.cp) || font.HasGlyph(c.cp)) {
            out.push_back(c);
        } else if (IsCombiningMark(c.cp)) {
            continue;  // a mark the font lacks is left out rather than boxed
        } else if (!AppendDecomposed(c.cp, c, font, out)) {
            StyledChar r = c;
            r.cp = replacement;
            out.push_back(r);
        }
    }
    return out;
}

namespace {

// One character ready for line breaking, its advance in canvas units.
struct Item {
    StyledChar c;
    float advance = 0;
    bool space = false;       // a break opportunity that is not drawn
    bool newline = false;     // an explicit line break
    bool mark = false;        // a combining mark: no advance, drawn over the previous letter
    bool breakAfter = false;  // a line may break after it (hyphen)
};

// A line as a range of items; `end` excludes the newline that ended it.
struct LineRange {
    size_t begin = 0, end = 0;
    bool brokeWord = false;  // the line ends inside a word that was wider than the rectangle
};

constexpr float kFitEpsilon = 0.01f;

// Builds the items, with every size multiplied by `scale`.
std::vector<Item> MakeItems(const std::vector<StyledChar>& chars, const FontMetrics& font,
                            float scale) {
    std::vector<Item> items;
    items.reserve(chars.size());
    for (const StyledChar& c : chars) {
        Item it;
        it.c = c;
        it.c.size = c.size * scale;
        float size = it.c.size;
        if (c.cp == '\n') {
            it.newline = true;
        } else if (c.cp == ' ') {
            it.space = true;
            it.advance = font.Advance(' ') * size;
        } else if (c.cp == '\t') {
            it.space = true;
            it.advance = font.Advance(' ') * size * 4;
        } else if (c.cp == 0xA0) {
            it.advance = font.Advance(' ') * size;  // no break here
        } else if (IsCombiningMark(c.cp)) {
            it.mark = true;
        } else {
            it.advance = font.Advance(c.cp) * size;
            it.breakAfter = c.cp == '-';
        }
        items.push_back(it);
    }
    return items;
}

// Kerning between two neighbouring items, canvas units.
float KernBetween(const Item* left, const Item& right, const FontMetrics& font) {
    if (!left || left->space || right.space || right.mark) return 0;
    return font.Kerning(left->c.cp, right.c.cp) * std::min(left->c.size, right.c.size);
}

// Advance width of items [begin, end), with kerning; trailing spaces count only if `withTrailing`.
float MeasureRange(const std::vector<Item>& items, size_t begin, size_t end,
                   const FontMetrics& font, bool withTrailing) {
    if (!withTrailing)
        while (end > begin && items[end - 1].space) --end;
    float x = 0;
    const Item* prev = nullptr;
    for (size_t i = begin; i < end; ++i) {
        x += items[i].advance + KernBetween(prev, items[i], font);
        if (!items[i].mark) prev = &items[i];
    }
    return x;
}

// The last item of [begin, end) that is not a mark, or null.
const Item* LastLetter(const std::vector<Item>& items, size_t begin, size_t end) {
    for (size_t i = end; i > begin; --i)
        if (!items[i - 1].mark) return &items[i - 1];
    return nullptr;
}

// Splits the items into lines: at newlines, and (when `wrap`) greedily at spaces and after
// hyphens so that no line is wider than `width`; a word wider than the line breaks between letters.
std::vector<LineRange> BreakLines(const std::vector<Item>& items, float width, bool wrap,
                                  const FontMetrics& font) {
    std::vector<LineRange> lines;
    size_t start = 0, breakEnd = SIZE_MAX, breakNext = SIZE_MAX;
    float x = 0;
    const Item* prev = nullptr;
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        if (it.newline) {
            lines.push_back({start, i, false});
            start = i + 1, x = 0, prev = nullptr, breakEnd = SIZE_MAX;
            continue;
        }
        float adv = it.advance + KernBetween(prev, it, font);
        if (wrap && !it.space && !it.mark && i > start && x + adv > width + kFitEpsilon) {
            if (breakEnd != SIZE_MAX && breakEnd > start) {
                lines.push_back({start, breakEnd, false});
                start = breakNext;
            } else {
                lines.push_back({start, i, true});
                start = i;
            }
            breakEnd = SIZE_MAX;
            x = MeasureRange(items, start, i, font, true);
            prev = LastLetter(items, start, i);
            adv = it.advance + KernBetween(prev, it, font);
        }
        x += adv;
        if (!it.mark) prev = &it;
        if (it.space) breakEnd = i, breakNext = i + 1;
        if (it.breakAfter) breakEnd = i + 1, breakNext = i + 1;
    }
    lines.push_back({start, items.size(), false});
    return lines;
}

// The largest font size on a line; an empty line takes the size of its newline (or `fallback`).
float LineSize(const std::vector<Item>& items, const LineRange& line, float fallback) {
    float size = 0;
    for (size_t i = line.begin; i < line.end; ++i) size = std::max(size, items[i].c.size);
    if (size > 0) return size;
    if (line.end < items.size()) return items[line.end].c.size;
    return fallback;
}

// Where a combining mark goes relative to its letter.
enum class MarkPlace { Above, Below, Horn };

// The placement class of a combining mark.
MarkPlace PlaceOfMark(char32_t cp) {
    if (cp == 0x031B) return MarkPlace::Horn;
    if ((cp >= 0x0316 && cp <= 0x0333 && cp != 0x031A) || cp == 0x0345) return MarkPlace::Below;
    return MarkPlace::Above;
}

// What the last drawn letter of a line looks like, for placing marks on it.
struct MarkBase {
    bool valid = false;
    Rect box;              // the letter's ink box (canvas units, rectangle space)
    float stackTop = 0;    // top of the letter or of the marks already placed above it
    bool stacked = false;  // a mark already sits above
};

// Places a combining mark of `size` on `base`; returns the pen origin for the mark.
Vector2 PlaceMark(char32_t cp, float size, const FontMetrics& font, MarkBase& base, Vector2 pen) {
    Rect m = font.Box(cp);
    m = {m.x * size, m.y * size, m.width * size, m.height * size};
    if (!base.valid) return pen;
    Vector2 o{base.box.center().x - (m.x + m.width / 2), pen.y};
    MarkPlace place = PlaceOfMark(cp);
    // Marks are drawn for lower-case letters: lift them over taller letters and earlier marks.
    float xTop = font.Box('x').yMax() * size;
    if (place == MarkPlace::Horn) {
        o.x = base.box.xMax() - m.x - m.width * 0.5f;
        o.y += std::max(0.f, base.box.yMax() - pen.y - xTop);
    } else if (place == MarkPlace::Above) {
        float lift = std::max(0.f, base.box.yMax() - pen.y - xTop);
        if (base.stacked) lift = std::max(lift, base.stackTop - pen.y + 0.04f * size - m.y);
        o.y += lift;
        base.stackTop = std::max(base.stackTop, o.y + m.yMax());
        base.stacked = true;
    }
    return o;
}

// The laid-out text at one base size, before alignment in the rectangle height.
struct Pass {
    TextLayoutResult result;
    bool fitsWidth = true;
    bool fitsHeight = true;
};

// Lays out `chars` at `scale` times their sizes in a rectangle of width x height.
Pass LayoutPass(const std::vector<StyledChar>& chars, const TextSettings& s,
                const FontMetrics& font, float width, float height, float scale) {
    Pass pass;
    TextLayoutResult& r = pass.result;
    r.fontSize = s.fontSize * scale;
    std::vector<Item> items = MakeItems(chars, font, scale);
    bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
    std::vector<LineRange> lines = BreakLines(items, width, wrap, font);
    for (const LineRange& l : wrap ? BreakLines(items, width, false, font) : lines)
        r.preferredWidth =
            std::max(r.preferredWidth, MeasureRange(items, l.begin, l.end, font, false));

    // Baselines from the top of the block (y = 0), going down.
    float spacing = std::max(0.f, s.lineSpacing);
    std::vector<float> baselines(lines.size()), bottoms(lines.size()), sizes(lines.size());
    float prevBaseline = 0, prevDescentGap = 0, lastSize = r.fontSize;
    for (size_t li = 0; li < lines.size(); ++li) {
        float size = LineSize(items, lines[li], lastSize);
        float asc = font.Ascent() * size;
        baselines[li] = li == 0 ? -asc : prevBaseline - (prevDescentGap + asc) * spacing;
        bottoms[li] = baselines[li] - font.Descent() * size;
        sizes[li] = size;
        prevBaseline = baselines[li];
        prevDescentGap = (font.Descent() + font.LineGap()) * size;
        lastSize = size;
    }
    r.preferredHeight = lines.empty() ? 0 : std::max(0.f, -bottoms.back());
    size_t kept = lines.size();
    while (kept > 0 && -bottoms[kept - 1] > height + kFitEpsilon) --kept;
    pass.fitsHeight = kept == lines.size();
    if (s.verticalOverflow == VerticalWrapMode::Overflow) kept = lines.size();
    r.truncated = kept < lines.size();
    float blockHeight = kept == 0 ? 0 : std::max(0.f, -bottoms[kept - 1]);

    int anchor = int(s.alignment);
    int row = anchor / 3, column = anchor % 3;
    float top = row == 0 ? height : row == 1 ? (height + blockHeight) / 2 : blockHeight;
    for (size_t li = 0; li < kept; ++li) {
        const LineRange& l = lines[li];
        TextLine line;
        line.width = MeasureRange(items, l.begin, l.end, font, false);
        line.x = column == 0 ? 0 : column == 1 ? (width - line.width) / 2 : width - line.width;
        line.baseline = top + baselines[li];
        line.height = (font.Ascent() + font.Descent() + font.LineGap()) * sizes[li];
        if (l.brokeWord || line.width > width + kFitEpsilon) pass.fitsWidth = false;
        r.lines.push_back(line);

        float x = line.x;
        const Item* prev = nullptr;
        MarkBase base;
        for (size_t i = l.begin; i < l.end; ++i) {
            const Item& it = items[i];
            x += KernBetween(prev, it, font);
            Vector2 pen{x, line.baseline};
            if (it.mark) pen = PlaceMark(it.c.cp, it.c.size, font, base, pen);
            x += it.advance;
            if (!it.mark) prev = &it;
            if (it.space || it.c.cp == 0xA0) {
                base.valid = false;
                continue;
            }
            Rect b = font.Box(it.c.cp);
            Rect box{pen.x + b.x * it.c.size, pen.y + b.y * it.c.size, b.width * it.c.size,
                     b.height * it.c.size};
            if (!it.mark) base = {true, box, box.yMax(), false};
            if (box.width <= 0 || box.height <= 0) continue;
            r.glyphs.push_back({it.c.cp, it.c.size, pen, box, it.c.color, it.c.colorTag, int(li)});
        }
    }
    return pass;
}

}  // namespace

TextLayoutResult LayoutText(std::string_view text, const TextSettings& settings,
                            const FontMetrics& font, float width, float height) {
    TextSettings s = settings;
    if (!(s.fontSize > 0)) s.fontSize = 14;
    std::vector<StyledChar> chars =
        ResolveGlyphs(ParseRichText(DecodeUtf8(text), s.fontSize, s.color, s.richText), font);
    if (!s.bestFit) return LayoutPass(chars, s, font, width, height, 1).result;

    // Best fit: the largest whole size between the limits at which every line fits.
    int lo = std::max(1, int(std::floor(s.bestFitMinSize)));
    int hi = std::max(lo, int(std::floor(s.bestFitMaxSize)));
    auto fits = [&](int size) {
        Pass p = LayoutPass(chars, s, font, width, height, float(size) / s.fontSize);
        return p.fitsWidth && p.fitsHeight;
    };
    int best = lo;
    if (fits(hi)) {
        best = hi;
    } else {
        int a = lo, b = hi - 1;
        while (a <= b) {
            int mid = (a + b) / 2;
            if (fits(mid))
                best = mid, a = mid + 1;
            else
                b = mid - 1;
        }
    }
    return LayoutPass(chars, s, font, width, height, float(best) / s.fontSize).result;
}

}  // namespace platform
