/*
 * Keeps started coroutines in one list and resumes each when the wait stored in its promise is
 * over. Start and StartChild add an entry and run it to its first wait; Step and StepEndOfFrame
 * first collect the ids that are due, then resume them. Ending a routine only marks its entry
 * done, and Purge later destroys the frame, because that frame may still be on the call stack.
 * Resumed code can add entries and move the list, so ids, not pointers, are carried across a
 * resume.
 */
#include "platform/routine.h"

#include <algorithm>
#include <exception>

#include "platform/log.h"

namespace platform {
namespace {
struct Entry {
    // Unique and never reused, so an old handle cannot match a newer routine.
    uint64_t id;
    Component* owner;
    // Expires with the owner, which lets Step notice a destroyed owner without touching the raw
    // pointer.
    std::weak_ptr<void> ownerLife;
    Routine::Handle h;
    // Holds the callable whose captures the coroutine may use.
    std::shared_ptr<void> keepAlive;
    uint64_t parent = 0;  // nonzero for a nested routine
    bool done = false;
    bool resumedThisStep = false;
};

std::vector<Entry> g_entries;
// Starts at 1 because 0 stands for no routine, no parent and an empty handle.
uint64_t g_nextId = 1;
// While nonzero, Stop and StopAllOf leave the purge for later, since a frame being executed must
// not be destroyed.
uint64_t g_current = 0;                  // the routine being resumed
constexpr float kWaitTolerance = 1e-5f;  // seconds

// The pointer is good only until an entry is added or purged. Routines marked done are not found,
// even before Purge removes them.
Entry* FindEntry(uint64_t id) {
    for (auto& e : g_entries)
        if (e.id == id && !e.done) return &e;
    return nullptr;
}

void Finish(Entry& e);

// Resumes a coroutine and handles its end.
void Resume(uint64_t id) {
    Entry* e = FindEntry(id);
    if (!e) return;
    uint64_t prev = g_current;
    g_current = id;
    // Clears the finished wait so that the next co_await starts from a blank one.
    e->h.promise().wait = {};
    // Copied out because the entry may move while the coroutine runs.
    Routine::Handle h = e->h;
    h.resume();
    g_current = prev;
    e = FindEntry(id);  // the vector may have grown
    if (!e) return;
    if (h.promise().error) {
        try {
            std::rethrow_exception(h.promise().error);
        } catch (const std::exception& ex) {
            Log::Error(std::string("A routine ended with an error: ") + ex.what());
        } catch (...) {
            Log::Error("A routine ended with an unknown error");
        }
        // An error ends only the routine that threw it: it is logged here, and a waiting parent is
        // woken as after a normal end.
        h.promise().error = nullptr;
        Finish(*e);
        return;
    }
    if (h.done()) Finish(*e);
}

void Finish(Entry& e) {
    if (e.done) return;
    // Set before anything else, so children finished below do not find this routine and resume it.
    e.done = true;
    // Copied now because resuming the parent may move the list and leave `e` dangling.
    uint64_t parent = e.parent, id = e.id;
    // Stop nested children of this routine.
    for (auto& c : g_entries)
        if (c.parent == id && !c.done) Finish(c);
    if (parent) {
        if (Entry* p = FindEntry(parent)) {
            if (p->h.promise().wait.kind == RoutineWait::Kind::Child &&
                p->h.promise().wait.child == id) {
                p->h.promise().wait = {};
                Resume(parent);
            }
        }
    }
}

void Purge() {
    for (auto& e : g_entries)
        if (e.done && e.h) {
            // The frame goes before keepAlive, since destroying its locals may still use the
            // captures.
            e.h.destroy();
            e.h = nullptr;
            e.keepAlive.reset();
        }
    g_entries.erase(
        std::remove_if(g_entries.begin(), g_entries.end(), [](const Entry& e) { return e.done; }),
        g_entries.end());
}
}  // namespace

void Routine::await_suspend(Handle parent) {
    Handle child = Release();
    uint64_t id = Routines::StartChild(parent, child);
    (void)id;
}

uint64_t Routines::StartChild(Routine::Handle parent, Routine::Handle child) {
    Entry* p = nullptr;
    for (auto& e : g_entries)
        if (e.h == parent && !e.done) p = &e;
    if (!p) {
        child.destroy();
        return 0;
    }
    Entry c{g_nextId++, p->owner, p->ownerLife, child, nullptr, p->id};
    uint64_t cid = c.id;
    // Set before the child runs: a child that ends without waiting finishes inside Resume, and
    // Finish wakes the parent only if it sees this wait.
    parent.promise().wait = {RoutineWait::Kind::Child, 0, {}, cid};
    g_entries.push_back(std::move(c));
    Resume(cid);
    return cid;
}

RoutineHandle Routines::Start(Component* owner, Routine r, std::shared_ptr<void> keepAlive) {
    if (!r.valid()) return {};
    if (owner && !owner->isActiveAndEnabled()) {
        Log::Warning("A routine cannot start on an inactive object: " + owner->name());
        return {};
    }
    Entry e{g_nextId++, owner, owner ? owner->LifeToken() : std::weak_ptr<void>{}, r.Release(),
            std::move(keepAlive)};
    uint64_t id = e.id;
    // Must be in the list before Resume, which looks it up by id.
    g_entries.push_back(std::move(e));
    Resume(id);
    // A routine that already ended in its first run gives the empty handle.
    return {IsRunning({id}) ? id : 0};
}

void Routines::Stop(RoutineHandle h) {
    if (Entry* e = FindEntry(h.id)) {
        e->parent = 0;  // a stopped routine does not wake its parent
        Finish(*e);
    }
    if (g_current == 0) Purge();
}

void Routines::StopAllOf(const Component* owner) {
    for (auto& e : g_entries)
        if (e.owner == owner && !e.done) {
            // Nested routines share the owner and are stopped by this loop too, so none may wake
            // its parent meanwhile.
            e.parent = 0;
            Finish(e);
        }
    if (g_current == 0) Purge();
}

bool Routines::IsRunning(RoutineHandle h) {
    return FindEntry(h.id) != nullptr;
}

void Routines::Step(float dt, float unscaledDt) {
    std::vector<uint64_t> ready;
    size_t n = g_entries.size();  // routines started during this step wait for the next
    for (size_t i = 0; i < n; ++i) {
        Entry& e = g_entries[i];
        if (e.done) continue;
        // A routine without an owner has an empty token, which also reads as expired, hence the
        // second test.
        if (e.ownerLife.expired() && e.owner) {
            e.done = true;
            continue;
        }
        auto& w = e.h.promise().wait;
        switch (w.kind) {
            case RoutineWait::Kind::None:
            case RoutineWait::Kind::NextFrame:
                ready.push_back(e.id);
                break;
            // A tiny tolerance, so that six frames of 1/60 s do end a wait of 0.1 s despite
            // the rounding of the running sum.
            case RoutineWait::Kind::Seconds:
                // Time is taken off once per step and any overshoot is dropped: a wait of 0.1 s
                // with dt 0.04 leaves 0.06, 0.02, then -0.02, and resumes on the third step.
                w.remaining -= dt;
                if (w.remaining <= kWaitTolerance) ready.push_back(e.id);
                break;
            case RoutineWait::Kind::Realtime:
                w.remaining -= unscaledDt;
                if (w.remaining <= kWaitTolerance) ready.push_back(e.id);
                break;
            case RoutineWait::Kind::Until:
                ready.push_back(e.id);
                break;
            case RoutineWait::Kind::EndOfFrame:
            case RoutineWait::Kind::Child:
                break;
        }
    }
    for (uint64_t id : ready) {
        // Looked up again because a routine resumed earlier in this loop may have stopped this
        // one.
        Entry* e = FindEntry(id);
        if (!e) continue;
        auto& w = e->h.promise().wait;
        // The condition is tested here rather than while collecting, so it sees what routines
        // resumed before it have changed.
        if (w.kind == RoutineWait::Kind::Until && !(w.until && w.until())) continue;
        Resume(id);
    }
    Purge();
}

void Routines::StepEndOfFrame() {
    std::vector<uint64_t> ready;
    for (auto& e : g_entries)
        if (!e.done && e.h.promise().wait.kind == RoutineWait::Kind::EndOfFrame)
            ready.push_back(e.id);
    // The ids are fixed beforehand, so a routine that waits for the end of frame again is not
    // resumed twice in this call.
    for (uint64_t id : ready) Resume(id);
    Purge();
}

size_t Routines::Count() {
    size_t n = 0;
    for (auto& e : g_entries) n += !e.done;
    return n;
}

void Routines::Reset() {
    // Marks directly instead of calling Finish, so no parent is resumed during the reset.
    for (auto& e : g_entries) e.done = true;
    Purge();
}

}  // namespace platform
