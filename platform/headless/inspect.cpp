/*
 * Holds the state callbacks and the single controller report in process-wide variables, which
 * FillState and ControllerReport call on the caller's thread without locking.
 */
#include "platform/headless/inspect.h"

#include <algorithm>
#include <vector>

namespace platform {
namespace {
struct Entry {
    int id;
    Inspect::Provider fn;
};
// Built on first use, so a provider can register even during static initialization.
std::vector<Entry>& Providers() {
    static std::vector<Entry> v;
    return v;
}
int g_next = 1;
const void* g_controllerOwner = nullptr;
std::function<nlohmann::json()> g_controller;
}  // namespace

int Inspect::AddStateProvider(Provider provider) {
    Providers().push_back({g_next, std::move(provider)});
    return g_next++;
}

void Inspect::RemoveStateProvider(int id) {
    auto& v = Providers();
    v.erase(std::remove_if(v.begin(), v.end(), [&](const Entry& e) { return e.id == id; }),
            v.end());
}

void Inspect::FillState(nlohmann::json& state) {
    // A provider must not add or remove providers here: that would invalidate this loop's
    // iterators.
    for (auto& e : Providers()) e.fn(state);
}

void Inspect::SetController(const void* owner, std::function<nlohmann::json()> report) {
    g_controllerOwner = owner;
    g_controller = std::move(report);
}

void Inspect::ClearController(const void* owner) {
    // If B sets its report before A clears, A's late call leaves B's in place.
    if (g_controllerOwner != owner) return;
    g_controllerOwner = nullptr;
    g_controller = nullptr;
}

nlohmann::json Inspect::ControllerReport() {
    return g_controller ? g_controller() : nlohmann::json::object();
}

}  // namespace platform
