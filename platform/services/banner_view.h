// The local network's bottom banner: a strip across the bottom of the screen with a house
// ad (icon, name, a short line, a button), over the game and under full-screen ads. It
// shows a new creative every refresh period while it is on the screen. Tapping it anywhere
// is a click ("AdBanner" for the driver).
#pragma once

#include <functional>

#include "platform/routine.h"
#include "platform/services/house_ads.h"

namespace platform {

class Image;
class Text;

class BannerView : public Behaviour {
  public:
    // Builds the banner as a kept root object, hidden, and returns its view.
    static BannerView* Build(std::function<void()> onClick, std::function<void()> onRefresh);
    // Shows `ad` in the strip.
    void Fill(const HouseAd& ad);
    void Show(bool on);
    bool shown() const;
    void Update() override;

  private:
    // Writes the ad's texts in the language the ads speak now.
    void ShowWords();
    HouseAd ad_;
    int language_ = -1;
    Text* badgeText_ = nullptr;
    GameObject* strip_ = nullptr;
    Image* icon_ = nullptr;
    Image* button_ = nullptr;
    Text* headline_ = nullptr;
    Text* line_ = nullptr;
    Text* buttonText_ = nullptr;
    std::function<void()> onClick_, onRefresh_;
    double shownFor_ = 0;
};

}  // namespace platform
