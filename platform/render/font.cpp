/*
 * Turns TrueType bytes into layout metrics in em and into glyph regions on textures. The metric
 * queries need no drawing device and share one cache per code point, filled by MetricsOf. Glyph
 * picks a size bucket, looks in the atlas and, on a miss, rasterises, takes room from Allocate and
 * uploads the pixels. Glyph and AtlasStamp both run CheckDevice first, so entries from a former
 * device are dropped before they can be handed out, and Allocate can rely on device_ being
 * current.
 */
#include "platform/render/font.h"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>

#include "platform/file_check.h"
#include "platform/log.h"
#include "platform/render/render_device.h"
#include "platform/resources.h"

namespace platform {

namespace {

// The sizes glyphs are rasterised at; larger text scales the largest one up.
constexpr int kBuckets[] = {24, 48, 96, 192};
// Transparent texels around every glyph so that filtering never bleeds in a neighbour.
constexpr int kPadding = 2;

std::shared_ptr<Font> g_default;
// Set before the first load, so a missing font file is read and logged once rather than on every
// Default() call.
bool g_defaultTried = false;

// The key of a glyph in the atlas.
uint64_t AtlasKey(char32_t cp, int bucket) {
    // The low 16 bits hold the bucket (at most 192), so the two parts cannot overlap: 'A' (65) at
    // 48 gives 65 * 65536 + 48 = 4259888.
    return (uint64_t(cp) << 16) | uint64_t(bucket);
}

}  // namespace

// Defined here because destroying info_ needs the complete stbtt_fontinfo, which the header only
// forward-declares.
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path) {
    std::string text;
    const FileCheck::Verdict file = FileCheck::Read(path, FileCheck::kFontCap, &text);
    if (!file.ok) {
        Log::Error(file.absent ? "Font file not found: " + path
                               : "Font file " + path + " " + file.why);
        return nullptr;
    }
    std::vector<unsigned char> data(text.begin(), text.end());
    return FromMemory(std::move(data), path);
}

std::shared_ptr<Font> Font::FromMemory(std::vector<unsigned char> data, const std::string& name) {
    std::shared_ptr<Font> font(new Font());
    font->name_ = name;
    // stb_truetype keeps a pointer into these bytes instead of copying them, so data_ must stay
    // unchanged for as long as info_ is used.
    font->data_ = std::move(data);
    font->info_ = std::make_unique<stbtt_fontinfo>();
    // stb_truetype does no bounds checks, so data under 12 bytes takes the failure path without
    // its header being read.
    int offset = font->data_.size() >= 12 ? stbtt_GetFontOffsetForIndex(font->data_.data(), 0) : -1;
    if (offset < 0 || !stbtt_InitFont(font->info_.get(), font->data_.data(), offset)) {
        Log::Error("Not a TrueType font: " + name);
        return nullptr;
    }
    // Em per font unit: with 1000 units to the em, an advance of 600 becomes 0.6.
    font->emScale_ = stbtt_ScaleForMappingEmToPixels(font->info_.get(), 1);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(font->info_.get(), &ascent, &descent, &gap);
    font->ascent_ = ascent * font->emScale_;
    // The font gives descent as negative below the baseline; it is stored positive, so -200 of
    // 1000 units becomes 0.2.
    font->descent_ = -descent * font->emScale_;
    font->lineGap_ = gap * font->emScale_;
    return font;
}

std::string Font::DefaultPath() {
    return Resources::ResolvePath("fonts/Quicksand-Bold.ttf");
}

std::shared_ptr<Font> Font::Default() {
    if (!g_default && !g_defaultTried) {
        g_defaultTried = true;
        g_default = Load(DefaultPath());
    }
    return g_default;
}

void Font::SetDefault(std::shared_ptr<Font> font) {
    g_default = std::move(font);
    g_defaultTried = g_default != nullptr;
}

// A code point the font lacks gets index 0 and the metrics of the missing-glyph shape, and is
// cached like the rest. The reference outlives later insertions, since unordered_map does not move
// its elements.
const Font::Metrics& Font::MetricsOf(char32_t cp) const {
    auto it = metrics_.find(cp);
    if (it != metrics_.end()) return it->second;
    Metrics m;
    m.index = stbtt_FindGlyphIndex(info_.get(), int(cp));
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(info_.get(), m.index, &advance, &bearing);
    m.advance = advance * emScale_;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (stbtt_GetGlyphBox(info_.get(), m.index, &x0, &y0, &x1, &y1))
        m.box = {x0 * emScale_, y0 * emScale_, (x1 - x0) * emScale_, (y1 - y0) * emScale_};
    return metrics_.emplace(cp, m).first->second;
}

bool Font::HasGlyph(char32_t cp) const {
    return MetricsOf(cp).index != 0;
}

float Font::Advance(char32_t cp) const {
    return MetricsOf(cp).advance;
}

float Font::Kerning(char32_t left, char32_t right) const {
    // Order matters in the key, as a pair may kern differently when reversed. Pairs with zero
    // kerning are cached too.
    uint64_t key = (uint64_t(left) << 32) | right;
    auto it = kerning_.find(key);
    if (it != kerning_.end()) return it->second;
    float k =
        stbtt_GetGlyphKernAdvance(info_.get(), MetricsOf(left).index, MetricsOf(right).index) *
        emScale_;
    kerning_.emplace(key, k);
    return k;
}

Rect Font::Box(char32_t cp) const {
    return MetricsOf(cp).box;
}

