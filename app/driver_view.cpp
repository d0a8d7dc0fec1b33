/*
 * Lets the driver look at the running scene and touch it. Screen positions go in and out in a
 * fixed 1080x1920 space with a top-left origin, and two helpers convert them to and from the live
 * canvas, so answers do not depend on the window's size. Searches and listings share Walk and
 * cover the active scene first, then the kept one. Buttons builds on ScreenRect and
 * ReachesElement, while Snapshot gathers the general state and leaves the details to the
 * describing objects.
 */
#include "app/driver_view.h"

#include <functional>

#include "app/driver_report.h"
#include "foundation/utils.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/graphic.h"
#include "platform/render/rect_transform.h"
#include "platform/render/render_device.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/vibration.h"

namespace app {

using platform::GameObject;
using platform::Vector2;

namespace {
// ReferenceToCanvas and CanvasRectToReference must use the same pair, or a rectangle reported to
// the driver could not be tapped at the place it names.
constexpr float kRefW = 1080.f, kRefH = 1920.f;

// Reference canvas (top-left origin) to the live canvas (y up).
Vector2 ReferenceToCanvas(Vector2 r) {
    Vector2 c = platform::Display::canvasSize();
    // On a 540x960 canvas the reference point (270, 480) becomes (135, 720): both are halved, then
    // y is counted from the bottom.
    return {r.x * c.x / kRefW, c.y - r.y * c.y / kRefH};
}

// A live-canvas rectangle (y up) to the reference canvas [x, y, w, h] with a top-left origin.
void CanvasRectToReference(platform::Rect r, float out[4]) {
    Vector2 c = platform::Display::canvasSize();
    float sx = kRefW / c.x, sy = kRefH / c.y;
    out[0] = r.x * sx;
    // The top edge, yMax, becomes the rectangle's y because the origin moves to the top. On a
    // 540x960 canvas {100, 700, 50, 60} comes out as [200, 400, 100, 120].
    out[1] = (c.y - r.yMax()) * sy;
    out[2] = r.width * sx;
    out[3] = r.height * sy;
}

// Whether `obj`'s path ends with the "/"-separated `path` (each part a name).
bool PathEndsWith(const GameObject* obj, const std::string& path) {
    // Compares from the last part upwards, one parent per part: for "A/B" the object must be
    // called B and its parent A. Ancestors above the first part are not looked at, so a partial
    // path is enough.
    size_t end = path.size();
    const GameObject* cur = obj;
    while (true) {
        size_t slash = path.rfind('/', end == 0 ? 0 : end - 1);
        size_t start = slash == std::string::npos ? 0 : slash + 1;
        // Running out of parents before the path is used up is a mismatch.
        if (!cur || cur->name != path.substr(start, end - start)) return false;
        if (slash == std::string::npos) return true;
        end = slash;
        cur = cur->parent();
    }
}

// Visits a parent before its children and leaves out destroyed objects with all below them. The
// lists are iterated in place, so `fn` must not add or remove objects.
void Walk(const std::vector<std::unique_ptr<GameObject>>& list,
          const std::function<void(GameObject*)>& fn) {
    for (auto& o : list) {
        if (o->isDestroyed()) continue;
        fn(o.get());
        Walk(o->children(), fn);
    }
}
}  // namespace

void QueuePointer(PointerKind kind, Vector2 reference) {
    platform::PointerKind k = kind == PointerKind::Down   ? platform::PointerKind::Down
                              : kind == PointerKind::Move ? platform::PointerKind::Move
                                                          : platform::PointerKind::Up;
    // Converted with the canvas size at the time of queuing, so a later resize does not change the
    // point.
    platform::Input::QueuePointer(k, ReferenceToCanvas(reference));
}

// The first active match wins, even over an inactive one met earlier or in the other scene.
// Without an active match the first inactive one is returned, and null when nothing matches.
GameObject* FindObject(const std::string& nameOrPath) {
    GameObject* firstActive = nullptr;
    GameObject* firstAny = nullptr;
    auto visit = [&](GameObject* o) {
        // Walk cannot be stopped early, so the remaining visits return at once.
        if (firstActive) return;
        bool match = nameOrPath.find('/') == std::string::npos ? o->name == nameOrPath
                                                               : PathEndsWith(o, nameOrPath);
        if (!match) return;
        if (!firstAny) firstAny = o;
        if (o->activeInHierarchy()) firstActive = o;
    };
    for (platform::Scene* s :
         {platform::SceneManager::GetActiveScene(), platform::SceneManager::KeptScene()})
        if (s) Walk(s->roots(), visit);
    return firstActive ? firstActive : firstAny;
}

// Objects with a RectTransform have their own rectangle; others are projected through the main
// camera. Without a camera it returns false and leaves `out` untouched.
bool ScreenRect(GameObject* obj, float out[4]) {
    if (auto* rt = obj->GetComponent<platform::RectTransform>()) {
        CanvasRectToReference(rt->WorldRect(), out);
        return true;
    }
    platform::Camera* cam = platform::Camera::main();
    if (!cam) return false;
    Vector2 p = cam->WorldToScreenPoint(obj->transform().position());
    // An object without a sprite is reported as a rectangle of no size at its projected point.
    Vector2 size{0, 0};
    if (auto* sr = obj->GetComponent<platform::SpriteRenderer>()) {
        platform::Vector3 s = obj->transform().lossyScale();
        Vector2 ws = sr->sprite.worldSize();
        // A mirrored object has a negative scale; the absolute value keeps its width and height
        // positive.
        size = {ws.x * std::fabs(s.x) * cam->unitsPerWorldUnit(),
                ws.y * std::fabs(s.y) * cam->unitsPerWorldUnit()};
    }
    // The projected position is taken as the centre, so half the size is subtracted to get the
    // corner.
    CanvasRectToReference({p.x - size.x / 2, p.y - size.y / 2, size.x, size.y}, out);
    return true;
}

// In world units with z dropped, unlike the reference pixels of ScreenRect.
Vector2 WorldPosition(GameObject* obj) {
    return obj->transform().position().xy();
}

bool TextOf(GameObject* obj, std::string& text) {
    auto* t = obj->GetComponent<platform::Text>();
    // The object's own text comes first and one below it is only a fallback, so a button can be
    // asked for its label. `text` is left alone when neither exists.
    if (!t) t = obj->GetComponentInChildren<platform::Text>(true);
    if (!t) return false;
    text = t->text();
    return true;
}

nlohmann::json Buttons() {
    nlohmann::json list = nlohmann::json::array();
    // A handler that is switched off does not count, so an object is listed only if an enabled
    // component would take the press.
    auto takesPress = [](const GameObject* o) {
        for (auto& c : o->components())
            if ((dynamic_cast<platform::IPointerDownHandler*>(c.get()) ||
                 dynamic_cast<platform::IPointerClickHandler*>(c.get())) &&
                c->isActiveAndEnabled())
                return true;
        return false;
    };
    // The scene's own objects, then what outlives scenes (the banner, the ad screens, the
    // loading overlay).
    for (platform::Scene* s :
         {platform::SceneManager::GetActiveScene(), platform::SceneManager::KeptScene()})
        if (s) Walk(s->roots(), [&](GameObject* o) {
            if (!o->activeInHierarchy() || !o->GetComponent<platform::RectTransform>() ||
                !takesPress(o))
                return;
            // The full path from the root, which FindObject accepts as it stands.
            std::string path = o->name;
            for (GameObject* p = o->parent(); p; p = p->parent()) path = p->name + "/" + path;
            float r[4];
            ScreenRect(o, r);
            // A small picture whose press takes a larger box: the box is what a thumb meets.
            if (auto* g = o->GetComponent<platform::Graphic>();
                g && (g->pressSize.x > 0 || g->pressSize.y > 0)) {
                const platform::Rect p = g->PressRect();
                // Starts inside out so that the first corner sets both ends. Taking the smaller
                // and larger values keeps the box upright when a negative scale swaps the corners.
                float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
                for (Vector2 c : {Vector2{p.x, p.y}, Vector2{p.xMax(), p.yMax()}}) {
                    const platform::Vector3 w = o->transform().TransformPoint({c.x, c.y, 0});
                    x0 = std::min(x0, w.x), x1 = std::max(x1, w.x);
                    y0 = std::min(y0, w.y), y1 = std::max(y1, w.y);
                }
                CanvasRectToReference({x0, y0, x1 - x0, y1 - y0}, r);
            }
            // Whether a tap at its centre reaches it (not a panel or another button over it).
            std::string cover;
            // For a rectangle [200, 400, 100, 120] the point tested is (250, 460). Only the answer
            // is reported; the name in `cover` is dropped.
            const bool reachable = ReachesElement(o, {r[0] + r[2] / 2, r[1] + r[3] / 2}, cover);
            list.push_back(
                {{"path", path}, {"screen", {r[0], r[1], r[2], r[3]}}, {"reachable", reachable}});
        });
    return list;
}

// Says only that the object could take a tap, not that one would get through; ReachesElement tests
// for things lying over it.
bool IsClickable(GameObject* obj) {
    if (!obj->activeInHierarchy() || !obj->GetComponent<platform::RectTransform>()) return false;
    auto* g = obj->GetComponent<platform::Graphic>();
    auto* b = obj->GetComponent<platform::Button>();
    return (g && g->isActiveAndEnabled()) || (b && b->isActiveAndEnabled());
}

bool ReachesElement(GameObject* obj, Vector2 reference, std::string& cover) {
    platform::Renderer* hit = platform::EventSystem::RaycastTop(ReferenceToCanvas(reference));
    if (!hit) {
        cover = "nothing that takes a tap";
        return false;
    }
    // A hit on a descendant counts as a hit on `obj`, so a label drawn over its own button does
    // not make the button unreachable.
    for (GameObject* o = hit->gameObject(); o; o = o->parent())
        if (o == obj) return true;
    GameObject* h = hit->gameObject();
    // Adds the parent's name, as the bare name of a covering picture often says little.
    cover = h->parent() ? h->parent()->name + "/" + h->name : h->name;
    return false;
}

nlohmann::json VisibleTexts() {
    nlohmann::json list = nlohmann::json::array();
    auto visit = [&](GameObject* o) {
        auto* t = o->GetComponent<platform::Text>();
        // A fully transparent text is still active but cannot be seen, so it is left out, as is
        // one of blanks only.
        if (!t || !t->isActiveAndEnabled() || t->color.a <= 0.f) return;
        if (t->text().find_first_not_of(" \t\n") == std::string::npos) return;
        std::string path = o->name;
        for (GameObject* p = o->parent(); p; p = p->parent()) path = p->name + "/" + path;
        // Zeroed because ScreenRect writes nothing when it has no camera; the entry then shows an
        // empty rectangle.
        float r[4] = {0, 0, 0, 0};
        ScreenRect(o, r);
        list.push_back({{"path", path}, {"text", t->text()}, {"screen", {r[0], r[1], r[2], r[3]}}});
    };
    for (platform::Scene* s :
         {platform::SceneManager::GetActiveScene(), platform::SceneManager::KeptScene()})
        if (s) Walk(s->roots(), visit);
    return list;
}

nlohmann::json DeviceTextures() {
    const platform::RenderDevice* device = platform::CurrentDevice();
    // With drawing off there may be no device, and the answer is then zero for both figures.
    const platform::TextureStats live = device ? device->LiveTextures() : platform::TextureStats{};
    return {{"count", live.count}, {"bytes", live.bytes}};
}

nlohmann::json Snapshot() {
    nlohmann::json s;
    platform::Scene* scene = platform::SceneManager::GetActiveScene();
    s["scene"] = scene ? scene->name() : "";
    // A default, like "ads" below, for when the part that reports it does not exist.
    s["loading"] = false;
    s["frame"] = platform::Time::frameCount;
    s["timeScale"] = platform::Time::timeScale;
    s["clock"] = platform::Clock::Format(platform::Clock::NowTicks());
    s["coins"] = Do::Utils::Coin();
    s["ads"] = {{"banner", false}, {"showing", nullptr}, {"pendingReward", false}};
    s["vibrations"] = platform::Vibrator::Count();
    // Must come after the defaults, which would otherwise overwrite what the parts report.
    DescribeRunWideParts(s);
    const platform::Describable* controller = ActiveController();
    // An object in every case, empty when nothing in the scene describes itself, so a reader need
    // not test for null.
    s["controller"] = controller ? Describe(*controller) : nlohmann::json::object();
    return s;
}

}  // namespace app
