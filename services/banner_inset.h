// BannerInset: keeps a stretched area's bottom edge above the bottom banner. While the
// banner shows, the area's bottom edge rises by the banner's height (eased over a fifth of a
// second) and its top edge stays, so everything anchored to its bottom sits clear of the
// banner and everything anchored to its top stays put. Put it on a stretched RectTransform
// (the house's room panels sit in one).
#pragma once

#include "platform/routine.h"

namespace Plugins {

class BannerInset : public platform::Behaviour {
  public:
    void LateUpdate() override;
    void OnDisable() override;
    // How far the bottom edge is raised now (canvas units).
    float raised() const { return applied_; }

  private:
    void Apply(float inset);
    float applied_ = 0;
};

}  // namespace Plugins
