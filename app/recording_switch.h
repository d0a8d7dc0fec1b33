// The browser's "Record my play" switch in the settings: on, every visit's whole session is
// recorded into the browser's storage (as --record FILE does on the desktop), continued
// from visit to visit; off, the recording is closed and handed over (a download) and the
// storage forgets it. The switch is saved in the profile like the other switches.
#pragma once

#include <functional>
#include <string>

namespace app::RecordingSwitch {

// The profile key that keeps the switch (1 on).
inline constexpr const char* kKey = "Record_Play";
// The name the finished recording is handed over under.
inline constexpr const char* kHandedName = "quib-session.quibrec";

// Gives a finished recording to the person (the browser: a download named `name`).
using HandOver = std::function<void(const std::string& name, const std::string& bytes)>;

// Installs the switch over the run's recorder; the recording goes to `path`. A switch saved
// on starts recording at once (after a page closed mid-visit, the recording it left is
// closed where its last whole block ends, and continued).
void Install(const std::string& path, HandOver handOver);
// A replay's switch: the same presses turn the saved key and say the same; nothing is
// written or handed over.
void InstallForReplay();
// Takes the switch away.
void Uninstall();

}  // namespace app::RecordingSwitch
