#include "platform/input.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/session_tap.h"

namespace platform {
namespace {
struct InputState {
    std::vector<PointerEvent> queue;
    std::vector<PointerEvent> frameEvents;
    std::vector<int> held;  // every pointer id down, the primary first when it is down
    Vector2 position;
    Vector2 framePosition;  // position at the start of this frame (for the touch delta)
    int primaryId = -1;     // the pointer the game follows while it is down; -1 when up
    bool down = false, pressed = false, up = false, moved = false;
};
InputState g;
bool g_installed = false;

// Whether pointer `id` is held.
bool IsHeld(int id) {
    return std::find(g.held.begin(), g.held.end(), id) != g.held.end();
}

// Applies one queued event to the state; primary-pointer events go to the frame list.
void Apply(const PointerEvent& e) {
    switch (e.kind) {
        case PointerKind::Down:
            if (IsHeld(e.pointerId)) {  // a repeated down of a held pointer is a move
                if (e.pointerId == g.primaryId) Apply({PointerKind::Move, e.position, e.pointerId});
                return;
            }
            g.held.push_back(e.pointerId);
            if (g.primaryId != -1) return;  // another finger: not the primary one
            g.primaryId = e.pointerId;
            g.position = e.position;
            g.down = g.pressed = true;
            g.frameEvents.push_back(e);
            return;
        case PointerKind::Move:
            // With nothing pressed, the mouse still moves the pointer (a hovering cursor).
            if (g.primaryId == -1 ? e.pointerId != 0 : e.pointerId != g.primaryId) return;
            if (e.position == g.position) return;
            g.position = e.position;
            g.moved = true;
            g.frameEvents.push_back(e);
            return;
        case PointerKind::Up:
            if (!IsHeld(e.pointerId)) return;  // released without a press we saw
            g.held.erase(std::find(g.held.begin(), g.held.end(), e.pointerId));
            if (e.pointerId != g.primaryId) return;
            g.primaryId = -1;
            g.position = e.position;
            g.pressed = false;
            g.up = true;
            g.frameEvents.push_back(e);
            return;
    }
}
}  // namespace

Vector2 Input::mousePosition() {
    return g.position;
}

bool Input::GetMouseButtonDown(int button) {
    return button == 0 && g.down;
}

bool Input::GetMouseButton(int button) {
    return button == 0 && (g.pressed || g.down);
}

bool Input::GetMouseButtonUp(int button) {
    return button == 0 && g.up;
}

int Input::touchCount() {
    if (multiTouchEnabled) return static_cast<int>(g.held.size());
    return g.primaryId != -1 ? 1 : 0;
}

Touch Input::GetTouch(int index) {
    Touch t;
    if (index != 0) return t;
    t.fingerId = g.primaryId != -1 ? g.primaryId : 0;
    t.position = g.position;
    t.deltaPosition = g.down ? Vector2{} : g.position - g.framePosition;
    if (g.down)
        t.phase = TouchPhase::Began;
    else if (g.up)
        t.phase = TouchPhase::Ended;
    else if (g.moved)
        t.phase = TouchPhase::Moved;
    return t;
}

void Input::QueuePointer(PointerKind kind, Vector2 canvasPoint, int pointerId) {
    InstallInput();
    if (auto* heard = SessionTap::Current()) heard->Pointer(kind, canvasPoint, pointerId);
    g.queue.push_back({kind, canvasPoint, pointerId});
}

void Input::ProcessQueue() {
    g.down = g.up = g.moved = false;
    g.frameEvents.clear();
    g.framePosition = g.position;
    auto queue = std::move(g.queue);
    g.queue.clear();
    for (const PointerEvent& e : queue) Apply(e);
}

const std::vector<PointerEvent>& Input::FrameEvents() {
    return g.frameEvents;
}

void Input::Reset() {
    g = InputState{};
    multiTouchEnabled = false;
}

void InstallInput() {
    if (g_installed) return;
    g_installed = true;
    Engine::AddHook(FramePhase::Input, [] { Input::ProcessQueue(); });
}

}  // namespace platform
