// Text: an interface label. Lays its string out in its RectTransform's rect (wrapping,
// alignment, the <size> and <color> tags, best fit) and draws the glyphs from the font's
// atlas. The layout is kept until the text, a setting, the font or the rect size changes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/font.h"
#include "platform/render/graphic.h"
#include "platform/render/text_layout.h"

namespace platform {

class Text : public Graphic {
  public:
    // Font size in canvas units per em.
    float fontSize = 40;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    // Multiplies the distance between baselines.
    float lineSpacing = 1;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    // Picks the largest whole size between the two limits at which the text fits the rect.
    bool resizeTextForBestFit = false;
    float resizeTextMinSize = 10;
    float resizeTextMaxSize = 40;
    // The font; null draws with Font::Default().
    std::shared_ptr<Font> font;

    Text();

    const std::string& text() const { return text_; }
    void SetText(const std::string& value) { text_ = value; }

    // The font drawn with: `font`, or the default one (null if neither exists).
    Font* activeFont() const;
    // The layout for the current rect, font and settings (glyph colours are the tag colours,
    // or white where no tag applies).
    const TextLayoutResult& Layout();
    // The width the text needs on one line per explicit line, canvas units.
    float preferredWidth() { return Layout().preferredWidth; }
    // The height the text needs wrapped at the rect's width, canvas units.
    float preferredHeight() { return Layout().preferredHeight; }
    // The font size the layout used (differs from fontSize with best fit).
    float usedFontSize() { return Layout().fontSize; }
    // Sizes the rect to the preferred width and height.
    void SetNativeSize() override;

    void Render(DrawContext& ctx) override;

  private:
    // The settings handed to the layout, from the public fields.
    TextSettings Settings() const;
    // Makes the glyph meshes (pageScratch_) of `layout` in the rect `r` with colour `base`.
    void BuildMeshes(Font& font, const TextLayoutResult& layout, Rect r, Color base);

    std::string text_;
    TextLayoutResult layout_;
    bool layoutValid_ = false;
    std::string layoutText_;
    TextSettings layoutSettings_;
    Vector2 layoutSize_;
    const Font* layoutFont_ = nullptr;
    bool warnedSize_ = false;
    // Per-frame drawing buffers, kept to avoid allocating every frame.
    struct PageMesh {
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        MappedDrawCache mapped;  // what the device kept of this page's draw
    };
    std::vector<const AtlasGlyph*> glyphScratch_;
    std::vector<PageMesh> pageScratch_;
    // What the meshes in pageScratch_ were made from: they are drawn again as they are while
    // the layout, the font and its atlas, the rect and the colour stay the same.
    struct MeshKey {
        uint64_t layoutVersion = 0;
        const Font* font = nullptr;
        uint64_t atlasStamp = 0;
        Rect rect;
        Color color;
    };
    MeshKey meshKey_;
    bool meshValid_ = false;
    uint64_t layoutVersion_ = 0;  // bumped whenever the layout is made again
    uint64_t meshVersion_ = 0;    // bumped whenever the meshes are made again
};

}  // namespace platform
