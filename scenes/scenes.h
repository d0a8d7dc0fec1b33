// Registers every scene builder with the SceneManager.
#pragma once

namespace scenes {
// All scenes of the game.
void RegisterAll();
// The engine demo scene ("Demo").
void RegisterDemo();
}  // namespace scenes
