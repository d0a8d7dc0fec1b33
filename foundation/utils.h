// Named profile values shared by several parts of the game, each one call of MyPref.
// Integer setters flush at once; boolean setters leave their write for the next flush.
// Integers read back are brought into the game's range for them (coins and stock
// 0..kCountMax, scores and experience 0 or more, strength 0..5), with one warning naming
// the key.
#pragma once

#include <functional>
#include <string>

#include "foundation/food_type.h"

namespace Do {

// The most coins or items of one kind the game keeps: what it adds to a value read back
// (a reward, one more item) cannot wrap past the 32 bits of the store.
inline constexpr int kCountMax = 999'999'999;

class Utils {
  public:
    // The version tag of analytics event names: "VER" + version without dots, upper-cased,
    // + "_" (version 1.0.0 gives "VER100_").
    static std::string Version();
    // The tag for a given version string (Version uses the application's).
    static std::string VersionTag(const std::string& version);

    // The test-coin switch: while it answers true, an absent coin balance reads 999999.
    // The RootManager installs it; unset means off.
    static void SetTestCoinSwitch(std::function<bool()> isTestCoin);

    // Whether the game has been started once before ("Install", default false).
    static bool Install();
    static void SetInstall(bool value);
    // The coin balance ("Coin", default 500, or 999999 with the test-coin switch on).
    static int Coin();
    static void SetCoin(int value);
    // Whether the pet is fat ("IsFat", default false).
    static bool IsFat();
    static void SetIsFat(bool value);
    // Whether the pet is dead of anger and waits for revival ("IsAngryDead", default false).
    static bool IsAngryDead();
    static void SetIsAngryDead(bool value);
    // Whether the pet is dead of poison ("IsDead", default false).
    static bool IsDead();
    static void SetIsDead(bool value);
    // The stock of a food or potion ("Food_" + kind name; Bread 3, Lizard 1, others 0).
    static int GetFood(FoodType type);
    static void SetFood(FoodType type, int value);
    // The saved key of a kind's stock ("Food_Bread").
    static std::string FoodKey(FoodType type);
    // The stock of a fresh install.
    static int DefaultFood(FoodType type);
    // The strength level 0..5 ("Strength", default 0).
    static int Strength();
    static void SetStrength(int value);
    // Experience towards the next strength level ("ExpStrength", default 0).
    static int ExpStrength();
    static void SetExpStrength(int value);
    // The best Whack score ("Whack_HighScore", default 0).
    static int WhackHighScore();
    static void SetWhackHighScore(int value);
    // The index of the next Hungry level ("HungryLevel", default 0).
    static int HungryLevel();
    static void SetHungryLevel(int value);
};

}  // namespace Do
