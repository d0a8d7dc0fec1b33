// The dirt spots on the pet: ten places with a heavier second layer, drawn after the
// cleanliness need.
#include <algorithm>
#include <string>

#include "home/character.h"
#include "platform/random.h"
#include "platform/skeleton/skeleton_animation.h"

namespace Home {

using namespace platform;

namespace {
// The slot and the attachment of spot n ("turnon-d7", "d7").
std::string SlotName(int n) { return "turnon-d" + std::to_string(n); }
std::string SpotName(int n) { return "d" + std::to_string(n); }
}  // namespace

void Character::ResetDirty() {
    if (!sklAnm || !sklAnm->valid()) return;
    for (int n = 1; n <= 20; ++n) sklAnm->ClearAttachment(SlotName(n));
}

void Character::SetDirty(float amount) {
    const float x = 10 * amount;
    const int t = static_cast<int>(x);
    int c = 10 - t + (x - static_cast<float>(t) > 0.5f ? 1 : 0);
    const int target = std::min(c, 10);
    if (static_cast<int>(_dirtyIds.size()) < target) {
        std::vector<int> candidates;
        for (int n = 1; n <= 10; ++n)
            if (std::find(_dirtyIds.begin(), _dirtyIds.end(), n) == _dirtyIds.end())
                candidates.push_back(n);
        while (static_cast<int>(_dirtyIds.size()) < target && !candidates.empty()) {
            const int i = Random::Range(0, static_cast<int>(candidates.size()));
            _dirtyIds.push_back(candidates[static_cast<size_t>(i)]);
            candidates.erase(candidates.begin() + i);
        }
    }
    ResetDirty();
    if (!sklAnm || !sklAnm->valid() || amount >= 0.7f) return;
    if (amount >= 0.3f) {
        for (int n : _dirtyIds) sklAnm->SetAttachment(SlotName(n), SpotName(n));
        return;
    }
    for (int n = 1; n <= 10; ++n) sklAnm->SetAttachment(SlotName(n), SpotName(n));
    for (int n : _dirtyIds) sklAnm->SetAttachment(SlotName(n + 10), SpotName(n + 10));
}

}  // namespace Home
