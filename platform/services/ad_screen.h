// The local network's full-screen ads as the player sees them: an interstitial, a rewarded
// video or an app-open ad, each a house ad for one of Quib's own games or rooms drawn over
// everything (its picture, icon, name, stars, a line of text and a call to action), with
// the "Ad" badge, a countdown and a close button; a rewarded video also has its progress
// bar and the reward line. The countdown runs on real time: the game's time scale does not
// reach it. Its buttons are named for the driver: "AdClose", "AdCallToAction".
#pragma once

#include <functional>
#include <string>

#include "platform/routine.h"
#include "platform/services/house_ads.h"
#include "platform/services/local_parts.h"

namespace platform {

class Image;
class Text;

class AdScreenView : public Behaviour {
  public:
    using Kind = Local::AdScreens::Kind;
    // Builds the screen as a kept root object and returns its view.
    static AdScreenView* Build(Kind kind, const HouseAd& ad, double seconds,
                               std::function<void()> onClose, std::function<void()> onClick,
                               std::function<void()> onFinish);
    // Ends the countdown now.
    void Finish();
    bool finished() const { return finished_; }
    void Update() override;
    void OnDestroy() override;

  private:
    void Build(const HouseAd& ad);
    void BuildTopRow();
    void ShowTime();
    Kind kind_ = Kind::Interstitial;
    double total_ = 0, left_ = 0;
    bool finished_ = false;
    std::function<void()> onClose_, onClick_, onFinish_;
    GameObject* close_ = nullptr;
    GameObject* timer_ = nullptr;
    Text* timerText_ = nullptr;
    Text* rewardLine_ = nullptr;
    Image* progress_ = nullptr;
};

}  // namespace platform
