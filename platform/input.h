// The pointer as the game sees it: the primary pointer's position in canvas units and its
// pressed / pressed-this-frame / released-this-frame state.
//
// Backends (the SDL window, the headless driver) only queue raw pointer events with
// QueuePointer; the queue is applied at the start of each frame, in the Engine's input
// phase, so every system reads the same state for the whole frame. Canvas units: x right,
// y up, origin bottom-left; the canvas is 1080 wide and 1080 * height / width tall.
// Multi-touch is off unless switched on: only the first finger down is tracked.
#pragma once

#include <vector>

#include "platform/math.h"

namespace platform {

enum class PointerKind { Down, Move, Up };

// One raw pointer event as a backend reports it.
struct PointerEvent {
    PointerKind kind = PointerKind::Move;
    Vector2 position;   // canvas units, y up
    int pointerId = 0;  // the mouse is 0; fingers carry their own ids
};

enum class TouchPhase { Began, Moved, Stationary, Ended };

// The primary pointer as a touch.
struct Touch {
    int fingerId = 0;
    Vector2 position;       // canvas units, y up
    Vector2 deltaPosition;  // canvas units moved this frame
    TouchPhase phase = TouchPhase::Stationary;
};

class Input {
  public:
    // Whether more than the first finger is tracked (touchCount only; the primary pointer
    // is always the first finger down).
    static inline bool multiTouchEnabled = false;

    // The primary pointer's position in canvas units (its last known position when up).
    static Vector2 mousePosition();
    // True in the frame the primary pointer went down. Only button 0 exists.
    static bool GetMouseButtonDown(int button);
    // True while the primary pointer is down (still true in its down frame).
    static bool GetMouseButton(int button);
    // True in the frame the primary pointer was released.
    static bool GetMouseButtonUp(int button);
    // Fingers down: 0 or 1 with multi-touch off, else every pointer held.
    static int touchCount();
    // The primary pointer as a touch; `index` other than 0 gives a default touch.
    static Touch GetTouch(int index);

    // Queues one pointer event from a backend; applied at the start of the next frame.
    static void QueuePointer(PointerKind kind, Vector2 canvasPoint, int pointerId = 0);
    // Applies the queued events: the Engine's input phase calls it once per frame.
    static void ProcessQueue();
    // The primary pointer's events applied this frame, in order (the event system reads them).
    static const std::vector<PointerEvent>& FrameEvents();
    // Forgets every state and queued event (tests and shutdown).
    static void Reset();
};

// Adds the input step to the Engine's input phase; later calls do nothing.
void InstallInput();

}  // namespace platform
