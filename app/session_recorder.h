// Records a session as it is played: the run's start (seed, clock, settings, profile) and,
// frame by frame, everything from outside that decides what happens, with a state check
// every 60 frames. Writes to a file (--record) and keeps the run in memory for "Report a
// problem", which saves the last five minutes with what led to them as one record.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/app_options.h"
#include "app/session_record.h"
#include "platform/session_tap.h"

namespace app {

class SessionRecorder : public platform::SessionTap::Listener {
  public:
    // Frames between two state checks.
    static constexpr int kCheckEvery = 60;
    // The run kept in memory for a report stops growing beyond this (about five hours).
    static constexpr size_t kKeptBytes = 48u << 20;
    // How much a report covers, in seconds of play.
    static constexpr double kReportSeconds = 300;

    // `realClock`: the window's wall clock, read once a frame (and before each lifecycle
    // change) and recorded; otherwise the driver's clock, which moves only with the frames.
    SessionRecorder(const AppOptions& options, uint64_t seed, bool realClock);
    ~SessionRecorder() override;

    // Also writes to `path` from the start (false with `error` if it cannot be created). A
    // finished record at `path` is continued: this run follows as a cold start.
    bool WriteTo(const std::string& path, std::string& error);
    // The same while the run goes on (the browser's recording switch): the run kept so far
    // is written first. `closeUnfinished`: a record there that lacks its end (the page was
    // closed) is closed where its last whole block ends and continued.
    bool StartWriting(const std::string& path, bool closeUnfinished, std::string& error);
    // Closes the file (its end event) and goes on keeping the run in memory only.
    void StopWriting();
    bool writing() const { return file_ != nullptr; }
    const std::string& path() const { return path_; }
    // The run begins: the profile is open, the first scene not yet loaded.
    void BeginRun();
    // Before a frame of `step` seconds: the wall clock for it.
    void BeforeFrame();
    // After it: the frame's record, every kCheckEvery frames a check.
    void AfterFrame(float step);
    // A driver command that changes the world outside the game (replayed as it stands).
    void Command(const std::string& line);
    // Closes the record (the end event) and stops listening.
    void Finish();
    // The run's last five minutes (and what led to them) as a whole record; "" when the
    // run grew too long to keep.
    std::string ReportBytes();
    // Saves ReportBytes() at `path`.
    bool SaveReport(const std::string& path, std::string& error);
    int64_t frames() const { return frames_; }
    bool realClock() const { return realClock_; }
    // Bytes recorded so far (the file or the memory, whichever holds more).
    size_t bytes() const { return kept_; }

    void Pointer(platform::PointerKind kind, platform::Vector2 canvas, int pointerId) override;
    void Lifecycle(platform::SessionTap::Life change) override;
    void Microphone(const float* samples, int count) override;
    void PermissionAnswer(const std::string& answer) override;
    void ContentArrived(float fraction) override;
    void MicrophonesListed(const std::vector<std::string>& names) override;
    // The studio's answer to request `request` of this process, as it reaches the game.
    void StudioAnswer(int64_t request, int kind, int status, const std::string& body);
    // The studio's answers are recorded (the header says so: a replay answers from them).
    void RecordStudio() { studio_ = true; }

  private:
    bool Open(const std::string& path, bool closeUnfinished, std::string& error);
    void SyncClock();
    void Flush();
    std::string Header() const;

    AppOptions options_;
    uint64_t seed_;
    bool realClock_;
    session::Writer writer_;
    std::string opening_;
    std::vector<std::string> blocks_;   // the run since its start, for a report
    std::vector<double> blockSeconds_;  // play time at each block's end
    std::vector<int64_t> blockFrames_;  // frames at each block's end
    size_t kept_ = 0;
    bool keeping_ = true;
    std::FILE* file_ = nullptr;
    std::string path_;
    int64_t frames_ = 0;
    double seconds_ = 0;
    int64_t clockTicks_ = 0;
    bool online_ = true;
    bool appending_ = false;
    int64_t framesBefore_ = 0;  // frames of the runs before, when continuing a record
    bool studio_ = false;
    bool begun_ = false;
    bool finished_ = false;
};

// The recorder of this process, if any (the settings panel's report reaches it).
SessionRecorder* CurrentRecorder();
void SetCurrentRecorder(SessionRecorder* recorder);

}  // namespace app
