// The desktop's HTTP for the studio link: cpp-httplib (Debian's libcpp-httplib-dev) on a
// worker thread of its own, one request at a time; every answer goes to the service queue,
// so the game sees it on the main thread at a later frame.
#pragma once

#include <memory>

#include "platform/services/studio_link.h"

namespace platform::sdl {

// The desktop's transport (nullptr in the browser build, which brings its own).
std::unique_ptr<Studio::HttpTransport> MakeHttpTransport();

}  // namespace platform::sdl
