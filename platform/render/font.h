// Font: a TrueType font read with stb_truetype, with its metrics (for layout, drawing on or
// off) and a glyph atlas on the current RenderDevice. Glyphs are rasterised on first use at
// a few size buckets and packed into atlas pages; a full page is followed by a new one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/math.h"
#include "platform/render/text_layout.h"
#include "platform/render/texture.h"

struct stbtt_fontinfo;

namespace platform {

class RenderDevice;

// One rasterised glyph in the atlas.
struct AtlasGlyph {
    int page = 0;    // index of the atlas page (Font::PageTexture)
    int bucket = 0;  // the font size it was rasterised at
    Rect texels;     // its region in the page, texels, origin top-left (includes padding)
    Rect box;        // the same region relative to the pen on the baseline, y up, at `bucket`
};

class Font : public FontMetrics {
  public:
    // Side of a square atlas page in texels.
    static constexpr int kPageSize = 1024;

    ~Font() override;

    // Loads a TrueType file; null (with a log line) when it is missing or is not a font.
    static std::shared_ptr<Font> Load(const std::string& path);
    // A font from TrueType bytes; null (with a log line) when they are not a font.
    static std::shared_ptr<Font> FromMemory(std::vector<unsigned char> data,
                                            const std::string& name);
    // The interface font, loaded once from the asset folder (fonts/Quicksand-Bold.ttf); null
    // (with one error logged) if absent.
    static std::shared_ptr<Font> Default();
    // Replaces the default font (null makes the next Default() load it again).
    static void SetDefault(std::shared_ptr<Font> font);
    // Where Default() looks for the font file.
    static std::string DefaultPath();

    const std::string& name() const { return name_; }

    // FontMetrics, in em.
    bool HasGlyph(char32_t cp) const override;
    float Advance(char32_t cp) const override;
    float Kerning(char32_t left, char32_t right) const override;
    Rect Box(char32_t cp) const override;
    float Ascent() const override { return ascent_; }
    float Descent() const override { return descent_; }
    float LineGap() const override { return lineGap_; }

    // The size bucket glyphs of `size` (canvas units per em) are rasterised at.
    static int BucketFor(float size);

    // The atlas entry of `cp` at `size`, rasterised into a page of the current device on first
    // use. Null when drawing is off or the glyph has no ink. Adding glyphs may add pages, so
    // look up every glyph of a draw before reading page textures.
    const AtlasGlyph* Glyph(char32_t cp, float size);
    // A number that stays the same while every atlas entry handed out still holds, and changes
    // when the atlas starts afresh (a new drawing device); 0 when drawing is off.
    uint64_t AtlasStamp();
    // The texture of an atlas page, or null.
    const Texture* PageTexture(int page) const;
    // How many glyphs the atlas holds.
    int AtlasEntryCount() const { return int(atlas_.size()); }
    // How many atlas pages exist.
    int AtlasPageCount() const { return int(pages_.size()); }

  private:
    struct Metrics {
        int index = 0;
        float advance = 0;
        Rect box;
    };
    // A page being filled shelf by shelf.
    struct Page {
        std::shared_ptr<Texture> texture;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
    };

    Font() = default;
    // The cached metrics of a code point.
    const Metrics& MetricsOf(char32_t cp) const;
    // Finds room for a w x h region; false if no new page could be made.
    bool Allocate(int w, int h, int* page, int* x, int* y);
    // Drops every page and entry (the drawing device changed).
    void ResetAtlas();
    // Starts the atlas afresh when the pages were made on another device (or a new one at the
    // old address, which cannot draw them).
    void CheckDevice(RenderDevice* device);

    std::string name_;
    std::vector<unsigned char> data_;
    std::unique_ptr<stbtt_fontinfo> info_;
    float emScale_ = 1;  // em per font unit
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
    mutable std::unordered_map<char32_t, Metrics> metrics_;
    mutable std::unordered_map<uint64_t, float> kerning_;
    std::unordered_map<uint64_t, AtlasGlyph> atlas_;  // key: code point and bucket
    std::unordered_set<uint64_t> inkless_;            // keys known to have no ink
    std::vector<Page> pages_;
    RenderDevice* device_ = nullptr;  // the device the pages live on
    uint64_t atlasEpoch_ = 0;         // new with each ResetAtlas, unique across fonts
    static inline uint64_t nextEpoch_ = 0;
};

}  // namespace platform
