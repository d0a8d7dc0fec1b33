// "Report a problem": the settings panel's button asks the app to keep the last minutes of
// the session as a record that any engineer can replay. The app installs what saving means
// (a file in the data folder, a download in the browser); it answers where the report went.
#pragma once

#include <functional>
#include <string>

namespace platform::ProblemReport {

// What the app does to save a report; it returns where the report went (a path, a file
// name), or "" when it could not be saved. Empty: reports are not available.
void SetHandler(std::function<std::string()> save);
bool Available();
// Saves a report; where it went, or "" (not available, or it could not be saved).
std::string Save();

// The browser's switch that records every visit's whole session into the browser's storage
// (as --record FILE does on the desktop). `on` says whether it is on; `turn` turns it on or
// off and says what became of the recording (shown under the settings' buttons). Unset: the
// settings show no such switch.
void SetRecordingSwitch(std::function<bool()> on, std::function<std::string(bool)> turn);
bool HasRecordingSwitch();
bool RecordingOn();
std::string TurnRecording(bool on);

}  // namespace platform::ProblemReport
