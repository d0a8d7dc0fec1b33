// Frame times while Quib's voice is made: the house drawn as the headless driver draws it
// (offscreen OpenGL, 540 x 960, every frame drained with glFinish), the talk-back on and the
// microphone fed speech. Every frame of one take is timed, from listening through the five
// seconds of recording (the pitched copy is made as the samples come in) to the play-back
// and the pause after it; the figures are grouped by the recorder's state, with the frame
// of the play step (where the take is finished and handed to the player) on its own, each
// with its wall time and the main thread's CPU time. The same takes run a second time with
// drawing off, which leaves the game's logic and the recorder's own work. For comparison it also
// times making the whole take's pitched copy in one go, as a recorder that shifted the take at play
// time would have to within one frame.
//
//   build/bench/talkback_bench [--takes=N]
//
// Speech comes from espeak-ng and sox when they are installed, otherwise from a synthetic
// voice (a gliding buzz with syllables). Timing figures only: nothing passes or fails here.
#include <SDL.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/app_options.h"
#include "app/game_app.h"
#include "app/headless_driver.h"
#include "bench/bench_clock.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/pitch_shifter.h"
#include "platform/render/render_device.h"
#include "simulation/game_manager.h"
#include "talkback/audio_recorder.h"

using nlohmann::json;

using bench::NowMs;
using bench::ThreadCpuMs;

namespace {

constexpr float kFrameSeconds = 1.f / 60;
constexpr int kRate = 44100;

using FinishFn = void (*)();
FinishFn g_glFinish = nullptr;

// Median and maximum of some frame times.
struct Figures {
    size_t frames = 0;
    double median = 0, p99 = 0, max = 0;
};
Figures Of(std::vector<double> v) {
    Figures f;
    if (v.empty()) return f;
    std::sort(v.begin(), v.end());
    f.frames = v.size();
    f.median = v[v.size() / 2];
    f.p99 = v[std::min(v.size() - 1, static_cast<size_t>(v.size() * 0.99))];
    f.max = v.back();
    return f;
}

// A WAV of speech (espeak-ng) after two seconds of silence; or a synthetic voice.
std::string MakeSpeech(const std::string& dir) {
    const std::string spoken = dir + "/spoken.wav", out = dir + "/speech.wav";
    const std::string make =
        "espeak-ng -w '" + spoken +
        "' \"hello kitty, how are you today? shall we play?\" >/dev/null 2>&1 && "
        "sox '" +
        spoken + "' -r 44100 -b 16 -c 1 '" + out + "' pad 2 6 gain -n -1 >/dev/null 2>&1";
    if (std::system(make.c_str()) == 0) return out;
    std::printf("(espeak-ng or sox missing: a synthetic voice instead)\n");
    std::vector<float> s(static_cast<size_t>(kRate * 10), 0.f);
    for (int i = 2 * kRate; i < 5 * kRate; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f0 = 140 + 40 * std::sin(t * 3);
        const double syllable = std::max(0.0, std::sin(t * 2 * M_PI * 4));
        double v = 0;
        for (int h = 1; h <= 8; ++h) v += std::sin(2 * M_PI * f0 * h * t) / h;
        s[static_cast<size_t>(i)] = static_cast<float>(0.45 * syllable * v);
    }
    // A raw 16-bit file at the capture rate.
    const std::string raw = dir + "/speech.raw";
    FILE* f = std::fopen(raw.c_str(), "wb");
    if (!f) return "";
    for (float x : s) {
        const int16_t v = static_cast<int16_t>(std::clamp(x, -1.f, 1.f) * 32767);
        std::fwrite(&v, 2, 1, f);
    }
    std::fclose(f);
    return raw;
}

}  // namespace

