/*
 * Queues permission answers and hands them to callbacks later, so a callback never runs inside the
 * request that supplied it. An answer, scripted or from the asker, joins the pending list; the
 * Input-phase hook added by the first request drains that list, records each answer by name and
 * calls the matching callback. Everything shares one State without a lock, so requests, answers
 * and delivery must stay on one thread.
 */
#include "platform/permission.h"

#include <map>
#include <memory>
#include <vector>

#include "platform/engine.h"
#include "platform/session_tap.h"

namespace platform::Permission {
namespace {
struct Pending {
    std::string name;
    PermissionCallbacks callbacks;
    PermissionAnswer answer;
};
struct State {
    PermissionAnswer scripted = PermissionAnswer::Granted;
    std::map<std::string, PermissionAnswer> answered;
    std::vector<Pending> pending;
    PermissionAsker asker;
    int generation = 0;  // answers asked for before a Reset are dropped
    int hook = 0;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

bool HasUserAuthorizedPermission(const std::string& name) {
    auto& a = S().answered;
    auto it = a.find(name);
    // An answer still pending counts as not granted, because the map is filled only at delivery.
    return it != a.end() && it->second == PermissionAnswer::Granted;
}

void RequestUserPermission(const std::string& name, PermissionCallbacks callbacks) {
    State& s = S();
    // Reset keeps the hook id, so later requests do not add a second hook.
    if (!s.hook) s.hook = Engine::AddHook(FramePhase::Input, [] { DeliverPending(); });
    auto it = s.answered.find(name);
    const bool never = it != s.answered.end() && it->second == PermissionAnswer::Never;
    if (never || !s.asker) {
        // The scripted answer is copied here; changing it afterwards does not affect requests
        // already queued.
        s.pending.push_back(
            {name, std::move(callbacks), never ? PermissionAnswer::Never : s.scripted});
        return;
    }
    // The lambda may be copied, so its copies share the callbacks and the flag; whichever runs
    // first uses up both.
    auto held = std::make_shared<PermissionCallbacks>(std::move(callbacks));
    auto once = std::make_shared<bool>(false);
    const int generation = s.generation;
    s.asker(name, [name, held, once, generation](PermissionAnswer answer) {
        State& st = S();
        // A request made at generation 0 and answered after one Reset compares 0 with 1 and is
        // dropped.
        if (*once || generation != st.generation) return;
        *once = true;
        if (auto* heard = SessionTap::Current())
            heard->PermissionAnswer(answer == PermissionAnswer::Granted  ? "granted"
                                    : answer == PermissionAnswer::Denied ? "denied"
                                                                         : "never");
        st.pending.push_back({name, std::move(*held), answer});
    });
}

void SetAsker(PermissionAsker asker) {
    S().asker = std::move(asker);
}

bool HasAsker() {
    return static_cast<bool>(S().asker);
}

void SetScriptedAnswer(PermissionAnswer answer) {
    S().scripted = answer;
}

PermissionAnswer ScriptedAnswer() {
    return S().scripted;
}

// Matching is case-sensitive, and `out` keeps its value on failure.
bool ParseAnswer(const std::string& text, PermissionAnswer& out) {
    if (text == "granted")
        out = PermissionAnswer::Granted;
    else if (text == "denied")
        out = PermissionAnswer::Denied;
    else if (text == "never")
        out = PermissionAnswer::Never;
    else
        return false;
    return true;
}

void DeliverPending() {
    State& s = S();
    std::vector<Pending> now;
    now.swap(s.pending);  // requests made by a callback wait for the next frame
    for (Pending& p : now) {
        // Recorded before the callback runs, so the callback already sees the new answer.
        s.answered[p.name] = p.answer;
        const std::function<void(const std::string&)>* fn = nullptr;
        switch (p.answer) {
            case PermissionAnswer::Granted:
                fn = &p.callbacks.PermissionGranted;
                break;
            case PermissionAnswer::Denied:
                fn = &p.callbacks.PermissionDenied;
                break;
            case PermissionAnswer::Never:
                fn = &p.callbacks.PermissionDeniedAndDontAskAgain;
                break;
        }
        if (*fn) (*fn)(p.name);
    }
}

void Reset() {
    State& s = S();
    s.scripted = PermissionAnswer::Granted;
    s.answered.clear();
    s.pending.clear();
    ++s.generation;
}

}  // namespace platform::Permission
