// quib_soak monkey|kill --game PATH --work DIR [--seed N] [--frames N] [--kills N]
//           [--timeout SECONDS] [--memory-mb N]
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "soak.h"

namespace {
// Prints the usage and returns the exit code for a malformed command line.
int Usage() {
    std::fprintf(stderr,
                 "usage: quib_soak monkey|kill --game PATH --work DIR [--seed N] [--frames N] "
                 "[--kills N] [--timeout SECONDS] [--memory-mb N]\n");
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    signal(SIGPIPE, SIG_IGN);  // a game that died is reported, not fatal to us
    setvbuf(stdout, nullptr, _IOLBF, 0);
    if (argc < 2) return Usage();
    const std::string mode = argv[1];
    soak::SoakOptions o;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        char* end = nullptr;
        const long long n = std::strtoll(value.c_str(), &end, 10);
        const bool number = end && *end == '\0' && !value.empty() && n >= 0;
        if (key == "--game")
            o.game = value;
        else if (key == "--work")
            o.workDir = value;
        else if (key == "--seed" && number)
            o.seed = static_cast<uint64_t>(n);
        else if (key == "--frames" && number)
            o.frames = static_cast<long>(n);
        else if (key == "--kills" && number)
            o.kills = static_cast<int>(n);
        else if (key == "--timeout" && number && n > 0)
            o.answerTimeoutMs = static_cast<int>(n * 1000);
        else if (key == "--memory-mb" && number && n > 0)
            o.memoryLimitMb = static_cast<long>(n);
        else
            return Usage();
    }
    if ((argc - 2) % 2 != 0 || o.game.empty() || o.workDir.empty()) return Usage();
    if (mode == "monkey") return soak::RunMonkey(o);
    if (mode == "kill") return soak::RunKillLoop(o);
    return Usage();
}
