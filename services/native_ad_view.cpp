/*
 * Requests native ads and shows the latest one in a panel, with a placeholder until the first has
 * loaded. Enabling the view starts a request or, if an ad is already there, only a timer. A
 * request creates a loader and arms the timer for the next attempt, and the loader's answer ends
 * in OnLoaded or OnFailed. Disabling or destroying the view stops the timer and lets go of the
 * loader. isRequesting spans the time from a request to its answer or to its cancellation.
 */
#include "services/native_ad_view.h"

#include <cmath>

#include "foundation/root_manager.h"
#include "platform/log.h"
#include "platform/render/image.h"
#include "platform/render/raw_image.h"
#include "platform/render/rect_transform.h"
#include "platform/render/text.h"
#include "platform/services/services.h"
#include "services/ad_revenue.h"
#include "services/ads_manager.h"
#include "services/monetization.h"
#include "services/native_ads_manager.h"

namespace Plugins {

// Switches its own object off when there is no native ads manager or the ads test switch is on.
// Otherwise it picks up where it was: a loaded ad stays visible and only its replacement is
// scheduled.
void NativeAdView::OnEnable() {
    Do::RootManager* root = Do::RootManager::Instance();
    if (!NativeAdsManager::Instance() || (root && root->isTestAD)) {
        gameObject()->SetActive(false);
        return;
    }
    if (nativeAdLoaded) {
        Schedule(NativeAdsManager::Instance()->requestAdRate);  // the current ad stays
        return;
    }
    if (loadingFake) loadingFake->SetActive(true);
    if (nativeAdPanel) nativeAdPanel->SetActive(false);
    RequestNativeAd();
}

void NativeAdView::OnDisable() {
    CancelSchedule();
    // Also clears isRequesting while a loader is held, so an answer that will no longer come
    // cannot block the request made at the next enabling.
    ForgetLoader();
}

void NativeAdView::OnDestroy() {
    CancelSchedule();
    ForgetLoader();
}

void NativeAdView::RequestNativeAd() {
    // One request at a time: a second loader would overwrite _adLoader and the ids needed to
    // remove the first one's handlers.
    if (isRequesting) return;
    NativeAdsManager* units = NativeAdsManager::Instance();
    if (AdsManager::Instance() && units) {
        isRequesting = true;
        const std::string unit = units->AndroidNativeAdUnitId();
        _adLoader = platform::Services::MobileAdsService().CreateNativeAdLoader(unit);
        std::weak_ptr<void> life = LifeToken();
        loadedId_ = _adLoader->nativeAdLoaded.Add([this, life](std::shared_ptr<platform::NativeAd> ad) {
            if (!life.expired()) OnLoaded(std::move(ad));
        });
        failedId_ = _adLoader->adFailedToLoad.Add([this, life](const platform::AdError& e) {
            if (!life.expired()) OnFailed(e);
        });
        _adLoader->LoadAd(platform::AdRequest{});
        LogEventWithString("AD_NATIVE_LOAD");
    }
    // The next attempt is armed when the request is made, not when it is answered. A load that
    // fails before the timer ends is therefore retried without any code in OnFailed.
    if (units) Schedule(units->requestAdRate);
}

void NativeAdView::Schedule(float seconds) {
    // At most one timer is kept, so a new schedule replaces the old one.
    CancelSchedule();
    scheduled_ = StartRoutine([this, seconds]() -> platform::Routine {
        co_await platform::WaitSeconds(seconds);
        // The handle is emptied first because RequestNativeAd calls Schedule, whose CancelSchedule
        // would otherwise stop this very routine while it is running.
        scheduled_ = {};
        RequestNativeAd();
    });
}

void NativeAdView::CancelSchedule() {
    StopRoutine(scheduled_);
}

// Takes both handlers off before releasing the loader, so a late answer does not reach a view that
// has stopped waiting for it.
void NativeAdView::ForgetLoader() {
    if (!_adLoader) return;
    _adLoader->nativeAdLoaded.Remove(loadedId_);
    _adLoader->adFailedToLoad.Remove(failedId_);
    _adLoader = nullptr;
    isRequesting = false;
}

// Only the request ends here. An ad already on show stays in place.
void NativeAdView::OnFailed(const platform::AdError& error) {
    platform::Log::Error("Native ad failed to load: " + error.message);
    isRequesting = false;
}

void NativeAdView::OnLoaded(std::shared_ptr<platform::NativeAd> ad) {
    platform::Log::Error("Native ad loaded.");
    // The previous ad is destroyed only now that its replacement has arrived, so the panel has an
    // ad behind it while a new one loads.
    if (nativeAd) nativeAd->Destroy();
    nativeAd = std::move(ad);
    std::weak_ptr<void> life = LifeToken();
    // The handler keeps a weak token and not the view itself, so a payment reported after the view
    // has gone is ignored.
    nativeAd->paid.Add([life](const platform::AdValue& value) {
        if (!life.expired()) AdRevenue::PaidEvent(value, false);
    });
    _adLoader = nullptr;
    // Never reset in this class, so later enablings keep the ad instead of going back to the
    // placeholder.
    nativeAdLoaded = true;
    isRequesting = false;
    ShowAd();
}

// Gives the fill of one star, counted from 0. A rating of 3.5 fills stars 0 to 2 completely, star
// 3 by 0.5 and star 4 not at all. A whole rating such as 4 has no partly filled star.
float NativeAdView::StarFill(int index, double rating) {
    const double whole = std::floor(rating);
    if (index < whole) return 1;
    if (index == static_cast<int>(whole) && rating - whole > 0)
        return static_cast<float>(rating - whole);
    return 0;
}

platform::Vector2 NativeAdView::FitSize(int textureWidth, int textureHeight, platform::Vector2 box) {
    // A size of zero or less gives the box back unchanged, which also keeps the divisions below
    // from dividing by zero.
    if (textureWidth <= 0 || textureHeight <= 0 || box.x <= 0 || box.y <= 0) return box;
    // Cast before dividing, as integers would cut 300 / 200 down to 1 instead of 1.5.
    const float a = static_cast<float>(textureWidth) / static_cast<float>(textureHeight);
    if (a > box.y / box.x) return {box.y * a, box.y};
    // A picture taller than the box is wide gets the box's width and keeps its aspect.
    return {box.x, box.x / a};
}

// Needs a non-null image and texture, which ShowAd checks first. The box is passed in and not read
// from the rect, because the rect is overwritten here and one ad's size would carry over to the
// next.
void NativeAdView::Resize(platform::RawImage* image,
                          const std::shared_ptr<platform::Texture>& texture,
                          platform::Vector2 box) {
    auto* rt = image->gameObject()->GetComponent<platform::RectTransform>();
    if (rt) rt->sizeDelta = FitSize(texture->width, texture->height, box);
    image->texture = texture;
}

void NativeAdView::ShowAd() {
    LogEventWithString("AD_NATIVE_OPEN");
    platform::NativeAd& ad = *nativeAd;
    auto icon = ad.IconTexture();
    auto images = ad.ImageTextures();
    // Only the first picture is used, and an ad without pictures gives null, which the checks
    // below skip.
    auto feature = images.empty() ? nullptr : images.front();
    auto choices = ad.AdChoicesLogoTexture();
    const std::string headline = ad.Headline(), cta = ad.CallToAction(), body = ad.Body();
    const double rating = ad.StarRating();
    for (size_t i = 0; i < stars.size(); ++i)
        if (stars[i]) stars[i]->fillAmount = StarFill(static_cast<int>(i), rating);
    if (feature && adFeature) Resize(adFeature, feature, _featureSize);
    if (icon && adIcon) Resize(adIcon, icon, _iconSize);
    if (choices && adChoices) adChoices->texture = choices;
    if (!headline.empty() && adHeadlineText) adHeadlineText->SetText(headline);
    if (!body.empty() && bodyText) bodyText->SetText(body);
    if (!cta.empty() && adCallToActionText) adCallToActionText->SetText(cta);
    // Registration repeats the conditions used for filling, so the ad is only told about objects
    // that show its own content.
    if (feature && adFeature) ad.RegisterImageObjects({adFeature->gameObject()});
    if (icon && adIcon) ad.RegisterIconImageObject(adIcon->gameObject());
    if (choices && adChoices) ad.RegisterAdChoicesLogoObject(adChoices->gameObject());
    if (!headline.empty() && adHeadlineText) ad.RegisterHeadlineTextObject(adHeadlineText->gameObject());
    if (!cta.empty() && adCallToActionText)
        ad.RegisterCallToActionTextObject(adCallToActionText->gameObject());
    if (!body.empty() && bodyText) ad.RegisterBodyTextObject(bodyText->gameObject());
    // The panel appears only after it has been filled and registered, and the placeholder goes
    // last, so there is no empty gap between the two.
    if (nativeAdPanel) nativeAdPanel->SetActive(true);
    if (loadingFake) loadingFake->SetActive(false);
}

}  // namespace Plugins
