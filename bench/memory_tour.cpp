// The game's memory on a tour of every scene: after each stop it prints the process's
// resident memory (VmRSS), the textures the drawing device holds (how many, their bytes) and
// the picture atlas's pages.
//
// The game boots as the headless driver does (offscreen OpenGL) or, with --window, in a
// window as a player starts it (run it under Xvfb here), and walks: the house at rest, the
// four rooms, the shop, the settings, the gym's hub, a practice, the show, then each
// mini-game, coming back to the house between scenes. Driver commands take it from stop to
// stop; the way back to the house goes through the loading screen as the game's own buttons do.
//
//   build/bench/memory_tour [--size=WxH] [--tours=N] [--window]
//
// Figures only: nothing here passes or fails on a size. It exits non-zero when a stop could
// not be reached (a driver command answered not-ok, or another scene showed).
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <map>
#include <sstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "bench/bench_game.h"
#include "foundation/loading_manager.h"
#include "platform/render/picture_atlas.h"
#include "platform/render/render_device.h"

namespace {

using nlohmann::json;

struct Stop {
    const char* name;
    const char* scene;                  // the scene that must show
    std::vector<std::string> commands;  // from the stop before ("?" first: may answer not-ok)
    bool home = false;                  // go back to the house first
};

// Every scene a player reaches, in the order a player might take them.
const std::vector<Stop> kTour = {
    {"house at rest", "Home", {}},
    {"kitchen", "Home", {R"j({"op":"click","target":"SwitchRoom(1)"})j"}},
    {"bathroom", "Home", {R"j({"op":"click","target":"SwitchRoom(2)"})j"}},
    {"bedroom", "Home", {R"j({"op":"click","target":"SwitchRoom(3)"})j"}},
    {"living room", "Home", {R"j({"op":"click","target":"SwitchRoom(0)"})j"}},
    {"shop", "Home", {R"j({"op":"click","target":"ButtonShop"})j", R"j({"op":"wait","seconds":1})j"}},
    {"settings",
     "Home",
     {R"j({"op":"click","target":"ButtonSettings"})j", R"j({"op":"wait","seconds":1})j"},
     true},
    {"gym hub", "Gym", {R"j({"op":"click","target":"ButtonGym"})j"}, true},
    {"gym practice",
     "Gym",
     {R"j({"op":"wait","seconds":6})j", R"j({"op":"click","target":"ButtonPractice(true)"})j",
      R"j({"op":"wait","seconds":3})j"}},
    {"gym show",
     "Gym",
     {R"j({"op":"click","target":"ButtonGym"})j", R"j({"op":"wait","seconds":6})j",
      R"j({"op":"click","target":"ButtonShow"})j", R"j({"op":"wait","seconds":2})j"},
     true},
    {"whack",
     "Whack",
     // The game list may still be open from the last mini-game.
     {R"j(?{"op":"click","target":"ButtonPlay"})j", R"j({"op":"wait","seconds":1})j",
      R"j({"op":"click","target":"ButtonGame(0)"})j"},
     true},
    {"crazyarrow",
     "CrazyArrow",
     // The game list may still be open from the last mini-game.
     {R"j(?{"op":"click","target":"ButtonPlay"})j", R"j({"op":"wait","seconds":1})j",
      R"j({"op":"click","target":"ButtonGame(1)"})j"},
     true},
    {"hungry",
     "Hungry",
     // The game list may still be open from the last mini-game.
     {R"j(?{"op":"click","target":"ButtonPlay"})j", R"j({"op":"wait","seconds":1})j",
      R"j({"op":"click","target":"ButtonGame(2)"})j"},
     true},
    // The game list comes back open after a mini-game: closed, so that the next lap starts
    // from the house at rest.
    {"house again", "Home", {R"j(?{"op":"click","target":"ButtonBackPlay"})j"}, true},
    // Three seconds on: what the loading screen and the closed list showed leaves the device.
    {"house resting", "Home", {R"j({"op":"wait","seconds":3})j"}},
};

// The process's resident memory by what holds it (/proc/self/smaps): each file mapped
// (libraries) of 1 MB or more, the heap, and anonymous mappings (large blocks, threads'
// heaps), largest first.
void PrintWhereItIs() {
    std::ifstream in("/proc/self/smaps");
    std::string line, name;
    std::map<std::string, double> kb;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        if (std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') != std::string::npos &&
            line.find(':') > line.find(' ')) {
            // "start-end perms offset dev inode [path]"
            std::istringstream fields(line);
            std::string range, perms, offset, dev, inode;
            fields >> range >> perms >> offset >> dev >> inode;
            name.clear();  // an anonymous mapping has no name to read
            std::getline(fields >> std::ws, name);
            if (name.empty()) name = "(anonymous)";
        } else if (line.rfind("Rss:", 0) == 0) {
            kb[name] += std::stod(line.substr(4));
        }
    }
    std::vector<std::pair<double, std::string>> sorted;
    for (const auto& [n, k] : kb)
        if (k >= 1024) sorted.push_back({k, n});
    std::sort(sorted.rbegin(), sorted.rend());
    std::printf("memory_tour: resident memory by mapping at the end:\n");
    for (const auto& [k, n] : sorted) std::printf("  %8.1f MB  %s\n", k / 1024.0, n.c_str());
#if defined(__GLIBC__)
    // What the allocator holds: in use, and freed but kept (resident until given back).
    const struct mallinfo2 m = mallinfo2();
    std::printf("memory_tour: the allocator: %.1f MB in use, %.1f MB free in its heaps, "
                "%.1f MB in %zu blocks of their own\n",
                m.uordblks / 1048576.0, m.fordblks / 1048576.0, m.hblkhd / 1048576.0, m.hblks);
#endif
}

