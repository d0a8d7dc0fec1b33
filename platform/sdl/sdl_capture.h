// The SDL2 capture backend of the Microphone: SDL_OpenAudioDevice(name, 1, ...) in 16-bit mono
// at the asked rate (SDL converts from the hardware), samples handed to the main thread
// through a small locked queue.
#pragma once

namespace platform {

// Makes SDL's capture devices the Microphone's source (SDL's audio subsystem must be up).
void InstallSdlCapture();

}  // namespace platform