int main(int argc, char** argv) {
    int takes = 3;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--takes=", 8) == 0) {
            takes = std::max(1, std::atoi(argv[i] + 8));
        } else {
            std::fprintf(stderr, "usage: talkback_bench [--takes=N]\n");
            return 2;
        }
    }
    char dirTemplate[] = "/tmp/quib-talkback-bench-XXXXXX";
    if (!mkdtemp(dirTemplate)) return 1;
    const std::string dataDir = dirTemplate;
    const std::string speech = MakeSpeech(dataDir);
    std::vector<std::string> args = {"talkback_bench", "--headless",
                                     "--data-dir",     dataDir,
                                     "--seed",         "7",
                                     "--clock",        "2026-06-01T09:00:00",
                                     "--set",          "root.isTestAD=true",
                                     "--set",          "root.isTestVideoReward=true",
                                     "--set",          "ads.appopen.fill=nofill"};
    std::vector<char*> argvs;
    for (std::string& a : args) argvs.push_back(a.data());
    app::AppOptions options;
    std::string error;
    if (!app::ParseOptions(static_cast<int>(argvs.size()), argvs.data(), options, error)) {
        std::fprintf(stderr, "talkback_bench: %s\n", error.c_str());
        return 1;
    }
    app::GameApp game(options);
    if (!game.Boot()) return 1;
    app::HeadlessDriver driver(game);
    g_glFinish = reinterpret_cast<FinishFn>(SDL_GL_GetProcAddress("glFinish"));
    for (int i = 0; i < 60; ++i) {
        driver.Handle(R"({"op":"wait","seconds":0.5})");
        const json s = driver.Handle(R"({"op":"state"})");
        if (s.value("scene", "") == "Home" && !s.value("loading", true)) break;
    }
    driver.Handle(R"({"op":"wait","seconds":1})");
    auto* recorder = Home::AudioRecorder::Instance();
    if (!recorder) {
        std::fprintf(stderr, "talkback_bench: no recorder in the house\n");
        return 1;
    }
    std::printf("talkback_bench: the house at 540x960, drawn and drained with %s; %d takes of %s\n",
                g_glFinish ? "glFinish" : "nothing", takes, speech.c_str());

    static const char* kStates[] = {"None", "Listen", "Recording", "Playing", "Reload"};
    auto* device = platform::CurrentDevice();
    // One pass of takes, drawn or with drawing off (the game's logic and the recorder alone):
    // wall and main-thread CPU times of every frame, by the recorder's state.
    auto pass = [&](bool draw) {
        std::map<std::string, std::vector<double>> wall, cpu;
        std::vector<double> all, allCpu;
        platform::SetCurrentDevice(draw ? device : nullptr);
        for (int take = 0; take < takes; ++take) {
            if (Manager::GameManager::IsRecord)
                driver.Handle(R"({"op":"click","target":"ButtonRecord"})");
            driver.Handle(json{{"op", "mic"}, {"file", speech}}.dump());
            driver.Handle(R"({"op":"click","target":"ButtonRecord"})");
            bool played = false;
            for (int frame = 0; frame < 60 * 20; ++frame) {
                const auto before = recorder->state;
                const double c0 = ThreadCpuMs(), t0 = NowMs();
                game.Frame(kFrameSeconds);
                if (draw && g_glFinish) g_glFinish();
                const double ms = NowMs() - t0, cpuMs = ThreadCpuMs() - c0;
                all.push_back(ms);
                allCpu.push_back(cpuMs);
                const std::string key =
                    before == Home::AudioRecorder::State::Recording &&
                            recorder->state == Home::AudioRecorder::State::Playing
                        ? "play step"
                        : kStates[static_cast<int>(before)];
                wall[key].push_back(ms);
                cpu[key].push_back(cpuMs);
                played = played || recorder->state == Home::AudioRecorder::State::Playing;
                if (played && recorder->state == Home::AudioRecorder::State::Listen) break;
            }
            if (!played) std::printf("take %d: the speech was not heard\n", take + 1);
        }
        platform::SetCurrentDevice(device);
        auto line = [&](const char* name, const std::string& key) {
            const Figures f = Of(wall[key]), c = Of(cpu[key]);
            std::printf(
                "   %-40s %5zu frames  wall median %6.3f  max %6.3f ms   CPU median %6.3f  max "
                "%6.3f ms\n",
                name, f.frames, f.median, f.max, c.median, c.max);
        };
        std::printf("\n== frame times, %s\n", draw ? "drawn (540x960, drained with glFinish)"
                                                   : "drawing off (logic and recorder only)");
        line("listening", "Listen");
        line("recording (the voice made as it comes)", "Recording");
        line("the play step (take finished, played)", "play step");
        line("playing", "Playing");
        line("the pause after", "Reload");
        const Figures w = Of(all), c = Of(allCpu);
        std::printf(
            "   %-40s %5zu frames  wall median %6.3f  max %6.3f ms   CPU median %6.3f  max %6.3f "
            "ms\n",
            "every frame of the takes", w.frames, w.median, w.max, c.median, c.max);
        std::printf("   frames over 16.7 ms: wall %ld, main-thread CPU %ld, of %zu\n",
                    static_cast<long>(std::count_if(all.begin(), all.end(),
                                                    [](double ms) { return ms > 1000.0 / 60; })),
                    static_cast<long>(std::count_if(allCpu.begin(), allCpu.end(),
                                                    [](double ms) { return ms > 1000.0 / 60; })),
                    all.size());
    };
    pass(true);
    pass(false);

    // What shifting the whole five-second take at once would cost in a single frame.
    std::vector<double> oneGo;
    std::vector<float> take(static_cast<size_t>(5 * kRate));
    for (size_t i = 0; i < take.size(); ++i)
        take[i] = 0.3f * static_cast<float>(std::sin(2 * M_PI * 180 * i / kRate));
    for (int i = 0; i < 5; ++i) {
        platform::PitchShifter shifter(kRate, 1);
        shifter.SetSemitones(recorder->semitones);
        const double t0 = NowMs();
        auto out = shifter.Process(take);
        oneGo.push_back(NowMs() - t0);
    }
    const Figures g = Of(oneGo);
    std::printf("\n== the whole take shifted in one go (what a play-time shift would cost)\n");
    std::printf("   5 s at 44.1 kHz, +%.0f semitones: median %.1f ms, max %.1f ms\n",
                recorder->semitones, g.median, g.max);

    game.Quit();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    return 0;
}
