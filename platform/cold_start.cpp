/*
 * Runs the registered resets in the order they were added, keeping them listed for later restarts.
 */
#include "platform/cold_start.h"

#include <utility>
#include <vector>

namespace platform {
namespace {
std::vector<std::function<void()>>& Resets() {
    // Built on first use, so static initialisers in other files can register in any order.
    static std::vector<std::function<void()>> v;
    return v;
}
}  // namespace

void ColdStart::AddReset(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
}

void ColdStart::Reset() {
    for (auto& r : Resets()) r();
}

}  // namespace platform
