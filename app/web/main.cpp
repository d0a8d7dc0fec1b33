// quib in a browser: the page drives the frames, and the game lives as long as the page.
#include <emscripten.h>

#include <memory>
#include <string>

#include "app/app_options.h"
#include "app/game_app.h"
#include "app/recording_switch.h"
#include "app/session_build.h"
#include "app/session_recorder.h"
#include "platform/app_state.h"
#include "platform/log.h"
#include "platform/problem_report.h"
#include "platform/resources.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/system.h"
#include "platform/services/studio_link.h"
#include "platform/web/web_fetch.h"
#include "platform/web/web_loop.h"
#include "platform/web/web_microphone.h"
#include "platform/web/web_page.h"
#include "platform/web/web_sound_store.h"
#include "platform/web/web_storage.h"
#include "platform/window.h"

namespace {
app::GameApp* g_game = nullptr;  // made once the saved data is back; never destroyed
int g_frames = 0;
bool g_handedOver = false;  // another tab holds the game now: no frame runs here any more

// One page frame: the browser's events, then the game's frame. The sound output opens at the
// second frame, once the first is on the screen (opening it takes a few frames' time).
void Frame(float seconds) {
    if (g_handedOver) return;
    if (++g_frames == 2) {
        g_game->OpenSound();
        platform::web::InstallMicrophone();
        platform::web::Mark("soundOpen");
    }
    platform::Window::PumpEvents();
    g_game->Frame(seconds);
    platform::web::FrameDrawn();
}

// Opens the game on the saved data that the storage brought back, then hands the frames to
// the page.
void Start() {
    platform::web::Mark("storageReady");
    app::AppOptions options;
    options.dataDir = platform::web::kPersistentDir;
    options.assetsDir = "/assets";
    options.soundLater = true;
    options.recordingSwitch = true;
    options.sets = platform::web::PageSettings();
    int w = 0, h = 0;
    platform::web::CanvasCssSize(w, h);
    if (w > 0 && h > 0) {
        options.width = w;
        options.height = h;
    }
    // The studio link goes through the page's fetch (the collector that serves the site
    // names itself in the page's settings).
    platform::Studio::SetTransport(platform::web::MakeFetchTransport());
    g_game = new app::GameApp(options);
    if (!g_game->Boot()) {
        platform::web::ShowFailure(
            "Quib could not start its drawing in this browser. It needs WebGL 2 and "
            "WebAssembly; try another browser or turn on hardware acceleration.");
        return;
    }
    platform::web::Mark("booted");
    // "Record my play": every visit into the browser's storage, handed over as a download
    // when it is turned off.
    app::RecordingSwitch::Install(
        std::string(platform::web::kPersistentDir) + "/session.quibrec",
        [](const std::string& name, const std::string& bytes) {
            platform::web::Download(name, bytes);
        });
    // "Report a problem" hands the kept run to the browser as a download.
    platform::ProblemReport::SetHandler([] {
        app::SessionRecorder* recorder = app::CurrentRecorder();
        const std::string bytes = recorder ? recorder->ReportBytes() : std::string();
        if (bytes.empty()) return std::string();
        const std::string name = "quib-report.quibrec";
        platform::web::Download(name, bytes);
        return name;
    });
    platform::web::InstallMicrophone();
    platform::web::RunFrames(Frame);
}
}  // namespace

extern "C" {
// Another tab takes the game (the page's one-tab lock): everything is saved as when the page is
// hidden, the sound stops and no frame runs here any more. The page waits until the copy to
// the browser's storage is done (quib_storage_busy) before it lets the other tab start.
EMSCRIPTEN_KEEPALIVE void quib_hand_over() {
    if (g_handedOver) return;
    g_handedOver = true;
    platform::AppState::SetForeground(false);  // the save hooks: the profile is flushed
    platform::web::SaveNow();
    platform::SdlAudio::Close();
    emscripten_pause_main_loop();
}

// Whether saved data is still on its way to the browser's storage.
EMSCRIPTEN_KEEPALIVE int quib_storage_busy() {
    return platform::web::SyncBusy() ? 1 : 0;
}
}

int main() {
    platform::web::Mark("main");
    platform::web::InstallPage();
    // Read while the rest of the files arrive: the recipes come with them.
    platform::web::OpenSoundStore(app::session::BuildId());
    platform::web::OpenPersistentStorage(Start);
    return 0;
}
