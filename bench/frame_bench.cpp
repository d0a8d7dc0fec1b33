// Frame cost of a busy scene: 300 item sprites (a third of them moving), 6 animated Quib
// skeletons and 100 text labels (ten of them rewritten every frame).
//
// It measures, in one run:
//   (a) the time of one frame of that scene through Engine::Frame with the OpenGL renderer
//       on SDL's offscreen driver (a hidden 540 x 960 window), present included;
//   (b) the time of a bare clear-and-present frame on the same renderer;
//   (c) their ratio (target: 2 or less);
//   (d) the frames per second of the same scene with drawing off (target: 10,000 or more).
// Each benchmark iteration is one frame, timed with a steady clock; the per-frame samples of
// the last run of each benchmark give the mean, median and 95th percentile printed at the end,
// with the CPU time of the main thread and of the whole process (Mesa's llvmpipe rasterises
// on threads of its own).
//
// (a) and (b) are measured twice. "As submitted" stops when SDL_RenderPresent returns: on the
// offscreen driver that returns before llvmpipe has drawn anything, so a bare clear costs
// about a microsecond and the ratio mostly counts the scene's submission work. "+finish" adds
// glFinish, so each frame includes the pixels actually being drawn; that pair is the fair
// comparison with a real window, where presenting waits for the drawing.
//
//   build-bench/bench/frame_bench [--frames=N] [--only=sprites,skeletons,labels]
//                                 [Google Benchmark flags]
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/render/canvas.h"
#include "platform/render/render_device.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/sdl/sdl_render_device.h"
#include "platform/skeleton/skeleton_animation.h"
#include "platform/skeleton/skeleton_assets.h"
#include "platform/time.h"
#include "scenes/ui_builder.h"

using namespace platform;

namespace {

constexpr int kSprites = 300;
constexpr int kSkeletons = 6;
constexpr int kLabels = 100;
constexpr int kWarmupFrames = 120;
constexpr float kFrameSeconds = 1.f / 60;

int g_frames = 2000;  // timed frames per benchmark (--frames=N)
// Which parts the scene holds (--only=sprites,skeletons,labels; all by default), for finding
// which part costs what.
bool g_withSprites = true, g_withSkeletons = true, g_withLabels = true;

// ------------------------------------------------------------------ the scene

// Moves its object around a small circle every frame (world units, radians per second).
class Orbit : public Behaviour {
  public:
    Vector3 centre;
    float radius = 0.3f;
    float speed = 1.5f;
    float phase = 0;

    // Places the object on the circle at the current game time.
    void Update() override {
        phase += speed * Time::deltaTime;
        transform().localPosition = {centre.x + radius * std::cos(phase),
                                     centre.y + radius * std::sin(phase), centre.z};
    }
};

// Rewrites a few labels every frame so their layout is rebuilt.
class LabelTicker : public Behaviour {
  public:
    std::vector<Text*> labels;
    int tick = 0;

