// The frame cost of each real scene against a bare SDL2 program drawing the identical frame.
//
// The game boots as the headless driver does (offscreen OpenGL, 540 x 960) and, for each
// scene of frame_bench_scenes.h, cold-starts, plays the scene's driver commands and waits for
// the loading screen to go. It then records one frame as the drawing device hands it to SDL
// (textures, SDL_RenderGeometry batches, clips) and times, in interleaved blocks:
//   game  - one game frame (Engine::Frame: input, updates, routines, tweens, drawing, present)
//   bare  - the recorded frame replayed with plain SDL calls (clear, SDL_RenderGeometry with
//           the same textures and vertices, present): what any SDL2 program drawing this
//           picture must pay at least
// each followed by glFinish, so that the pixels are really drawn (on the offscreen driver
// a present only queues the frame). Every block gives its mean frame time; over the runs
// the bench prints the minimum and the median of those, their ratio, the CPU time of the
// main thread per frame, the draw calls, the same scene's frame with drawing off, and
// whether the replay is pixel for pixel the game's frame (if not, the ratio means nothing
// and the bench fails).
//
//   build/bench/frame_bench [--runs=K] [--frames=N] [--only=TEXT] [--scene=NAME] [--size=WxH]
//                           [--list]
//                           [--side=game|bare|nodraw] [--save-frames=DIR]
//                           [--sound=thread|frame] [--raster-threads=N|all] [--record]
//
// --record runs the game as the window does, recording the session (into the bench's
// temporary folder): every timed game frame then pays for its record, and the bench ends
// with the record's size per minute of play and the time one state check takes (the
// recorder hashes the state every 60 frames). Compare a run with and without it.
//
// The sound mixes as in the game on a device: on SDL's audio thread (SDL's dummy output,
// which takes the mix at the pace it would play), and the bench prints that thread's CPU
// for each 1/60 s of sound beside the main thread's. --sound=frame mixes on the main thread
// instead, one frame's worth of sound per frame, as the headless driver does for the sake of
// repeatable tests; at the bench's frame rate that is far more sound per second than plays.
//
// The GL driver here is llvmpipe, which rasterises on threads of its own, by default one per
// core. A phone draws on its GPU, beside the CPU core that runs the game; with a rasteriser
// thread on every core, one of them shares the main thread's core and empties its caches
// while the frame is drawn, so both programs start each frame cold, and a program with more
// to do on the main thread pays for it more than on a phone. The bench therefore leaves the
// main thread a core of its own: llvmpipe gets one thread fewer than the cores
// (--raster-threads=N sets N, --raster-threads=all one per core as llvmpipe chooses; an
// LP_NUM_THREADS already set is kept). Both sides run with the same threads.
//
// --only runs the scenes whose name holds TEXT ("gym" is all three gym scenes); --scene runs
// the one scene named NAME exactly.
//
// --save-frames writes each scene's recorded frame to DIR/<scene>.png: run it before and
// after an engine change and compare the pictures (the same seed, clock and frames give the
// same frame).
//
// --side runs only N frames of one side per scene, untimed, for timing the process from
// outside (set-up included: subtract a run with --frames=0) or for counting its instructions
// under callgrind: the frames run inside BenchSideFrames, so
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect=BenchSideFrames
//            build/bench/frame_bench --scene=NAME --side=game --frames=N
// counts the main thread's work of exactly those N frames (docs/benchmarks.md).
//
// The figures go to standard output, the game's log lines to standard error. Timing figures
// only: nothing here passes or fails on a time. It exits non-zero when a
// scene could not be reached (a driver command answered not-ok, or another scene showed) or
// its replay is not the identical picture.
#include <SDL.h>
#include <stdlib.h>
#include <sys/types.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "app/app_options.h"
#include "app/game_app.h"
#include "app/headless_driver.h"
#include "app/session_recorder.h"
#include "app/session_state.h"
#include "bench/bench_clock.h"
#include "bench/bench_game.h"
#include "bench/frame_bench_scenes.h"
#include "foundation/loading_manager.h"
#include "foundation/my_pref.h"
#include "foundation/root_manager.h"
#include "home/home_manager.h"
#include "home/living_room.h"
#include "minigames/crazyarrow/game_controller.h"
#include "minigames/crazyarrow/level_check.h"
#include "minigames/hungry/chicken.h"
#include "minigames/hungry/game_controller.h"
#include "minigames/whack/game_controller.h"
#include "platform/input.h"
#include "platform/render/camera.h"
#include "platform/render/render_device.h"
#include "platform/render/render_system.h"
#include "platform/render/screenshot.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/sdl/sdl_frame_record.h"
#include "platform/sdl/sdl_render_device.h"
#include "simulation/game_manager.h"

