// The scenes frame_bench measures, one line each (see docs/benchmarks.md): a name, the scene
// the game must be showing, and the driver commands (one JSON line each) that take the game
// there from the house at rest after a cold start. After the commands the bench waits for
// the loading screen to go and one more second, then checks the scene and measures. The
// commands are raw strings with the delimiter j, R"j(...)j", since a name such as
// "ButtonGame(0)" would end a plain R"(...)".
#pragma once

#include <string>
#include <vector>

struct BenchScene {
    const char* name;
    const char* scene;
    std::vector<std::string> commands;
};

inline const std::vector<BenchScene> kBenchScenes = {
    {"house at rest", "Home", {}},
    {"house, settings open", "Home", {R"j({"op":"click","target":"ButtonSettings"})j"}},
    {"house, shop open", "Home",
     {R"j({"op":"click","target":"ButtonShop"})j", R"j({"op":"wait","seconds":1})j"}},
    {"house, game list open", "Home",
     {R"j({"op":"click","target":"ButtonPlay"})j", R"j({"op":"wait","seconds":1})j"}},
    {"gym", "Gym", {R"j({"op":"click","target":"ButtonGym"})j"}},
    {"whack", "Whack",
     {R"j({"op":"click","target":"ButtonPlay"})j", R"j({"op":"wait","seconds":1})j",
      R"j({"op":"click","target":"ButtonGame(0)"})j"}},
    {"crazyarrow", "CrazyArrow",
     {R"j({"op":"click","target":"ButtonPlay"})j", R"j({"op":"wait","seconds":1})j",
      R"j({"op":"click","target":"ButtonGame(1)"})j"}},
    {"hungry", "Hungry",
     {R"j({"op":"click","target":"ButtonPlay"})j", R"j({"op":"wait","seconds":1})j",
      R"j({"op":"click","target":"ButtonGame(2)"})j"}},
};