    // Writes a new number into each ticking label.
    void Update() override {
        ++tick;
        for (size_t i = 0; i < labels.size(); ++i)
            labels[i]->SetText((i % 2 ? "Coins " : "Score ") + std::to_string(tick * 7 + i * 13));
    }
};

const char* const kItems[] = {"Coin",  "Apple",  "Ball",   "Biscuit", "Bread",     "Fish",
                              "Heart", "Star",   "Chilli", "Mouse",   "Chick",     "Soap",
                              "Lamp",  "Canned", "Beluga", "Target",  "MaxEnergy", "Lizard"};

const char* const kWords[] = {"Quib",      "Feed me!", "Bath time",  "Zzz",   "Play",   "Gym",
                              "Coins 250", "Level 3",  "Tiếng Việt", "Meow",  "Hungry", "Happy",
                              "Sleepy",    "Strength", "Shop",       "Apple", "Fish",   "Ball"};

// Builds the benchmark scene: camera, sprites, skeletons and one canvas of labels.
void BuildBenchScene() {
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->tag = "MainCamera";
    auto* cam = camObj->AddComponent<Camera>();
    cam->backgroundColor = scenes::Palette::Hex("#CDEFFB");

    // Sprites on a 15 x 20 grid over the visible world (about 5.6 x 10 units), jittered.
    GameObject* items = GameObject::Create("Items");
    for (int i = 0; i < (g_withSprites ? kSprites : 0); ++i) {
        const int col = i % 15, row = i / 15;
        const Vector3 at{-2.6f + col * (5.2f / 14) + 0.05f * ((i * 7) % 5 - 2),
                         -4.7f + row * (9.4f / 19) + 0.04f * ((i * 11) % 5 - 2), 0};
        GameObject* obj = GameObject::Create("item" + std::to_string(i), items);
        obj->transform().localPosition = at;
        const float s = 0.35f + 0.05f * (i % 4);
        obj->transform().localScale = {s, s, 1};
        auto* sr = obj->AddComponent<SpriteRenderer>();
        sr->sprite = Resources::LoadSprite(std::string("art/items/") +
                                           kItems[i % std::size(kItems)] + ".png");
        sr->sortingOrder = i % 3;
        if (i % 3 == 0) {
            auto* orbit = obj->AddComponent<Orbit>();
            orbit->centre = at;
            orbit->radius = 0.1f + 0.02f * (i % 5);
            orbit->phase = 0.37f * i;
        }
    }

    // Skeletons on a 2 x 3 grid, each playing "idle" from a different moment.
    for (int i = 0; i < (g_withSkeletons ? kSkeletons : 0); ++i) {
        GameObject* obj = GameObject::Create("Quib" + std::to_string(i));
        obj->transform().localPosition = {-1.4f + 2.8f * (i % 2), -4.2f + 3.2f * (i / 2), 0};
        obj->transform().localScale = {0.5f, 0.5f, 1};
        auto* pet = obj->AddComponent<SkeletonAnimation>();
        pet->skeletonDataAsset = SkeletonAssets::Data("skeletons/quib.json");
        pet->startingAnimation = "idle";
        pet->sortingOrder = 5;
        pet->timeScale = 0.8f + 0.1f * i;
        pet->Initialize(true);
    }

    // Labels on a 5 x 20 grid; every tenth one is rewritten each frame.
    GameObject* ui = scenes::MakeCanvas("Labels", 10);
    auto* ticker = GameObject::Create("LabelTicker")->AddComponent<LabelTicker>();
    for (int i = 0; i < (g_withLabels ? kLabels : 0); ++i) {
        const int col = i % 5, row = i / 5;
        const Vector2 at{20 + col * 212.f, -30 - row * 94.f};
        const std::string text = kWords[i % std::size(kWords)];
        Text* t = scenes::MakeText("label" + std::to_string(i), ui, text, 30 + 2 * (i % 5),
                                   scenes::Palette::Hex(i % 2 ? "#3A2E39" : "#FF7A59"),
                                   scenes::Anchor::TopLeft, at, {200, 80});
        if (i % 10 == 0) ticker->labels.push_back(t);
    }
}

// ------------------------------------------------------------------ timing

struct Samples {
    std::vector<double> frameMs;   // wall time per frame, milliseconds
    double cpuMsPerFrame = 0;      // process CPU time per frame (all threads), milliseconds
    double mainCpuMsPerFrame = 0;  // CPU time of the calling thread per frame, milliseconds
};
std::map<std::string, Samples> g_samples;

double NowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// Process CPU time (every thread, the GL driver's included), milliseconds.
double ProcessCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// CPU time of the calling thread, milliseconds.
double ThreadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// The q-quantile (0..1) of sorted values.
double Quantile(const std::vector<double>& sorted, double q) {
    if (sorted.empty()) return 0;
    const size_t i =
        std::min(sorted.size() - 1, static_cast<size_t>(q * (sorted.size() - 1) + 0.5));
    return sorted[i];
}

struct Summary {
    double mean = 0, p50 = 0, p95 = 0, cpu = 0, mainCpu = 0;
};

// Mean, median and 95th percentile of a benchmark's frames.
Summary Summarise(const std::string& name) {
    Summary s;
    auto it = g_samples.find(name);
    if (it == g_samples.end() || it->second.frameMs.empty()) return s;
    std::vector<double> v = it->second.frameMs;
    std::sort(v.begin(), v.end());
    for (double x : v) s.mean += x;
    s.mean /= v.size();
    s.p50 = Quantile(v, 0.5);
    s.p95 = Quantile(v, 0.95);
    s.cpu = it->second.cpuMsPerFrame;
    s.mainCpu = it->second.mainCpuMsPerFrame;
    return s;
}

// Runs `frame` once per benchmark iteration, timing each call; keeps the samples and sets
// the counters (milliseconds, frames per second).
template <class F>
void TimeFrames(benchmark::State& state, const std::string& name, F&& frame) {
    Samples& out = g_samples[name];
    out.frameMs.clear();
    out.frameMs.reserve(static_cast<size_t>(state.max_iterations));
    const double cpu0 = ProcessCpuMs(), main0 = ThreadCpuMs();
    for (auto _ : state) {
        const double t0 = NowMs();
        frame();
        const double dt = NowMs() - t0;
        out.frameMs.push_back(dt);
        state.SetIterationTime(dt / 1e3);
    }
    const double frames = static_cast<double>(std::max<size_t>(1, out.frameMs.size()));
    out.cpuMsPerFrame = (ProcessCpuMs() - cpu0) / frames;
    out.mainCpuMsPerFrame = (ThreadCpuMs() - main0) / frames;
    const Summary s = Summarise(name);
    state.counters["mean_ms"] = s.mean;
    state.counters["p50_ms"] = s.p50;
    state.counters["p95_ms"] = s.p95;
    state.counters["cpu_ms"] = s.cpu;
    state.counters["main_cpu_ms"] = s.mainCpu;
    state.counters["fps"] = s.mean > 0 ? 1e3 / s.mean : 0;
}

// ------------------------------------------------------------------ draw call counting

// Passes everything to the SDL device, counting draw calls and texture changes per frame.
class CountingDevice : public RenderDevice {
  public:
    explicit CountingDevice(RenderDevice* inner) : inner_(inner) {}
    int draws = 0, textureChanges = 0;

