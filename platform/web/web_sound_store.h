// Rendered sound kept in the browser's storage (IndexedDB), so that only a device's first start
// of a build renders the recipes: the page reads the kept renderings of this build while the
// rest of the game's files arrive, and each recipe rendered is stored for the next start. A
// storage that is missing, refuses or holds a damaged entry costs one log line and a rendering,
// as without it.
#pragma once

#include <string>

namespace platform::web {

// Opens the database and reads back what this build (`build`) kept; renderings of other builds
// are deleted. Installs the store behind the recipe renderer (platform/audio/recipe_sound.h).
void OpenSoundStore(const std::string& build);
// Renderings read back at the start, and writes the browser refused (the hook).
int SoundsKept();
int SoundWritesRefused();

}  // namespace platform::web
