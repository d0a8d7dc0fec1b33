// Text: cached layout of a label and its glyph quads from the font atlas.
#include "platform/render/text.h"

#include <cstring>

#include "platform/log.h"
#include "platform/render/rect_transform.h"

namespace platform {

// Labels start dark grey, the usual default for interface text.
Text::Text() {
    color = {0.196f, 0.196f, 0.196f, 1};
}

Font* Text::activeFont() const {
    return font ? font.get() : Font::Default().get();
}

TextSettings Text::Settings() const {
    TextSettings s;
    s.fontSize = fontSize;
    s.color = Color::White();  // tinted at draw time, so colour changes keep the layout
    s.alignment = alignment;
    s.richText = richText;
    s.lineSpacing = lineSpacing;
    s.horizontalOverflow = horizontalOverflow;
    s.verticalOverflow = verticalOverflow;
    s.bestFit = resizeTextForBestFit;
    s.bestFitMinSize = resizeTextMinSize;
    s.bestFitMaxSize = resizeTextMaxSize;
    return s;
}

const TextLayoutResult& Text::Layout() {
    RectTransform* rt = rectTransform();
    Vector2 size = rt ? rt->size() : Vector2{};
    const Font* f = activeFont();
    TextSettings s = Settings();
    if (layoutValid_ && layoutFont_ == f && layoutSize_ == size && layoutSettings_ == s &&
        layoutText_ == text_)
        return layout_;
    if (!(fontSize > 0) && !warnedSize_) {
        warnedSize_ = true;
        Log::Warning("Text " + name() + ": font size " + std::to_string(fontSize) +
                     " is not positive, using 14");
    }
    layout_ = f ? LayoutText(text_, s, *f, size.x, size.y) : TextLayoutResult{};
    ++layoutVersion_;
    layoutValid_ = true;
    layoutFont_ = f;
    layoutSize_ = size;
    layoutSettings_ = s;
    layoutText_ = text_;
    return layout_;
}

void Text::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    // Measure unwrapped first, then the height at that width.
    HorizontalWrapMode wrap = horizontalOverflow;
    horizontalOverflow = HorizontalWrapMode::Overflow;
    float w = preferredWidth();
    horizontalOverflow = wrap;
    rt->SetSizeWithCurrentAnchors(0, w);
    rt->SetSizeWithCurrentAnchors(1, preferredHeight());
}

// Quads in local space (origin at the pivot, y up), one draw per atlas page (in page order).
void Text::Render(DrawContext& ctx) {
    if (text_.empty() || !ctx.device) return;
    Font* f = activeFont();
    RectTransform* rt = rectTransform();
    if (!f || !rt) return;
    const TextLayoutResult& layout = Layout();
    if (layout.glyphs.empty()) return;

    Rect r = rt->rect();
    Color base = DrawColor(ctx);
    MeshKey key{layoutVersion_, f, f->AtlasStamp(), r, base};
    const bool same = meshValid_ && key.atlasStamp != 0 &&
                      std::memcmp(&key, &meshKey_, sizeof(MeshKey)) == 0;
    if (!same) BuildMeshes(*f, layout, r, base);
    meshKey_ = key;
    meshValid_ = key.atlasStamp != 0;
    for (size_t page = 0; page < pageScratch_.size(); ++page) {
        PageMesh& mesh = pageScratch_[page];
        if (mesh.vertices.empty()) continue;
        if (const Texture* tex = f->PageTexture(static_cast<int>(page)))
            ctx.DrawTrianglesKept(tex, mesh.vertices, mesh.indices, mesh.mapped, meshVersion_);
    }
}

// The glyph quads of `layout` in local space, one mesh per atlas page.
void Text::BuildMeshes(Font& font, const TextLayoutResult& layout, Rect r, Color base) {
    Font* f = &font;
    // Look every glyph up first: rasterising may add atlas pages.
    glyphScratch_.resize(layout.glyphs.size());
    for (size_t i = 0; i < layout.glyphs.size(); ++i)
        glyphScratch_[i] = f->Glyph(layout.glyphs[i].cp, layout.glyphs[i].size);

    ++meshVersion_;
    const float texel = 1.f / Font::kPageSize;
    for (PageMesh& m : pageScratch_) {
        m.vertices.clear();
        m.indices.clear();
    }
    for (size_t i = 0; i < layout.glyphs.size(); ++i) {
        const AtlasGlyph* e = glyphScratch_[i];
        if (!e || e->page < 0) continue;
        const PlacedGlyph& g = layout.glyphs[i];
        float s = g.size / float(e->bucket);
        Rect quad{r.x + g.origin.x + e->box.x * s, r.y + g.origin.y + e->box.y * s,
                  e->box.width * s, e->box.height * s};
        Rect uv{e->texels.x * texel, e->texels.y * texel, e->texels.width * texel,
                e->texels.height * texel};
        Color c = g.colorTag ? Color{g.color.r, g.color.g, g.color.b, g.color.a * base.a} : base;
        if (pageScratch_.size() <= static_cast<size_t>(e->page)) pageScratch_.resize(e->page + 1);
        PageMesh& mesh = pageScratch_[static_cast<size_t>(e->page)];
        AddQuad(mesh.vertices, mesh.indices, quad, uv, c);
    }
}

}  // namespace platform
