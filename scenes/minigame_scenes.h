// The builders of the mini-game scenes.
#pragma once

namespace scenes {
// "Whack": four lanes of mice in the garden.
void BuildWhackScene();
// "CrazyArrow": the spinning target in the sky.
void BuildCrazyArrowScene();
// "Hungry": the chickens to join in one stroke on the farm field.
void BuildHungryScene();
}  // namespace scenes
