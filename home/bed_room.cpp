/*
 * Switches the pet's sleep on and off and restores alertness, slowly through sleep or at once with
 * a pill. The sleep state is the shared GameManager::IsSleeping: ButtonLight flips it, Update pays
 * the gain while it is set, OnDisable clears it and ShowLight draws the room from it. _food
 * mirrors the pill stock and decides whether a press uses a pill or offers a video.
 */
#include "home/bed_room.h"

#include <string>

#include "home/character.h"
#include "home/gesture_hint.h"
#include "home/home_manager.h"
#include "home/rooms_strings.h"
#include "platform/render/image.h"
#include "platform/render/text.h"
#include "platform/time.h"
#include "services/monetization.h"
#include "simulation/game_manager.h"
#include "simulation/stock.h"

namespace Home {

using namespace platform;
using Do::FoodType;
using Manager::GameManager;
using Manager::StateType;

namespace {
// Whether the pet is too angry to be asked anything (`pet`, if there, refuses instead).
bool Refuses(Character* pet) {
    auto* gm = GameManager::Instance();
    if (!gm || !gm->IsAngry()) return false;
    if (pet) pet->MaximumAngry();
    return true;
}
}  // namespace

void BedRoom::ShowCount() {
    SetCount(view_.valueText, _food > 0 ? std::to_string(_food) : "");
}

void BedRoom::ShowLight() {
    if (view_.night) view_.night->SetActive(GameManager::IsSleeping);
    if (view_.switchIcon)
        view_.switchIcon->sprite = GameManager::IsSleeping ? view_.offSp : view_.onSp;
}

void BedRoom::OnEnable() {
    _food = Manager::ProfileStock().Count(FoodType::SleepingPills);
    ShowCount();
    if (view_.adsIcon) view_.adsIcon->SetActive(_food <= 0);
    ShowLight();
}

void BedRoom::OnDisable() {
    // Sleep never outlasts the visit to the bedroom, not even when the scene is left.
    if (!GameManager::Instance()) return;
    // Cleared ahead of the check below, so the flag falls even when the pet and the widgets are
    // left alone.
    GameManager::IsSleeping = false;
    if (HomeManager* home = Owner(); !home || !home->Registered()) return;
    if (Character* pet = Pet()) pet->Sleeping(false);
    ShowLight();
}

void BedRoom::ButtonLight() {
    if (Refuses(Pet())) return;
    sound().Play(Do::SoundType::LampSwitch);
    GameManager::IsSleeping = !GameManager::IsSleeping;
    ShowLight();
    if (Character* pet = Pet()) pet->Sleeping(GameManager::IsSleeping);
    if (!GameManager::IsSleeping && view_.dawn) {
        // Switching it off first makes the dawn start afresh even if it is still active from the
        // last time.
        view_.dawn->SetActive(false);
        view_.dawn->SetActive(true);
    }
    if (GameManager::IsSleeping) {
        // The first gain comes after a full second of sleep, so flicking the light earns nothing.
        _time = 1;
        GestureHint::Done(static_cast<int>(RoomType::Bedroom), 0);
        ads().LogEventWithString(Plugins::EventName("Button_Click_", "Sleep"));
    }
}

void BedRoom::Update() {
    if (!GameManager::IsSleeping) return;
    _time -= Time::deltaTime;
    if (_time <= 0) {
        // Adding 1 keeps the overshoot: 0.01 less a frame of 0.03 gives -0.02, and the next wait
        // is 0.98 s.
        _time += 1;
        if (auto* gm = GameManager::Instance()) gm->Addition(StateType::Alertness, SleepGain);
    }
}

void BedRoom::ButtonSleepingPills() {
    if (Refuses(Pet())) return;
    if (_food <= 0) {
        // The answer may come after the room is gone, so the callback holds no pointer to the room
        // and gives up once the life token has expired. The pill stock is not touched on this
        // path.
        ads().ShowVideoReward([&ads = ads(), life = std::weak_ptr<void>(LifeToken())](bool ok) {
            if (!ok || life.expired()) return;
            if (auto* gm = GameManager::Instance()) gm->Addition(StateType::Alertness, 100);
            ads.LogEventWithString(Plugins::EventName("Ad_Reward_", "SleepPotion"));
        });
        return;
    }
    // The result of Take becomes the new count, and the ad icon appears below once it reaches 0.
    _food = Manager::ProfileStock().Take(FoodType::SleepingPills);
    ShowCount();
    if (auto* gm = GameManager::Instance()) gm->Addition(StateType::Alertness, 100);
    if (_food <= 0 && view_.adsIcon) view_.adsIcon->SetActive(true);
}

void BedRoom::ButtonGoToShop() {
    if (HomeManager* home = Owner()) home->ButtonShop();
    if (view_.adsTab) view_.adsTab->SetActive(false);
}

void BedRoom::ButtonCloseAds() {
    if (view_.adsTab) view_.adsTab->SetActive(false);
}

}  // namespace Home