// The process's resident memory in MB (VmRSS), or -1.
double ResidentMb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return -1;
}

// Takes the game to `stop`; "" when it is there, else what went wrong.
std::string Reach(app::HeadlessDriver& driver, const Stop& stop) {
    if (stop.home) {
        Do::LoadingManager* lm = Do::LoadingManager::Instance();
        if (!lm) return "no loading screen to go home through";
        lm->LoadScene(Do::LoadingManager::SCENE_HOME);
        if (Settle(driver) != "Home") return "the house did not come back";
    }
    for (const std::string& command : stop.commands) {
        const bool optional = !command.empty() && command[0] == '?';
        const std::string line = optional ? command.substr(1) : command;
        const json answer = driver.Handle(line);
        if (!optional && !answer.value("ok", false)) return line + " answered " + answer.dump();
    }
    const std::string scene = Settle(driver);
    if (scene != stop.scene) return "showed \"" + scene + "\", not \"" + stop.scene + "\"";
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    std::string size = "540x960";
    int tours = 1;
    bool window = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--size=", 7) == 0) {
            size = argv[i] + 7;
        } else if (std::strncmp(argv[i], "--tours=", 8) == 0) {
            tours = std::max(1, std::atoi(argv[i] + 8));
        } else if (std::strcmp(argv[i], "--window") == 0) {
            window = true;
        } else {
            std::fprintf(stderr, "usage: memory_tour [--size=WxH] [--tours=N] [--window]\n");
            return 2;
        }
    }
    char dirTemplate[] = "/tmp/quib-memory-tour-XXXXXX";
    if (!mkdtemp(dirTemplate)) {
        std::perror("memory_tour: mkdtemp");
        return 1;
    }
    const std::string dataDir = dirTemplate;
    std::vector<std::string> args = BenchGameArgs("memory_tour", dataDir, size);
    if (window) args.erase(args.begin() + 1);  // no --headless
    app::AppOptions options;
    std::string error;
    if (!ParseBenchGameArgs(args, options, error)) {
        std::fprintf(stderr, "memory_tour: %s\n", error.c_str());
        return 1;
    }
    app::GameApp game(options);
    if (!game.Boot()) {
        std::fprintf(stderr, "memory_tour: the game did not boot\n");
        return 1;
    }
    app::HeadlessDriver driver(game);
    platform::RenderDevice* device = platform::CurrentDevice();
    int ow = 0, oh = 0;
    if (device) device->OutputSize(ow, oh);
    std::printf("memory_tour: %s, output %dx%d, %d tour(s)\n", window ? "window" : "headless",
                ow, oh, tours);
    std::printf("%-4s %-14s %10s %9s %12s %6s\n", "tour", "stop", "VmRSS MB", "textures",
                "texture MB", "pages");
    bool failed = Settle(driver) != "Home";
    if (failed) std::fprintf(stderr, "memory_tour: the house never showed\n");
    double peak = 0;
    for (int t = 1; t <= tours && !failed; ++t) {
        for (const Stop& stop : kTour) {
            const std::string why = Reach(driver, stop);
            if (!why.empty()) {
                std::fprintf(stderr, "memory_tour: %s: %s\n", stop.name, why.c_str());
                failed = true;
                break;
            }
            device = platform::CurrentDevice();
            const platform::TextureStats live = device ? device->LiveTextures()
                                                       : platform::TextureStats{};
            const double rss = ResidentMb();
            peak = std::max(peak, rss);
            std::printf("%-4d %-14s %10.1f %9d %12.1f %6d\n", t, stop.name, rss, live.count,
                        live.bytes / (1024.0 * 1024.0), platform::PictureAtlas::PageCount());
            std::fflush(stdout);
        }
    }
    std::printf("memory_tour: the most resident memory after a stop: %.1f MB\n", peak);
    PrintWhereItIs();
    game.Quit();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    return failed ? 1 : 0;
}
