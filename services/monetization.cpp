/*
 * Routes the game's advertising and analytics calls to two replaceable backends. The pointers are
 * tested on each call, so a backend may be installed or removed between calls without the callers
 * knowing. The revival tag takes another way: it is read from a static member and needs no
 * backend.
 */
#include "services/monetization.h"

#include <cctype>
#include <cstdio>

#include "foundation/utils.h"
#include "services/handle_analytics.h"

namespace Plugins {

namespace {
// Borrowed pointers that are never deleted here. A backend has to remove itself before it is
// destroyed, as HandleAnalytics::Teardown does.
MonetizationBackend* g_ads = nullptr;
AnalyticsBackend* g_analytics = nullptr;
}  // namespace

void SetMonetizationBackend(MonetizationBackend* backend) {
    g_ads = backend;
}

void SetAnalyticsBackend(AnalyticsBackend* backend) {
    g_analytics = backend;
}

MonetizationBackend* GetMonetizationBackend() {
    return g_ads;
}

AnalyticsBackend* GetAnalyticsBackend() {
    return g_analytics;
}

void ShowVideoReward(Do::Callback<bool> action) {
    if (g_ads) {
        g_ads->ShowVideoReward(std::move(action));
        return;
    }
    Do::Invoke(action, true);
}

bool IsAvailableVideo() {
    return g_ads && g_ads->IsAvailableVideo();
}

void ShowInterstitial(bool waitTime, Do::Callback<> onClose) {
    if (g_ads) {
        g_ads->ShowInterstitial(waitTime, std::move(onClose));
        return;
    }
    Do::Invoke(onClose);
}

void ShowBanner() {
    if (g_ads) g_ads->ShowBanner();
}

void HideBanner() {
    if (g_ads) g_ads->HideBanner();
}

bool IsAdAvailable() {
    return g_ads && g_ads->IsAdAvailable();
}

void ShowAdIfAvailable() {
    if (g_ads) g_ads->ShowAdIfAvailable();
}

void LogEventWithString(const std::string& eventName) {
    if (g_analytics) g_analytics->LogEventWithString(eventName);
}

float BannerHeight() {
    return g_ads ? g_ads->BannerHeight() : 0.f;
}

std::string LogRevival() {
    return HandleAnalytics::LogRevival;
}

std::string EventName(const std::string& prefix, const std::string& suffix) {
    std::string name = prefix + Do::Utils::Version() + suffix;
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char can hold.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

std::string LevelNumber(int oneBasedLevel) {
    // Sixteen characters are enough for any 32-bit int: at most a sign, ten digits and the
    // terminator.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%03d", oneBasedLevel);
    return buffer;
}

}  // namespace Plugins
