#include "home/room.h"

#include "home/home_manager.h"

namespace Home {

void Room::SetOwner(HomeManager* home) {
    owner_ = home;
    ownerLife_ = home ? home->LifeToken() : std::weak_ptr<void>();
}

HomeManager* Room::Owner() const {
    return ownerLife_.expired() ? nullptr : owner_;
}

Character* Room::Pet() const {
    HomeManager* home = Owner();
    return home ? home->character : nullptr;
}

}  // namespace Home
