#include "platform/content.h"

#include <algorithm>

namespace platform::Content {
namespace {
float g_arrived = 1.f;
}  // namespace

float Arrived() {
    return g_arrived;
}

bool Ready() {
    return g_arrived >= 1.f;
}

void SetArrived(float fraction) {
    g_arrived = fraction >= 0.f ? std::min(fraction, 1.f) : 0.f;  // NaN reads as nothing yet
}

}  // namespace platform::Content