// Picks the smallest bucket not below `size`, so glyphs are normally scaled down: 30 gives 48,
// while 300 gives the largest, 192.
int Font::BucketFor(float size) {
    for (int b : kBuckets)
        if (size <= b) return b;
    return kBuckets[std::size(kBuckets) - 1];
}

void Font::ResetAtlas() {
    // The old device's textures went with it: forget their handles rather than free them twice.
    for (Page& p : pages_)
        if (p.texture) p.texture->native = nullptr;
    atlas_.clear();
    inkless_.clear();
    pages_.clear();
    // The counter is shared by all fonts and incremented before use, so a stamp is never 0, the
    // value AtlasStamp keeps for no device.
    atlasEpoch_ = ++nextEpoch_;
}

void Font::CheckDevice(RenderDevice* device) {
    // Testing the first page is enough, because all pages are made on device_ and dropped
    // together.
    if (device != device_ || (!pages_.empty() && !device->Owns(*pages_.front().texture))) {
        ResetAtlas();
        device_ = device;
    }
}

uint64_t Font::AtlasStamp() {
    RenderDevice* device = CurrentDevice();
    if (!device) return 0;
    CheckDevice(device);
    return atlasEpoch_;
}

// Only the last page is tried; space left on earlier pages stays unused. With shelfX at 1000, a
// block 30 wide would end at 1030, past 1024, so it opens a new shelf.
bool Font::Allocate(int w, int h, int* page, int* x, int* y) {
    if (w > kPageSize || h > kPageSize) return false;
    if (!pages_.empty()) {
        Page& p = pages_.back();
        if (p.shelfX + w > kPageSize) {  // next shelf
            p.shelfY += p.shelfHeight;
            p.shelfX = 0;
            p.shelfHeight = 0;
        }
        if (p.shelfY + h <= kPageSize) {
            *page = int(pages_.size()) - 1;
            *x = p.shelfX;
            *y = p.shelfY;
            p.shelfX += w;
            // The open shelf is the lowest on its page, so it can still grow taller without
            // running into another.
            p.shelfHeight = std::max(p.shelfHeight, h);
            return true;
        }
    }
    std::vector<uint8_t> clear(size_t(kPageSize) * kPageSize * 4, 0);
    std::shared_ptr<Texture> tex = device_->CreateTexture(clear.data(), kPageSize, kPageSize, true);
    if (!tex) {
        Log::Error("Could not create a glyph atlas page for " + name_);
        return false;
    }
    tex->name = "glyphs:" + name_ + "#" + std::to_string(pages_.size());
    pages_.push_back({tex, w, 0, h});
    *page = int(pages_.size()) - 1;
    *x = 0;
    *y = 0;
    return true;
}

// The returned pointer holds until the atlas is reset; adding other glyphs does not move it.
const AtlasGlyph* Font::Glyph(char32_t cp, float size) {
    RenderDevice* device = CurrentDevice();
    if (!device) return nullptr;
    // A different device, or a new one at the old address, cannot draw the old pages.
    CheckDevice(device);
    int bucket = BucketFor(size);
    uint64_t key = AtlasKey(cp, bucket);
    if (auto it = atlas_.find(key); it != atlas_.end()) return &it->second;
    if (inkless_.count(key)) return nullptr;

    const Metrics& m = MetricsOf(cp);
    float scale = stbtt_ScaleForMappingEmToPixels(info_.get(), float(bucket));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // y down from the baseline
    stbtt_GetGlyphBitmapBox(info_.get(), m.index, scale, scale, &x0, &y0, &x1, &y1);
    int gw = x1 - x0, gh = y1 - y0;
    if (gw <= 0 || gh <= 0) {
        inkless_.insert(key);
        return nullptr;
    }
    int w = gw + 2 * kPadding, h = gh + 2 * kPadding;
    int page = 0, px = 0, py = 0;
    if (!Allocate(w, h, &page, &px, &py)) {
        // A glyph that found no room is remembered alongside the inkless ones, so it is not tried
        // again until ResetAtlas.
        inkless_.insert(key);
        return nullptr;
    }
    std::vector<unsigned char> coverage(size_t(gw) * gh);
    stbtt_MakeGlyphBitmap(info_.get(), coverage.data(), gw, gh, gw, scale, scale, m.index);
    std::vector<uint8_t> rgba(size_t(w) * h * 4, 0);
    for (int y = 0; y < gh; ++y)
        for (int x = 0; x < gw; ++x) {
            // Skips the padding rows and columns, which stay transparent. Colour is white
            // throughout and coverage goes to alpha alone.
            uint8_t* p = &rgba[(size_t(y + kPadding) * w + x + kPadding) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = coverage[size_t(y) * gw + x];
        }
    device->UpdateTexture(*pages_[page].texture, px, py, w, h, rgba.data());

    AtlasGlyph g;
    g.page = page;
    g.bucket = bucket;
    g.texels = {float(px), float(py), float(w), float(h)};
    // Flips from y down to y up, so the bottom edge comes from y1: y0 = -34 and y1 = 0 give y = -2
    // and height 38, reaching from 2 below the baseline to 36 above.
    g.box = {float(x0 - kPadding), float(-y1 - kPadding), float(w), float(h)};
    return &atlas_.emplace(key, g).first->second;
}

const Texture* Font::PageTexture(int page) const {
    return page >= 0 && page < int(pages_.size()) ? pages_[page].texture.get() : nullptr;
}

}  // namespace platform
