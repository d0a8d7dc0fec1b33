// RectTransform: the layout rectangle of an interface element, in canvas units with y up.
//
// Like the common 2D engines: the anchors (anchorMin, anchorMax, fractions of the parent's
// rectangle) give a reference area; sizeDelta is how much bigger than that area the element
// is; anchoredPosition is the pivot's offset from the anchor reference point (the anchors
// mixed by the pivot). The element's Transform.localPosition is derived from these every
// frame before drawing (and at once by the setters below). Moving the Transform directly
// (a tween on position, say) is taken back into anchoredPosition at the next layout.
//
// The frame's layout (Canvas::LayoutAll) lays out only active elements. An inactive one keeps
// the position of its last layout and is laid out again the moment it becomes active in the
// hierarchy (SetActive on it or above it, or a new parent), before its components' OnEnable,
// so what it (or whoever showed it) reads then is where the frame's layout puts it. Whatever
// changed while it was inactive is taken in at that one layout, as if changed in one frame.
// An element's first layout still happens at the first frame's layout that reaches it,
// active or not (so a direct move of its Transform after that is kept, as it always was).
#pragma once

#include <array>
#include <string>

#include "platform/math.h"
#include "platform/object.h"

namespace platform {

class Canvas;

class RectTransform : public Component {
  public:
    RectTransform();
    ~RectTransform() override;
    // A new object under `parent` whose RectTransform stretches over the parent's rect.
    static RectTransform* CreateStretched(const std::string& name, GameObject* parent);

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};

    bool WantsUpdate() const override { return false; }

    // The rectangle in the element's own local space (origin at the pivot), canvas units.
    Rect rect() const;
    // The size of rect().
    Vector2 size() const {
        Rect r = rect();
        return {r.width, r.height};
    }
    // The parent's rectangle in the parent's local space (the canvas when at the top).
    Rect parentRect() const;
    // Corners in interface world space (canvas units, y up, origin bottom-left of the
    // canvas): bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    // The world-space rectangle bounding the corners (canvas units, y up).
    Rect WorldRect() const;

    // Writes Transform.localPosition from the layout fields (first folding in any direct
    // move of the Transform since the last layout).
    void ApplyLayout();
    // Lays out this element and every RectTransform below it, parents first (inactive ones
    // too).
    void ApplyLayoutRecursive();

    // Lays out the active elements at and below an object that has just become active in the
    // hierarchy, when the frame's layout reaches it (the object and its rect-less children
    // alike); an element not laid out yet waits for its first frame's layout as before.
    static void LayoutActivated(GameObject* obj);

    void SetAnchoredPosition(Vector2 p) {
        anchoredPosition = p;
        ApplyLayout();
    }
    void SetSizeDelta(Vector2 s) {
        sizeDelta = s;
        ApplyLayout();
    }
    // Sets sizeDelta so that the rect has this size along axis 0 (x) or 1 (y).
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Moves the pivot to a world position (canvas units, y up), through anchoredPosition.
    void SetWorldPosition(Vector2 world);
    // The pivot's world position (canvas units, y up).
    Vector2 WorldPosition() const;
    // The anchoredPosition that would put the pivot at `world`.
    Vector2 AnchoredPositionForWorld(Vector2 world) const;
    // Anchors both at `anchor` with the given size, keeping the pivot where it is.
    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin = min;
        anchorMax = max;
        ApplyLayout();
    }

    // The RectTransform of the parent object, or null.
    RectTransform* parentRectTransform() const;

  private:
    friend class Canvas;
    // Which elements a walk down the tree lays out: all of them (an explicit call), the active
    // ones (the frame's layout), or the active ones already laid out once (an activation).
    enum class Walk { All, Active, ActivePlaced };
    // What the layout looks up on every call, kept until the hierarchy changes.
    struct Lookups {
        uint64_t version = 0;
        const Canvas* rootCanvas = nullptr;  // this object's canvas, when it is a root canvas
        RectTransform* parent = nullptr;     // the parent object's rect
    };
    const Lookups& Cached() const {
        if (lookups_.version != HierarchyVersion::value) Refresh();
        return lookups_;
    }
    // Looks the canvas and the parent's rect up again.
    void Refresh() const;
    Rect RectIn(const Rect& parentRect) const;
    // The local rect of an element that is not a root canvas, in its parent's rect `pr`.
    Rect SizedIn(const Rect& pr) const {
        const Vector2 size{pr.width * (anchorMax.x - anchorMin.x) + sizeDelta.x,
                           pr.height * (anchorMax.y - anchorMin.y) + sizeDelta.y};
        return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    }
    void ApplyLayoutIn(const Rect& parentRect);
    template <Walk W>
    void LayoutTree(const Rect& parentRect);
    // The children's part of LayoutTree, given this element's own rect.
    template <Walk W>
    void LayoutChildren(const Rect& own);
    // A root canvas's rect for a canvas of `units` in its own units.
    Rect CanvasRect(Vector2 units) const {
        return {-pivot.x * units.x, -pivot.y * units.y, units.x, units.y};
    }
    // Whether the frame's layout reaches this element: its chain of rects (over at most one
    // object without a rect at a time) leads up to a root canvas the frame lays out.
    bool ReachedByFrameLayout() const;
    // Gives every element not laid out yet that the frame's layout reaches (inactive ones
    // included) its first layout; asked again only after the hierarchy or the set of laid-out
    // canvases changed.
    static void LayoutUnplaced();
    // The first layout happened: out of the list of elements waiting for it.
    void Placed();

    // The rect worked out in the current draw pass, and that pass's number.
    Rect ComputedRect() const;
    // The rect worked out down the chain of parents in one pass (outside a draw pass).
    Rect ChainRect() const;
    mutable Rect passRect_{};
    mutable uint64_t rectPass_ = 0;
    bool applied_ = false;
    int unplacedSlot_ = -1;  // index in the list of elements not laid out yet, or -1
    Vector2 lastLocal_{0, 0};
    mutable Lookups lookups_;
};

}  // namespace platform
