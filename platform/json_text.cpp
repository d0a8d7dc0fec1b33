/*
 * Screens JSON text in single passes without recursion, so the checks themselves cannot exhaust
 * the stack on deep nesting. Refusal tests the encoding first and the depth second, and returns
 * the first reason it finds.
 */
#include "platform/json_text.h"

namespace platform::JsonText {

bool IsUtf8(std::string_view text, size_t* badAt) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        size_t len = 0;
        unsigned lo = 0x80, hi = 0xBF;  // the allowed range of the second byte
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            // Lead bytes C0 and C1 are left out because they could only start overlong forms.
            len = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            if (c == 0xE0) lo = 0xA0;  // no overlong forms
            if (c == 0xED) hi = 0x9F;  // no surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            if (c == 0xF0) lo = 0x90;
            if (c == 0xF4) hi = 0x8F;  // nothing past U+10FFFF
        } else {
            if (badAt) *badAt = i;
            return false;
        }
        // The length test comes first, so a sequence cut off by the end of the text is refused
        // without reading past it.
        bool ok = i + len <= n && s[i + 1] >= lo && s[i + 1] <= hi;
        for (size_t k = 2; ok && k < len; ++k) ok = s[i + k] >= 0x80 && s[i + k] <= 0xBF;
        if (!ok) {
            if (badAt) *badAt = i;
            return false;
        }
        i += len;
    }
    return true;
}

int NestingDepth(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    // Going byte by byte is enough, since no byte of a multi-byte UTF-8 character equals a quote,
    // backslash or bracket.
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
            // The result is then limit + 1, which is enough for the caller to see that the limit
            // was passed.
            if (deepest > limit) return deepest;
        } else if (c == ']' || c == '}') {
            // A stray closing bracket is ignored, so it cannot offset a later opening one.
            if (depth > 0) --depth;
        }
    }
    return deepest;
}

std::string Refusal(std::string_view text) {
    size_t bad = 0;
    if (!IsUtf8(text, &bad))
        return "it is not UTF-8 text (a bad byte at offset " + std::to_string(bad) + ")";
    if (NestingDepth(text) > kMaxDepth)
        return "it nests deeper than " + std::to_string(kMaxDepth) + " levels";
    return {};
}

}  // namespace platform::JsonText
