/*
 * Both Vibrate overloads write a log line and update two shared variables, which the getters read
 * back and Reset zeroes.
 */
#include "platform/vibration.h"

#include <string>

#include "platform/log.h"

namespace platform::Vibrator {
namespace {
int g_count = 0;
long g_last = 0;
}  // namespace

void Vibrate() {
    ++g_count;
    g_last = kDefaultMilliseconds;
    Log::Info("Vibrate (device default, " + std::to_string(kDefaultMilliseconds) + " ms)");
}

void Vibrate(long milliseconds) {
    ++g_count;
    // Vibrate(-5) stores and logs 0 but still raises the count, so only Count() tells it from no
    // call.
    g_last = milliseconds < 0 ? 0 : milliseconds;
    Log::Info("Vibrate " + std::to_string(g_last) + " ms");
}

int Count() {
    return g_count;
}
long LastMilliseconds() {
    return g_last;
}

void Reset() {
    g_count = 0;
    g_last = 0;
}

}  // namespace platform::Vibrator
