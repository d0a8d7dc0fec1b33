// Countdown texts: seconds as "HH:MM:SS", rounded to whole seconds (halves to even).
#pragma once

#include <string>

namespace Do {
std::string FormatHms(float seconds);
}
