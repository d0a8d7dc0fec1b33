// DateTimeCountdown: a label that counts a duration down as "HH:MM:SS" (rounded to whole
// seconds, halves to even) and hides its object when the time is used up.
//
//   countdown->Enable(gm->PracticeTime(), true);   // shows the object and starts counting
//
// It counts on scaled frame time while its object is active.
#pragma once

#include "platform/routine.h"

namespace platform {
class Text;
}

namespace Do {

class DateTimeCountdown : public platform::Behaviour {
  public:
    // The part of the panel that shows the time; shown or hidden by Enable.
    platform::GameObject* time = nullptr;
    // Where the time is written.
    platform::Text* text = nullptr;

    // Starts counting down from `duration` seconds: writes the time, shows this object and
    // shows the time part when `show` (hides it otherwise). A negative or invalid duration
    // counts as 0, with a log line.
    void Enable(float duration, bool show);
    // Seconds left.
    float timeLeft() const { return _time; }
    void Update() override;

  private:
    // Writes the time left into `text`.
    void WriteTime();
    float _time = 0;
};

}  // namespace Do
