/*
 * Passes each advertising or analytics call to the installed backend, or takes the fallback when
 * there is none. The free functions forward to one shared Monetization object, so a backend set
 * there serves every caller that uses them. The backends are plain pointers that the facade does
 * not own, so whoever installs one must remove it before it is destroyed. The last functions build
 * the texts used in event names.
 */
#include "services/monetization.h"

#include <cctype>
#include <cstdio>
#include <utility>

#include "foundation/utils.h"
#include "services/handle_analytics.h"

namespace Plugins {

void Monetization::ShowVideoReward(Do::Callback<bool> action) {
    if (ads_) {
        ads_->ShowVideoReward(std::move(action));
        return;
    }
    // The grant runs before this function returns, so callers must be ready for their callback
    // inside the call.
    Do::Invoke(action, true);
}

bool Monetization::IsAvailableVideo() const {
    // False without a manager, although ShowVideoReward would then grant at once; callers that
    // need to tell the two apart ask HasAds.
    return ads_ && ads_->IsAvailableVideo();
}

void Monetization::ShowInterstitial(bool waitTime, Do::Callback<> onClose) {
    if (ads_) {
        ads_->ShowInterstitial(waitTime, std::move(onClose));
        return;
    }
    // Also runs inside the call, so the caller's flow never waits for a manager that does not
    // exist.
    Do::Invoke(onClose);
}

void Monetization::ShowBanner() {
    if (ads_) ads_->ShowBanner();
}

void Monetization::HideBanner() {
    if (ads_) ads_->HideBanner();
}

bool Monetization::IsAdAvailable() const {
    return ads_ && ads_->IsAdAvailable();
}

void Monetization::ShowAdIfAvailable() {
    if (ads_) ads_->ShowAdIfAvailable();
}

void Monetization::LogEventWithString(const std::string& eventName) {
    if (analytics_) analytics_->LogEventWithString(eventName);
}

float Monetization::BannerHeight() const {
    return ads_ ? ads_->BannerHeight() : 0.f;
}

Monetization& RunMonetization() {
    // Built on first use, so services can install a backend however early they start.
    static Monetization run;
    return run;
}

void ShowVideoReward(Do::Callback<bool> action) {
    RunMonetization().ShowVideoReward(std::move(action));
}
bool IsAvailableVideo() {
    return RunMonetization().IsAvailableVideo();
}
void ShowInterstitial(bool waitTime, Do::Callback<> onClose) {
    RunMonetization().ShowInterstitial(waitTime, std::move(onClose));
}
void ShowBanner() {
    RunMonetization().ShowBanner();
}
void HideBanner() {
    RunMonetization().HideBanner();
}
bool IsAdAvailable() {
    return RunMonetization().IsAdAvailable();
}
void ShowAdIfAvailable() {
    RunMonetization().ShowAdIfAvailable();
}
void LogEventWithString(const std::string& eventName) {
    RunMonetization().LogEventWithString(eventName);
}
float BannerHeight() {
    return RunMonetization().BannerHeight();
}
void SetMonetizationBackend(MonetizationBackend* backend) {
    RunMonetization().SetAds(backend);
}
void SetAnalyticsBackend(AnalyticsBackend* backend) {
    RunMonetization().SetAnalytics(backend);
}
MonetizationBackend* GetMonetizationBackend() {
    return RunMonetization().Ads();
}
AnalyticsBackend* GetAnalyticsBackend() {
    return RunMonetization().Analytics();
}

std::string LogRevival() {
    // Reads a static member, so the tag is available even when no HandleAnalytics object exists.
    return HandleAnalytics::LogRevival;
}

std::string EventName(const std::string& prefix, const std::string& suffix) {
    std::string name = prefix + Do::Utils::Version() + suffix;
    // The cast to unsigned char is required: toupper is undefined for negative values, which a
    // plain char can hold.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

std::string LevelNumber(int oneBasedLevel) {
    char buffer[16];
    // Pads to three digits but never cuts: 7 gives "007" and 1234 stays whole. The buffer holds
    // any 32-bit int, at most 11 characters and the terminator.
    std::snprintf(buffer, sizeof buffer, "%03d", oneBasedLevel);
    return buffer;
}

}  // namespace Plugins
