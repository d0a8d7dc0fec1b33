// The game's music tracks and sound effects, their asset names, and the minimum time before
// the same effect may start again (slaps and taps short, long effects longer).
#pragma once

#include <string>

namespace Do {

enum class MusicType {
    Whack = 0,
    Hit = 1,
    Hungry = 2,
    GymShow1 = 3,
    GymShow2 = 4,
    GymShow3 = 5,
    GymShow4 = 6,
    Practice = 7,
};
inline constexpr int kMusicTypeCount = 8;

enum class SoundType {
    Shower = 0,
    LampSwitch = 1,
    Eat = 2,
    DrinkPoison = 3,
    BreakBone = 4,
    ManGrunt = 5,
    BloodSplater = 6,
    Bonk = 7,
    MouseHit = 8,
    CartoonLaugh = 9,
    Lose = 10,
    DrinkHeal = 11,
    Slap = 12,
    RecoverAllStats = 13,
    BallTouch = 14,
    EatChilli = 15,
    Slap4Times = 16,
    Energy = 17,
    OpenMouth = 18,
    Fail = 19,
    Win = 20,
    Practice = 21,
    Soap = 22,
    GymTap = 23,
    Showing1 = 24,
    Showing2 = 25,
    Showing3 = 26,
    Showing4 = 27,
    Coin = 28,
    PracticeComplete = 29,
    CollectCoin = 30,
};
inline constexpr int kSoundTypeCount = 31;

// The track's name ("GymShow1"), which is also its asset's file name; "" when out of range.
const char* MusicTypeName(MusicType type);
// The effect's name ("Slap4Times"), which is also its asset's file name; "" when out of range.
const char* SoundTypeName(SoundType type);
// Seconds before the same effect may start again after it started.
float SoundRepeatInterval(SoundType type);

}  // namespace Do
