// BedRoom: the panel of the fourth room. The light switch puts Quib to sleep (alertness
// +3.34 a second while he sleeps); a sleeping pill restores alertness at once, from stock or
// for a rewarded video. Leaving the room wakes him.
#pragma once

#include "home/room.h"
#include "platform/render/texture.h"
#include "platform/routine.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace Home {

// The widgets the bedroom's builder makes for it.
struct BedRoomView {
    platform::GameObject* night = nullptr;
    platform::GameObject* dawn = nullptr;  // the night going away when the light comes back
    platform::Image* switchIcon = nullptr;
    platform::Sprite onSp, offSp;  // light on (awake), light off (asleep)
    platform::Text* valueText = nullptr;
    platform::GameObject* adsTab = nullptr;
    platform::GameObject* adsIcon = nullptr;
};

class BedRoom : public Room {
  public:
    // Alertness gained per second of sleep.
    static constexpr float SleepGain = 3.34f;

    // Takes the widgets its builder made, once, as the scene is built.
    void SetView(const BedRoomView& view) { view_ = view; }
    // What the widgets show (the driver reads them).
    const BedRoomView& view() const { return view_; }

    // ---- run-time
    float _time = 0;
    int _food = 0;

    void ButtonLight();
    void ButtonSleepingPills();
    void ButtonGoToShop();
    void ButtonCloseAds();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    BedRoomView view_;
    // The pill count: the number when above 0, else nothing.
    void ShowCount();
    // The light and the night after GameManager::IsSleeping.
    void ShowLight();
};

}  // namespace Home
