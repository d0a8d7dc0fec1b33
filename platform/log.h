// The one logger: information, warning and error lines to standard error, switchable off.
#pragma once

#include <functional>
#include <string>

namespace platform {

enum class LogLevel { Info, Warning, Error };

namespace Log {
void Info(const std::string& text);
void Warning(const std::string& text);
void Error(const std::string& text);
// Turns all logging on or off (the game's "disable log" switch).
void SetEnabled(bool on);
bool Enabled();
// Sees every line that is logged while logging is on (tests use it); empty to remove.
void SetSink(std::function<void(LogLevel, const std::string&)> sink);
}  // namespace Log

}  // namespace platform