using nlohmann::json;
using platform::SdlFrameRecord;
using platform::SdlRenderDevice;

using bench::NowMs;
using bench::OtherThreadCpuMs;
using bench::ThreadCpuMs;

namespace {

constexpr float kFrameSeconds = 1.f / 60;
constexpr int kWarmupFrames = 60;
// Each scene's frame is to cost at most this many times the bare SDL2 frame.
constexpr double kRatioTarget = 1.1;

int g_runs = 7;      // interleaved runs (--runs=K)
int g_frames = 120;  // frames per block (--frames=N)
std::string g_side;  // "game", "bare" or "nodraw": only that side's frames, untimed (--side=...)
bool g_record = false;      // the game records its session (--record)
std::string g_saveFrames;   // a folder for each scene's recorded frame as a PNG (--save-frames=)
bool g_soundThread = true;  // the sound mixes on SDL's audio thread (--sound=thread|frame)
// llvmpipe's rasteriser threads (--raster-threads): -1 one fewer than the cores, 0 llvmpipe's
// own choice (one per core).
int g_rasterThreads = -1;

using FinishFn = void (*)();
using GetStringFn = const unsigned char* (*)(unsigned);
FinishFn g_glFinish = nullptr;

// Waits until the driver has drawn every pixel queued so far.
void Finish() {
    if (g_glFinish) g_glFinish();
}

// The thread id of SDL's audio output thread ("SDLAudioP..."), or 0 when there is none.
pid_t SoundThreadId() {
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name.rfind("SDLAudioP", 0) == 0)
            return static_cast<pid_t>(std::atol(task.path().filename().c_str()));
    }
    return 0;
}

// One block's figures: mean wall and main-thread CPU milliseconds per frame, and the sound
// thread's CPU milliseconds per 1/60 s of wall time (negative without a sound thread).
struct Block {
    double ms = 0, cpuMs = 0, soundCpuMs = -1;
};

// A block's frame: called with 0, 1, ... g_frames - 1.
using BlockFrame = std::function<void(int)>;

// Runs `frame` g_frames times; the mean wall and thread CPU time per frame.
Block TimeBlock(const BlockFrame& frame) {
    const pid_t sound = g_soundThread ? SoundThreadId() : 0;
    const double sound0 = OtherThreadCpuMs(sound);
    const double cpu0 = ThreadCpuMs(), t0 = NowMs();
    for (int i = 0; i < g_frames; ++i) frame(i);
    const double wall = NowMs() - t0, cpu = ThreadCpuMs() - cpu0;
    const double sound1 = OtherThreadCpuMs(sound);
    Block b{wall / g_frames, cpu / g_frames};
    if (sound0 >= 0 && sound1 >= 0 && wall > 0)
        b.soundCpuMs = (sound1 - sound0) / wall * (1e3 / 60);
    return b;
}

// Runs `frame` g_frames times, untimed (--side); a function of its own, not inlined, so
// that callgrind can count exactly these frames (--toggle-collect=BenchSideFrames).
__attribute__((noinline)) void BenchSideFrames(const BlockFrame& frame) {
    for (int i = 0; i < g_frames; ++i) frame(i);
}

// The minimum and the median of `v`.
struct Spread {
    double min = 0, median = 0;
};
Spread SpreadOf(std::vector<double> v) {
    if (v.empty()) return {};
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return {v.front(), n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2};
}

