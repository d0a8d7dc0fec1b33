/*
 * Drives a mixer from the engine's frame hook and can copy the result to a file. Start sets the
 * single shared state, the hook calls Advance each frame, and Stop closes the file and forgets the
 * mixer. The mixer is only borrowed, so it must live until Stop.
 */
#include "platform/audio/audio_pump.h"

#include <cstdio>
#include <vector>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/time.h"

namespace platform::AudioPump {
namespace {
struct State {
    Mixer* mixer = nullptr;
    std::FILE* file = nullptr;
    double owed = 0;  // frames the elapsed time owes the mix
    int hook = 0;
    std::vector<float> buffer;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

bool Start(Mixer& mixer, const std::string& outPath) {
    Stop();
    State& s = S();
    s.mixer = &mixer;
    s.owed = 0;
    bool ok = true;
    if (!outPath.empty()) {
        s.file = std::fopen(outPath.c_str(), "wb");
        if (!s.file) {
            Log::Error("Audio: cannot write the mix to " + outPath);
            ok = false;
        }
    }
    // Registered once and kept across Stop; without a mixer Advance returns at once, so a restart
    // needs no second hook.
    if (!s.hook)
        s.hook = Engine::AddHook(FramePhase::Render, [] { Advance(Time::unscaledDeltaTime); });
    return ok;
}

void Stop() {
    State& s = S();
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    s.mixer = nullptr;
}

bool Running() {
    return S().mixer != nullptr;
}

void Advance(float seconds) {
    State& s = S();
    // Written as a negated test so that NaN is rejected too.
    if (!s.mixer || !(seconds > 0)) return;
    s.owed += static_cast<double>(seconds) * s.mixer->sampleRate();
    const int frames = static_cast<int>(s.owed);
    if (frames <= 0) return;
    // Carries the fraction over so that no time is lost: 367.5 frames owed per call give 367, then
    // 368.
    s.owed -= frames;
    s.buffer.resize(static_cast<size_t>(frames) * 2);
    s.mixer->Render(s.buffer.data(), frames);
    if (s.file) std::fwrite(s.buffer.data(), sizeof(float), s.buffer.size(), s.file);
}

}  // namespace platform::AudioPump
