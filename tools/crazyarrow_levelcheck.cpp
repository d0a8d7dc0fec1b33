// The build's check of the CrazyArrow levels: every file "1.json", "2.json", ... of the level
// folder must read as a level and be winnable by a patient player (level_check.h); the
// numbering must have no gap, and there must be at least `minimum` levels. A bad level
// fails the build with a message naming its file. On success it writes the stamp file and
// prints one line per level.
//
//   quib_crazyarrow_levelcheck LEVEL_DIR STAMP [MINIMUM]
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

#include "minigames/crazyarrow/level_check.h"
#include "minigames/crazyarrow/level_data.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: quib_crazyarrow_levelcheck LEVEL_DIR STAMP [MINIMUM]\n";
        return 2;
    }
    const fs::path dir = argv[1];
    const int minimum = argc > 3 ? std::atoi(argv[3]) : 1;
    std::set<int> numbers;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        const std::string stem = e.path().stem().string();
        if (e.path().extension() != ".json") continue;
        if (stem.empty() || stem.find_first_not_of("0123456789") != std::string::npos ||
            stem[0] == '0') {
            std::cerr << "error: " << e.path() << ": a level file is named by its number\n";
            return 1;
        }
        numbers.insert(std::stoi(stem));
    }
    if (ec) {
        std::cerr << "error: cannot read the level folder " << dir << "\n";
        return 1;
    }
    int count = 0;
    while (numbers.count(count + 1)) ++count;
    if (count != static_cast<int>(numbers.size())) {
        std::cerr << "error: " << dir << ": level " << count + 1
                  << " is missing; the game stops at the gap\n";
        return 1;
    }
    if (count < minimum) {
        std::cerr << "error: " << dir << ": " << count << " levels, at least " << minimum
                  << " wanted\n";
        return 1;
    }
    std::printf("CrazyArrow levels: %d\n  level speed arrows traps  tightest room (deg)\n", count);
    for (int n = 1; n <= count; ++n) {
        const fs::path file = dir / (std::to_string(n) + ".json");
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        CrazyArrow::LevelData level;
        std::string error;
        if (!CrazyArrow::ParseLevel(text.str(), "CrazyArrow/" + std::to_string(n), level, error)) {
            std::cerr << "error: " << file.string() << ": " << error << "\n";
            return 1;
        }
        CrazyArrow::CheckResult r = CrazyArrow::CheckLevel(level);
        if (!r.winnable) {
            std::cerr << "error: " << file.string() << ": level " << n
                      << " cannot be won: " << r.reason << "\n";
            return 1;
        }
        std::printf("  %5d %5d %6d %5zu  %6.1f\n", n, level.Speed, level.Length, level.Traps.size(),
                    r.tightest);
    }
    std::ofstream(argv[2]) << count << " levels checked\n";
    return 0;
}
