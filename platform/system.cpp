#include "platform/system.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cctype>
#include <cstdlib>
#include <utility>

#include "platform/log.h"

namespace platform {
namespace {
std::string g_dataDir;   // set by SetDataDir
std::string g_prefPath;  // the per-user folder, asked for once
bool g_prefPathAsked = false;
std::string g_languageOverride;
bool g_reachable = true;
SystemHooks g_hooks;  // what the backend filled in

// The language part of a POSIX locale name such as "vi_VN.UTF-8"; empty for none.
std::string CodeOfLocale(const char* locale) {
    if (!locale) return {};
    std::string code;
    // Stops at the first character that is not a letter, so a list such as "vi:en" gives "vi". The
    // unsigned char casts matter because isalpha and tolower are undefined for negative values.
    for (const char* c = locale; *c && std::isalpha(static_cast<unsigned char>(*c)); ++c)
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    return code;
}
}  // namespace

void InstallSystemHooks(SystemHooks hooks) {
    g_hooks = std::move(hooks);
    // Without this reset DataDir would go on returning the folder cached from the previous hooks,
    // or its "." fallback.
    g_prefPathAsked = false;
    g_prefPath.clear();
}

namespace App {
const std::string& Identifier() {
    static const std::string id = QUIB_APP_ID;
    return id;
}

const std::string& Version() {
    static const std::string version = QUIB_VERSION;
    return version;
}

const std::string& DataDir() {
    if (!g_dataDir.empty()) return g_dataDir;
    if (!g_prefPathAsked) {
        // Set whatever the hook answers, so an empty answer becomes "." and is warned about once,
        // not on every call.
        g_prefPathAsked = true;
        if (g_hooks.prefPath) g_prefPath = g_hooks.prefPath(Identifier());
        if (g_prefPath.empty()) {
            g_prefPath.assign(1, '.');
            Log::Warning("App: no per-user data folder; saving in the working folder");
        }
    }
    return g_prefPath;
}

void SetDataDir(const std::string& dir) {
    // "saves//" becomes "saves", but the last character is kept: emptying "/" would switch back to
    // the per-user folder.
    g_dataDir = dir;
    while (g_dataDir.size() > 1 && g_dataDir.back() == '/') g_dataDir.pop_back();
}
}  // namespace App

namespace System {
void ReturnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void TuneAllocator() {
#if defined(__GLIBC__)
    // Setting either stops glibc's raising of both. The top of the heap is given back only
    // past 4 MB free there, so that what a frame allocates and frees does not move the heap's
    // end up and down every frame (a scene load trims it whole).
    if (mallopt(M_MMAP_THRESHOLD, 1024 * 1024) != 1 || mallopt(M_TRIM_THRESHOLD, 4 << 20) != 1)
        Log::Warning("App: the allocator kept its own settings for large blocks");
#endif
}

std::string LanguageName(const std::string& code) {
    static const std::pair<const char*, const char*> kNames[] = {
        {"af", "Afrikaans"}, {"ar", "Arabic"},     {"eu", "Basque"},        {"be", "Belarusian"},
        {"bg", "Bulgarian"}, {"ca", "Catalan"},    {"zh", "Chinese"},       {"cs", "Czech"},
        {"da", "Danish"},    {"nl", "Dutch"},      {"en", "English"},       {"et", "Estonian"},
        {"fo", "Faroese"},   {"fi", "Finnish"},    {"fr", "French"},        {"de", "German"},
        {"el", "Greek"},     {"he", "Hebrew"},     {"hi", "Hindi"},         {"hu", "Hungarian"},
        {"is", "Icelandic"}, {"id", "Indonesian"}, {"it", "Italian"},       {"ja", "Japanese"},
        {"ko", "Korean"},    {"lv", "Latvian"},    {"lt", "Lithuanian"},    {"nb", "Norwegian"},
        {"nn", "Norwegian"}, {"no", "Norwegian"},  {"pl", "Polish"},        {"pt", "Portuguese"},
        {"ro", "Romanian"},  {"ru", "Russian"},    {"sh", "SerboCroatian"}, {"sk", "Slovak"},
        {"sl", "Slovenian"}, {"es", "Spanish"},    {"sv", "Swedish"},       {"th", "Thai"},
        {"tr", "Turkish"},   {"uk", "Ukrainian"},  {"vi", "Vietnamese"},
    };
    std::string lower;
    for (char c : code) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Only a whole match counts: "EN" finds English once lowercased, while "en-US" gives
    // "Unknown".
    for (const auto& [iso, name] : kNames)
        if (lower == iso) return name;
    return "Unknown";
}

std::string Language() {
    if (!g_languageOverride.empty()) return g_languageOverride;
    std::string code = g_hooks.preferredLanguageCode ? g_hooks.preferredLanguageCode() : "";
    for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        // The first non-empty code ends the search, so the variables are consulted only when the
        // hook gave nothing.
        if (!code.empty()) break;
        code = CodeOfLocale(std::getenv(var));
    }
    return LanguageName(code);
}

void SetLanguage(const std::string& name) {
    g_languageOverride = name;
}
}  // namespace System

namespace Network {
bool IsReachable() {
    return g_reachable;
}
void SetReachable(bool reachable) {
    g_reachable = reachable;
}
}  // namespace Network

}  // namespace platform