// What is printed for one scene.
struct SceneFigures {
    std::string name, error;
    Spread game, bare, noDraw, gameCpu, bareCpu, soundCpu;
    // Each run's game block over the bare block timed beside it: the pair shares the machine's
    // state of that moment, so a machine that speeds up or slows down between runs moves both.
    Spread paired;
    int renderers = 0, deviceDraws = 0, sdlDraws = 0, textures = 0;
    long triangles = 0;
    // The timed game frames' SDL calls and triangles, fewest and most (the scene moves on
    // while timed; a wide range means it changed, and the bare side replayed the change).
    int sdlDrawsLeast = 0, sdlDrawsMost = 0;
    long trianglesLeast = 0, trianglesMost = 0;
    long differingPixels = 0;  // between the game's frame and its bare replay
    bool sideOnly = false;     // --side: nothing was timed
};

// Runs driver commands; false (with `error` set) at the first answer that is not ok.
bool Drive(app::HeadlessDriver& driver, const std::vector<std::string>& commands,
           std::string& error) {
    for (const std::string& line : commands) {
        const json answer = driver.Handle(line);
        if (!answer.value("ok", false)) {
            error = line + " answered " + answer.dump();
            return false;
        }
    }
    return true;
}

// Brings the game to `scene` from a cold start and measures it.
SceneFigures Measure(app::GameApp& game, app::HeadlessDriver& driver, const BenchScene& scene) {
    SceneFigures f;
    f.name = scene.name;
    std::string error;
    if (!Drive(driver, {R"({"op":"restart"})"}, error)) {
        f.error = error;
        return f;
    }
    {
        // The way there runs with drawing off (the cold start makes a new device): quicker,
        // and the scene is the same; its pictures reach the device when drawing comes back.
        struct DrawingOff {
            platform::RenderDevice* device = platform::CurrentDevice();
            DrawingOff() { platform::SetCurrentDevice(nullptr); }
            ~DrawingOff() { platform::SetCurrentDevice(device); }
        } off;
        if (Settle(driver) != "Home" || !Drive(driver, scene.commands, error)) {
            f.error = error.empty() ? "the house did not come up after a cold start" : error;
            return f;
        }
        const std::string showing = Settle(driver);
        if (showing != scene.scene) {
            f.error = "expected scene " + std::string(scene.scene) + ", the game shows \"" +
                      showing + "\"";
            return f;
        }
        if (scene.prepare) scene.prepare(game);
    }
    auto* device = dynamic_cast<SdlRenderDevice*>(platform::CurrentDevice());
    if (!device) {
        f.error = "no SDL drawing device";
        return f;
    }
    SDL_Renderer* renderer = device->renderer();
    // The bare side replays the device handles the game frames recorded: none is given back
    // while the scene is measured.
    struct Held {
        Held() { platform::Resources::HoldDeviceCopies(true); }
        ~Held() { platform::Resources::HoldDeviceCopies(false); }
    } held;

    auto gameFrame = [&](int) {
        game.Frame(kFrameSeconds);
        Finish();
    };
    for (int i = 0; i < std::min(kWarmupFrames, g_frames); ++i) gameFrame(i);
    // The frame as the game draws it (the current state, not advanced), read back, recorded.
    SdlFrameRecord record;
    device->RecordNextFrame(&record);
    std::vector<uint8_t> drawn, replayed;
    int w = 0, h = 0;
    if (!platform::RenderSystem::CaptureFrame(drawn, w, h) || !record.complete) {
        f.error = "no frame was drawn";
        return f;
    }
    platform::ReplaySdlFrame(renderer, record);
    device->ReadPixels(replayed, w, h);
    SDL_RenderPresent(renderer);
    for (size_t i = 0; i + 3 < drawn.size() && drawn.size() == replayed.size(); i += 4)
        if (std::memcmp(&drawn[i], &replayed[i], 4) != 0) ++f.differingPixels;
    if (drawn.size() != replayed.size()) f.differingPixels = static_cast<long>(drawn.size() / 4);
    if (!g_saveFrames.empty()) {
        std::string file = scene.name;
        for (char& ch : file)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        platform::WritePng(g_saveFrames + "/" + file + ".png", drawn, w, h);
    }
    f.renderers = platform::RenderSystem::lastDrawCount();
    f.deviceDraws = record.deviceDraws;
    f.sdlDraws = static_cast<int>(record.calls.size());
    std::vector<SDL_Texture*> textures;
    for (const auto& c : record.calls) {
        f.triangles += static_cast<long>(c.indices.size() / 3);
        if (c.texture && std::find(textures.begin(), textures.end(), c.texture) == textures.end())
            textures.push_back(c.texture);
    }
    f.textures = static_cast<int>(textures.size());

    // The game keeps playing while it is timed (a mouse runs on, a rep ends), so the bare
    // side does not replay one frame over and over: every timed game frame is recorded as
    // it is drawn, and the bare block replays the frames of the latest game block in their
    // order, the identical frames. The records keep their storage from block to block, so
    // recording costs the game frame a copy of its vertices and indices (counted in the
    // game's time, against the game).
    std::vector<SdlFrameRecord> recorded(static_cast<size_t>(g_frames));
    auto recordedGameFrame = [&](int i) {
        device->RecordNextFrame(&recorded[static_cast<size_t>(i)]);
        game.Frame(kFrameSeconds);
        Finish();
    };
    auto bareFrame = [&](int i) {
        platform::ReplaySdlFrame(renderer, recorded[static_cast<size_t>(i)]);
        SDL_RenderPresent(renderer);
        Finish();
    };
    // Drawing off: the same frame without a device (the headless --no-draw run).
    auto noDrawFrame = [&](int) {
        platform::SetCurrentDevice(nullptr);
        game.Frame(kFrameSeconds);
        platform::SetCurrentDevice(device);
    };
    auto noteRecorded = [&] {
        for (const SdlFrameRecord& r : recorded) {
            long tris = 0;
            for (const auto& c : r.calls) tris += static_cast<long>(c.indices.size() / 3);
            const int calls = static_cast<int>(r.calls.size());
            if (f.sdlDrawsMost == 0 || calls < f.sdlDrawsLeast) f.sdlDrawsLeast = calls;
            if (f.sdlDrawsMost == 0 || tris < f.trianglesLeast) f.trianglesLeast = tris;
            f.sdlDrawsMost = std::max(f.sdlDrawsMost, calls);
            f.trianglesMost = std::max(f.trianglesMost, tris);
        }
    };
    for (auto& r : recorded) r = record;  // until the first game block: the recorded frame
    for (int i = 0; i < std::min(kWarmupFrames, g_frames); ++i) bareFrame(i);
    if (!g_side.empty()) {
        // For timing or counting from outside the process: one side only, g_frames frames.
        // The bare side replays g_frames game frames recorded just before (not counted).
        if (g_side == "game") {
            BenchSideFrames(gameFrame);
        } else if (g_side == "bare") {
            for (int i = 0; i < g_frames; ++i) recordedGameFrame(i);
            BenchSideFrames(bareFrame);
        } else {
            BenchSideFrames(noDrawFrame);
        }
        f.sideOnly = true;
        return f;
    }

    std::vector<double> gameMs, bareMs, gameCpu, bareCpu, noDrawMs, soundCpu, paired;
    for (int run = 0; run < g_runs; ++run) {
        // Alternate which goes first, so neither always follows the other.
        // (A bare block that goes first replays the previous run's game frames.)
        Block g, b;
        if (run % 2 == 0) {
            g = TimeBlock(recordedGameFrame);
            noteRecorded();
            b = TimeBlock(bareFrame);
        } else {
            b = TimeBlock(bareFrame);
            g = TimeBlock(recordedGameFrame);
            noteRecorded();
        }
        noDrawMs.push_back(TimeBlock(noDrawFrame).ms);
        gameMs.push_back(g.ms);
        bareMs.push_back(b.ms);
        if (b.ms > 0) paired.push_back(g.ms / b.ms);
        gameCpu.push_back(g.cpuMs);
        bareCpu.push_back(b.cpuMs);
        if (g.soundCpuMs >= 0) soundCpu.push_back(g.soundCpuMs);
    }
    f.game = SpreadOf(gameMs);
    f.bare = SpreadOf(bareMs);
    f.gameCpu = SpreadOf(gameCpu);
    f.bareCpu = SpreadOf(bareCpu);
    f.noDraw = SpreadOf(noDrawMs);
    if (!paired.empty()) f.paired = SpreadOf(paired);
    f.soundCpu = soundCpu.empty() ? Spread{-1, -1} : SpreadOf(soundCpu);
    return f;
}

