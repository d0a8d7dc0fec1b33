/*
 * Hands out ad unit identifiers in turn and keeps one manager alive across scene loads: the first
 * to wake claims the static pointer, and a later one destroys its own game object.
 */
#include "services/native_ads_manager.h"

#include "platform/log.h"

namespace Plugins {

std::string NativeAdsManager::AndroidNativeAdUnitId() {
    if (adsUnitInfo.empty()) return "";
    if (unitIndex < 0 || unitIndex >= static_cast<int>(adsUnitInfo.size())) unitIndex = 0;
    std::string id = adsUnitInfo[unitIndex];
    // With three identifiers and index 2, the third is returned and the index wraps to 0.
    unitIndex = (unitIndex + 1) % static_cast<int>(adsUnitInfo.size());
    return id;
}

void NativeAdsManager::Awake() {
    if (!instance_) {
        platform::Log::Info("AdsManager : Instance == null");
        platform::GameObject::DontDestroyOnLoad(gameObject());
        instance_ = this;
    } else if (instance_ != this) {
        platform::Log::Info("AdsManager : Instance != this");
        platform::GameObject::Destroy(gameObject());
    }
}

void NativeAdsManager::OnDestroy() {
    // A destroyed duplicate must leave the survivor's pointer in place.
    if (instance_ == this) instance_ = nullptr;
}

}  // namespace Plugins
