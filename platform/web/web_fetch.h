// The browser's HTTP for the studio link: the page's fetch, the upload gzip-compressed by
// the browser's CompressionStream (sent plain where a browser has none); answers go to
// the service queue like every service answer.
#pragma once

#include <memory>

#include "platform/services/studio_link.h"

namespace platform::web {

std::unique_ptr<Studio::HttpTransport> MakeFetchTransport();

}  // namespace platform::web