    std::shared_ptr<Texture> CreateTexture(const uint8_t* rgba, int w, int h,
                                           bool linear) override {
        return inner_->CreateTexture(rgba, w, h, linear);
    }
    void UpdateTexture(Texture& tex, int x, int y, int w, int h, const uint8_t* rgba) override {
        inner_->UpdateTexture(tex, x, y, w, h, rgba);
    }
    void DestroyTexture(Texture& tex) override { inner_->DestroyTexture(tex); }
    bool Owns(const Texture& tex) const override { return inner_->Owns(tex); }
    void SetCanvasSize(int w, int h) override { inner_->SetCanvasSize(w, h); }
    // Starts a new count.
    void BeginFrame(Color clear) override {
        draws = textureChanges = 0;
        last_ = nullptr;
        inner_->BeginFrame(clear);
    }
    void DrawGeometry(const Texture* texture, const Vertex* v, int nv, const int* idx,
                      int ni) override {
        ++draws;
        if (texture != last_) ++textureChanges;
        last_ = texture;
        inner_->DrawGeometry(texture, v, nv, idx, ni);
    }
    void SetClip(Rect rect) override { inner_->SetClip(rect); }
    bool ReadPixels(std::vector<uint8_t>& rgba, int& w, int& h) override {
        return inner_->ReadPixels(rgba, w, h);
    }
    void EndFrame() override { inner_->EndFrame(); }
    void OutputSize(int& w, int& h) override { inner_->OutputSize(w, h); }
    const char* Name() const override { return inner_->Name(); }

