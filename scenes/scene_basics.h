// What every scene of the game starts with: a camera, the scene's timer pool, and the run's
// long-lived objects (loading screen, screen configuration, services, the pet simulation)
// when the scene was opened directly without them.
#pragma once

#include <string>

#include "foundation/run_parts.h"
#include "platform/math.h"
#include "platform/object.h"

namespace platform {
class Camera;
class Image;
}
namespace Do {
class CollectionEffectManger;
class TextEffectManager;
}  // namespace Do

namespace scenes {

// The scene's camera ("Main Camera").
platform::Camera* AddCamera(platform::Color background);
// The scene's timer pool (MyTween) and, if the run has none yet, the loading screen.
void AddSceneServices();
// The coin flight and the floating texts, on a canvas over the scene's interface; call it
// after building the interface so the effects draw on top. Returns both, for the builder to
// hand to the scene's controller.
struct SceneEffects {
    Do::CollectionEffectManger* coins = nullptr;
    Do::TextEffectManager* texts = nullptr;
};
SceneEffects AddEffects();
// The loading screen with its interface, kept for the whole run.
platform::GameObject* BuildLoadingScreen();
// The service objects of the run (RootManager, the pet simulation, sound), kept for the whole
// run; built by the "Plugins" scene, or by any scene opened directly without them.
void BuildServices();
// The run's sound, loading screen and switches and the scene's timer pool and effects (once
// AddEffects made them), as the builder hands them to the scene's controller: the registered ones, or those made this frame and not registered yet (a scene
// opened directly builds its services). Call it after
// BuildServices and AddSceneServices.
Do::RunParts RunParts();
// Loads `scene` behind the loading screen (directly when there is none).
void GoToScene(const std::string& scene);
// The art path `preferred` if that picture exists, else `fallback`.
std::string ArtOr(const std::string& preferred, const std::string& fallback);
// A full-screen background picture on its own canvas behind everything.
platform::GameObject* AddBackdrop(const std::string& art);
// A room's backdrop (AddBackdrop) with its dimmed copy, shown at the sides of windows wider
// than the room; the canvas and the picture.
struct RoomBackdrop {
    platform::GameObject* canvas = nullptr;
    platform::Image* picture = nullptr;
};
RoomBackdrop AddRoomBackdrop(const std::string& art);

}  // namespace scenes
