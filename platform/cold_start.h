// Static state that a cold start must reset (in a real run the process would start anew; the
// headless driver's restart boots again in the same process).
#pragma once

#include <functional>

namespace platform {

namespace ColdStart {
// Registers a reset; run by Reset() before a restart's new boot.
void AddReset(std::function<void()> reset);
void Reset();
}  // namespace ColdStart

}  // namespace platform
