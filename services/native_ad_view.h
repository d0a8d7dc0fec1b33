// NativeAdView: a panel of a scene that shows a native ad with the game's own widgets (main
// picture, icon, ad-choices logo, name, text, call to action, star rating). When the panel
// shows it asks for an ad (a placeholder stands in until one has loaded), fills its
// widgets, registers them with the service (so taps and impressions count) and refreshes
// itself every NativeAdsManager::requestAdRate seconds while it shows.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/routine.h"
#include "platform/services/mobile_ads.h"

namespace platform {
class Image;
class RawImage;
class Text;
}  // namespace platform

namespace Plugins {

class NativeAdView : public platform::Behaviour {
  public:
    platform::GameObject* nativeAdPanel = nullptr;  // shows a loaded ad
    platform::RawImage* adFeature = nullptr;
    platform::RawImage* adIcon = nullptr;
    platform::RawImage* adChoices = nullptr;
    std::vector<platform::Image*> stars;  // fill amounts show the rating
    platform::Text* adHeadlineText = nullptr;
    platform::Text* adCallToActionText = nullptr;
    platform::Text* bodyText = nullptr;
    platform::GameObject* loadingFake = nullptr;  // stands in while no ad is loaded
    std::shared_ptr<platform::NativeAd> nativeAd;
    bool nativeAdLoaded = false;
    bool isRequesting = false;
    std::shared_ptr<platform::NativeAdLoader> _adLoader;
    platform::Vector2 _featureSize{980, 320};
    platform::Vector2 _iconSize{150, 150};

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

    // Asks for a new ad (nothing while one is on its way) and schedules the next request.
    void RequestNativeAd();

    // The size `texture` takes in a box of `box` (the picture's aspect kept, fitted as the
    // service's widgets fit it).
    static platform::Vector2 FitSize(int textureWidth, int textureHeight, platform::Vector2 box);
    // The fill of star `index` for a rating of `rating` stars among `count`.
    static float StarFill(int index, double rating);

  private:
    void Schedule(float seconds);
    void CancelSchedule();
    void ForgetLoader();
    void OnLoaded(std::shared_ptr<platform::NativeAd> ad);
    void OnFailed(const platform::AdError& error);
    void ShowAd();
    void Resize(platform::RawImage* image, const std::shared_ptr<platform::Texture>& texture,
                platform::Vector2 box);

    platform::RoutineHandle scheduled_;
    int loadedId_ = 0, failedId_ = 0;
};

}  // namespace Plugins