  private:
    RenderDevice* inner_;
    const Texture* last_ = nullptr;
};

// ------------------------------------------------------------------ the window

SDL_Window* g_window = nullptr;
// glFinish of the renderer's context: waits until the driver has drawn every pixel.
using FinishFn = void (*)();
FinishFn g_glFinish = nullptr;
SDL_Renderer* g_renderer = nullptr;
std::unique_ptr<SdlRenderDevice> g_sdlDevice;
std::unique_ptr<CountingDevice> g_device;

// Opens the hidden 540 x 960 offscreen window with an accelerated (OpenGL) renderer.
bool OpenWindow() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "frame_bench: cannot start the offscreen video driver: %s\n",
                     SDL_GetError());
        return false;
    }
    g_window =
        SDL_CreateWindow("frame bench", 0, 0, 540, 960, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    if (!g_window) {
        std::fprintf(stderr, "frame_bench: cannot open a window: %s\n", SDL_GetError());
        return false;
    }
    g_renderer = SDL_CreateRenderer(g_window, -1, SDL_RENDERER_ACCELERATED);
    if (!g_renderer) {
        std::fprintf(stderr, "frame_bench: no accelerated renderer: %s\n", SDL_GetError());
        return false;
    }
    g_glFinish = reinterpret_cast<FinishFn>(SDL_GL_GetProcAddress("glFinish"));
    g_sdlDevice = std::make_unique<SdlRenderDevice>(g_renderer);
    g_device = std::make_unique<CountingDevice>(g_sdlDevice.get());
    return true;
}

