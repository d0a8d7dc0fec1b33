// CollectionEffect: one burst of coins that springs out of a point and flies to a target.
//
// The burst is a scene object whose first children are the coin pictures. While idle it is
// hidden and every coin rests at local (0, 0) with the burst's rest scale. ShowEffect places
// the burst at the origin and a routine launches one coin every `duration` seconds: a coin
// springs out to its own point, pauses, then flies to the target, where `_eventStep` runs;
// after the last coin `_complete` runs once and the burst goes idle again.
//
// Positions are in the space of the burst's transforms: interface world space (canvas
// units, y up, origin bottom-left) for a burst on a canvas, world units elsewhere.
// CollectionEffectManger owns the bursts and hands them out (see collection_effect_manger.h).
#pragma once

#include <string>
#include <vector>

#include "foundation/callback.h"
#include "platform/math.h"
#include "platform/render/texture.h"
#include "platform/routine.h"

namespace platform {
class SkeletonRenderer;
}

namespace Do {

class CollectionEffectManger;

class CollectionEffect : public platform::Behaviour {
  public:
    // The coin art (the emoji coin, rasterised at build time).
    static constexpr const char* kCoinArt = "art/items/Coin.png";

    // Label used to name copies ("Effect " + name).
    std::string name = "Coin";
    // Pause between launching two coins, seconds of scaled game time.
    float duration = 0.1f;
    // The owner, for `speed`; null flies at speed 1.
    CollectionEffectManger* collectionEffectManger = nullptr;
    // Optional per-coin animators: coin i's skeleton plays its "Play" animation once, at
    // 1 / speed, as the coin is launched. Empty for plain pictures.
    std::vector<platform::SkeletonRenderer*> animators;
    // True while the burst is in use.
    bool IsActive = false;

    // Builds a hidden burst object under `parent` (an interface object) with `coins` coin
    // pictures of `coinSize` canvas units; returns its component.
    static CollectionEffect* CreateCoins(platform::GameObject* parent, int coins,
                                         float coinSize = 96.f);

    // Starts the burst: coins spring out of `origin` to the points `between` (one per coin)
    // and fly to `target`; `callbackStep` runs as each coin arrives and `complete` once after
    // the last; `scale` is added to each coin's scale during its flight. `count` ≤ 0 ends the
    // burst at once (calling `complete`). Missing coin pictures are added like the first.
    void ShowEffect(platform::Vector2 origin, platform::Vector2 target, int count,
                    std::vector<platform::Vector2> between, Callback<> callbackStep,
                    Callback<> complete, float scale);

    // Hidden from outside while running: goes back to idle at once, without callbacks.
    void OnDisable() override;

    // The number of coins of the current (or last) burst.
    int count() const { return _count; }
    // The spring-out points of the current (or last) burst.
    const std::vector<platform::Vector2>& between() const { return _between; }

  private:
    // Launches the coins one after another, `duration` seconds apart.
    platform::Routine LaunchRoutine();
    // Sends coin `i` out to its spring-out point and then to the target.
    void Move(int i, bool isLast);
    // Called as a coin reaches the target; ends the burst after the last coin.
    void Arrive(bool isLast);
    // Calls `_complete`, hides the burst and puts its coins back at rest.
    void EndEffect();
    // Hides the burst's coins at local (0, 0) with the rest scale, stopping their tweens.
    void RestCoins();
    // The owner's speed, or 1 without an owner or for a speed ≤ 0.
    float Speed() const;
    // Adds coin pictures copied from the first child until there are `n` (or one default
    // coin when there is no child at all).
    void EnsureCoins(int n);

    std::vector<platform::Vector2> _between;
    int _count = 0;
    platform::Vector2 _startScale{1, 1};
    platform::Vector2 _target{0, 0};
    platform::Vector2 _scale{1, 1};
    Callback<> _eventStep;
    Callback<> _complete;
    platform::RoutineHandle _routine;
};

}  // namespace Do
