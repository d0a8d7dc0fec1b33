// How the mini-games' panels appear: the panel's own image (the dimmer) fades from clear
// black to black at `alpha`, and its first child (the popup) grows from nothing, both on
// real time so a panel shown while the game is paused still opens.
#pragma once

namespace platform {
class GameObject;
}

namespace Minigame {

// Shows `panel` with the fade to `alpha` and the first child's growth over `seconds`.
void ShowPanel(platform::GameObject* panel, float alpha = 0.8f, float seconds = 0.3f);
// Hides `panel` at once (its motion stops).
void HidePanel(platform::GameObject* panel);

}  // namespace Minigame
