// What the platform's identity and language services ask of SDL.
#pragma once

#include <string>

namespace platform::sdl {
// SDL's per-user data folder for `app`, without a trailing separator; empty if SDL has none.
std::string PrefPath(const std::string& app);
// The language code ("en", "vi", ...) of the user's first preferred locale; empty if unknown.
std::string PreferredLanguageCode();
// Fills the core's SystemHooks with the two functions above.
void InstallSystemHooks();
}  // namespace platform::sdl
