// Registers every scene builder with the SceneManager.
#pragma once

namespace scenes {
void RegisterAll();
}
