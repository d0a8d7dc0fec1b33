// What the house's parts share: each is given by its builder the house it belongs to and
// what the house was handed (the run's sound, loading screen and switches, and the
// monetization facade: Wire(*house)), and reaches the pet and the scene's effects through
// the house.
#pragma once

#include <memory>

#include "platform/routine.h"
#include "services/wired.h"

namespace Do {
class CollectionEffectManger;
class TextEffectManager;
}  // namespace Do

namespace Home {

class Character;
class HomeManager;

class HousePart : public platform::Behaviour, public Plugins::Wired {
  public:
    // The house this part belongs to; set once by the part's builder.
    void SetOwner(HomeManager* home);
    // The house, or null once it is gone (or before the builder set it).
    HomeManager* Owner() const;

  protected:
    // The pet of the house, if both are there.
    Character* Pet() const;
    // The house's coin flight and floating texts, if the house and they are there.
    Do::CollectionEffectManger* CoinFlight() const;
    Do::TextEffectManager* FloatingTexts() const;

  private:
    HomeManager* owner_ = nullptr;
    std::weak_ptr<void> ownerLife_;
};

// A room of the house: one of the four panels the tabs switch between.
class Room : public HousePart {};

}  // namespace Home
