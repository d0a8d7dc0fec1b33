// NativeAdsManager: one per run, in the "Plugins" scene: the native ad unit identifiers,
// handed out in turn to every native panel, and the refresh period.
#pragma once

#include <string>
#include <vector>

#include "platform/routine.h"

namespace Plugins {

class NativeAdsManager : public platform::Behaviour {
  public:
    static NativeAdsManager* Instance() { return instance_; }

    std::vector<std::string> adsUnitInfo;  // the native ad unit identifiers (scene value)
    float requestAdRate = 61;              // seconds between refreshes of a shown panel
    int unitIndex = 0;                     // the next identifier to hand out

    // The identifiers in turn: adsUnitInfo[unitIndex], then the index moves on (wrapping).
    std::string AndroidNativeAdUnitId();

    void Awake() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

  private:
    static inline NativeAdsManager* instance_ = nullptr;
};

}  // namespace Plugins
