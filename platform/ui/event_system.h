// The event system: sends the primary pointer's press, release, click and drag to the
// interface element under it.
//
// Each frame, for every pointer event Input applied, it finds the topmost interface
// element under the point (the draw list walked from the front: the first renderer whose
// RaycastTarget() and Raycast(point) are true and whose CanvasGroups block raycasts), then
// calls the handler components on that element's object, or on the nearest parent that has
// one. Releases and drags go to the objects that took the press, wherever the pointer is
// then; a click needs the release over the same object that got the press.
#pragma once

#include <functional>

#include "platform/math.h"
#include "platform/object.h"

namespace platform {

class Renderer;

// What a handler learns about the pointer.
struct PointerEventData {
    Vector2 position;       // canvas units, y up
    Vector2 pressPosition;  // where the pointer went down
    Vector2 delta;          // moved since the previous event
    int pointerId = 0;
    // The object under the pointer now (the element hit), or null.
    GameObject* pointerCurrentRaycast = nullptr;
    // The element hit by the press.
    GameObject* rawPointerPress = nullptr;
    // The object that took the press (its down, click or up handler), or null.
    GameObject* pointerPress = nullptr;
    // The object that takes the drag, or null.
    GameObject* pointerDrag = nullptr;
    bool dragging = false;
    // Still a click if released over the press object.
    bool eligibleForClick = false;
};

class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

class EventSystem {
  public:
    // Canvas units the pointer must travel from the press before a drag begins.
    static inline float dragThreshold = 10;
    // Switches event delivery off (the pointer state in Input still updates).
    static inline bool enabled = true;

    // Adds the event step to the Engine's input phase, after Input's own step; later
    // calls do nothing.
    static void Install();
    // Handles the pointer events Input applied this frame; the installed step calls it.
    static void Process();
    // The topmost element that takes the pointer at `canvasPoint` (canvas units, y up), or null.
    static Renderer* RaycastTop(Vector2 canvasPoint);
    // Whether the primary pointer is over an element that takes the pointer.
    static bool IsPointerOverInterface();
    // The data of the press in progress, or null when the pointer is up.
    static const PointerEventData* Current();
    // Drops the press in progress without sending anything (tests and scene changes).
    static void Reset();
};

}  // namespace platform
