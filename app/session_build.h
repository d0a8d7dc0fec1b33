// Who made a session record: this program's build id and platform.
#pragma once

#include <string>

namespace app::session {
// The version and the source's commit this program was built from.
const std::string& BuildId();
// "desktop" or "browser".
const char* PlatformName();
}  // namespace app::session
