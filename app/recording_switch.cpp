/*
 * Ties a saved key to the run's recorder and gives the problem report a switch to press. Install
 * hands over two callbacks: one reads the key, the other starts or stops the recording and returns
 * a text, which is empty when nothing was started or handed over.
 */
#include "app/recording_switch.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/session_recorder.h"
#include "foundation/my_pref.h"
#include "platform/log.h"
#include "platform/problem_report.h"

namespace app::RecordingSwitch {
namespace {

bool SavedOn() {
    return Do::MyPref::GetBool(kKey, false);
}

// The switch's new place, saved at once as the other switches are.
void Save(bool on) {
    Do::MyPref::SetBool(kKey, on);
    Do::MyPref::Save();
}

std::string ReadAndRemove(const std::string& path) {
    std::string bytes;
    {
        // The scope closes the stream before the removal, since some systems refuse to delete an
        // open file.
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return bytes;
}

}  // namespace

void Install(const std::string& path, HandOver handOver) {
    // Holds its own copy of the path, since the switch may run it after Install has returned.
    auto start = [path] {
        SessionRecorder* recorder = CurrentRecorder();
        std::string error;
        if (!recorder || !recorder->StartWriting(path, true, error)) {
            platform::Log::Error("Record: the recording cannot start (" +
                                 (recorder ? error : std::string("nothing is kept")) + ")");
            return false;
        }
        platform::Log::Info("Record: this visit is recorded into " + path);
        return true;
    };
    platform::ProblemReport::SetRecordingSwitch(SavedOn, [path, handOver, start](bool on) {
        if (on) {
            if (!start()) return std::string();
            // A failed start returns above, so the key then keeps its old value.
            Save(true);
            return path;
        }
        // Saved before the checks below, so the switch stays off even when nothing is being
        // written.
        Save(false);
        SessionRecorder* recorder = CurrentRecorder();
        if (!recorder || !recorder->writing()) return std::string();
        // Writes the end block and closes the file, which must come before the bytes are read.
        recorder->StopWriting();
        const std::string bytes = ReadAndRemove(path);
        if (bytes.empty()) return std::string();
        handOver(kHandedName, bytes);
        platform::Log::Info("Record: the recording (" + std::to_string(bytes.size() / 1024) +
                            " KB) is handed over as " + kHandedName);
        return std::string(kHandedName);
    });
    if (SavedOn()) start();
}

void InstallForReplay() {
    platform::ProblemReport::SetRecordingSwitch(SavedOn, [](bool on) {
        Save(on);
        return std::string(on ? "(recorded)" : kHandedName);
    });
}

void Uninstall() {
    platform::ProblemReport::SetRecordingSwitch(nullptr, nullptr);
}

}  // namespace app::RecordingSwitch
