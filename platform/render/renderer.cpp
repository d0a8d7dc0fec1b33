// The renderer registry, the sorted draw list and the draw context.
#include "platform/render/renderer.h"

#include <algorithm>
#include <cstring>

#include "platform/object.h"
#include "platform/render/canvas.h"
#include "platform/render/canvas_group.h"
#include "platform/scene.h"

namespace platform {

namespace {
std::vector<Renderer*>& Registry() {
    static std::vector<Renderer*> list;
    return list;
}

struct Entry {
    Renderer* renderer;
    int layer;
    int order;
    int index;
};

// Appends the listed, enabled renderers of `obj` and its active children, depth first.
void Collect(const GameObject* obj, std::vector<Entry>& out, int& index) {
    if (!obj->activeSelf()) return;
    for (auto& c : obj->components()) {
        if (!c->isRenderer()) continue;
        Renderer* r = static_cast<Renderer*>(c.get());
        if (!r->listed() || !r->enabled()) continue;
        out.push_back({r, 0, 0, index++});
    }
    for (auto& child : obj->children()) Collect(child.get(), out, index);
}
}  // namespace

// Draws vertices after mapping their positions through `m` (2D part of an affine matrix).
void DrawContext::Draw(const Matrix4& m, const Texture* texture,
                       const std::vector<Vertex>& vertices, const std::vector<int>& indices) {
    if (!device || vertices.empty() || indices.empty()) return;
    device->DrawGeometryMapped(texture, vertices.data(), static_cast<int>(vertices.size()),
                               indices.data(), static_cast<int>(indices.size()), m);
}

void DrawContext::DrawTriangles(const Texture* texture, const std::vector<Vertex>& vertices,
                                const std::vector<int>& indices) {
    Draw(toCanvas, texture, vertices, indices);
}

void DrawContext::DrawTrianglesKept(const Texture* texture, const std::vector<Vertex>& vertices,
                                    const std::vector<int>& indices, MappedDrawCache& cache,
                                    uint64_t version) {
    if (!device || vertices.empty() || indices.empty()) return;
    device->DrawGeometryMappedKept(texture, vertices.data(), static_cast<int>(vertices.size()),
                                   indices.data(), static_cast<int>(indices.size()), toCanvas,
                                   cache, version);
}

void DrawContext::DrawTrianglesKept(const Texture* texture, const std::vector<Vertex>& vertices,
                                    const std::vector<int>& indices, KeptMesh& kept) {
    if (!device || vertices.empty() || indices.empty()) return;
    const bool same =
        kept.version != 0 && kept.vertices.size() == vertices.size() &&
        kept.indices.size() == indices.size() &&
        std::memcmp(kept.vertices.data(), vertices.data(), vertices.size() * sizeof(Vertex)) == 0 &&
        std::memcmp(kept.indices.data(), indices.data(), indices.size() * sizeof(int)) == 0;
    if (!same) {
        kept.vertices = vertices;
        kept.indices = indices;
        ++kept.version;
    }
    DrawTrianglesKept(texture, vertices, indices, kept.mapped, kept.version);
}

void DrawContext::DrawWorldTriangles(const Texture* texture, const std::vector<Vertex>& vertices,
                                     const std::vector<int>& indices) {
    Draw(worldToCanvas, texture, vertices, indices);
}

void DrawContext::DrawCanvasTriangles(const Texture* texture, const std::vector<Vertex>& vertices,
                                      const std::vector<int>& indices) {
    if (!device || vertices.empty() || indices.empty()) return;
    device->DrawGeometry(texture, vertices.data(), static_cast<int>(vertices.size()),
                         indices.data(), static_cast<int>(indices.size()));
}

// An interface element sorts with its canvas; a world renderer with its own fields.
int Renderer::EffectiveSortingLayer() const {
    if (IsInterface())
        if (Canvas* c = ownCanvas()) return c->sortingCanvas()->sortingLayer;
    return sortingLayer;
}

int Renderer::EffectiveSortingOrder() const {
    if (IsInterface())
        if (Canvas* c = ownCanvas()) return c->sortingCanvas()->sortingOrder;
    return sortingOrder;
}

void Renderer::Refresh() const {
    canvas_ = Canvas::Of(gameObject());
    groups_.clear();
    for (const GameObject* o = gameObject(); o; o = o->parent())
        if (const auto* g = o->GetComponent<CanvasGroup>()) groups_.push_back(g);
    lookupVersion_ = HierarchyVersion::value;
}

Canvas* Renderer::ownCanvas() const {
    Lookup();
    return canvas_;
}

// The same walk as CanvasGroup::AlphaOf over the groups found up the hierarchy.
float Renderer::groupAlpha() const {
    Lookup();
    float a = 1;
    for (const CanvasGroup* g : groups_) {
        if (!g->enabled()) continue;
        a *= g->alpha;
        if (g->ignoreParentGroups) break;
    }
    return a;
}

void Renderer::OnEnable() {
    if (listed_) return;
    Registry().push_back(this);
    listed_ = true;
}

void Renderer::OnDisable() {
    if (!listed_) return;
    auto& list = Registry();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    listed_ = false;
}

void Renderer::OnDestroy() {
    OnDisable();
}

const std::vector<Renderer*>& Renderer::All() {
    return Registry();
}

// Walks the active scene then the kept scene for hierarchy order, keeps only listed
// renderers, and sorts stably by (layer, order, hierarchy index).
std::vector<Renderer*> SortedForDrawing() {
    const auto& listed = Registry();
    std::vector<Entry> kept_entries;
    kept_entries.reserve(listed.size());
    int index = 0;
    Scene* active = SceneManager::GetActiveScene();
    Scene* kept = SceneManager::KeptScene();
    if (active)
        for (auto& root : active->roots()) Collect(root.get(), kept_entries, index);
    if (kept && kept != active)
        for (auto& root : kept->roots()) Collect(root.get(), kept_entries, index);

    // The walk finds only registered renderers, each once; anything registered that the walk
    // missed (an object of another scene) goes last in enable order.
    if (kept_entries.size() < listed.size()) {
        std::vector<Renderer*> seen;
        seen.reserve(kept_entries.size());
        for (const Entry& e : kept_entries) seen.push_back(e.renderer);
        std::sort(seen.begin(), seen.end());
        for (Renderer* r : listed)
            if (!std::binary_search(seen.begin(), seen.end(), r))
                kept_entries.push_back({r, 0, 0, index++});
    }
    // Both keys from one canvas lookup (the same values as EffectiveSortingLayer/Order).
    for (Entry& e : kept_entries) {
        const Renderer* r = e.renderer;
        const Canvas* c = r->IsInterface() ? r->ownCanvas() : nullptr;
        if (c) {
            const Canvas* sorting = c->sortingCanvas();
            e.layer = sorting->sortingLayer;
            e.order = sorting->sortingOrder;
        } else {
            e.layer = r->sortingLayer;
            e.order = r->sortingOrder;
        }
    }
    std::stable_sort(kept_entries.begin(), kept_entries.end(), [](const Entry& a, const Entry& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.index < b.index;
    });
    std::vector<Renderer*> out;
    out.reserve(kept_entries.size());
    for (const Entry& e : kept_entries) out.push_back(e.renderer);
    return out;
}

}  // namespace platform
