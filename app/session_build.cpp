/*
 * Tells which build and platform made a record, both fixed when the program is compiled.
 */
#include "app/session_build.h"

#include "quib_build_id.h"

namespace app::session {

const std::string& BuildId() {
    static const std::string id = QUIB_BUILD_ID;
    return id;
}

const char* PlatformName() {
#ifdef __EMSCRIPTEN__
    return "browser";
#else
    return "desktop";
#endif
}

}  // namespace app::session
