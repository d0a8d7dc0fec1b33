#include "app/game_app.h"

#include <cstdlib>
#include <random>

#include "app/session_recorder.h"
#include "app/studio_answers.h"
#include "platform/app_state.h"
#include "platform/audio/audio_pump.h"
#include "platform/clock.h"
#include "platform/cold_start.h"
#include "platform/engine.h"
#include "platform/folder_lock.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/microphone.h"
#include "platform/permission.h"
#include "platform/problem_report.h"
#include "platform/random.h"
#include "platform/render/display.h"
#include "platform/render/render_system.h"
#include "platform/render/picture_scale.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/services/local_network.h"
#include "platform/services/studio_link.h"
#include "platform/sdl/http_transport.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_system.h"
#include "platform/settings.h"
#include "platform/store.h"
#include "platform/system.h"
#include "platform/time.h"
#include "platform/ui/event_system.h"
#include "platform/vibration.h"
#include "platform/window.h"
#include "scenes/scenes.h"

namespace app {

GameApp::GameApp(AppOptions options) : options_(std::move(options)) {}

GameApp::~GameApp() {
    platform::ProblemReport::SetHandler(nullptr);
    if (CurrentRecorder() == recorder_.get()) SetCurrentRecorder(nullptr);
}

bool GameApp::Boot() {
    const AppOptions& o = options_;
    platform::System::TuneAllocator();
    platform::sdl::InstallSystemHooks();
    platform::App::SetDataDir(o.dataDir);
    // One game on a data folder: a second one says so and leaves the folder as it is.
    std::string lockWhy;
    switch (platform::FolderLock::Take(platform::App::DataDir(), &lockWhy)) {
        case platform::FolderLock::Outcome::Held:
            break;
        case platform::FolderLock::Outcome::HeldElsewhere:
            heldElsewhere_ = true;
            platform::Log::Error("Quib is already open on the data folder " +
                                 platform::App::DataDir() + "; this one ends without touching it");
            break;
        case platform::FolderLock::Outcome::Unavailable:
            platform::Log::Warning("The data folder cannot be locked (" + lockWhy +
                                   "); a second game on it would not be stopped");
            break;
    }
    if (heldElsewhere_ && o.headless) return false;
    platform::Settings::Load(o.settingsFile, o.sets);
    if (!o.assetsDir.empty()) platform::Resources::SetAssetRoot(o.assetsDir);
    // Pictures go to the device at the size this display draws them (the render step
    // follows the output's size from now on).
    platform::Resources::FollowDisplay(true);
    platform::LocalNetwork::SetRemoteConfigFile(o.remoteConfigFile);
    if (!o.studioUrl.empty()) platform::Settings::Set("studio.url=" + o.studioUrl);
    // The studio link: the browser build installs its own transport before it boots.
    if (!platform::Settings::GetString("studio.url", "").empty() && !platform::Studio::Transport())
        platform::Studio::SetTransport(platform::sdl::MakeHttpTransport());
    platform::Studio::Start();
    // A session that is recorded starts from a seed the record keeps.
    const bool record = !heldElsewhere_ && !o.replaying &&
                        (!o.recordFile.empty() || (!o.headless && o.keepReport));
    if (o.seed || record) {
        const uint64_t seed = o.seed ? *o.seed : (uint64_t{std::random_device{}()} << 32 |
                                                  std::random_device{}());
        platform::Random::Seed(seed);
        if (record) recorder_ = std::make_unique<SessionRecorder>(o, seed, !o.headless && !o.clockTicks);
    }
    if (recorder_ && !o.recordFile.empty()) {
        std::string error;
        if (!recorder_->WriteTo(o.recordFile, error)) {
            platform::Log::Error("Record: " + error);
            return false;
        }
    }
    if (recorder_) SetCurrentRecorder(recorder_.get());
    // The studio's answers go into the record on their way to the game.
    if (recorder_ && platform::Studio::Transport()) {
        recorder_->RecordStudio();
        platform::Studio::SetTransport(std::make_unique<RecordingStudioTransport>(
            platform::Studio::TakeTransport(),
            [](int64_t request, StudioRequest kind, const platform::Studio::HttpAnswer& a) {
                if (SessionRecorder* r = CurrentRecorder())
                    r->StudioAnswer(request, static_cast<int>(kind), a.status, a.body);
            }));
    }
    // "Report a problem" saves the kept run into the data folder; a replay shows the same
    // button (the taps that reached it must reach it again) but saves nothing.
    if (recorder_)
        platform::ProblemReport::SetHandler([this] { return SaveProblemReport(); });
    else if (o.replaying)
        platform::ProblemReport::SetHandler([] { return std::string("(a replay saves no report)"); });
    if (o.headless)
        platform::Clock::SetManual(o.clockTicks.value_or(platform::Clock::NowTicks()));
    else if (o.clockTicks)
        platform::Clock::SetManual(*o.clockTicks);

    platform::WindowOptions w;
    w.headless = o.headless;
    w.draw = o.draw;
    w.width = o.width;
    w.height = o.height;
    if (!platform::Window::Open(w)) return false;
    windowOpen_ = true;
    int pw = o.width, ph = o.height;
    if (o.draw) platform::Window::Size(pw, ph);
    platform::Display::SetOutputSize(pw, ph);
    // Pictures go to the device at the size this display draws them, from the first one on.
    platform::Resources::SetUploadScale(
        platform::PictureScaleFor(pw, platform::Display::kCanvasWidth));

    // Headless runs mix exactly one frame of sound per frame (the same samples every run),
    // unless an audio driver is asked for by name (the disk driver, to check what played).
    if (o.headless && !std::getenv("SDL_AUDIODRIVER"))
        platform::AudioPump::Start();
    else if (!o.soundLater)
        platform::SdlAudio::Open();
    // The driver's microphone hears what the "mic" command feeds it, unless SDL's disk driver
    // is to read a file as the microphone (SDL_DISKAUDIOFILEIN).
    if (o.headless && !std::getenv("SDL_DISKAUDIOFILEIN")) platform::Microphone::UseFeed(true);

    // Whatever waits in the store reaches the disk before the app may be killed: when it goes
    // to the background or the window loses the focus (the sound switches write without a
    // flush of their own).
    platform::AppState::AddSaveHook([] { platform::Store::Profile().Flush(); });

    platform::InstallInput();
    platform::EventSystem::Install();
    platform::RenderSystem::Install();
    scenes::RegisterAll();
    if (heldElsewhere_) {
        // The window shows why it ends; nothing of the profile is opened.
        platform::SceneManager::LoadSceneNow(scenes::kAlreadyOpenScene);
        running_ = true;
        return true;
    }
    return StartRun();
}

bool GameApp::StartRun() {
    platform::Store::Profile().Open(platform::App::DataDir());
    if (recorder_) recorder_->BeginRun();
    std::string first = options_.firstScene;
    if (first.empty()) first = platform::SceneManager::IsRegistered("Loading") ? "Loading" : "Demo";
    if (!platform::SceneManager::IsRegistered(first)) {
        platform::Log::Error("There is no scene named " + first + "; the scenes are: " +
                             SceneList());
        return false;
    }
    platform::SceneManager::LoadSceneNow(first);
    running_ = true;
    return true;
}

void GameApp::EndRun() {
    if (!running_) return;
    running_ = false;
    platform::Engine::Shutdown();
    platform::Input::Reset();
    platform::Store::Profile().Close();
}

void GameApp::OpenSound() {
    if (windowOpen_) platform::SdlAudio::Open();
}

void GameApp::Frame(float seconds) {
    if (recorder_ && recorder_->realClock())
        recorder_->BeforeFrame();  // the window's clock, read for this frame and recorded
    else if (platform::Clock::IsManual())
        platform::Clock::Advance(seconds);
    platform::Engine::Frame(seconds);  // its render step draws and presents
    if (recorder_) recorder_->AfterFrame(seconds);
}

void GameApp::ReplayFrame(float seconds, int64_t ticks) {
    platform::Clock::SetManual(ticks);
    platform::Engine::Frame(seconds);
}

std::string GameApp::SaveProblemReport() {
    std::string stamp = platform::Clock::Format(platform::Clock::NowTicks());
    for (char& c : stamp)
        if (c == ':') c = '-';
    const std::string path = platform::App::DataDir() + "/report-" + stamp + ".quibrec";
    std::string error;
    if (!recorder_->SaveReport(path, error)) {
        platform::Log::Error("Report: " + error);
        return {};
    }
    platform::Log::Info("Report: the last five minutes are saved in " + path);
    return path;
}

void GameApp::Redraw() {
    platform::RenderSystem::RenderFrame();
}

void GameApp::Quit() {
    EndRun();
    if (recorder_) recorder_->Finish();
    if (windowOpen_) {
        platform::AudioPump::Stop();
        platform::SdlAudio::Close();
        platform::Window::Close();
        windowOpen_ = false;
    }
}

bool GameApp::Restart(const std::function<void()>& beforeStart) {
    EndRun();
    platform::Window::RenewDevice();          // the old run's textures and queued frames go with it
    platform::AppState::SetForeground(true);  // a cold start opens the app
    platform::ColdStart::Reset();
    platform::Vibrator::Reset();  // a new process has asked for none yet
    if (beforeStart) beforeStart();
    return StartRun();
}

int GameApp::RunWindow() {
    double last = platform::Window::Seconds();
    const double start = last;
    while (platform::Window::PumpEvents()) {
        // A game that found its folder held shows its panel for a few seconds, then ends.
        if (heldElsewhere_ && last - start > kHeldPanelSeconds) break;
        double now = platform::Window::Seconds();
        float dt = static_cast<float>(now - last);
        last = now;
        Frame(dt);
        double spent = platform::Window::Seconds() - now;
        double budget = 1.0 / std::max(1, platform::Time::targetFrameRate);
        if (!platform::Window::Foreground()) budget = 0.1;
        platform::Window::Sleep(budget - spent);
    }
    Quit();
    return heldElsewhere_ ? kExitHeldElsewhere : 0;
}

}  // namespace app
