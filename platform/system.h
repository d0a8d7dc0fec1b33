// The application's identity and folders, the system language and network reachability.
#pragma once

#include <functional>
#include <string>

namespace platform {

// What a backend supplies to App and System, as a renderer backend supplies a RenderDevice:
// the SDL backend fills it (platform::sdl::InstallSystemHooks). A hook left empty answers
// "none", and the core falls back to the working folder and the locale variables.
struct SystemHooks {
    // The per-user data folder for the application `app`, without a trailing separator; ""
    // if the platform has none.
    std::function<std::string(const std::string& app)> prefPath;
    // The language code ("en", "vi", ...) of the user's first preferred locale; "" if unknown.
    std::function<std::string()> preferredLanguageCode;
};

// Uses `hooks` from now on (the per-user folder is asked for again on the next DataDir).
void InstallSystemHooks(SystemHooks hooks);

namespace App {
// The application identifier ("com.quib.pet"); also the prefix of every saved key.
const std::string& Identifier();
// The application version string ("1.0.0").
const std::string& Version();
// The folder for saved data, ending without a separator: the one given by SetDataDir
// (--data-dir), else the per-user folder of the platform, else the working folder.
const std::string& DataDir();
// Uses `dir` for saved data from now on; empty goes back to the per-user folder.
void SetDataDir(const std::string& dir);
}  // namespace App

namespace System {
// The system language by the platform's English name: "English", "Vietnamese", another
// language's name such as "French", or "Unknown".
std::string Language();
// Makes Language answer `name` (the driver and tests); empty goes back to the system's.
void SetLanguage(const std::string& name);
// The English name of an ISO 639-1 language code ("en" gives "English"); "Unknown" if unlisted.
std::string LanguageName(const std::string& code);
// Hands the memory freed so far back to the system where the allocator keeps it (glibc's
// heap keeps freed pages below live ones); nothing elsewhere. For quiet moments: a scene load.
void ReturnFreedMemory();
// Sets the allocator up for a game that loads scene after scene (once, at boot): a block of
// 1 MB or more (a decoded picture, a decoded sound) gets pages of its own and gives them back
// to the system when freed, instead of glibc's default of raising that size each time such a
// block is freed, which ends with tens of MB freed but kept in the heap between scene loads.
// Nothing elsewhere.
void TuneAllocator();
}  // namespace System

namespace Network {
// Whether the internet is reachable (on desktop: true unless set otherwise).
bool IsReachable();
// Sets what IsReachable answers (the driver's "services network").
void SetReachable(bool reachable);
}  // namespace Network

}  // namespace platform
