#include "scenes/gym_looks.h"

#include "gym/character.h"

namespace scenes {

namespace {
using Looks = Gym::Character::Looks;
// `n` entries of the same look.
Looks Same(const char* path, int n) {
    return Looks(static_cast<size_t>(n), path);
}
}  // namespace

void ConfigureGymLooks(Gym::Character* c) {
    // The house rig in its four bodies stands in for the gym looks for now: every level
    // wears the same look, and the show's three poses are that look too.
    const char* normal = "skeletons/quib";
    const char* fat = "skeletons/quib_fat";
    const char* dead = "skeletons/quib_dead";
    const char* deadFat = "skeletons/quib_dead_fat";
    c->idles = c->practices = Same(normal, 4);
    c->fatIdles = c->fatPractices = Same(fat, 4);
    c->redIdles = c->redPractices = Same(dead, 4);
    c->redFatIdles = c->redFatPractices = Same(deadFat, 4);
    c->lv3 = c->lv4 = Same(normal, 3);
    c->fatLv1 = c->fatLv2 = c->fatLv3 = c->fatLv4 = Same(fat, 3);
    c->redLv3 = c->redLv4 = Same(dead, 3);
    c->redFatLv1 = c->redFatLv2 = c->redFatLv3 = c->redFatLv4 = Same(deadFat, 3);
}

}  // namespace scenes
