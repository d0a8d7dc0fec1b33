// The clocks the benches read: wall time and a thread's CPU time, in milliseconds.
#pragma once

#include <sys/types.h>
#include <time.h>

#include <chrono>

namespace bench {

// Wall time, milliseconds.
inline double NowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// CPU time of the calling thread, milliseconds (the GL driver shades on threads of its own).
inline double ThreadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// CPU time of thread `tid` of this process, milliseconds (Linux's per-thread CPU clock of a
// thread id: ~tid << 3 | per-thread | scheduler time), or a negative value when it cannot be
// read.
inline double OtherThreadCpuMs(pid_t tid) {
    if (tid <= 0) return -1;
    const clockid_t clock = static_cast<clockid_t>((~static_cast<unsigned>(tid) << 3) | 6);
    timespec ts{};
    if (clock_gettime(clock, &ts) != 0) return -1;
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

}  // namespace bench
