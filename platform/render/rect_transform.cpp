// RectTransform layout: rectangles from anchors, pivot and size; positions from the parent.
#include "platform/render/rect_transform.h"

#include "platform/render/canvas.h"
#include "platform/render/display.h"

namespace platform {

namespace {
// Every element not laid out yet (each knows its index here). Never destroyed: elements of
// objects still alive while the program's statics go away take themselves out of it.
std::vector<RectTransform*>& Unplaced() {
    static auto* list = new std::vector<RectTransform*>();
    return *list;
}
}  // namespace

// A new element waits for its first layout.
RectTransform::RectTransform() {
    unplacedSlot_ = static_cast<int>(Unplaced().size());
    Unplaced().push_back(this);
}

RectTransform::~RectTransform() {
    if (unplacedSlot_ >= 0) Placed();
}

// Takes the element out of the waiting list (the last one moves into its place).
void RectTransform::Placed() {
    applied_ = true;
    auto& list = Unplaced();
    RectTransform* last = list.back();
    list[static_cast<size_t>(unplacedSlot_)] = last;
    last->unplacedSlot_ = unplacedSlot_;
    list.pop_back();
    unplacedSlot_ = -1;
}

RectTransform* RectTransform::CreateStretched(const std::string& name, GameObject* parent) {
    GameObject* obj = GameObject::Create(name, parent);
    auto* rt = obj->AddComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = {0, 0};
    return rt;
}

// Looks up the object's root canvas and the parent's rect again after a hierarchy change.
void RectTransform::Refresh() const {
    const Canvas* c = gameObject()->GetComponent<Canvas>();
    lookups_.rootCanvas = c && c->isRootCanvas() ? c : nullptr;
    GameObject* p = gameObject()->parent();
    lookups_.parent = p ? p->GetComponent<RectTransform>() : nullptr;
    lookups_.version = HierarchyVersion::value;
}

RectTransform* RectTransform::parentRectTransform() const {
    return Cached().parent;
}

// The parent's rect, or an empty rect at the origin when there is no parent rect.
Rect RectTransform::parentRect() const {
    if (RectTransform* p = parentRectTransform()) return p->rect();
    return {};
}

// Local rect: a root canvas's rect is the whole canvas in its own units; any other element
// is the anchor area of the parent grown by sizeDelta, placed with the pivot at the origin.
Rect RectTransform::ComputedRect() const {
    if (Cached().rootCanvas) return RectIn({});
    return RectIn(parentRect());
}

// The chain of rects up to the top is gathered first and then worked out downwards, the same
// steps as asking each parent in turn, without a call per step.
Rect RectTransform::ChainRect() const {
    constexpr int kMaxChain = 32;
    const RectTransform* chain[kMaxChain];
    int n = 0;
    Rect r{};  // the empty rect at the origin, above an element whose parent has no rect
    for (const RectTransform* rt = this;;) {
        const Lookups& l = rt->Cached();
        if (l.rootCanvas) {
            r = rt->RectIn({});
            break;
        }
        if (n == kMaxChain) {  // a very deep tree: the rest of the way up one call at a time
            r = rt->ChainRect();
            break;
        }
        chain[n++] = rt;
        if (!l.parent) break;
        rt = l.parent;
    }
    while (n > 0) r = chain[--n]->SizedIn(r);
    return r;
}

// Within a draw pass (Transform::BeginDrawPass .. EndDrawPass) no element's layout fields
// change, so each rect is worked out once and kept for the pass (an element's rect looks up
// its parents' rects, which many elements share).
Rect RectTransform::rect() const {
    const uint64_t pass = Transform::DrawPass();
    if (pass == 0) return ChainRect();
    if (rectPass_ != pass) {
        passRect_ = ComputedRect();
        rectPass_ = pass;
    }
    return passRect_;
}

// The local rect given the parent's rect `pr` (not read for a root canvas).
Rect RectTransform::RectIn(const Rect& pr) const {
    if (const Canvas* c = Cached().rootCanvas) return CanvasRect(c->unitsSize());
    return SizedIn(pr);
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    Rect r = rect();
    Matrix4 m = transform().localToWorldMatrix();
    return {m.MultiplyPoint({r.x, r.y, 0}), m.MultiplyPoint({r.x, r.yMax(), 0}),
            m.MultiplyPoint({r.xMax(), r.yMax(), 0}), m.MultiplyPoint({r.xMax(), r.y, 0})};
}

Rect RectTransform::WorldRect() const {
    auto c = GetWorldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector3& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// The anchor reference point in the parent's local space: the anchors mixed by the pivot.
static Vector2 AnchorReference(const RectTransform& rt, const Rect& pr) {
    float ax = rt.anchorMin.x + (rt.anchorMax.x - rt.anchorMin.x) * rt.pivot.x;
    float ay = rt.anchorMin.y + (rt.anchorMax.y - rt.anchorMin.y) * rt.pivot.y;
    return {pr.x + pr.width * ax, pr.y + pr.height * ay};
}

void RectTransform::ApplyLayout() {
    if (Cached().rootCanvas) return;  // placed by its canvas, not by layout
    ApplyLayoutIn(parentRect());
}

// ApplyLayout with the parent's rect `pr` already known (not for a root canvas).
void RectTransform::ApplyLayoutIn(const Rect& pr) {
    Vector3& local = transform().localPosition;
    // A direct move of the Transform since the last layout becomes part of anchoredPosition
    // (before the first layout there is nothing to fold: the layout places it).
    if (!applied_)
        Placed();
    else if (local.x != lastLocal_.x || local.y != lastLocal_.y)
        anchoredPosition += Vector2{local.x, local.y} - lastLocal_;
    Vector2 p = AnchorReference(*this, pr) + anchoredPosition;
    local.x = p.x;
    local.y = p.y;
    lastLocal_ = p;
}

void RectTransform::ApplyLayoutRecursive() {
    LayoutTree<Walk::All>(Cached().rootCanvas ? Rect{} : parentRect());
}

// Lays out this element in its parent's rect `pr`, then its children in its own rect (each
// rect worked out once, parents first, rather than again up the chain for every element).
// An inactive child is passed over with everything below it, except in a walk of all.
template <RectTransform::Walk W>
void RectTransform::LayoutTree(const Rect& pr) {
    Rect own;
    // The frame's walks start below a root canvas, where no element is one.
    if (W == Walk::All && Cached().rootCanvas) {
        own = RectIn(pr);
    } else {
        if (W != Walk::ActivePlaced || applied_) ApplyLayoutIn(pr);
        own = SizedIn(pr);
    }
    LayoutChildren<W>(own);
}

template <RectTransform::Walk W>
void RectTransform::LayoutChildren(const Rect& own) {
    for (auto& child : gameObject()->children()) {
        if (W != Walk::All && !child->activeSelf()) continue;
        if (auto* rt = child->GetComponent<RectTransform>()) {
            rt->LayoutTree<W>(own);
        } else {
            // An object without a rect still passes layout on to its children (whose parent
            // rect is then the empty rect at the origin).
            for (auto& grand : child->children()) {
                if (W != Walk::All && !grand->activeSelf()) continue;
                if (auto* g = grand->GetComponent<RectTransform>()) g->LayoutTree<W>({});
            }
        }
    }
}
template void RectTransform::LayoutChildren<RectTransform::Walk::Active>(const Rect&);

bool RectTransform::ReachedByFrameLayout() const {
    const RectTransform* rt = this;
    while (true) {
        if (const Canvas* c = rt->Cached().rootCanvas) return c->laidOutEachFrame();
        const GameObject* p = rt->gameObject()->parent();
        if (!p) return false;
        const RectTransform* up = p->GetComponent<RectTransform>();
        if (!up) {
            // Passed over only when the object above it has a rect.
            const GameObject* g = p->parent();
            up = g ? g->GetComponent<RectTransform>() : nullptr;
            if (!up) return false;
        }
        rt = up;
    }
}

// The frame's layout had passed over the object while it was inactive: bring what it lays out
// up to date now, each element from where its last layout left it.
void RectTransform::LayoutActivated(GameObject* obj) {
    if (RectTransform* rt = obj->GetComponent<RectTransform>()) {
        // A root canvas is laid out by the next frame's layout, as it always was.
        if (rt->Cached().rootCanvas || !rt->ReachedByFrameLayout()) return;
        rt->LayoutTree<Walk::ActivePlaced>(rt->parentRect());
        return;
    }
    GameObject* p = obj->parent();
    RectTransform* above = p ? p->GetComponent<RectTransform>() : nullptr;
    if (!above || !above->ReachedByFrameLayout()) return;
    for (auto& child : obj->children())
        if (child->activeSelf())
            if (auto* rt = child->GetComponent<RectTransform>())
                rt->LayoutTree<Walk::ActivePlaced>({});
}

void RectTransform::LayoutUnplaced() {
    static uint64_t hierarchySeen = 0;
    static uint64_t canvasesSeen = 0;
    auto& list = Unplaced();
    if (list.empty()) return;
    // Whether the frame's layout reaches an element depends only on the hierarchy (parents,
    // which objects have rects and canvases) and on which root canvases it lays out.
    if (hierarchySeen == HierarchyVersion::value && canvasesSeen == Canvas::LaidOutVersion())
        return;
    hierarchySeen = HierarchyVersion::value;
    canvasesSeen = Canvas::LaidOutVersion();
    // From the end: a placed element's slot takes the last one, which was already asked.
    for (size_t i = list.size(); i-- > 0;) {
        RectTransform* rt = list[i];
        if (!rt->Cached().rootCanvas && rt->ReachedByFrameLayout()) rt->ApplyLayout();
    }
}

// Solves size = parentSize * (anchorMax - anchorMin) + sizeDelta for sizeDelta on one axis.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const Rect pr = parentRect();
    if (axis == 0)
        sizeDelta.x = size - pr.width * (anchorMax.x - anchorMin.x);
    else
        sizeDelta.y = size - pr.height * (anchorMax.y - anchorMin.y);
    ApplyLayout();
}

Vector2 RectTransform::WorldPosition() const {
    Vector3 p = transform().position();
    return {p.x, p.y};
}

Vector2 RectTransform::AnchoredPositionForWorld(Vector2 world) const {
    Vector3 local = world;
    if (Transform* parent = transform().parent()) local = parent->InverseTransformPoint(world);
    return Vector2{local.x, local.y} - AnchorReference(*this, parentRect());
}

void RectTransform::SetWorldPosition(Vector2 world) {
    ApplyLayout();
    anchoredPosition = AnchoredPositionForWorld(world);
    ApplyLayout();
}

}  // namespace platform
