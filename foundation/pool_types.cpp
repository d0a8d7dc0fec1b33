/*
 * Turns a pool kind into readable text through a switch.
 */
#include "foundation/pool_types.h"

namespace Do {

std::string PoolIdName(PoolId id) {
    switch (id) {
        case PoolId::Buff:
            return "Buff";
        case PoolId::Defense:
            return "Defense";
        case PoolId::Hit:
            return "Hit";
        case PoolId::Bullet:
            return "Bullet";
        case PoolId::Dash:
            return "Dash";
        case PoolId::Blink:
            return "Blink";
        case PoolId::BulletHit:
            return "BulletHit";
    }
    // Reached by a value that matches no case, so a cast 9 gives "PoolId(9)" instead of an empty
    // name.
    return "PoolId(" + std::to_string(static_cast<int>(id)) + ")";
}

}  // namespace Do
