// The game's run: boot, frames, quit and cold restart, shared by the window and the driver.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/app_options.h"

namespace app {

class SessionRecorder;

class GameApp {
  public:
    explicit GameApp(AppOptions options);
    ~GameApp();
    // Opens the window (or offscreen surface), sound, the store, and loads the first scene.
    bool Boot();
    // Opens the sound output (when Boot was told to leave it: the browser opens it once the
    // first frame is on the screen, opening it takes longer than a frame).
    void OpenSound();
    // Runs one frame of `seconds` real time; the driver's wall clock moves with it.
    void Frame(float seconds);
    // A replayed frame: `seconds` of real time at the recorded wall clock `ticks`.
    void ReplayFrame(float seconds, int64_t ticks);
    // Draws the current state again without advancing (for screenshots).
    void Redraw();
    // Ends the run as a player closing the app would: saves, tears every scene down.
    void Quit();
    // Quit, then a cold start on the same data folder.
    // `beforeStart` runs between the old run's end and the new one's start (its profile
    // closed: a replay lays out the one the new run opened).
    bool Restart(const std::function<void()>& beforeStart = {});
    // The interactive loop of the window; returns the exit code.
    int RunWindow();
    const AppOptions& options() const { return options_; }
    // The session's recorder (null when nothing records: a replay, a plain driver run).
    SessionRecorder* recorder() { return recorder_.get(); }
    // Another game holds the data folder: this one ends without touching it.
    bool heldElsewhere() const { return heldElsewhere_; }
    // The exit code of a game that found its data folder held.
    static constexpr int kExitHeldElsewhere = 3;
    // How long the window shows that it found its data folder held.
    static constexpr double kHeldPanelSeconds = 5;

  private:
    std::string SaveProblemReport();
    bool StartRun();
    void EndRun();
    AppOptions options_;
    std::unique_ptr<SessionRecorder> recorder_;
    bool windowOpen_ = false;
    bool running_ = false;
    bool heldElsewhere_ = false;
};

}  // namespace app
