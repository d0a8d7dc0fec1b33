// "AlreadyOpen": what a second game on a data folder another game holds shows in its window
// before it ends: a small panel saying so, in both of the game's languages. Nothing of the
// profile is opened.
#include "platform/render/image.h"
#include "platform/render/text.h"
#include "platform/scene.h"
#include "scenes/scene_basics.h"
#include "scenes/scenes.h"
#include "scenes/ui_builder.h"

namespace scenes {

using namespace platform;

namespace {

void BuildAlreadyOpen() {
    AddCamera(Palette::Hex("#FFE8CC"));
    GameObject* canvas = MakeCanvas("Canvas", 10);
    Image* popup = MakeImage("alreadyOpenPanel", canvas, "ui/popup.png", Anchor::Center, {0, 0});
    const Color dark = Palette::Hex("#3A2E39");
    MakeText("title", popup->gameObject(), "Quib is open in another window", 54, dark,
             Anchor::Center, {0, 90}, {820, 160});
    MakeText("line", popup->gameObject(), "Quib đang mở ở một cửa sổ khác", 48, dark,
             Anchor::Center, {0, -60}, {820, 120});
}

}  // namespace

void RegisterAlreadyOpen() {
    SceneManager::Register(kAlreadyOpenScene, BuildAlreadyOpen);
}

}  // namespace scenes
