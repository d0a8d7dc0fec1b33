// The dirt spots on the pet: ten places with a heavier second layer, drawn after the
// cleanliness need; the soap's hit test and the rinse.
#include <algorithm>
#include <string>

#include "foundation/collection_effect_manger.h"
#include "foundation/utils.h"
#include "home/character.h"
#include "home/home_manager.h"
#include "platform/random.h"
#include "platform/render/camera.h"
#include "platform/skeleton/skeleton_animation.h"
#include "simulation/game_manager.h"

namespace Home {

using namespace platform;

namespace {
// The slot and the attachment of spot n ("turnon-d7", "d7").
std::string SlotName(int n) { return "turnon-d" + std::to_string(n); }
std::string SpotName(int n) { return "d" + std::to_string(n); }
}  // namespace

// Clears both layers, 1 to 10 and 11 to 20, but leaves _dirtyIds alone, so a later SetDirty can
// draw the spots in the same places again.
void Character::ResetDirty() {
    if (!sklAnm || !sklAnm->valid()) return;
    for (int n = 1; n <= 20; ++n) sklAnm->ClearAttachment(SlotName(n));
}

void Character::SetDirty(float amount) {
    const float x = 10 * amount;
    const int t = static_cast<int>(x);
    int c = 10 - t + (x - static_cast<float>(t) > 0.5f ? 1 : 0);
    // There are ten places, so the count is capped: an amount of 0.08 gives 10 - 0 + 1 = 11 and is
    // cut to 10, while 0.5 gives 5.
    const int target = std::min(c, 10);
    // The list only grows here. Places already chosen stay put from call to call, and when the
    // need recovers nothing is taken off; that is left to RemoveDirty.
    if (static_cast<int>(_dirtyIds.size()) < target) {
        std::vector<int> candidates;
        for (int n = 1; n <= 10; ++n)
            if (std::find(_dirtyIds.begin(), _dirtyIds.end(), n) == _dirtyIds.end())
                candidates.push_back(n);
        while (static_cast<int>(_dirtyIds.size()) < target && !candidates.empty()) {
            const int i = Random::Range(0, static_cast<int>(candidates.size()));
            _dirtyIds.push_back(candidates[static_cast<size_t>(i)]);
            // A picked place leaves the candidates, so no number gets into _dirtyIds twice.
            candidates.erase(candidates.begin() + i);
        }
    }
    ResetDirty();
    // From 0.7 up nothing is drawn, yet the list above has already been filled: at 0.8 two places
    // are listed but stay invisible until the amount falls below 0.7.
    if (!sklAnm || !sklAnm->valid() || amount >= 0.7f) return;
    if (amount >= 0.3f) {
        for (int n : _dirtyIds) sklAnm->SetAttachment(SlotName(n), SpotName(n));
        return;
    }
    // Below 0.3 the light layer covers all ten places, listed or not, and the listed ones also get
    // their heavy spot: a listed 4 shows d4 and d14.
    for (int n = 1; n <= 10; ++n) sklAnm->SetAttachment(SlotName(n), SpotName(n));
    for (int n : _dirtyIds) sklAnm->SetAttachment(SlotName(n + 10), SpotName(n + 10));
}

std::vector<Vector2> Character::SpotPlaces() {
    std::vector<Vector2> out;
    if (!sklAnm || !sklAnm->valid()) return out;
    sklAnm->UpdateWorldTransform();
    const SkeletonData& data = sklAnm->skeleton()->data();
    for (int k = 1; k <= 10; ++k) {
        const std::string slot = SlotName(k);
        // A place whose slot or bone is not in the skeleton is left out, so the result can be
        // shorter than ten and an index is then not the spot number minus one.
        for (const SlotData& s : data.slots)
            if (s.name == slot && s.bone >= 0 && s.bone < static_cast<int>(data.bones.size()))
                out.push_back(
                    sklAnm->BoneWorldPosition(data.bones[static_cast<size_t>(s.bone)].name).xy());
    }
    return out;
}

Dirty Character::GetDirtyId(Vector2 point, const std::vector<int>& contains) {
    Dirty result;
    if (!sklAnm || !sklAnm->valid()) return result;
    // Brings the bones up to date first, so that the distances are measured against the present
    // pose.
    sklAnm->UpdateWorldTransform();
    const Skeleton& skeleton = *sklAnm->skeleton();
    const SkeletonData& data = skeleton.data();
    auto has = [&contains](int n) {
        return std::find(contains.begin(), contains.end(), n) != contains.end();
    };
    // Serves as both the reach and the nearest distance so far. The comparison is strict, so a
    // spot exactly 0.5 away does not count, and of two equally near the lower number wins.
    float best = 0.5f;
    for (int k = 1; k <= 10; ++k) {
        // Either layer's number rules the place out, because the id returned for it may be k or k
        // + 10.
        if (has(k) || has(k + 10)) continue;
        const std::string slot = SlotName(k);
        auto it = std::find_if(data.slots.begin(), data.slots.end(),
                               [&slot](const SlotData& s) { return s.name == slot; });
        if (it == data.slots.end() || it->bone < 0 ||
            it->bone >= static_cast<int>(data.bones.size()))
            continue;
        const Vector3 at =
            sklAnm->BoneWorldPosition(data.bones[static_cast<size_t>(it->bone)].name);
        const float d = (point - at.xy()).Magnitude();
        if (d < best) {
            best = d;
            result = {k, at.xy()};
        }
    }
    auto* gm = Manager::GameManager::Instance();
    // Under 0.3 the heavy layer is showing, so place 4 is reported as 14. The limit must match the
    // one in SetDirty. The test on id leaves a miss unchanged.
    if (result.id > 0 && gm && gm->Dirty() < 0.3f) result.id += 10;
    return result;
}

void Character::RemoveDirty(const std::vector<int>& ids) {
    // Tested before the ids are erased below, so the rinse that empties the list still earns its
    // coin.
    if (!_dirtyIds.empty()) {
        auto* fx = CoinFlight();
        HomeManager* home = Owner();
        Camera* cam = Camera::main();
        if (fx && home && cam) {
            const Vector3 p = transform().position();
            const Vector2 from = cam->WorldToScreenPoint({p.x, p.y + 1, 0});
            fx->PlayEffectGold(
                from, home->CoinPosition(), [this] { ShowCoin(); },
                [this] {
                    Do::Utils::SetCoin(Do::Utils::Coin() + 1);
                    ShowCoin();
                },
                1, 0.1f);
        } else {
            // Without the flight, the house or a camera the coin is credited at once, so the
            // reward does not depend on the effect.
            Do::Utils::SetCoin(Do::Utils::Coin() + 1);
            ShowCoin();
        }
    }
    for (int n : ids) std::erase(_dirtyIds, n);
}

}  // namespace Home
