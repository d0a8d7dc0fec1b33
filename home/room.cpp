/*
 * Gives a room part its house, and through it the pet, coins and texts. Every lookup goes through
 * Owner, so each gives null once the house is gone.
 */
#include "home/room.h"

#include "foundation/collection_effect_manger.h"
#include "foundation/text_effect_manager.h"
#include "home/home_manager.h"

namespace Home {

void HousePart::SetOwner(HomeManager* home) {
    owner_ = home;
    ownerLife_ = home ? home->LifeToken() : std::weak_ptr<void>();
}

// An empty token also counts as expired, which covers a part without an owner.
HomeManager* HousePart::Owner() const {
    return ownerLife_.expired() ? nullptr : owner_;
}

Character* HousePart::Pet() const {
    HomeManager* home = Owner();
    return home ? home->character : nullptr;
}

Do::CollectionEffectManger* HousePart::CoinFlight() const {
    HomeManager* home = Owner();
    return home ? home->coins().get() : nullptr;
}

Do::TextEffectManager* HousePart::FloatingTexts() const {
    HomeManager* home = Owner();
    return home ? home->texts().get() : nullptr;
}

}  // namespace Home
