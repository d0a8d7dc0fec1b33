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

}  // namespace platform::ProblemReport
