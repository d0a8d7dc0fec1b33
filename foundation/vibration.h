// The bridge to the device vibrator. Any failure of the platform is caught and ignored.
#pragma once

namespace Do {

class Vibration {
  public:
    // Vibrates for the device's default duration.
    static void Vibrate();
    // Vibrates for `milliseconds`.
    static void Vibrate(long milliseconds);
};

}  // namespace Do
