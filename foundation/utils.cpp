/*
 * Reads and writes the game's saved values through MyPref, each under a fixed key or, for food, a
 * key built from the kind's name. Getters for whole numbers pass a default for an absent key and
 * the bounds for a value read back. Setters store what they are given, so the bounds hold on
 * reading and not in the store. The version tag is plain string work, and the test-coin switch is
 * a function held in memory, outside the profile.
 */
#include "foundation/utils.h"

#include <cctype>
#include <climits>

#include "foundation/my_pref.h"
#include "platform/system.h"

namespace Do {
namespace {
std::function<bool()> g_isTestCoin;
constexpr int kStrengthMax = 5;  // the top strength level
}  // namespace

std::string Utils::VersionTag(const std::string& version) {
    std::string tag = "VER";
    // The cast to unsigned char is needed because toupper is undefined for negative char values;
    // "1.2b" becomes "VER12B_".
    for (char c : version)
        if (c != '.') tag += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return tag + "_";
}

std::string Utils::Version() {
    return VersionTag(platform::App::Version());
}

void Utils::SetTestCoinSwitch(std::function<bool()> isTestCoin) {
    g_isTestCoin = std::move(isTestCoin);
}

bool Utils::Install() {
    return MyPref::GetBool("Install", false);
}
void Utils::SetInstall(bool value) {
    MyPref::SetBool("Install", value);
}

// The switch is asked on each call and affects only the default: a saved balance of 20 reads 20
// either way, and a saved -5 reads 0.
int Utils::Coin() {
    return MyPref::GetIntInRange("Coin", g_isTestCoin && g_isTestCoin() ? 999999 : 500, 0,
                                 kCountMax);
}
void Utils::SetCoin(int value) {
    MyPref::SetInt("Coin", value);
}

bool Utils::IsFat() {
    return MyPref::GetBool("IsFat", false);
}
void Utils::SetIsFat(bool value) {
    MyPref::SetBool("IsFat", value);
}

bool Utils::IsAngryDead() {
    return MyPref::GetBool("IsAngryDead", false);
}
void Utils::SetIsAngryDead(bool value) {
    MyPref::SetBool("IsAngryDead", value);
}

bool Utils::IsDead() {
    return MyPref::GetBool("IsDead", false);
}
void Utils::SetIsDead(bool value) {
    MyPref::SetBool("IsDead", value);
}

std::string Utils::FoodKey(FoodType type) {
    // The kind's name is part of the saved key, so a changed name would leave the old stock
    // unread.
    return "Food_" + std::string(FoodTypeName(type));
}

int Utils::DefaultFood(FoodType type) {
    switch (type) {
        case FoodType::Bread:
            return 3;
        case FoodType::Lizard:
            return 1;
        default:
            return 0;
    }
}

int Utils::GetFood(FoodType type) {
    return MyPref::GetIntInRange(FoodKey(type), DefaultFood(type), 0, kCountMax);
}
void Utils::SetFood(FoodType type, int value) {
    MyPref::SetInt(FoodKey(type), value);
}

int Utils::Strength() {
    return MyPref::GetIntInRange("Strength", 0, 0, kStrengthMax);
}
void Utils::SetStrength(int value) {
    MyPref::SetInt("Strength", value);
}

int Utils::ExpStrength() {
    return MyPref::GetIntInRange("ExpStrength", 0, 0, INT_MAX);
}
void Utils::SetExpStrength(int value) {
    MyPref::SetInt("ExpStrength", value);
}

int Utils::WhackHighScore() {
    return MyPref::GetIntInRange("Whack_HighScore", 0, 0, INT_MAX);
}
void Utils::SetWhackHighScore(int value) {
    MyPref::SetInt("Whack_HighScore", value);
}

int Utils::HungryLevel() {
    return MyPref::GetIntInRange("HungryLevel", 0, 0, INT_MAX);
}
void Utils::SetHungryLevel(int value) {
    MyPref::SetInt("HungryLevel", value);
}

}  // namespace Do
