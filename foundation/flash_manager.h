// The white-out: a quick full-screen fade used inside a scene and for quick scene changes.
#pragma once

#include <string>

#include "foundation/callback.h"
#include "foundation/singleton.h"
#include "platform/tween.h"

namespace platform {
class CanvasGroup;
}

namespace Do {

class FlashManager : public SingletonLate<FlashManager> {
  public:
    static constexpr float Timer = 0.5f;  // the two fades together
    platform::CanvasGroup* fade =
        nullptr;  // the fade group; its parent is the root shown and hidden

    // Fades to white, calls `complete`, fades back, calls `hide`.
    void Flash(Callback<> complete, Callback<> hide);
    // Changes scene behind the white-out and runs the loading callbacks of the new scene.
    void FlashScene(const std::string& nameScene);
    bool WantsUpdate() const override { return false; }

  protected:
    void Register() override;
    void Teardown() override;

  private:
    platform::Tween FadeTo(float alpha, Callback<> done);
    platform::GameObject* _root = nullptr;
};

}  // namespace Do
