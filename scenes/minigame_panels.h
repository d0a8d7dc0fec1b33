// Interface pieces the mini-game scenes share: the popup panels (start, pause, quit, game
// over, win, fail) with their ribbon titles, the buttons with an icon and a label, the round
// icon buttons, the confetti burst, and the notice shown when no level can be played.
#pragma once

#include <functional>
#include <string>

#include "platform/math.h"
#include "platform/object.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace Minigame {
class Celebration;
class LevelNotice;
}  // namespace Minigame

namespace scenes {

// A popup panel: a full-screen dimmer (the panel, hidden) whose first child is the popup.
struct PopupPanel {
    platform::GameObject* panel = nullptr;
    platform::GameObject* popup = nullptr;  // 860 x 900, content area x 70..790, y 170..730
    platform::Text* title = nullptr;        // on the ribbon
};

// Makes the hidden panel `name` over `canvas` with a popup titled by the label `titleKey`
// (an empty key leaves the title for the game to write).
PopupPanel MakePopupPanel(platform::GameObject* canvas, const std::string& name,
                          const std::string& titleKey);
// A wide button of `art` ("ui/button_coral.png") with an icon at its left and a label.
platform::Image* MakeWideButton(const std::string& name, platform::GameObject* parent,
                                const std::string& art, const std::string& icon,
                                const std::string& labelKey, platform::Vector2 anchor,
                                platform::Vector2 position, platform::Vector2 size,
                                std::function<void()> onClick);
// A round button with an icon.
platform::Image* MakeRoundButton(const std::string& name, platform::GameObject* parent,
                                 const std::string& icon, platform::Vector2 anchor,
                                 platform::Vector2 position, std::function<void()> onClick,
                                 float size = 140);
// A text with a soft dark shadow under it, for numbers over busy art.
platform::Text* MakeShadowText(const std::string& name, platform::GameObject* parent,
                               const std::string& text, float fontSize, platform::Color color,
                               platform::Vector2 anchor, platform::Vector2 position,
                               platform::Vector2 size);
// The coin counter at the top right of a game's interface; its number text.
platform::Text* MakeCoinCounter(platform::GameObject* ui);
// The level pill at the top centre of a game's interface; its text.
platform::Text* MakeLevelPill(platform::GameObject* ui);
// The game's picture behind everything, with a dimmed copy of it at the sides of a window
// wider than the game.
platform::Image* AddGameBackdrop(const std::string& art);
// Confetti over everything on screen (world particles drawn after the interface).
Minigame::Celebration* AddCelebration(int sortingOrder = 900);
// The panel that says no level can be played and goes home.
Minigame::LevelNotice* AddLevelNotice(platform::GameObject* canvas);
// The game's interface labels in both languages (added once).
void AddMinigameStrings();

}  // namespace scenes
