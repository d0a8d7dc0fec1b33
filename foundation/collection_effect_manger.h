// CollectionEffectManger: the coin flight any scene triggers, with a pool of coin bursts.
//
//   CollectionEffectManger::Create(canvasObject, 10);   // in a scene builder
//   CollectionEffectManger::Instance()->PlayEffectGold(from, counter, [] { ...one coin... },
//                                                      [] { ...all arrived... }, 10, 0.1f);
//
// Positions are in the manager's space: on an interface canvas, interface world space
// (canvas units, y up, origin bottom-left), which RectTransform::WorldPosition() gives for
// any element (the coin counter, say); `range` is then in canvas units too.
//
// A burst template is a builder: there is no object cloning, so `coinEffectTemplate` makes
// a fresh burst under the parent it is given (CollectionEffect::CreateCoins by default).
// Bursts live in the "Golds" container; "Gems" is made beside it for gem flights. The pool
// grows when every burst is busy and never shrinks.
#pragma once

#include <functional>
#include <vector>

#include "foundation/callback.h"
#include "foundation/collection_effect.h"
#include "foundation/singleton.h"
#include "platform/math.h"

namespace Do {

class CollectionEffectManger : public SingletonLate<CollectionEffectManger> {
  public:
    // Makes a new burst object under `parent` and returns its component.
    using EffectBuilder = std::function<CollectionEffect*(platform::GameObject* parent)>;

    // Time scale of a coin's flight, seconds (spring-out 0.25 × speed, flight 0.5 × speed).
    float speed = 1.f;
    // How far a coin springs out before flying to the target (the manager's units).
    float range = 160.f;
    // The largest random turn of a coin's spring-out direction, degrees either way.
    float rotate = 35.f;
    // Builds a coin burst (the template); empty uses CollectionEffect::CreateCoins(parent, 10).
    EffectBuilder coinEffectTemplate;
    // The pool of bursts; grows, never shrinks.
    std::vector<CollectionEffect*> listEffectCoin;

    // Makes a manager on the interface canvas that `parentCanvasObject` belongs to (it
    // stretches over that object), whose bursts hold `coinsPerBurst` coins of `coinSize`
    // canvas units. Without a canvas above the parent, an "Effect Canvas" is made for it.
    // The coins draw over what the parent holds so far: make it last to keep it on top.
    static CollectionEffectManger* Create(platform::GameObject* parentCanvasObject,
                                          int coinsPerBurst = 10, float coinSize = 96.f);

    // Launches `count` coins from `origin` to `target`: `callbackStep` runs as each coin
    // arrives and `complete` once after the last; `scale` is added to each coin's scale
    // during its flight.
    void PlayEffectGold(platform::Vector2 origin, platform::Vector2 target, Callback<> callbackStep,
                        Callback<> complete, int count, float scale);

    // The spring-out points of `count` coins: `origin` plus the unit vector from `target`
    // towards `origin` (zero when closer than 0.00001) times `range`, each turned by a
    // random angle in [-rotate, rotate] degrees.
    std::vector<platform::Vector2> SpringPoints(platform::Vector2 origin, platform::Vector2 target,
                                                int count) const;

    // The "Golds" and "Gems" containers (null until the manager starts or first plays).
    platform::GameObject* coinParent() const { return _coinParent; }
    platform::GameObject* gemParent() const { return _gemParent; }
    // The burst most recently started, or null.
    CollectionEffect* collectionEffect() const { return _collectionEffect; }

  protected:
    // Registers Instance, then makes the "Golds" and "Gems" containers.
    void Register() override;

  private:
    // Makes the two containers if they do not exist yet.
    void EnsureContainers();
    // The first idle burst, or a new one from the template appended to the pool.
    CollectionEffect* GetEffect();

    platform::GameObject* _coinParent = nullptr;
    platform::GameObject* _gemParent = nullptr;
    CollectionEffect* _collectionEffect = nullptr;
};

}  // namespace Do
