// The device vibrator. Desktop has none: a vibration is logged and counted for the driver.
#pragma once

namespace platform {

namespace Vibrator {
// The duration a plain Vibrate() stands for, in milliseconds.
constexpr long kDefaultMilliseconds = 400;
// Vibrates for the device's default duration.
void Vibrate();
// Vibrates for `milliseconds` (a value below 0 counts as 0).
void Vibrate(long milliseconds);
// How many vibrations were asked for since the start or the last Reset.
int Count();
// Duration of the last vibration in milliseconds; 0 before the first.
long LastMilliseconds();
// Forgets the count and the last duration.
void Reset();
}  // namespace Vibrator

}  // namespace platform
