// Renders a Mixer from the frame loop instead of a sound device: each frame mixes exactly the
// frame's real time worth of samples, so a headless run plays the same samples every time.
// Optionally appends the mix to a file (raw float stereo, like SDL's disk driver).
#pragma once

#include <string>

#include "platform/audio/mixer.h"

namespace platform::AudioPump {

// Starts pumping `mixer` once per frame; `outPath` non-empty also writes the mix there.
// Returns false (logged) when the file cannot be opened; the pump then runs without it.
bool Start(Mixer& mixer = Mixer::Main(), const std::string& outPath = "");
// Stops pumping and closes the file.
void Stop();
bool Running();
// Mixes `seconds` of sound now (the frame hook calls it with the frame's real time).
void Advance(float seconds);

}  // namespace platform::AudioPump
