/*
 * Holds callbacks posted from any thread and runs them on the frame loop once their delay has
 * passed. PostAfter stamps each one with a due time, a sequence number and a frame; Drain advances
 * the clock, takes out what is ready and runs it in order. The clock moves only in Drain, so
 * delays are counted from the last drain, not from the moment of posting.
 */
#include "platform/services/service_queue.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/time.h"

namespace platform::ServiceQueue {
namespace {
struct Item {
    double due;
    unsigned long long seq;
    long frame;  // the frame it was posted in: it runs in a later one
    std::function<void()> fn;
};

// Guards the list, the clock, the sequence counter and the hook flag; hold it for any access to
// them.
std::mutex g_mutex;
std::vector<Item> g_items;
double g_now = 0;  // real seconds drained so far
unsigned long long g_seq = 0;
bool g_hooked = false;
std::thread::id g_mainThread = std::this_thread::get_id();
std::atomic<long> g_lastDrainFrame{0};  // for answers posted from other threads

// Puts the drain into the frame loop once (the hook outlives every scene).
void Hook() {
    if (g_hooked) return;
    g_hooked = true;
    Engine::AddHook(FramePhase::Input, [] { Drain(Time::unscaledDeltaTime); });
}
}  // namespace

void Post(std::function<void()> fn) {
    PostAfter(0, std::move(fn));
}

void PostAfter(double seconds, std::function<void()> fn) {
    if (!fn) return;
    // Other threads don't read Time::frameCount, which belongs to the main thread; they use the
    // atomic copy that Drain stores.
    const long frame = std::this_thread::get_id() == g_mainThread ? Time::frameCount
                                                                  : g_lastDrainFrame.load();
    std::lock_guard<std::mutex> lock(g_mutex);
    Hook();
    if (!(seconds > 0)) seconds = 0;  // NaN and negatives run next frame
    g_items.push_back({g_now + seconds, ++g_seq, frame, std::move(fn)});
}

void Drain(double elapsedSeconds) {
    std::vector<Item> due;
    const long frame = Time::frameCount;
    g_lastDrainFrame = frame;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (elapsedSeconds > 0) g_now += elapsedSeconds;
        // Moves the ready items to the back, where they are cut off. The time test alone is not
        // enough: a zero delay posted in frame 10 is due at once, but the frame test holds it
        // until frame 11.
        auto it = std::stable_partition(g_items.begin(), g_items.end(), [&](const Item& i) {
            return !(i.due <= g_now && i.frame < frame);
        });
        due.assign(std::make_move_iterator(it), std::make_move_iterator(g_items.end()));
        g_items.erase(it, g_items.end());
    }
    std::sort(due.begin(), due.end(), [](const Item& a, const Item& b) {
        // Equal due times fall back to the sequence number, so answers due together run in the
        // order they were posted.
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    // The lock is released by now, so an answer can post another without deadlocking. Clear no
    // longer reaches the answers already taken into this batch.
    for (Item& i : due) {
        try {
            i.fn();
        } catch (const std::exception& e) {
            Log::Error(std::string("Services: an answer failed and was dropped: ") + e.what());
        } catch (...) {
            Log::Error("Services: an answer failed and was dropped");
        }
    }
}

size_t Pending() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_items.size();
}

void Clear() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_items.clear();
}

}  // namespace platform::ServiceQueue
