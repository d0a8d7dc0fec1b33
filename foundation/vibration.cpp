#include "foundation/vibration.h"

#include "platform/vibration.h"

namespace Do {

void Vibration::Vibrate() {
    try {
        platform::Vibrator::Vibrate();
    } catch (...) {
        // a failing vibrator is not the game's concern
    }
}

void Vibration::Vibrate(long milliseconds) {
    try {
        platform::Vibrator::Vibrate(milliseconds);
    } catch (...) {
        // a failing vibrator is not the game's concern
    }
}

}  // namespace Do
