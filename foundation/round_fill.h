// RoundFill: shows an image's fill amount as a pill that grows from the left, so both ends
// stay round at every level (a horizontal fill would cut the right end square and leave a
// sliver with a pointed end at low levels). The image is drawn nine-sliced; code keeps
// writing its fillAmount as for any bar.
#pragma once

#include "platform/math.h"
#include "platform/routine.h"

namespace platform {
class Image;
class RectTransform;
}  // namespace platform

namespace Do {

class RoundFill : public platform::Behaviour {
  public:
    void Awake() override;
    void LateUpdate() override { Apply(); }
    // Sizes the pill for the image's fill amount now.
    void Apply();
    // The size of the pill when full.
    platform::Vector2 fullSize() const { return _full; }

  private:
    platform::Image* _image = nullptr;
    platform::RectTransform* _rt = nullptr;
    platform::Vector2 _full{0, 0};
};

}  // namespace Do
