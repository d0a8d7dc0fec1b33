// Mouse: one mouse running up a lane. It moves in fixed steps while the game plays, a
// Blue one jumps to a neighbour lane half way, a Yellow one runs at double speed; at the
// escape height it gets away (a life lost). A strike shows its hit picture, and it goes
// back to the pool half a second later.
#pragma once

#include "platform/render/texture.h"
#include "platform/routine.h"

namespace platform {
class Image;
class RectTransform;
}  // namespace platform

namespace Whack {

class Mouse : public platform::Behaviour {
  public:
    enum class MouseType { Default = 0, Blue = 1, Yellow = 2 };
    static constexpr int kTypeCount = 3;
    // Points for a hit mouse of `type`: 10, 20, 30.
    static int Score(MouseType type);
    // The type's name ("Default", "Blue", "Yellow").
    static const char* TypeName(MouseType type);

    MouseType type = MouseType::Default;
    int lineId = 0;
    platform::RectTransform* rect = nullptr;
    platform::Image* icon = nullptr;
    platform::Sprite sp1;  // running
    platform::Sprite sp2;  // hit
    bool _alive = false;
    bool _jump = false;
    float _originY = 0;  // local y where it spawned

    // Stores the type and pictures and shows the running one.
    void SetInfo(MouseType mouseType, const platform::Sprite& s1, const platform::Sprite& s2);
    // Struck: scores, stops, shows the hit picture, and goes back to the pool after 0.5 s.
    void Kill();

    void OnEnable() override;
    void FixedUpdate() override;
    // The running waddle of the picture, and the way back to the pool once struck.
    void Update() override;

  private:
    float _waddle = 0;
    float _backTime = 0;  // seconds left lying struck before going back to the pool
};

}  // namespace Whack