// A ratio, or 0 without a denominator.
double Ratio(double a, double b) {
    return b > 0 ? a / b : 0;
}

// The figures of one scene, as a few lines.
void PrintScene(const SceneFigures& f) {
    std::printf("\n== %s\n", f.name.c_str());
    if (!f.error.empty()) {
        std::printf("   NOT MEASURED: %s\n", f.error.c_str());
        return;
    }
    if (f.sideOnly) {
        std::printf("   ran %d %s frames, untimed (--side)\n", g_frames, g_side.c_str());
        return;
    }
    const double ratio = Ratio(f.game.median, f.bare.median);
    std::printf("   game frame     min %7.3f ms   median %7.3f ms\n", f.game.min, f.game.median);
    std::printf("   bare SDL2      min %7.3f ms   median %7.3f ms\n", f.bare.min, f.bare.median);
    std::printf("   ratio          min %7.2f      median %7.2f      (target %.1f or less: %s)\n",
                Ratio(f.game.min, f.bare.min), ratio, kRatioTarget,
                ratio <= kRatioTarget ? "met" : "MISSED");
    std::printf("   paired ratio   min %7.2f      median %7.2f      (each run's game block over "
                "the bare block beside it)\n",
                f.paired.min, f.paired.median);
    std::printf("   main thread    game %.3f ms CPU/frame, bare %.3f ms CPU/frame (medians)\n",
                f.gameCpu.median, f.bareCpu.median);
    if (!g_soundThread)
        std::printf(
            "   sound          mixed on the main thread, inside the game frame (--sound=frame)\n");
    else if (f.soundCpu.median >= 0)
        std::printf(
            "   sound thread   %.3f ms CPU per 1/60 s of sound (median), beside the frame\n",
            f.soundCpu.median);
    else
        std::printf("   sound thread   not found: its CPU is not reported\n");
    std::printf(
        "   draw calls     %d renderers -> %d device draws -> %d SDL_RenderGeometry "
        "calls; %ld triangles, %d textures\n",
        f.renderers, f.deviceDraws, f.sdlDraws, f.triangles, f.textures);
    if (f.sdlDrawsMost > 0)
        std::printf(
            "   timed frames   %d to %d SDL_RenderGeometry calls, %ld to %ld triangles (each "
            "replayed on the bare side)\n",
            f.sdlDrawsLeast, f.sdlDrawsMost, f.trianglesLeast, f.trianglesMost);
    if (f.differingPixels == 0)
        std::printf("   picture        the bare replay is pixel for pixel the game's frame\n");
    else
        std::printf(
            "   picture        the bare replay DIFFERS from the game's frame in %ld pixels\n",
            f.differingPixels);
    const double fps = f.noDraw.median > 0 ? 1e3 / f.noDraw.median : 0;
    std::printf(
        "   drawing off    min %7.4f ms   median %7.4f ms   (%.0f frames/s; target 10000 "
        "or more: %s)\n",
        f.noDraw.min, f.noDraw.median, fps, fps >= 10000 ? "met" : "MISSED");
}

