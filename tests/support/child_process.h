// Forked child processes for tests that need a process to die the hard way (SIGKILL), as an
// app does when the system kills it: no destructors, no exit handlers, no flush at quit.
// Fork only while the parent holds no open database connection.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace testsupport {

// Runs `body` in a child process that then kills itself with SIGKILL. Returns true if the
// child ran to that point and died of SIGKILL (false if it crashed or exited otherwise).
bool RunThenDie(const std::function<void()>& body);

// A child process that reports 32-bit numbers to the parent through a pipe.
class ReportingChild {
  public:
    // Forks a child running `body(report)`; `report(n)` sends n to the parent. If the body
    // returns, the child exits with status 0.
    explicit ReportingChild(const std::function<void(const std::function<void(int32_t)>&)>& body);
    ~ReportingChild();
    ReportingChild(const ReportingChild&) = delete;
    ReportingChild& operator=(const ReportingChild&) = delete;

    // Reads reports for up to `milliseconds`; returns early once `atLeast` have arrived in all.
    void Collect(int milliseconds, size_t atLeast = SIZE_MAX);
    // Kills the child with SIGKILL, waits for it and reads every report still in the pipe.
    // Returns the wait status.
    int KillAndDrain();
    // Every number reported so far, in order.
    const std::vector<int32_t>& Reports() const { return reports_; }

  private:
    void ReadAvailable(int timeoutMs);
    void TakeWholeNumbers();
    pid_t pid_ = -1;
    int fd_ = -1;
    std::vector<int32_t> reports_;
    std::vector<char> partial_;
};

}  // namespace testsupport
