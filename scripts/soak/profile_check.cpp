/*
 * Judges one parsed answer to the game's "state" command and returns a line of text for each thing
 * wrong, so an empty list means the state passed. CheckState walks the fields through a local
 * Checker, whose helpers look up a path, test type and range, and append to a shared problem list.
 * A bad field doesn't stop the walk, so one report can show several faults. Both soak loops join
 * these lines into their failure message.
 */
#include "profile_check.h"

#include <cmath>
#include <cstdio>

namespace soak {
namespace {

// Collects the problems of one state.
class Checker {
  public:
    // Only a reference is kept, so the state must outlive the checker.
    explicit Checker(const nlohmann::json& state) : state_(state) {}
    std::vector<std::string> problems;

    // The value at a '/'-path, or null.
    const nlohmann::json* At(const std::string& path) const {
        // Descends one key per turn: "needs/Feeling/current" looks up "needs", then "Feeling",
        // then "current". A missing key or a non-object on the way gives null.
        const nlohmann::json* v = &state_;
        size_t start = 0;
        while (start <= path.size()) {
            const size_t slash = path.find('/', start);
            // With no slash left, the huge count is clamped by substr to the rest of the path.
            const std::string key = path.substr(start, slash - start);
            // Must come before the const operator[] below, which may not be used with an absent
            // key.
            if (!v->is_object() || !v->contains(key)) return nullptr;
            v = &(*v)[key];
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        return v;
    }
    // A number at `path` within [lo, hi].
    void Number(const std::string& path, double lo, double hi) {
        const nlohmann::json* v = At(path);
        if (!v || !v->is_number()) {
            problems.push_back(path + " is missing or not a number");
            return;
        }
        const double x = v->get<double>();
        // NaN compares false with both bounds, so it needs the isfinite test to be caught.
        if (!std::isfinite(x) || x < lo || x > hi)
            problems.push_back(path + " = " + v->dump() + ", outside " + Format(lo) + ".." +
                               Format(hi));
    }
    void Bool(const std::string& path) {
        const nlohmann::json* v = At(path);
        if (!v || !v->is_boolean()) problems.push_back(path + " is missing or not true/false");
    }
    static std::string Format(double x) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", x);
        return buf;
    }

  private:
    const nlohmann::json& state_;
};

}  // namespace

// The state must be a JSON object, since value() throws on other types.
std::vector<std::string> CheckState(const nlohmann::json& state) {
    Checker c(state);
    if (!state.value("ok", false)) c.problems.push_back("the state answer is not ok");
    static const char* kScenes[] = {"Loading", "Plugins",    "Home",  "Gym",
                                    "Whack",   "CrazyArrow", "Hungry"};
    const std::string scene = state.value("scene", "");
    bool known = false;
    for (const char* s : kScenes) known = known || scene == s;
    if (!known) c.problems.push_back("scene \"" + scene + "\" is none of the game's scenes");
    c.Bool("loading");
    c.Number("frame", 0, 1e12);
    c.Number("timeScale", 0, 100);

    const nlohmann::json* clock = c.At("clock");
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // The order matters: get<std::string> throws on a non-string, and the ranges mean something
    // only once all six numbers were read.
    if (!clock || !clock->is_string() ||
        std::sscanf(clock->get<std::string>().c_str(), "%d-%d-%dT%d:%d:%d", &y, &mo, &d, &h, &mi,
                    &s) != 6 ||
        y < 1970 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > 31)
        c.problems.push_back("clock " + (clock ? clock->dump() : std::string("missing")) +
                             " is not a date the game can hold");

    // While the boot scenes show, the pet's manager may not exist yet: no profile to check.
    if ((scene == "Loading" || scene == "Plugins") && !state.contains("needs")) return c.problems;

    for (const char* need : {"Feeling", "Satiety", "Dirty", "Alertness"}) {
        const std::string base = std::string("needs/") + need;
        c.Number(base + "/current", 0, 100);
        c.Number(base + "/reduce", 0, 1e6);
        c.Number(base + "/time", -1e18, 1e18);
    }
    c.Number("anger/current", 0, 100);
    c.Number("RevivalTime", 0, 1e9);
    const nlohmann::json* full = c.At("RevivalTime");
    // The upper bound is the state's own RevivalTime: with 300 there, 301 is reported. If that is
    // missing or not a number, the bound drops to 0.
    c.Number("revivalTime", 0, full && full->is_number() ? full->get<double>() : 0);
    // The largest signed 32-bit integer.
    c.Number("coins", 0, 2147483647.0);
    for (const char* flag : {"IsAngryDead", "IsDead", "IsFat"}) c.Bool(flag);
    for (const char* flag : {"IsAction", "IsPlaying", "IsContinue", "IsSleeping", "IsGyming",
                             "IsRecord", "IsMicrophonePermission"})
        c.Bool(std::string("flags/") + flag);

    c.Number("gym/gymCurrent", 1, 100);
    c.Number("gym/Strength", 0, 5);
    c.Number("gym/ExpStrength", 0, 2147483647.0);
    c.Number("gym/practiceCurrent", 0, 1e6);
    c.Number("gym/level", 0, 1e6);

    const nlohmann::json* food = c.At("food");
    if (!food || !food->is_object() || food->size() != 19) {
        c.problems.push_back("food is not the stock of the 19 kinds");
    } else {
        // Key names aren't compared with a list; only their count and each amount are checked.
        for (auto it = food->begin(); it != food->end(); ++it)
            c.Number("food/" + it.key(), 0, 2147483647.0);
    }
    const nlohmann::json* catalogue = c.At("catalogue");
    if (!catalogue || !catalogue->is_array() || catalogue->size() != 19)
        c.problems.push_back("the catalogue does not hold 19 entries");
    return c.problems;
}

}  // namespace soak
