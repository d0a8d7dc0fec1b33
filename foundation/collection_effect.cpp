/*
 * Flies a burst of coins from an origin, out to one point per coin and on to a shared target,
 * reporting each arrival. ShowEffect stores the burst's data and starts LaunchRoutine, which
 * releases the coins in turn; Move builds each flight, whose completion calls Arrive, and the last
 * arrival runs EndEffect. The coins are the object's children, addressed by index, so it should
 * hold no others. IsActive marks a burst in progress and lets OnDisable tell when it was hidden
 * from outside. A burst of zero, or one on a hidden owner, skips the flights but still completes.
 */
#include "foundation/collection_effect.h"

#include <algorithm>
#include <utility>

#include "foundation/audio_manager.h"
#include "foundation/collection_effect_manger.h"
#include "foundation/yield.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/render/image.h"
#include "platform/render/rect_transform.h"
#include "platform/resources.h"
#include "platform/skeleton/skeleton_renderer.h"
#include "platform/tween.h"

namespace Do {

using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

namespace {
// A hidden coin picture of `size` canvas units under `parent`, centred on it.
GameObject* MakeCoin(GameObject* parent, const std::string& name, float size) {
    GameObject* coin = GameObject::Create(name, parent);
    auto* rt = coin->AddComponent<platform::RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = {size, size};
    auto* image = coin->AddComponent<platform::Image>();
    image->sprite = platform::Resources::LoadSprite(CollectionEffect::kCoinArt);
    image->preserveAspect = true;
    // Coins pass over the interface and must not catch pointer input meant for what lies below.
    image->raycastTarget = false;
    coin->SetActive(false);
    return coin;
}

// A copy of coin picture `from` (its rect, picture, colour and scale) under `parent`.
GameObject* CopyCoin(GameObject* parent, GameObject* from, const std::string& name) {
    GameObject* coin = GameObject::Create(name, parent);
    if (auto* src = from->GetComponent<platform::RectTransform>()) {
        auto* rt = coin->AddComponent<platform::RectTransform>();
        rt->anchorMin = src->anchorMin;
        rt->anchorMax = src->anchorMax;
        rt->pivot = src->pivot;
        rt->sizeDelta = src->sizeDelta;
    }
    if (auto* src = from->GetComponent<platform::Image>()) {
        auto* image = coin->AddComponent<platform::Image>();
        image->sprite = src->sprite;
        image->color = src->color;
        image->preserveAspect = src->preserveAspect;
        image->raycastTarget = false;
    }
    coin->transform().localScale = from->transform().localScale;
    coin->SetActive(false);
    return coin;
}
}  // namespace

CollectionEffect* CollectionEffect::CreateCoins(GameObject* parent, int coins, float coinSize) {
    if (coins < 1) {
        platform::Log::Warning("CollectionEffect: a burst needs at least one coin, using 1");
        coins = 1;
    }
    if (coinSize <= 0) coinSize = 96.f;
    GameObject* obj = GameObject::Create("Coin Effect", parent);
    auto* rt = obj->AddComponent<platform::RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = {coinSize, coinSize};
    for (int i = 0; i < coins; ++i) MakeCoin(obj, "Coin", coinSize);
    obj->SetActive(false);
    return obj->AddComponent<CollectionEffect>();
}

// A multiplier on times, not a rate: 2 makes a flight last 2 s instead of 1 s. Zero or less falls
// back to 1, which also keeps 1 / speed valid.
float CollectionEffect::Speed() const {
    float s = collectionEffectManger ? collectionEffectManger->speed : 1.f;
    return s > 0 ? s : 1.f;
}

// Coins are added, never removed: 3 children and a burst of 5 give two copies of the first child.
void CollectionEffect::EnsureCoins(int n) {
    platform::Transform& t = transform();
    if (t.childCount() >= n) return;
    platform::Log::Warning("CollectionEffect: " + gameObject()->name + " has " +
                           std::to_string(t.childCount()) + " coins for a burst of " +
                           std::to_string(n) + "; adding coins");
    if (t.childCount() == 0) MakeCoin(gameObject(), "Coin", 96.f);
    GameObject* first = t.GetChild(0)->gameObject();
    while (t.childCount() < n) CopyCoin(gameObject(), first, first->name);
}

void CollectionEffect::ShowEffect(Vector2 origin, Vector2 target, int count,
                                  std::vector<Vector2> between, Callback<> callbackStep,
                                  Callback<> complete, float scale) {
    if (_routine) StopRoutine(_routine);
    if (count > 0) EnsureCoins(count);
    // One spring-out point per coin: missing points spring out of the origin itself.
    if (count > 0 && static_cast<int>(between.size()) < count) between.resize(count, origin);
    // Resting coins sit at local zero, so moving the parent puts them at the origin.
    transform().SetPosition(Vector3(origin));
    if (transform().childCount() > 0) {
        Vector3 s = transform().GetChild(0)->localScale;
        _startScale = {s.x, s.y};
    }
    _target = target;
    _count = std::max(count, 0);
    _between = std::move(between);
    _eventStep = std::move(callbackStep);
    _complete = std::move(complete);
    // The scale is added, not multiplied: a rest scale of 1 and an argument of 0.5 give 1.5, and 0
    // leaves the coins as they are.
    _scale = _startScale + Vector2{scale, scale};
    IsActive = true;
    gameObject()->SetActive(true);
    if (_count == 0) {
        EndEffect();
        return;
    }
    if (!isActiveAndEnabled()) {
        // A hidden owner cannot fly coins: deliver every arrival now so nothing is lost.
        platform::Log::Warning("CollectionEffect: " + gameObject()->name +
                               " is hidden; the coins arrive at once");
        for (int i = 0; i < _count; ++i) Arrive(i == _count - 1);
        return;
    }
    _routine = StartRoutine(LaunchRoutine());
}

platform::Routine CollectionEffect::LaunchRoutine() {
    const float speed = Speed();
    for (int i = 0; i < _count; ++i) {
        platform::Transform& coin = *transform().GetChild(i);
        coin.gameObject()->SetActive(true);
        Move(i, i == _count - 1);
        if (_scale != _startScale)
            platform::Tweens::Scale(coin, Vector3{_scale.x, _scale.y, 0}, 0.25f * speed)
                .SetEase(platform::Ease::InSine);
        if (!animators.empty() && i < static_cast<int>(animators.size()) && animators[i]) {
            animators[i]->timeScale = 1.f / speed;
            animators[i]->state().SetAnimation(0, "Play", false);
        }
        // No wait follows the last coin: 5 coins make 4 waits. The gap is not multiplied by the
        // speed, unlike the flight.
        if (i < _count - 1) co_await Yield::GetTime(std::max(duration, 0.f));
    }
    _routine = {};
}

// Flights take the same time at a steady speed, so the coin launched last also arrives last. At
// speed 1 that is 0.25 s out, 0.25 s of rest and 0.5 s to the target.
void CollectionEffect::Move(int i, bool isLast) {
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(SoundType::CollectCoin);
    platform::Transform& coin = *transform().GetChild(i);
    const float speed = Speed();
    platform::Sequence flight = platform::Tweens::NewSequence();
    flight.Append(platform::Tweens::Move(coin, Vector3(_between[i]), 0.25f * speed)
                      .SetEase(platform::Ease::OutSine));
    flight.AppendInterval(0.25f * speed);
    flight.Append(platform::Tweens::Move(coin, Vector3(_target), 0.5f * speed)
                      .SetEase(platform::Ease::InSine));
    // RestCoins kills tweens by the coin's object, so the flight must be tied to it.
    flight.SetTarget(*coin.gameObject());
    flight.OnComplete([this, isLast] { Arrive(isLast); });
}

void CollectionEffect::Arrive(bool isLast) {
    Invoke(_eventStep);
    if (isLast) EndEffect();
}

void CollectionEffect::EndEffect() {
    // The copy stays alive while it runs, even if the callee sets a new _complete.
    Callback<> complete = _complete;
    Invoke(complete);
    // Cleared before the object is hidden, so that OnDisable returns early and does not reset the
    // coins again.
    IsActive = false;
    RestCoins();
    gameObject()->SetActive(false);
}

void CollectionEffect::RestCoins() {
    platform::Transform& t = transform();
    for (int i = 0; i < _count && i < t.childCount(); ++i) {
        platform::Transform& coin = *t.GetChild(i);
        // Killed first, or a running flight would move the coin away from its rest place again.
        platform::Tweens::Kill(*coin.gameObject());
        coin.gameObject()->SetActive(false);
        coin.localPosition = {0, 0, 0};
        // ShowEffect reads the rest scale from child 0, so with an argument of 0.5 an enlarged
        // coin left here would grow with each burst: 1.5, then 2.
        coin.localScale = {_startScale.x, _startScale.y, 0};
    }
}

void CollectionEffect::OnDisable() {
    if (!IsActive) return;
    // Hidden from outside in mid-flight (a scene change): back to idle without callbacks.
    IsActive = false;
    _routine = {};
    RestCoins();
}

}  // namespace Do
