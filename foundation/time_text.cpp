#include "foundation/time_text.h"

#include <cmath>
#include <cstdio>

namespace Do {

std::string FormatHms(float seconds) {
    double r =
        std::nearbyint(static_cast<double>(seconds));  // the default rounding mode: halves to even
    if (!(r > 0)) r = 0;
    if (r > 359999999) r = 359999999;
    long long t = static_cast<long long>(r);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", t / 3600, t / 60 % 60, t % 60);
    return buf;
}

}  // namespace Do
