/*
 * Counts a stored number of seconds down by scaled frame time, rewriting the label on each update;
 * Enable starts it and activates the object, and Update deactivates the object at zero.
 */
#include "foundation/date_time_countdown.h"

#include <cmath>

#include "foundation/time_text.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/render/text.h"
#include "platform/time.h"

namespace Do {

void DateTimeCountdown::Enable(float duration, bool show) {
    // NaN compares false with 0, so only the finite test catches it; an infinite duration would
    // never run out.
    if (!std::isfinite(duration) || duration < 0) {
        platform::Log::Warning("Countdown: invalid duration, using 0");
        duration = 0;
    }
    _time = duration;
    WriteTime();
    gameObject()->SetActive(true);
    if (time) time->SetActive(show);
}

void DateTimeCountdown::Update() {
    _time -= platform::Time::deltaTime;
    WriteTime();
    if (_time <= 0) gameObject()->SetActive(false);
}

void DateTimeCountdown::WriteTime() {
    if (text) text->SetText(FormatHms(_time));
}

}  // namespace Do
