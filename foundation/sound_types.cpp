#include "foundation/sound_types.h"

namespace Do {
namespace {
const char* const kMusicNames[kMusicTypeCount] = {"Whack",    "Hit",      "Hungry",   "GymShow1",
                                                  "GymShow2", "GymShow3", "GymShow4", "Practice"};

struct SoundEntry {
    const char* name;
    float interval;  // seconds
};

// One row per SoundType, in value order. Taps, hits and coins may repeat quickly so fast play
// stays responsive; effects that last longer wait longer so they do not pile up.
const SoundEntry kSounds[kSoundTypeCount] = {
    {"Shower", 0.3f},     {"LampSwitch", 0.15f},      {"Eat", 0.25f},         {"DrinkPoison", 0.3f},
    {"BreakBone", 0.3f},  {"ManGrunt", 0.3f},         {"BloodSplater", 0.3f}, {"Bonk", 0.05f},
    {"MouseHit", 0.05f},  {"CartoonLaugh", 0.3f},     {"Lose", 0.3f},         {"DrinkHeal", 0.3f},
    {"Slap", 0.08f},      {"RecoverAllStats", 0.3f},  {"BallTouch", 0.1f},    {"EatChilli", 0.3f},
    {"Slap4Times", 0.3f}, {"Energy", 0.2f},           {"OpenMouth", 0.1f},    {"Fail", 0.3f},
    {"Win", 0.3f},        {"Practice", 0.3f},         {"Soap", 0.15f},        {"GymTap", 0.05f},
    {"Showing1", 0.3f},   {"Showing2", 0.3f},         {"Showing3", 0.3f},     {"Showing4", 0.3f},
    {"Coin", 0.05f},      {"PracticeComplete", 0.3f}, {"CollectCoin", 0.05f},
};
}  // namespace

const char* MusicTypeName(MusicType type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < kMusicTypeCount ? kMusicNames[i] : "";
}

const char* SoundTypeName(SoundType type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < kSoundTypeCount ? kSounds[i].name : "";
}

float SoundRepeatInterval(SoundType type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < kSoundTypeCount ? kSounds[i].interval : 0.f;
}

}  // namespace Do
