// What the driver reads from the running game and feeds into it: pointer events in the
// reference canvas (1080 x 1920, origin top-left), object look-ups, the snapshot.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "platform/math.h"
#include "platform/object.h"

namespace app {

enum class PointerKind { Down, Move, Up };
// Queues one pointer event at a reference-canvas point.
void QueuePointer(PointerKind kind, platform::Vector2 reference);
// The object named `nameOrPath` (a "/"-path may be partial), preferring an active one.
platform::GameObject* FindObject(const std::string& nameOrPath);
// The object's rectangle on the reference canvas [x, y, w, h], origin top-left.
bool ScreenRect(platform::GameObject* obj, float out[4]);
// Its world position (x, y).
platform::Vector2 WorldPosition(platform::GameObject* obj);
// The text it shows, if it has a text label.
bool TextOf(platform::GameObject* obj, std::string& text);
// Whether it is an interface element that is active and drawn (for "click").
bool IsClickable(platform::GameObject* obj);
// Whether a tap at the reference-canvas point would reach `obj`: the topmost element that
// takes the pointer there is `obj` or lies inside it. If not, `cover` names what takes it
// ("loading/cover"), or says that nothing there takes a tap.
bool ReachesElement(platform::GameObject* obj, platform::Vector2 reference, std::string& cover);
// Every active interface element of the running scene that takes a press (an enabled
// pointer-down or click handler on it): {"path":.., "screen":[x,y,w,h]} each.
nlohmann::json Buttons();
// The `state` snapshot.
nlohmann::json Snapshot();
// The textures the drawing device holds: {"count":..,"bytes":..} (zeros without a device).
nlohmann::json DeviceTextures();
// Every visible text label (active, enabled, not blank, not fully transparent), in the order
// of the object walk: [{"path":"a/b/c","text":..,"screen":[x,y,w,h]}, ...].
nlohmann::json VisibleTexts();

}  // namespace app
