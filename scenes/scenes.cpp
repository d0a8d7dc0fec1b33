#include "scenes/scenes.h"

namespace scenes {
void RegisterAll() { RegisterDemo(); }
}  // namespace scenes
