#include "platform/ui/event_system.h"

#include <memory>
#include <vector>

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/render/canvas.h"
#include "platform/render/canvas_group.h"
#include "platform/render/renderer.h"

namespace platform {
namespace {
// An object reference that notices the object's death.
struct ObjectRef {
    GameObject* obj = nullptr;
    std::weak_ptr<void> life;
    ObjectRef() = default;
    explicit ObjectRef(GameObject* o) : obj(o), life(o ? o->LifeToken() : std::weak_ptr<void>{}) {}
    // The object, or null once it is gone.
    GameObject* get() const { return obj && !life.expired() ? obj : nullptr; }
};

struct PressState {
    bool pressed = false;
    PointerEventData data;
    ObjectRef raw, press, down, up, click, drag;
};
PressState g;
bool g_installed = false;

// Whether `obj` carries an active, enabled component implementing handler interface I.
template <class I>
bool HasHandler(const GameObject* obj) {
    for (auto& c : obj->components())
        if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled()) return true;
    return false;
}

// The nearest object from `obj` up (itself included) that handles I, or null.
template <class I>
GameObject* FindHandler(GameObject* obj) {
    for (GameObject* o = obj; o; o = o->parent())
        if (HasHandler<I>(o)) return o;
    return nullptr;
}

// Calls `fn` on every active, enabled I handler of `obj` (each checked again before its call).
template <class I, class F>
void Execute(GameObject* obj, F&& fn) {
    if (!obj) return;
    std::vector<std::pair<Component*, std::weak_ptr<void>>> targets;
    for (auto& c : obj->components())
        if (dynamic_cast<I*>(c.get())) targets.emplace_back(c.get(), c->LifeToken());
    for (auto& [c, life] : targets)
        if (!life.expired() && c->isActiveAndEnabled()) fn(*dynamic_cast<I*>(c));
}

// Refreshes the per-object fields of the event data from the press state.
void SyncData() {
    g.data.rawPointerPress = g.raw.get();
    g.data.pointerPress = g.press.get();
    g.data.pointerDrag = g.drag.get();
}

// The pointer went down at `p`: find the element and its handlers, send the press.
void HandleDown(Vector2 p, int pointerId) {
    Renderer* hit = EventSystem::RaycastTop(p);
    GameObject* raw = hit ? hit->gameObject() : nullptr;
    g = PressState{};
    g.pressed = true;
    g.data.position = g.data.pressPosition = p;
    g.data.pointerId = pointerId;
    g.data.pointerCurrentRaycast = raw;
    if (!raw) return;
    GameObject* down = FindHandler<IPointerDownHandler>(raw);
    GameObject* click = FindHandler<IPointerClickHandler>(raw);
    GameObject* up = FindHandler<IPointerUpHandler>(raw);
    g.raw = ObjectRef(raw);
    g.down = ObjectRef(down);
    g.click = ObjectRef(click);
    g.up = ObjectRef(up);
    g.drag = ObjectRef(FindHandler<IDragHandler>(raw));
    g.press = ObjectRef(down ? down : click ? click : up);
    g.data.eligibleForClick = click != nullptr;
    SyncData();
    Execute<IPointerDownHandler>(down, [](IPointerDownHandler& h) { h.OnPointerDown(g.data); });
}

// The pointer moved to `p` while pressed: start or continue a drag.
void HandleMove(Vector2 p) {
    g.data.delta = p - g.data.position;
    g.data.position = p;
    GameObject* drag = g.drag.get();
    if (!drag) return;
    if (!g.data.dragging) {
        if (Vector2::Distance(p, g.data.pressPosition) < EventSystem::dragThreshold) return;
        SyncData();
        Execute<IBeginDragHandler>(drag, [](IBeginDragHandler& h) { h.OnBeginDrag(g.data); });
        g.data.dragging = true;
        // A drag taken by another object (a parent, say) ends the press: no click.
        if (g.press.get() && g.press.get() != drag) {
            GameObject* up = g.up.get();
            g.up = g.click = g.press = g.raw = ObjectRef();
            g.data.eligibleForClick = false;
            SyncData();
            Execute<IPointerUpHandler>(up, [](IPointerUpHandler& h) { h.OnPointerUp(g.data); });
        }
        drag = g.drag.get();
        if (!drag) return;
    }
    SyncData();
    Execute<IDragHandler>(drag, [](IDragHandler& h) { h.OnDrag(g.data); });
}

// The pointer was released at `p`: release, click over the same object, end of drag.
void HandleUp(Vector2 p) {
    g.data.delta = p - g.data.position;
    g.data.position = p;
    Renderer* hit = EventSystem::RaycastTop(p);
    GameObject* over = hit ? hit->gameObject() : nullptr;
    g.data.pointerCurrentRaycast = over;
    // Objects are read before any handler runs: a handler may destroy or hide them.
    GameObject* up = g.up.get();
    GameObject* click = g.click.get();
    GameObject* drag = g.data.dragging ? g.drag.get() : nullptr;
    bool clicked = g.data.eligibleForClick && click && over &&
                   FindHandler<IPointerClickHandler>(over) == click;
    SyncData();
    Execute<IPointerUpHandler>(up, [](IPointerUpHandler& h) { h.OnPointerUp(g.data); });
    if (clicked)
        Execute<IPointerClickHandler>(g.click.get(),
                                      [](IPointerClickHandler& h) { h.OnPointerClick(g.data); });
    if (drag)
        Execute<IEndDragHandler>(g.drag.get(), [](IEndDragHandler& h) { h.OnEndDrag(g.data); });
    g = PressState{};
}
}  // namespace

void EventSystem::Install() {
    InstallInput();
    if (g_installed) return;
    g_installed = true;
    Engine::AddHook(FramePhase::Input, [] { EventSystem::Process(); });
}

void EventSystem::Process() {
    // A copy: a handler may reset the input state.
    const std::vector<PointerEvent> events = Input::FrameEvents();
    for (const PointerEvent& e : events) {
        if (!enabled) {
            g = PressState{};
            return;
        }
        switch (e.kind) {
            case PointerKind::Down:
                HandleDown(e.position, e.pointerId);
                break;
            case PointerKind::Move:
                if (g.pressed) HandleMove(e.position);
                break;
            case PointerKind::Up:
                if (g.pressed) HandleUp(e.position);
                break;
        }
    }
}

Renderer* EventSystem::RaycastTop(Vector2 canvasPoint) {
    Canvas::LayoutAll();
    std::vector<Renderer*> list = SortedForDrawing();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        Renderer* r = *it;
        if (!r->isActiveAndEnabled() || !r->RaycastTarget() || !r->Raycast(canvasPoint)) continue;
        if (!CanvasGroup::BlocksRaycasts(r->gameObject())) continue;
        return r;
    }
    return nullptr;
}

bool EventSystem::IsPointerOverInterface() {
    return RaycastTop(Input::mousePosition()) != nullptr;
}

const PointerEventData* EventSystem::Current() {
    return g.pressed ? &g.data : nullptr;
}

void EventSystem::Reset() {
    g = PressState{};
}

}  // namespace platform
