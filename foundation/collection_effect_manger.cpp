/*
 * Plays coin flights from a pool of bursts. PlayEffectGold takes an idle burst or has the template
 * build one, works out a spring-out point for each coin and hands both callbacks over to the
 * burst. Create installs a template that remembers the coin count and size for later growth of the
 * pool. The containers are made at registration or on the first need of a new burst, whichever
 * comes first.
 */
#include "foundation/collection_effect_manger.h"

#include <utility>

#include "foundation/my_mathf.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/render/canvas.h"
#include "platform/render/rect_transform.h"

namespace Do {

using platform::GameObject;
using platform::Vector2;

namespace {
// An object under `parent` that stretches over it.
GameObject* MakeStretched(const std::string& name, GameObject* parent) {
    return platform::RectTransform::CreateStretched(name, parent)->gameObject();
}

// Lays out the root canvas above `obj` (if any) so interface world positions are current.
void LayoutCanvasOf(GameObject* obj) {
    if (platform::Canvas* canvas = platform::Canvas::Of(obj)) canvas->rootCanvas()->Layout();
}
}  // namespace

CollectionEffectManger* CollectionEffectManger::Create(GameObject* parentCanvasObject,
                                                       int coinsPerBurst, float coinSize) {
    GameObject* parent = parentCanvasObject;
    if (!platform::Canvas::Of(parent)) {
        platform::Log::Warning("CollectionEffectManger: no canvas above the parent; making one");
        parent = MakeStretched("Effect Canvas", parent);
        parent->AddComponent<platform::Canvas>()->sortingOrder = 100;
    }
    if (coinsPerBurst < 1) {
        platform::Log::Warning(
            "CollectionEffectManger: coins per burst must be at least 1, using 1");
        coinsPerBurst = 1;
    }
    GameObject* obj = MakeStretched("CollectionEffectManger", parent);
    auto* manager = obj->AddComponent<CollectionEffectManger>();
    // Both values are captured by copy because the builder runs later, when the pool has to grow,
    // and Create's parameters no longer exist by then.
    manager->coinEffectTemplate = [coinsPerBurst, coinSize](GameObject* p) {
        return CollectionEffect::CreateCoins(p, coinsPerBurst, coinSize);
    };
    return manager;
}

void CollectionEffectManger::Register() {
    SingletonLate<CollectionEffectManger>::Register();
    EnsureContainers();
}

// Each pointer is tested by itself, so repeated calls from Register and GetEffect make each
// container once.
void CollectionEffectManger::EnsureContainers() {
    if (!_coinParent) _coinParent = MakeStretched("Golds", gameObject());
    if (!_gemParent) _gemParent = MakeStretched("Gems", gameObject());
}

CollectionEffect* CollectionEffectManger::GetEffect() {
    // The search runs in pool order, so the earliest idle burst is reused before anything new is
    // built.
    for (CollectionEffect* effect : listEffectCoin)
        if (!effect->IsActive) return effect;
    EnsureContainers();
    CollectionEffect* effect = coinEffectTemplate ? coinEffectTemplate(_coinParent) : nullptr;
    // Covers both an empty template and a builder that returned null.
    if (!effect) {
        platform::Log::Warning("CollectionEffectManger: no coin effect template; using 10 coins");
        effect = CollectionEffect::CreateCoins(_coinParent, 10);
    }
    GameObject* obj = effect->gameObject();
    // A custom builder may have parented its burst elsewhere, so it is moved to keep coin bursts
    // together in one container.
    if (obj->parent() != _coinParent) obj->transform().SetParent(&_coinParent->transform(), false);
    obj->name = "Effect " + effect->name;
    effect->collectionEffectManger = this;
    // The pool holds plain pointers and nothing here removes them, so a burst must stay alive as
    // long as the manager can play.
    listEffectCoin.push_back(effect);
    return effect;
}

std::vector<Vector2> CollectionEffectManger::SpringPoints(Vector2 origin, Vector2 target,
                                                          int count) const {
    std::vector<Vector2> points;
    if (count <= 0) return points;
    // Points away from the target, so coins first recoil and then fly. With origin (100, 100),
    // target (100, 500) and range 160, d is (0, -1) and the unturned point is (100, -60).
    // Coinciding points have no direction, and the zero vector then leaves every coin's point at
    // the origin.
    Vector2 d =
        Vector2::Distance(origin, target) < 0.00001f ? Vector2{} : (origin - target).Normalized();
    // Dropping the sign keeps the bounds of the random range in order: -35 and 35 both give -35 to
    // 35.
    float turn = rotate < 0 ? -rotate : rotate;
    points.reserve(count);
    for (int i = 0; i < count; ++i)
        points.push_back(origin +
                         MyMathf::RotateVector2(d * range, platform::Random::Range(-turn, turn)));
    return points;
}

void CollectionEffectManger::PlayEffectGold(Vector2 origin, Vector2 target, Callback<> callbackStep,
                                            Callback<> complete, int count, float scale) {
    // The origin and target were passed by value, so this layout cannot change them; it only
    // brings the canvas's own transforms up to date before the burst is placed.
    LayoutCanvasOf(gameObject());
    CollectionEffect* effect = GetEffect();
    _collectionEffect = effect;
    effect->ShowEffect(origin, target, count, SpringPoints(origin, target, count),
                       std::move(callbackStep), std::move(complete), scale);
}

}  // namespace Do
