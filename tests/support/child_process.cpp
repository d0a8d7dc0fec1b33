/*
 * Runs test code in forked children and brings back either how the child died or the numbers it
 * sent. With a reporting child, bytes from the pipe gather in partial_ and move to reports_ once a
 * number is complete. Collect reads while the child may still be sending; KillAndDrain ends it and
 * empties the pipe.
 */
#include "tests/support/child_process.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <stdexcept>

namespace testsupport {

bool RunThenDie(const std::function<void()>& body) {
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        body();
        raise(SIGKILL);
        _exit(99);  // not reached
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

ReportingChild::ReportingChild(
    const std::function<void(const std::function<void(int32_t)>&)>& body) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        close(fds[0]);
        const int out = fds[1];
        body([out](int32_t n) {
            const char* p = reinterpret_cast<const char*>(&n);
            size_t left = sizeof n;
            while (left > 0) {
                // write may take fewer bytes than it is given, so the rest is sent from where it
                // stopped.
                const ssize_t w = write(out, p, left);
                if (w <= 0) _exit(98);
                p += w;
                left -= static_cast<size_t>(w);
            }
        });
        // _exit skips the exit handlers and buffered output inherited from the parent, which would
        // otherwise run a second time here.
        _exit(0);
    }
    // An open write end in the parent would keep KillAndDrain's read loop from ever seeing the end
    // of the pipe.
    close(fds[1]);
    fd_ = fds[0];
}

ReportingChild::~ReportingChild() {
    if (pid_ > 0) KillAndDrain();
    if (fd_ >= 0) close(fd_);
}

// Moves every complete number of the bytes read so far into the reports.
void ReportingChild::TakeWholeNumbers() {
    // Ten bytes give two numbers and leave two bytes for the next read.
    size_t used = 0;
    while (partial_.size() - used >= sizeof(int32_t)) {
        int32_t v;
        std::memcpy(&v, partial_.data() + used, sizeof v);
        reports_.push_back(v);
        used += sizeof v;
    }
    partial_.erase(partial_.begin(), partial_.begin() + static_cast<long>(used));
}

// Waits up to `timeoutMs` for data (0: only what is there) and turns whole numbers into reports.
void ReportingChild::ReadAvailable(int timeoutMs) {
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0) return;
    char buf[4096];
    const ssize_t n = read(fd_, buf, sizeof buf);
    if (n <= 0) return;
    partial_.insert(partial_.end(), buf, buf + n);
    TakeWholeNumbers();
}

void ReportingChild::Collect(int milliseconds, size_t atLeast) {
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::milliseconds(milliseconds);
    while (reports_.size() < atLeast) {
        // The time left is worked out anew each round, so all reads share one deadline: data after
        // 30 of 100 ms leaves 70 for the next poll.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        if (left <= 0) break;
        ReadAvailable(static_cast<int>(left));
    }
}

int ReportingChild::KillAndDrain() {
    int status = 0;
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    // The child is gone, so its end of the pipe is closed: read to the end.
    for (;;) {
        char buf[4096];
        const ssize_t n = read(fd_, buf, sizeof buf);
        if (n <= 0) break;
        partial_.insert(partial_.end(), buf, buf + n);
    }
    TakeWholeNumbers();
    return status;
}

}  // namespace testsupport
