// Registers every scene builder with the SceneManager.
#pragma once

namespace scenes {
// All scenes of the game.
void RegisterAll();
// "Loading" and "Plugins".
void RegisterBoot();
// "Home", "Gym", "Whack", "CrazyArrow" and "Hungry".
void RegisterWaypoints();
// The engine demo scene ("Demo").
void RegisterDemo();
}  // namespace scenes
