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
// Adds every scene's interface labels to the string table (each builder adds its own; this
// is for checks that want the whole table at once).
void AddAllStrings();
// Hungry's own labels.
void AddHungryStrings();
// The panel of a game whose data folder another game holds.
inline constexpr const char* kAlreadyOpenScene = "AlreadyOpen";
void RegisterAlreadyOpen();
}  // namespace scenes
