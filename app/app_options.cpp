#include "app/app_options.h"

#include <cstdio>
#include <cstdlib>

#include "platform/clock.h"

namespace app {

const char* Usage() {
    return "usage: quib [--headless [--no-draw]] [--data-dir DIR] [--clock YYYY-MM-DDTHH:MM:SS] "
           "[--seed N]\n"
           "            [--size WxH] [--assets DIR] [--settings FILE] [--set KEY=VALUE]... "
           "[--remote-config FILE]\n"
           "            [--scene NAME] [--record FILE]\n"
           "       quib replay FILE [--headless] [--until FRAME] [--screenshot-every N DIR]\n"
           "       quib analytics export [--data-dir DIR]\n"
           "  --headless   run the scripted driver: one JSON command per line on standard input,\n"
           "               one JSON answer per line on standard output, logs on standard error\n"
           "  --record FILE   record the session (window or driver) so that it can be replayed\n"
           "  replay FILE     play a record again and check it stays identical; --headless\n"
           "               runs it without a window, as fast as the game runs\n"
           "  analytics export   the analytics records kept on this device, as NDJSON\n";
}

bool ParseOptions(int argc, char** argv, AppOptions& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = "missing value after " + a;
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless")
            o.headless = true;
        else if (a == "--no-draw")
            o.draw = false;
        else if (a == "--help" || a == "-h")
            o.showHelp = true;
        else if (a == "--data-dir") {
            if (!value(o.dataDir)) return false;
        } else if (a == "--assets") {
            if (!value(o.assetsDir)) return false;
        } else if (a == "--settings") {
            if (!value(o.settingsFile)) return false;
        } else if (a == "--remote-config") {
            if (!value(o.remoteConfigFile)) return false;
        } else if (a == "--scene") {
            if (!value(o.firstScene)) return false;
        } else if (a == "--record") {
            if (!value(o.recordFile)) return false;
        } else if (a == "--set") {
            if (!value(v)) return false;
            o.sets.push_back(v);
        } else if (a == "--clock") {
            if (!value(v)) return false;
            auto t = platform::Clock::Parse(v);
            if (!t) {
                error = "--clock wants YYYY-MM-DDTHH:MM:SS, got '" + v + "'";
                return false;
            }
            o.clockTicks = *t;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            char* end = nullptr;
            unsigned long long s = std::strtoull(v.c_str(), &end, 10);
            if (v.empty() || *end) {
                error = "--seed wants a whole number, got '" + v + "'";
                return false;
            }
            o.seed = s;
        } else if (a == "--size") {
            if (!value(v)) return false;
            int w = 0, h = 0;
            char tail = 0;
            if (std::sscanf(v.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 16 || h < 16 ||
                w > 8192 || h > 8192) {
                error = "--size wants WxH (16..8192), got '" + v + "'";
                return false;
            }
            o.width = w;
            o.height = h;
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
    return true;
}

}  // namespace app
