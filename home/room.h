// What the house's rooms share: each knows the house it belongs to (given by its builder)
// and reaches the pet through it.
#pragma once

#include <memory>

#include "platform/routine.h"

namespace Home {

class Character;
class HomeManager;

class Room : public platform::Behaviour {
  public:
    // The house this room belongs to; set once by the room's builder.
    void SetOwner(HomeManager* home);
    // The house, or null once it is gone (or before the builder set it).
    HomeManager* Owner() const;

  protected:
    // The pet of the house, if both are there.
    Character* Pet() const;

  private:
    HomeManager* owner_ = nullptr;
    std::weak_ptr<void> ownerLife_;
};

}  // namespace Home
