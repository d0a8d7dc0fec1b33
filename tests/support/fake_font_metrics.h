// A font with simple, exact metrics for layout tests: every letter is 0.5 em wide with an
// ink box of 0.5 x 0.7 em, a space is 0.25 em, ascent 0.8 em, descent 0.2 em, no gap.
// Code points can be marked missing, and kerning pairs set.
#pragma once

#include <map>
#include <set>
#include <utility>

#include "platform/render/text_layout.h"

struct FakeFontMetrics : platform::FontMetrics {
    std::set<char32_t> missing;
    std::map<std::pair<char32_t, char32_t>, float> kerning;

    bool HasGlyph(char32_t cp) const override { return !missing.count(cp); }
    float Advance(char32_t cp) const override {
        if (cp == ' ' || cp == 0xA0) return 0.25f;
        if (cp >= 0x300 && cp < 0x370) return 0;
        return 0.5f;
    }
    float Kerning(char32_t left, char32_t right) const override {
        auto it = kerning.find({left, right});
        return it == kerning.end() ? 0 : it->second;
    }
    platform::Rect Box(char32_t cp) const override {
        if (cp == ' ' || cp == 0xA0) return {};
        if (cp >= 0x300 && cp < 0x370)
            return {-0.3f, 0.55f, 0.2f, 0.15f};  // a small mark over x-height
        if (cp == 'x') return {0, 0, 0.5f, 0.5f};
        return {0, 0, 0.5f, 0.7f};
    }
    float Ascent() const override { return 0.8f; }
    float Descent() const override { return 0.2f; }
    float LineGap() const override { return 0; }
};
