// quib in a browser: the page drives the frames, and the game lives as long as the page.
#include <memory>

#include "app/app_options.h"
#include "app/game_app.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/system.h"
#include "platform/services/studio_link.h"
#include "platform/web/web_fetch.h"
#include "platform/web/web_loop.h"
#include "platform/web/web_microphone.h"
#include "platform/web/web_page.h"
#include "platform/web/web_storage.h"
#include "platform/window.h"

namespace {
app::GameApp* g_game = nullptr;  // made once the saved data is back; never destroyed
int g_frames = 0;

// One page frame: the browser's events, then the game's frame. The sound output opens at the
// second frame, once the first is on the screen (opening it takes a few frames' time).
void Frame(float seconds) {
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
    platform::web::InstallMicrophone();
    platform::web::RunFrames(Frame);
}
}  // namespace

int main() {
    platform::web::Mark("main");
    platform::web::InstallPage();
    platform::web::OpenPersistentStorage(Start);
    return 0;
}
