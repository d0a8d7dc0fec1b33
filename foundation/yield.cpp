/*
 * Hands out references to shared wait objects from one cache, which GetTime extends the first time
 * a duration is asked for.
 */
#include "foundation/yield.h"

namespace Do {

Yield::Cache& Yield::Get() {
    static Cache cache;  // made on first use, lives for the run
    return cache;
}

const platform::WaitEndOfFrame& Yield::EndFrame() {
    return Get().endFrame;
}
const platform::WaitSeconds& Yield::Wait05() {
    return Get().wait05;
}
const platform::WaitSeconds& Yield::Wait1() {
    return Get().wait1;
}

const platform::WaitSeconds& Yield::GetTime(float seconds) {
    auto& times = Get().times;
    auto it = times.find(seconds);
    // unordered_map keeps its elements in place when it grows, so references handed out earlier
    // stay valid.
    if (it == times.end()) it = times.emplace(seconds, platform::WaitSeconds(seconds)).first;
    return it->second;
}

size_t Yield::CachedCount() {
    return Get().times.size();
}

}  // namespace Do
