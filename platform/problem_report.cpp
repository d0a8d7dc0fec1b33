/*
 * Holds the app's callbacks in globals and forwards to them; while one is empty, calls that need
 * it return false or an empty string, since invoking an empty std::function would throw.
 */
#include "platform/problem_report.h"

namespace platform::ProblemReport {
namespace {
std::function<std::string()> g_save;
std::function<bool()> g_recordingOn;
std::function<std::string(bool)> g_turnRecording;
}

void SetHandler(std::function<std::string()> save) {
    g_save = std::move(save);
}

bool Available() {
    return static_cast<bool>(g_save);
}

std::string Save() {
    return g_save ? g_save() : std::string();
}

void SetRecordingSwitch(std::function<bool()> on, std::function<std::string(bool)> turn) {
    g_recordingOn = std::move(on);
    g_turnRecording = std::move(turn);
}

// Both callbacks must be set, so half a pair counts as no switch, while RecordingOn and
// TurnRecording each test only the one they call.
bool HasRecordingSwitch() {
    return g_recordingOn && g_turnRecording;
}

bool RecordingOn() {
    return g_recordingOn && g_recordingOn();
}

std::string TurnRecording(bool on) {
    return g_turnRecording ? g_turnRecording(on) : std::string();
}

}  // namespace platform::ProblemReport
