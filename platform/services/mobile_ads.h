// The mobile ads service: app-open ads, native ads that the game draws with its own widgets,
// their paid events, and the app's foreground and background changes. Every answer and
// signal comes on the main thread (ServiceQueue).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/ad_types.h"
#include "platform/services/signal.h"

namespace platform {

class GameObject;
struct Texture;

// What a request asks for beyond its unit (keywords, content rating); empty here.
struct AdRequest {
    std::vector<std::string> keywords;
};

enum class ScreenOrientation { Portrait, Landscape };

// The app's place on the device as the mobile ads service reports it.
enum class AppStateKind { Foreground, Background };
// "Foreground" or "Background".
const char* AppStateName(AppStateKind state);

// A loaded app-open ad. Show it once; it raises its events while it is on screen.
class AppOpenAd {
  public:
    virtual ~AppOpenAd() = default;
    // Puts the ad on the screen (fullScreenContentOpened or ...Failed follows).
    virtual void Show() = 0;
    // Frees the ad; no event comes after this.
    virtual void Destroy() = 0;

    Signal<> fullScreenContentOpened;
    Signal<> fullScreenContentClosed;
    Signal<const AdError&> fullScreenContentFailed;
    Signal<> impressionRecorded;
    Signal<> clicked;
    Signal<const AdValue&> paid;
};

// A loaded native ad: its pieces for the game's widgets, and the objects that show them,
// registered so that taps and impressions are counted.
class NativeAd {
  public:
    virtual ~NativeAd() = default;
    virtual void Destroy() = 0;
    virtual std::shared_ptr<Texture> IconTexture() = 0;
    virtual std::vector<std::shared_ptr<Texture>> ImageTextures() = 0;
    virtual std::shared_ptr<Texture> AdChoicesLogoTexture() = 0;
    virtual std::string Headline() = 0;
    virtual std::string CallToAction() = 0;
    virtual std::string Body() = 0;
    // Stars out of five; 0 when the ad has none.
    virtual double StarRating() = 0;
    // Each returns whether the object was registered.
    virtual bool RegisterImageObjects(const std::vector<GameObject*>& images) = 0;
    virtual bool RegisterIconImageObject(GameObject* icon) = 0;
    virtual bool RegisterAdChoicesLogoObject(GameObject* logo) = 0;
    virtual bool RegisterHeadlineTextObject(GameObject* headline) = 0;
    virtual bool RegisterCallToActionTextObject(GameObject* callToAction) = 0;
    virtual bool RegisterBodyTextObject(GameObject* body) = 0;

    Signal<const AdValue&> paid;
};

// Loads native ads for one ad unit.
class NativeAdLoader {
  public:
    virtual ~NativeAdLoader() = default;
    // Asks for one ad; nativeAdLoaded or adFailedToLoad follows.
    virtual void LoadAd(const AdRequest& request) = 0;

    Signal<std::shared_ptr<NativeAd>> nativeAdLoaded;
    Signal<const AdError&> adFailedToLoad;
};

class MobileAds {
  public:
    virtual ~MobileAds() = default;
    // Starts the service; `done` runs when it is ready.
    virtual void Initialize(std::function<void()> done) = 0;
    // Loads an app-open ad. `done` gets the ad, or an error, or (rarely) neither.
    using AppOpenLoaded = std::function<void(std::shared_ptr<AppOpenAd>, const AdError*)>;
    virtual void LoadAppOpenAd(const std::string& adUnitId, ScreenOrientation orientation,
                               const AdRequest& request, AppOpenLoaded done) = 0;
    // A loader of native ads for `adUnitId`.
    virtual std::shared_ptr<NativeAdLoader> CreateNativeAdLoader(const std::string& adUnitId) = 0;

    // The app came to the foreground or went to the background.
    Signal<AppStateKind> appStateChanged;
};

}  // namespace platform
