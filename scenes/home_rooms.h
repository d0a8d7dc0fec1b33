// The builders of the house's four rooms, the pet's voice and body colliders, and the two
// flash pop-ups of eating and potions. BuildHome calls them.
#pragma once

#include "platform/object.h"

namespace platform {
class Camera;
}

namespace Home {
class HomeManager;
class Character;
class LivingRoom;
class Kitchen;
class BathRoom;
class BedRoom;
class AudioRecorder;
}  // namespace Home

namespace scenes {

// The physics layers of the pet's mouth (food's target) and body (soap, shower, hug).
constexpr int kMouthLayer = 11;
constexpr int kBodyLayer = 12;

// Names the layers, puts the mouth on its layer and gives the pet its body collider.
void AddPetColliders(Home::Character* pet);
// The pet's voice object under the pet: the recorder and the player it speaks through.
Home::AudioRecorder* BuildVoice(Home::Character* pet);

// The room panels, each stretched over `parent` (the house's safe area).
Home::LivingRoom* BuildLivingRoom(platform::GameObject* parent, Home::HomeManager* home,
                                  platform::Camera* cam, Home::AudioRecorder* recorder);
Home::Kitchen* BuildKitchen(platform::GameObject* parent, Home::HomeManager* home,
                            platform::Camera* cam);
Home::BathRoom* BuildBathRoom(platform::GameObject* parent, Home::HomeManager* home,
                              platform::Camera* cam);
Home::BedRoom* BuildBedRoom(platform::GameObject* parent, Home::HomeManager* home);

// The hint hands of the four rooms (after the rooms and the pet are built).
void AddRoomHints(Home::HomeManager* home, platform::Camera* cam);

// Quib's reactions to his actions (after the effects canvas is made).
void AddPetReactions(Home::HomeManager* home, platform::Camera* cam);

// The pop-ups after a change of figure and after the poison or the antidote, and the
// antidote's two effects.
void BuildEatingPopups(platform::GameObject* parent, Home::Character* pet);

}  // namespace scenes
