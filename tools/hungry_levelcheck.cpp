// The build's check of Hungry's level list: the file must read, hold at least `minimum`
// levels, and every level must read, hold three chickens or more, and be solved by its own
// hint path (level_check.h). A bad level fails the build with a message naming the file and
// the level. On success it writes the stamp file and prints one line per level.
//
//   quib_hungry_levelcheck LEVEL_FILE STAMP [MINIMUM]
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "minigames/hungry/level_check.h"
#include "minigames/hungry/level_data.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: quib_hungry_levelcheck LEVEL_FILE STAMP [MINIMUM]\n";
        return 2;
    }
    const std::string file = argv[1];
    const int minimum = argc > 3 ? std::atoi(argv[3]) : 1;
    std::ifstream in(file);
    if (!in) {
        std::cerr << "error: cannot read the level list " << file << "\n";
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    Hungry::DataLevel data;
    std::string error;
    if (!Hungry::ParseDataLevel(text.str(), "Hungry.json", data, error)) {
        std::cerr << "error: " << file << ": " << error << "\n";
        return 1;
    }
    if (data.Count() < minimum) {
        std::cerr << "error: " << file << ": " << data.Count() << " levels, at least " << minimum
                  << " wanted\n";
        return 1;
    }
    std::printf("Hungry levels: %d\n  level chickens closed  tightest  spacing  close passes\n",
                data.Count());
    for (int i = 0; i < data.Count(); ++i) {
        if (!data.Valid(i)) {
            std::cerr << "error: " << file << ": " << data.errors[i] << "\n";
            return 1;
        }
        const Hungry::Level& level = data.Levels[i];
        if (level.Points.size() < 3) {
            std::cerr << "error: " << file << ": level " << i + 1
                      << " has fewer than three chickens\n";
            return 1;
        }
        Hungry::CheckResult r = Hungry::CheckLevel(level);
        if (!r.solvable) {
            std::cerr << "error: " << file << ": level " << i + 1
                      << " is not solved by its hint path: " << r.reason << "\n";
            return 1;
        }
        std::printf("  %5d %8d %6s  %8.2f  %7.2f  %12d\n", i + 1, r.chickens,
                    Hungry::PlaysClosed(level) ? "yes" : "no", r.tightest > 1e8f ? 0.f : r.tightest,
                    r.spacing, r.closePasses);
    }
    std::ofstream(argv[2]) << data.Count() << " levels checked\n";
    return 0;
}