// One line per scene at the end, for comparing runs.
void PrintTable(const std::vector<SceneFigures>& all) {
    std::printf("\n%-28s %9s %9s %7s %7s %9s %9s %9s %5s %9s\n", "scene", "game ms", "bare ms",
                "ratio", "paired", "game CPU", "bare CPU", "sound CPU", "SDL", "no-draw");
    for (const SceneFigures& f : all) {
        if (!f.error.empty()) {
            std::printf("%-28s NOT MEASURED\n", f.name.c_str());
            continue;
        }
        char sound[16] = "-";
        if (f.soundCpu.median >= 0) std::snprintf(sound, sizeof sound, "%.3f", f.soundCpu.median);
        std::printf("%-28s %9.3f %9.3f %7.2f %7.2f %9.3f %9.3f %9s %5d %9.4f\n", f.name.c_str(),
                    f.game.median, f.bare.median, Ratio(f.game.median, f.bare.median),
                    f.paired.median, f.gameCpu.median, f.bareCpu.median, sound, f.sdlDraws, f.noDraw.median);
    }
    std::printf(
        "(medians over the runs, milliseconds per frame; ratio = the game's median over the bare "
        "median; paired = the median of each run's game block over its bare block; CPU = the "
        "main thread's; sound CPU = the audio thread's per 1/60 s of sound, beside the frame; "
        "SDL = SDL_RenderGeometry calls per frame)\n");
}

}  // namespace

