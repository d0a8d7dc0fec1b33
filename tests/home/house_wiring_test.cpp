// The house built by its real builder: every part is wired with what the house was handed
// (the run's sound and the facade) and knows its house, and the sound reaches the player
// through that wiring from a room, from Quib and from the house itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../minigames/scene_fixture.h"
#include "foundation/collection_effect_manger.h"
#include "foundation/text_effect_manager.h"
#include "home/bath_room.h"
#include "home/bed_room.h"
#include "home/character.h"
#include "home/home_manager.h"
#include "home/kitchen.h"
#include "home/living_room.h"
#include "home/pet_reactions.h"
#include "home/shop.h"
#include "scenes/home_scene.h"

namespace {

class HouseWiring : public minigametest::SceneFixture {
  protected:
    Home::HomeManager* home = nullptr;
    void SetUp() override {
        SceneFixture::SetUp();
        Open("Home", scenes::BuildHome);
        home = Home::HomeManager::Instance();
        ASSERT_NE(home, nullptr);
    }
};

}  // namespace

TEST_F(HouseWiring, EveryPartHasTheHouseItsSoundAndTheRunsFacade) {
    Do::AudioManager* sound = Do::AudioManager::Instance();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(home->sound().get(), sound);
    EXPECT_EQ(&home->ads(), &Plugins::RunMonetization());
    EXPECT_NE(home->loading().get(), nullptr);
    EXPECT_EQ(home->coins().get(), Do::CollectionEffectManger::Instance());
    EXPECT_EQ(home->texts().get(), Do::TextEffectManager::Instance());

    const std::vector<std::pair<std::string, Home::HousePart*>> parts = {
        {"livingRoom", home->livingRoom}, {"kitchen", home->kitchen},
        {"bathRoom", home->bathRoom},     {"bedRoom", home->bedRoom},
        {"shop", home->shop},             {"character", home->character},
        {"reactions", home->reactions}};
    for (const auto& [name, part] : parts) {
        ASSERT_NE(part, nullptr) << name;
        EXPECT_EQ(part->Owner(), home) << name;
        EXPECT_EQ(part->sound().get(), sound) << name << " plays nothing";
        EXPECT_EQ(&part->ads(), &home->ads()) << name;
    }
}

TEST_F(HouseWiring, ARoomQuibAndTheHousePlayThroughTheSoundTheyWereHanded) {
    // The bedroom's lamp.
    home->SwitchRoom(3);
    Frames(2);
    ASSERT_TRUE(home->bedRoom->gameObject()->activeSelf());
    home->bedRoom->ButtonLight();
    EXPECT_TRUE(JustPlayed(Do::SoundType::LampSwitch));
    home->bedRoom->ButtonLight();
    Frames(2);

    // Quib's slap, through the house's touch on his face.
    home->SwitchRoom(0);
    Frames(2);
    home->character->Tease(nullptr);
    EXPECT_TRUE(JustPlayed(Do::SoundType::Slap));

    // The house's full refill, for a video.
    Seconds(3);
    home->ButtonEnergy();
    EXPECT_TRUE(JustPlayed(Do::SoundType::RecoverAllStats));
    EXPECT_EQ(ads.calls.back(), "reward");
}
