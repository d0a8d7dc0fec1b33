// The renderer registry, the sorted draw list and the draw context.
#include "platform/render/renderer.h"

#include <algorithm>
#include <cstring>

#include "platform/object.h"
#include "platform/render/canvas.h"
#include "platform/render/canvas_group.h"
#include "platform/resources.h"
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
    if (texture) Resources::ReadyForDraw(*texture);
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
    if (texture) Resources::ReadyForDraw(*texture);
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
    if (texture) Resources::ReadyForDraw(*texture);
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
    HierarchyOrder::Bump();
}

void Renderer::OnDisable() {
    if (!listed_) return;
    auto& list = Registry();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    listed_ = false;
    HierarchyOrder::Bump();
}

void Renderer::OnDestroy() {
    OnDisable();
}

const std::vector<Renderer*>& Renderer::All() {
    return Registry();
}

namespace {
// The last walk and what it was made at, sorted by the sorting keys it holds, and the
// renderers in that order. (Layer, order and hierarchy index order the entries fully, so the
// walk is sorted in place: sorting it again by new keys gives what sorting a fresh walk gives.)
struct DrawListCache {
    uint64_t hierarchy = 0, order = 0;
    const Scene* active = nullptr;
    const Scene* kept = nullptr;
    std::vector<Entry> walk;
    std::vector<Renderer*> out;
};
DrawListCache& Cache() {
    static DrawListCache cache;
    return cache;
}
}  // namespace

// Walks the active scene then the kept scene for hierarchy order, keeps only listed
// renderers, and sorts stably by (layer, order, hierarchy index). The walk is kept while
// nothing it depends on changed (HierarchyVersion, HierarchyOrder and the two scenes), the
// sorted list while the walk and every renderer's sorting keys stay the same.
std::vector<Renderer*> SortedForDrawing() {
    DrawListCache& cache = Cache();
    Scene* active = SceneManager::GetActiveScene();
    Scene* kept = SceneManager::KeptScene();
    bool walked = false;
    if (cache.hierarchy != HierarchyVersion::value || cache.order != HierarchyOrder::value ||
        cache.active != active || cache.kept != kept) {
        const auto& listed = Registry();
        std::vector<Entry>& walk = cache.walk;
        walk.clear();
        walk.reserve(listed.size());
        int index = 0;
        if (active)
            for (auto& root : active->roots()) Collect(root.get(), walk, index);
        if (kept && kept != active)
            for (auto& root : kept->roots()) Collect(root.get(), walk, index);

        // The walk finds only registered renderers, each once; anything registered that the
        // walk missed (an object of another scene) goes last in enable order.
        if (walk.size() < listed.size()) {
            std::vector<Renderer*> seen;
            seen.reserve(walk.size());
            for (const Entry& e : walk) seen.push_back(e.renderer);
            std::sort(seen.begin(), seen.end());
            for (Renderer* r : listed)
                if (!std::binary_search(seen.begin(), seen.end(), r))
                    walk.push_back({r, 0, 0, index++});
        }
        cache.hierarchy = HierarchyVersion::value;
        cache.order = HierarchyOrder::value;
        cache.active = active;
        cache.kept = kept;
        walked = true;
    }
    // Both keys from one canvas lookup (the same values as EffectiveSortingLayer/Order).
    bool keysSame = !walked;
    for (Entry& e : cache.walk) {
        const Renderer* r = e.renderer;
        const Canvas* c = r->IsInterface() ? r->ownCanvas() : nullptr;
        int layer, order;
        if (c) {
            const Canvas* sorting = c->sortingCanvas();
            layer = sorting->sortingLayer;
            order = sorting->sortingOrder;
        } else {
            layer = r->sortingLayer;
            order = r->sortingOrder;
        }
        if (layer != e.layer || order != e.order) keysSame = false;
        e.layer = layer;
        e.order = order;
    }
    if (!keysSame) {
        std::sort(cache.walk.begin(), cache.walk.end(), [](const Entry& a, const Entry& b) {
            if (a.layer != b.layer) return a.layer < b.layer;
            if (a.order != b.order) return a.order < b.order;
            return a.index < b.index;
        });
        cache.out.clear();
        cache.out.reserve(cache.walk.size());
        for (const Entry& e : cache.walk) cache.out.push_back(e.renderer);
    }
    return cache.out;
}

}  // namespace platform