void PrepareWhackAtItsFastest(app::GameApp& game) {
    auto* gc = Whack::GameController::Instance();
    if (!gc) return;
    gc->ButtonStart();
    for (int i = 0; i < 30; ++i) gc->StepDifficulty();
    gc->_dead = -1000000;
    // Ten seconds: a mouse takes longer than three to run its lane, so after three the lanes
    // are still filling and the game would draw more mice while timed than the recorded frame
    // the bare program replays.
    for (int i = 0; i < 600; ++i) game.Frame(kFrameSeconds);
}

void PrepareLastingPractice(app::GameApp& game) {
    if (Do::RootManager* root = Do::RootManager::Instance()) root->isMarketing = true;
    for (int i = 0; i < 30; ++i) game.Frame(kFrameSeconds);
}

void PrepareBallInFlight(app::GameApp& game) {
    auto* home = Home::HomeManager::Instance();
    Home::LivingRoom* room = home ? home->livingRoom : nullptr;
    if (!room) return;
    room->_isBallRun = true;
    Manager::GameManager::IsAction = true;
    room->_speed = 2600;
    room->_accelerate = 2000;
    room->_moveTime = 1e9f;
    room->_direction = {0.6f, 0.8f};
    room->_ballTime = 1;
    for (int i = 0; i < 30; ++i) game.Frame(kFrameSeconds);
}

void PrepareCrazyArrowAtItsFullest(app::GameApp& game) {
    auto* gc = CrazyArrow::GameController::Instance();
    if (!gc) return;
    // The last level (the most arrows and traps), opened as a replay opens it.
    Do::MyPref::SetInt(CrazyArrow::GameController::key, 1 << 20);
    gc->ButtonPlay();
    for (int i = 0; i < 60 * 30; ++i) {
        game.Frame(kFrameSeconds);
        gc = CrazyArrow::GameController::Instance();
        if (gc && gc->loaded() && !platform::SceneManager::HasPendingLoad() &&
            !(Do::LoadingManager::Instance() && Do::LoadingManager::Instance()->Showing()))
            break;
    }
    if (!gc) return;
    gc->ButtonStart();
    // Every arrow but the last, thrown as the build's level check throws them.
    CrazyArrow::CheckResult plan = CrazyArrow::CheckLevel(gc->data);
    int frame = 0;
    for (size_t i = 0; i + 1 < plan.throwTimes.size(); ++i) {
        int at = static_cast<int>(std::lround(plan.throwTimes[i] * 60));
        for (; frame < at; ++frame) game.Frame(kFrameSeconds);
        gc->Fire();
    }
    for (int i = 0; i < 60; ++i) game.Frame(kFrameSeconds);
}

namespace {
// A finger that circles a spot of the field while it stays down (the trail follows it).
struct CirclingFinger : platform::Behaviour {
    platform::Camera* camera = nullptr;
    platform::Vector2 centre;
    float radius = 0.1f, angle = 0;
    void Update() override {
        angle += 0.25f;
        platform::Vector3 w{centre.x + radius * std::cos(angle),
                            centre.y + radius * std::sin(angle), 0};
        platform::Input::QueuePointer(platform::PointerKind::Move, camera->WorldToScreenPoint(w));
    }
};
}  // namespace