void CloseWindow() {
    SetCurrentDevice(nullptr);
    g_device.reset();
    g_sdlDevice.reset();
    if (g_renderer) SDL_DestroyRenderer(g_renderer);
    if (g_window) SDL_DestroyWindow(g_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Loads the scene afresh with `device` current and runs the warm-up frames.
void StartScene(RenderDevice* device) {
    Engine::Shutdown();
    SetCurrentDevice(device);
    RenderSystem::Install();
    SceneManager::LoadSceneNow("FrameBench");
    for (int i = 0; i < kWarmupFrames; ++i) Engine::Frame(kFrameSeconds);
}

// ------------------------------------------------------------------ the benchmarks

// Waits for the driver to finish drawing (when asked and possible).
void Finish(bool wait) {
    if (wait && g_glFinish) g_glFinish();
}

// (a) the scene drawn with OpenGL, present included; with range(0) = 1 each frame also waits
// until the driver has drawn it.
void BM_SceneOpenGL(benchmark::State& state) {
    const bool wait = state.range(0) != 0;
    StartScene(g_device.get());
    Finish(true);
    TimeFrames(state, wait ? "scene_gl_finish" : "scene_gl", [wait] {
        Engine::Frame(kFrameSeconds);
        Finish(wait);
    });
    state.counters["renderers"] = RenderSystem::lastDrawCount();
    state.counters["draws"] = g_device->draws;
    state.counters["sdl_calls"] = g_sdlDevice->drawCalls();
    state.counters["tex_changes"] = g_device->textureChanges;
}

// (b) a bare clear and present on the same renderer (range(0) as for the scene).
void BM_BareClearPresent(benchmark::State& state) {
    const bool wait = state.range(0) != 0;
    SetCurrentDevice(nullptr);
    SDL_RenderSetLogicalSize(g_renderer, 1080, 1920);
    for (int i = 0; i < kWarmupFrames; ++i) {
        SDL_SetRenderDrawColor(g_renderer, 205, 239, 251, 255);
        SDL_RenderClear(g_renderer);
        SDL_RenderPresent(g_renderer);
    }
    Finish(true);
    TimeFrames(state, wait ? "bare_gl_finish" : "bare_gl", [wait] {
        SDL_SetRenderDrawColor(g_renderer, 205, 239, 251, 255);
        SDL_RenderClear(g_renderer);
        SDL_RenderPresent(g_renderer);
        Finish(wait);
    });
}

// (d) the same scene with drawing off.
void BM_SceneHeadless(benchmark::State& state) {
    StartScene(nullptr);
    TimeFrames(state, "scene_headless", [] { Engine::Frame(kFrameSeconds); });
}

// One line of the summary for a drawn benchmark.
void PrintDrawn(const char* label, const Summary& s) {
    std::printf(
        "%s mean %.4f ms  p50 %.4f ms  p95 %.4f ms  (CPU: main thread %.4f, process %.3f "
        "ms/frame)\n",
        label, s.mean, s.p50, s.p95, s.mainCpu, s.cpu);
}

// The ratio line: scene over bare, against the target of 2.
void PrintRatio(const char* label, const Summary& scene, const Summary& bare) {
    const double ratio = bare.mean > 0 ? scene.mean / bare.mean : 0;
    std::printf("%s %.2f  (target 2 or less: %s)\n", label, ratio, ratio <= 2 ? "met" : "MISSED");
}

void PrintSummary() {
    const Summary a = Summarise("scene_gl"), b = Summarise("bare_gl");
    const Summary af = Summarise("scene_gl_finish"), bf = Summarise("bare_gl_finish");
    const Summary d = Summarise("scene_headless");
    const double fps = d.mean > 0 ? 1e3 / d.mean : 0;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(g_renderer, &info);
    std::printf(
        "\n==== frame_bench summary (%d sprites, %d skeletons, %d labels; %d frames each; "
        "renderer %s, 540x960; per frame %d draws, %d texture changes, %d SDL draw calls) ====\n",
        g_withSprites ? kSprites : 0, g_withSkeletons ? kSkeletons : 0, g_withLabels ? kLabels : 0,
        g_frames, info.name ? info.name : "?", g_device->draws, g_device->textureChanges,
        g_sdlDevice->drawCalls());
    std::printf(
        "Frame = Engine::Frame + present, as submitted (the driver draws on its own threads):\n");
    PrintDrawn("(a) scene frame, OpenGL:         ", a);
    PrintDrawn("(b) bare clear+present:          ", b);
    PrintRatio("(c) ratio scene / bare:          ", a, b);
    std::printf("Frame = the same, then glFinish (until every pixel is drawn):\n");
    PrintDrawn("(a) scene frame, OpenGL+finish:  ", af);
    PrintDrawn("(b) bare clear+present+finish:   ", bf);
    PrintRatio("(c) ratio scene / bare, finish:  ", af, bf);
    std::printf(
        "(d) headless, drawing off:        %.0f frames/s  (mean %.4f ms  p50 %.4f ms  p95 %.4f ms; "
        "target 10000 or more: %s)\n",
        fps, d.mean, d.p50, d.p95, fps >= 10000 ? "met" : "MISSED");
    std::printf("==== end of summary ====\n");
}

}  // namespace

int main(int argc, char** argv) {
    // Our own flag first; the rest goes to Google Benchmark.
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--only=", 7) == 0) {
            const std::string parts = argv[i] + 7;
            g_withSprites = parts.find("sprites") != std::string::npos;
            g_withSkeletons = parts.find("skeletons") != std::string::npos;
            g_withLabels = parts.find("labels") != std::string::npos;
            continue;
        }
        if (std::strncmp(argv[i], "--frames=", 9) == 0) {
            g_frames = std::max(10, std::atoi(argv[i] + 9));
            continue;
        }
        args.push_back(argv[i]);
    }
    int n = static_cast<int>(args.size());
    benchmark::Initialize(&n, args.data());
    if (!OpenWindow()) return 1;
    SceneManager::Register("FrameBench", BuildBenchScene);

    for (int wait = 0; wait <= 1; ++wait) {
        const std::string tail = wait ? "/OpenGL+finish" : "/OpenGL";
        benchmark::RegisterBenchmark(("Scene" + tail).c_str(), BM_SceneOpenGL)
            ->Arg(wait)
            ->Iterations(g_frames)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BareClearPresent" + tail).c_str(), BM_BareClearPresent)
            ->Arg(wait)
            ->Iterations(g_frames)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("Scene/Headless", BM_SceneHeadless)
        ->Iterations(g_frames)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    PrintSummary();

    Engine::Shutdown();
    RenderSystem::Uninstall();
    CloseWindow();
    benchmark::Shutdown();
    return 0;
}
