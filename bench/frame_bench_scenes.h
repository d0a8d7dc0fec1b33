// The scenes frame_bench measures, one line each (see docs/benchmarks.md): a name, the scene
// the game must be showing, and the driver commands (one JSON line each) that take the game
// there from the house at rest after a cold start. After the commands the bench waits for
// the loading screen to go and one more second, then checks the scene and measures. The
// commands are raw strings with the delimiter j, R"j(...)j", since a name such as
// "ButtonGame(0)" would end a plain R"(...)". A scene may also name a `prepare` step that
// runs in the game's process once the scene shows, for a state no player reaches in a few
// commands (Whack at its fastest).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/game_app.h"

struct BenchScene {
    const char* name;
    const char* scene;
    std::vector<std::string> commands;
    std::function<void(app::GameApp&)> prepare = nullptr;
};

// Whack at its fastest: play starts, the difficulty is stepped to its floor (a mouse every
// 0.1 s, as 140 s of play would), lives are set aside so nothing ends the run, and 10 s of
// play fill every lane.
void PrepareWhackAtItsFastest(app::GameApp& game);
// A practice that lasts as long as the bench runs: the energy stops draining (as in the
// marketing state), so the practice does not end and hand over to its result panel while
// timed. The bar stays where the practice had it.
void PrepareLastingPractice(app::GameApp& game);
// The living room's ball in flight for as long as the bench runs: a fling that coasts for
// good (a player's fling brakes within seconds), bouncing about the room.
void PrepareBallInFlight(app::GameApp& game);
// CrazyArrow at its fullest: the last level (the most arrows and traps), every arrow but one
// thrown as the build's level check throws them, the target still spinning.
void PrepareCrazyArrowAtItsFullest(app::GameApp& game);
// Hungry on its last level (twelve chickens): a stroke through all but one, the finger held
// down and circling, its trail alive.
void PrepareHungryWithTheFingerTrail(app::GameApp& game);

inline const std::vector<BenchScene> kBenchScenes = {
    {"house at rest", "Home", {}},
    {"house, Quib watching the finger", "Home", {R"j({"op":"down","x":800,"y":760})j"}},
    {"house, settings open", "Home", {R"j({"op":"click","target":"ButtonSettings"})j"}},
    {"house, shop open",
     "Home",
     {R"j({"op":"click","target":"ButtonShop"})j", R"j({"op":"wait","seconds":1})j"}},
    {"house, game list open",
     "Home",
     {R"j({"op":"click","target":"ButtonPlay"})j", R"j({"op":"wait","seconds":1})j"}},
    // The kitchen with the bread held over Quib's mouth: he leans in, the eyes on it.
    {"kitchen, mid-drag",
     "Home",
     {R"j({"op":"click","target":"SwitchRoom(1)"})j",
      R"j({"op":"click","target":"kitchen/card/ButtonNext"})j",
      R"j({"op":"click","target":"kitchen/card/ButtonNext"})j",
      R"j({"op":"down","x":540,"y":1479})j", R"j({"op":"move","x":540,"y":1300})j",
      R"j({"op":"move","x":540,"y":1079})j"}},
    // The soap held on Quib after a stroke: ten trail bubbles and the marker bubbles.
    {"bathroom, bubbles and foam",
     "Home",
     {R"j({"op":"click","target":"SwitchRoom(2)"})j", R"j({"op":"down","x":164,"y":1476})j",
      R"j({"op":"move","x":430,"y":1150})j", R"j({"op":"move","x":650,"y":1150})j",
      R"j({"op":"move","x":430,"y":950})j", R"j({"op":"move","x":650,"y":950})j",
      R"j({"op":"move","x":430,"y":760})j", R"j({"op":"move","x":650,"y":760})j",
      R"j({"op":"move","x":540,"y":640})j", R"j({"op":"move","x":430,"y":1080})j",
      R"j({"op":"move","x":650,"y":1080})j", R"j({"op":"move","x":540,"y":860})j",
      R"j({"op":"move","x":720,"y":1050})j", R"j({"op":"wait","seconds":1})j"}},
    {"living room, ball in flight", "Home", {}, PrepareBallInFlight},
    // Quib asleep under the bedroom's night.
    {"bedroom, night",
     "Home",
     {R"j({"op":"click","target":"SwitchRoom(3)"})j", R"j({"op":"click","target":"ButtonLight"})j",
      R"j({"op":"wait","seconds":1})j"}},
    {"gym", "Gym", {R"j({"op":"click","target":"ButtonGym"})j"}},
    // A practice at strength 5 (the longest energy) with a finger held on Quib: a tap every
    // 0.2 s, the sparkle alive, reps playing, the game sped up.
    {"gym practice, finger held",
     "Gym",
     {R"j({"op":"click","target":"ButtonGym"})j", R"j({"op":"wait","seconds":6})j",
      R"j({"op":"pref","key":"Strength","int":5})j",
      R"j({"op":"click","target":"ButtonPractice(true)"})j", R"j({"op":"wait","seconds":1})j",
      R"j({"op":"down","x":540,"y":1100})j"},
     PrepareLastingPractice},
    // The show while Quib poses: the spotlight, the camera flashes, the burst of stars.
    {"gym show",
     "Gym",
     {R"j({"op":"click","target":"ButtonGym"})j", R"j({"op":"wait","seconds":6})j",
      R"j({"op":"click","target":"ButtonShow"})j", R"j({"op":"wait","seconds":1.5})j"}},
    {"whack",
     "Whack",
     {R"j({"op":"click","target":"ButtonPlay"})j", R"j({"op":"wait","seconds":1})j",
      R"j({"op":"click","target":"ButtonGame(0)"})j"}},
    {"whack, fastest",
     "Whack",
     {R"j({"op":"click","target":"ButtonPlay"})j", R"j({"op":"wait","seconds":1})j",
      R"j({"op":"click","target":"ButtonGame(0)"})j"},
     PrepareWhackAtItsFastest},
    {"crazyarrow",
     "CrazyArrow",
     {R"j({"op":"click","target":"ButtonPlay"})j", R"j({"op":"wait","seconds":1})j",
      R"j({"op":"click","target":"ButtonGame(1)"})j"}},
    {"crazyarrow, fullest",
     "CrazyArrow",
     {R"j({"op":"click","target":"ButtonPlay"})j", R"j({"op":"wait","seconds":1})j",
      R"j({"op":"click","target":"ButtonGame(1)"})j"},
     PrepareCrazyArrowAtItsFullest},
    {"hungry",
     "Hungry",
     {R"j({"op":"click","target":"ButtonPlay"})j", R"j({"op":"wait","seconds":1})j",
      R"j({"op":"click","target":"ButtonGame(2)"})j"}},
    {"hungry, largest level with the finger trail", "Hungry",
     {R"j({"op":"pref","key":"HungryLevel","int":9999})j", R"j({"op":"click","target":"ButtonPlay"})j",
      R"j({"op":"wait","seconds":1})j", R"j({"op":"click","target":"ButtonGame(2)"})j"},
     PrepareHungryWithTheFingerTrail},
};
