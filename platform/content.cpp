/*
 * Holds the arrived fraction, which starts at 1 so that nothing waits unless less is reported, and
 * tells the current session tap, if any, when the clamped value changes.
 */
#include "platform/content.h"

#include <algorithm>

#include "platform/session_tap.h"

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
    const float before = g_arrived;
    g_arrived = fraction >= 0.f ? std::min(fraction, 1.f) : 0.f;  // NaN reads as nothing yet
    if (g_arrived != before)
        if (auto* heard = SessionTap::Current()) heard->ContentArrived(g_arrived);
}

}  // namespace platform::Content
