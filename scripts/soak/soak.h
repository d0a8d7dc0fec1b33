// Soak runs of the game behind its headless driver (scripts/soak.sh runs them; the
// figures and what is checked: docs/soak.md).
#pragma once

#include <cstdint>
#include <string>

namespace soak {

struct SoakOptions {
    std::string game;             // the quib binary
    std::string workDir;          // data folders and logs go here
    uint64_t seed = 1;            // the monkey's choices and the game's --seed
    long frames = 100000;         // monkey: frames to play in all
    int kills = 30;               // kill loop: kill -9 this many times
    int answerTimeoutMs = 60000;  // longer than this without an answer is a hang
    long memoryLimitMb = 1024;    // resident memory above this fails the monkey
};

// Random taps, drags, clicks, pointer strokes, clock jumps and app switches across every
// scene (a cold start then a way into each scene in turn), drawing off; 0 when nothing
// failed, else 1 after printing what did.
int RunMonkey(const SoakOptions& options);

// Plays, writes and kills the game with SIGKILL at random moments, each cold start checked:
// the game comes up, its state is sane and no acknowledged write is lost.
int RunKillLoop(const SoakOptions& options);

}  // namespace soak
