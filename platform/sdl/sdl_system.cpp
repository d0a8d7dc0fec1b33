/*
 * Gets the per-user data folder and the language from SDL, turns them into strings the caller
 * owns, and hands both functions to the core as hooks.
 */
#include "platform/sdl/sdl_system.h"

#include <SDL.h>

#include "platform/system.h"

namespace platform::sdl {

std::string PrefPath(const std::string& app) {
    char* path = SDL_GetPrefPath("", app.c_str());
    if (!path) return {};
    // Copied first, since SDL's buffer is freed next; a path of one character, such as "/", keeps
    // its separator.
    std::string result(path);
    SDL_free(path);
    while (result.size() > 1 && (result.back() == '/' || result.back() == '\\')) result.pop_back();
    return result;
}

std::string PreferredLanguageCode() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return {};
    std::string code = locales[0].language ? locales[0].language : "";
    SDL_free(locales);
    return code;
}

void InstallSystemHooks() {
    SystemHooks hooks;
    hooks.prefPath = PrefPath;
    hooks.preferredLanguageCode = PreferredLanguageCode;
    platform::InstallSystemHooks(std::move(hooks));
}

}  // namespace platform::sdl
