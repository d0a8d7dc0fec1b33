// LevelNotice: what a level game shows when none of its levels can be played (faulty
// content): its object (a panel with a label) appears with the message, and after a few
// seconds of real time the game goes back home. The controller stops its own play.
#pragma once

#include <string>

#include "foundation/run_parts.h"
#include "platform/routine.h"

namespace platform {
class Text;
}

namespace Minigame {

class LevelNotice : public platform::Behaviour {
  public:
    // The label that shows the message.
    platform::Text* text = nullptr;
    // Seconds (real time) before going home.
    float seconds = 2.5f;
    // The loading screen it goes home behind (none: directly).
    Do::KeptRef<Do::LoadingManager> loading;

    bool WantsUpdate() const override { return false; }
    // Shows the interface label `key` and goes home after `seconds`.
    void Show(const std::string& key);
    // Whether the notice was shown.
    bool shown() const { return shown_; }

  private:
    platform::Routine GoHome();
    bool shown_ = false;
};

// Loads the scene `name` behind the loading screen `loading` (directly when there is none).
void LoadScene(const Do::KeptRef<Do::LoadingManager>& loading, const std::string& name);

}  // namespace Minigame