void PrepareHungryWithTheFingerTrail(app::GameApp& game) {
    platform::GameObject* o = platform::GameObject::Find("GameController");
    auto* gc = o ? o->GetComponent<Hungry::GameController>() : nullptr;
    if (!gc || gc->_total.size() < 2) return;
    // A stroke through every chicken but the last, the finger still down and circling on
    // the middle of the last segment (its two chickens already joined).
    auto at = [&](size_t i) {
        platform::Vector3 p = gc->_total[i]->transform().position();
        return gc->view().mainCamera->WorldToScreenPoint(p);
    };
    const size_t last = gc->level().Points.size() - 1;
    platform::Input::QueuePointer(platform::PointerKind::Down, at(0));
    game.Frame(kFrameSeconds);
    for (size_t i = 1; i < last; ++i) {
        platform::Input::QueuePointer(platform::PointerKind::Move, at(i));
        game.Frame(kFrameSeconds);
    }
    platform::Vector3 a = gc->_total[last - 2]->transform().position();
    platform::Vector3 b = gc->_total[last - 1]->transform().position();
    auto* finger = platform::GameObject::Create("benchFinger")->AddComponent<CirclingFinger>();
    finger->camera = gc->view().mainCamera;
    finger->centre = {(a.x + b.x) / 2, (a.y + b.y) / 2};
    for (int i = 0; i < 60; ++i) game.Frame(kFrameSeconds);
}

// What recording cost: the bytes per minute of the frames run, and one state check's time.
void PrintRecordCost(app::SessionRecorder& recorder) {
    const double minutes = static_cast<double>(recorder.frames()) / 60 / 60;
    constexpr int kChecks = 200;
    const double start = bench::ThreadCpuMs();
    uint64_t whole = 0;
    app::session::FieldHashes fields;
    for (int i = 0; i < kChecks; ++i) app::session::HashFields(app::session::StateFields(), fields, whole);
    const double checkMs = (bench::ThreadCpuMs() - start) / kChecks;
    std::printf(
        "recording: %lld frames (%.1f minutes at 60 a second) in %zu bytes, %.1f KB a minute "
        "(the cold starts' and scenes' own bytes included); a state check (%zu fields) takes "
        "%.3f ms of the main thread, every %d frames: %.4f ms a frame\n",
        static_cast<long long>(recorder.frames()), minutes, recorder.bytes(),
        minutes > 0 ? static_cast<double>(recorder.bytes()) / 1024 / minutes : 0.0,
        fields.size(), checkMs, app::SessionRecorder::kCheckEvery,
        checkMs / app::SessionRecorder::kCheckEvery);
}

