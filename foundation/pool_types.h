// The configuration of object pools: kinds, when a pool fills, and where its objects come from.
//
// A pool's template object is a builder (there is no object cloning): `templateObject.build`
// makes one fresh object under the parent it is given and returns it; `templateObject.name`
// names the pool's container ("<name> Pools") and every copy.
//
//   ObjectSource hit{PoolId::Hit, {"Hit", [](GameObject* p) { return MakeHitSpark(p); }}, 8,
//                    PoolState::Waiting};
#pragma once

#include <functional>
#include <string>

namespace platform {
class GameObject;
}

namespace Do {

// The kinds of pooled effects.
enum class PoolId {
    Buff = 0,
    Defense = 1,
    Hit = 2,
    Bullet = 3,
    Dash = 4,
    Blink = 5,
    BulletHit = 6
};

// When a pool makes its objects.
enum class PoolState {
    Instance = 0,  // when the pool is set up
    Waiting = 1,   // on the first request
};

// The kind's name ("Hit"), or "PoolId(N)" for a value outside the list.
std::string PoolIdName(PoolId id);

// A template object: how to build one copy, and the name copies carry.
struct ObjectTemplate {
    using Builder = std::function<platform::GameObject*(platform::GameObject* parent)>;
    std::string name;
    Builder build;
    // True when there is a builder.
    explicit operator bool() const { return static_cast<bool>(build); }
};

// One configured pool.
struct ObjectSource {
    PoolId id = PoolId::Buff;
    ObjectTemplate templateObject;
    // How many objects to make up front (at least one is made; the name keeps this spelling).
    int lenght = 1;
    PoolState state = PoolState::Instance;
    // True when the source has no template object (nothing can be pooled).
    bool empty() const { return !templateObject; }
};

}  // namespace Do
