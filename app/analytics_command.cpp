/*
 * Recognises the analytics subcommand in argv and runs its export, keeping the records on one
 * stream and usage or failure text on the other, so that piped output holds records only.
 */
#include "app/analytics_command.h"

#include <string>

#include "platform/sdl/sdl_system.h"
#include "platform/services/analytics_store.h"
#include "platform/system.h"

namespace app {

bool IsAnalyticsCommand(int argc, char** argv) {
    return argc >= 2 && std::string(argv[1]) == "analytics";
}

int RunAnalyticsCommand(int argc, char** argv, std::ostream& out, std::ostream& err) {
    const char* usage = "usage: quib analytics export [--data-dir DIR]\n";
    if (argc < 3 || std::string(argv[2]) != "export") {
        err << usage;
        return 2;
    }
    std::string dir;
    for (int i = 3; i < argc; ++i) {
        const std::string a = argv[i];
        // A trailing --data-dir with no value fails this test too and is reported as an unknown
        // option.
        if (a == "--data-dir" && i + 1 < argc) {
            dir = argv[++i];
        } else {
            err << "quib analytics: unknown option " << a << "\n" << usage;
            return 2;
        }
    }
    platform::sdl::InstallSystemHooks();
    // Has to come before Export, which is given whatever folder DataDir() then yields.
    platform::App::SetDataDir(dir);
    std::string error;
    if (!platform::AnalyticsStore::Export(platform::App::DataDir(), out, &error)) {
        err << "quib analytics: " << error << "\n";
        return 1;
    }
    out.flush();
    return 0;
}

}  // namespace app