int main(int argc, char** argv) {
    std::string only, scene, size = "540x960";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--runs=", 7) == 0) {
            g_runs = std::max(1, std::atoi(argv[i] + 7));
        } else if (std::strncmp(argv[i], "--frames=", 9) == 0) {
            g_frames = std::max(1, std::atoi(argv[i] + 9));
        } else if (std::strncmp(argv[i], "--size=", 7) == 0) {
            size = argv[i] + 7;
        } else if (std::strncmp(argv[i], "--only=", 7) == 0) {
            only = argv[i] + 7;
        } else if (std::strncmp(argv[i], "--scene=", 8) == 0) {
            scene = argv[i] + 8;
        } else if (std::strcmp(argv[i], "--side=game") == 0 ||
                   std::strcmp(argv[i], "--side=bare") == 0 ||
                   std::strcmp(argv[i], "--side=nodraw") == 0) {
            g_side = argv[i] + 7;
        } else if (std::strncmp(argv[i], "--save-frames=", 14) == 0) {
            g_saveFrames = argv[i] + 14;
        } else if (std::strcmp(argv[i], "--sound=thread") == 0 ||
                   std::strcmp(argv[i], "--sound=frame") == 0) {
            g_soundThread = std::strcmp(argv[i], "--sound=thread") == 0;
        } else if (std::strcmp(argv[i], "--raster-threads=all") == 0) {
            g_rasterThreads = 0;
        } else if (std::strncmp(argv[i], "--raster-threads=", 17) == 0 &&
                   std::atoi(argv[i] + 17) > 0) {
            g_rasterThreads = std::atoi(argv[i] + 17);
        } else if (std::strcmp(argv[i], "--record") == 0) {
            g_record = true;
        } else if (std::strcmp(argv[i], "--list") == 0) {
            for (const BenchScene& s : kBenchScenes) std::printf("%s\n", s.name);
            return 0;
        } else {
            std::fprintf(stderr,
                         "usage: frame_bench [--runs=K] [--frames=N] [--only=TEXT] [--scene=NAME] "
                         "[--size=WxH] [--list] [--side=game|bare|nodraw] [--save-frames=DIR] "
                         "[--sound=thread|frame] [--raster-threads=N|all] [--record]\n");
            return 2;
        }
    }

    // The game's own sound path: SDL's audio thread, on the dummy output (the headless boot
    // mixes on the main thread only while SDL_AUDIODRIVER is unset).
    if (g_soundThread)
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    else
        unsetenv("SDL_AUDIODRIVER");

    // llvmpipe reads LP_NUM_THREADS when the GL context is made.
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    std::string rasterThreads = "one per core (llvmpipe's choice)";
    if (const char* set = std::getenv("LP_NUM_THREADS")) {
        rasterThreads = std::string(set) + " (LP_NUM_THREADS as set)";
    } else if (g_rasterThreads != 0) {
        const int n = g_rasterThreads > 0 ? g_rasterThreads : std::max(1, cores - 1);
        setenv("LP_NUM_THREADS", std::to_string(n).c_str(), 1);
        rasterThreads = std::to_string(n) + " of " + std::to_string(cores) + " cores";
    }

    char dirTemplate[] = "/tmp/quib-frame-bench-XXXXXX";
    if (!mkdtemp(dirTemplate)) {
        std::perror("frame_bench: mkdtemp");
        return 1;
    }
    const std::string dataDir = dirTemplate;
    std::vector<std::string> args = BenchGameArgs("frame_bench", dataDir, size);
    if (g_record) {
        args.push_back("--record");
        args.push_back(dataDir + "/bench.quibrec");
    }
    app::AppOptions options;
    std::string error;
    if (!ParseBenchGameArgs(args, options, error)) {
        std::fprintf(stderr, "frame_bench: %s\n", error.c_str());
        return 1;
    }
    app::GameApp game(options);
    if (!game.Boot()) {
        std::fprintf(stderr, "frame_bench: the game did not boot\n");
        return 1;
    }
    app::HeadlessDriver driver(game);
    g_glFinish = reinterpret_cast<FinishFn>(SDL_GL_GetProcAddress("glFinish"));
    auto glGetString = reinterpret_cast<GetStringFn>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* glRenderer = glGetString ? glGetString(0x1F01 /* GL_RENDERER */) : nullptr;
    const char* deviceName = platform::CurrentDevice() ? platform::CurrentDevice()->Name() : "none";

    std::printf(
        "frame_bench: renderer %s (%s), output %dx%d; %d interleaved runs of %d frames per "
        "scene; every frame drained with %s; llvmpipe rasteriser threads: %s\n",
        deviceName, glRenderer ? reinterpret_cast<const char*>(glRenderer) : "?", options.width,
        options.height, g_runs, g_frames,
        g_glFinish ? "glFinish" : "nothing (no OpenGL: figures are submission only)",
        rasterThreads.c_str());

    std::vector<SceneFigures> all;
    bool failed = false;
    for (const BenchScene& s : kBenchScenes) {
        if (!only.empty() && std::string(s.name).find(only) == std::string::npos) continue;
        if (!scene.empty() && scene != s.name) continue;
        all.push_back(Measure(game, driver, s));
        PrintScene(all.back());
        std::fflush(stdout);
        failed = failed || !all.back().error.empty() || all.back().differingPixels > 0;
    }
    if (g_side.empty()) PrintTable(all);
    if (g_record && game.recorder()) PrintRecordCost(*game.recorder());

    game.Quit();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    return failed ? 1 : 0;
}
