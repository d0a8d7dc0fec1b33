// quib: the game in a window, or with --headless the scripted driver.
#include <cstdio>
#include <iostream>

#include "app/analytics_command.h"
#include "app/app_options.h"
#include "app/game_app.h"
#include "app/headless_driver.h"
#include "app/session_replay.h"

// Picks one mode per process: the analytics and replay commands are tested first and bypass option
// parsing, then the game boots and runs under the driver or the window loop.
int main(int argc, char** argv) {
    if (app::IsAnalyticsCommand(argc, argv))
        return app::RunAnalyticsCommand(argc, argv, std::cout, std::cerr);
    if (app::IsReplayCommand(argc, argv)) return app::RunReplay(argc, argv, std::cout, std::cerr);
    app::AppOptions options;
    std::string error;
    if (!app::ParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "quib: %s\n%s", error.c_str(), app::Usage().c_str());
        return 2;
    }
    if (options.showHelp) {
        std::fputs(app::Usage().c_str(), stdout);
        return 0;
    }
    app::GameApp game(options);
    if (!game.Boot()) {
        // Boot can fail before or after the window opens; Quit closes only what was opened.
        game.Quit();
        return game.heldElsewhere() ? app::GameApp::kExitHeldElsewhere : 1;
    }
    if (options.headless) {
        app::HeadlessDriver driver(game);
        return driver.Run(std::cin, std::cout);
    }
    // Both loops call Quit themselves; a held folder makes this one return 3.
    return game.RunWindow();
}
