// The game as a child process behind its headless driver: one JSON line out, one answer in,
// each answer awaited with a deadline, so a hang shows as a hang and a crash as its signal.
#pragma once

#include <sys/types.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace soak {

class GameProcess {
  public:
    // Starts `binary --headless args...`; the game's log (standard error) goes to `logPath`.
    GameProcess(const std::string& binary, const std::vector<std::string>& args,
                const std::string& logPath);
    // Kills the game if it still runs.
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

    // Writes one command line without waiting; false when the game no longer reads.
    bool Send(const std::string& line);
    // The next answer line within `timeoutMs`; false on a timeout (`timedOut` set) or when
    // the game closed its output (it ended: see Wait).
    bool ReadAnswer(std::string& line, int timeoutMs, bool& timedOut);
    // Sends `command` and parses its answer; on failure `error` says what happened (no
    // answer in time, the game ended and how, an answer that is not JSON).
    bool Ask(const nlohmann::json& command, nlohmann::json& answer, int timeoutMs,
             std::string& error);

    // Kills the game with SIGKILL (no flush, no destructors) and reaps it.
    void Kill();
    // Waits up to `timeoutMs` for the game to end; its wait status, or -1 if it still runs.
    int Wait(int timeoutMs);
    // "exit 0", "killed by signal 11 (Segmentation fault)", ...
    static std::string DescribeStatus(int status);
    // Resident memory of the game in kB (0 if unknown).
    long ResidentKb() const;
    // The last lines of the game's log, for a failure report.
    std::string LogTail(int lines = 30) const;

  private:
    pid_t pid_ = -1;
    int toChild_ = -1, fromChild_ = -1;
    int status_ = -1;
    std::string buffer_, logPath_;
};

// The time since an arbitrary start, milliseconds.
double NowMs();

}  // namespace soak
