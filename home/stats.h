// Stats: the four needs as percentages beside the bars, shown for two seconds after
// something changed and rewritten every frame while they show.
#pragma once

#include <vector>

#include "platform/routine.h"

namespace platform {
class Text;
}

namespace Home {

class Stats : public platform::Behaviour {
  public:
    // Seconds the texts stay after the last Show.
    static constexpr float ShowTime = 2.f;
    // One text per need (StateType order); each sits in a small panel, its parent.
    std::vector<platform::Text*> valueTexts;

    // Shows and refreshes all four percentages.
    void Show();
    // Shows and refreshes the percentage of need `id` only.
    void Show(int id);
    void Update() override;

    // Seconds left before the texts hide (0 or less when hidden).
    float time() const { return _time; }
    // Whether the panel of need `id` shows.
    bool Shown(int id) const;

  private:
    // Writes need `i`'s whole percentage into its text.
    void Write(int i);
    float _time = 0;
};

}  // namespace Home
