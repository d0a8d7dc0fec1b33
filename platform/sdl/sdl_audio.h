// The SDL2 sound output: opens the audio device and renders a Mixer in SDL's callback.
//
// With no sound card SDL's first driver fails to open a device; we then restart the audio
// subsystem on the "dummy" driver, log one line and go on silently. SDL_AUDIODRIVER=disk is
// honoured: the mix is written as raw float stereo to SDL_DISKAUDIOFILE. Opening also installs
// the SDL capture backend for the Microphone.
#pragma once

#include <string>

#include "platform/audio/mixer.h"

namespace platform::SdlAudio {

// Opens the output device for `mixer` (48 kHz float stereo, SDL converts for the hardware).
// Returns true when a device is open, false only when even the dummy driver fails (logged).
bool Open(Mixer& mixer = Mixer::Main());
// Closes the output device and the audio subsystem.
void Close();
bool IsOpen();
// The SDL audio driver in use ("pulseaudio", "alsa", "dummy", "disk", ...), or "".
std::string DriverName();
// True when the first driver failed and we fell back to the dummy driver.
bool FellBack();

}  // namespace platform::SdlAudio
