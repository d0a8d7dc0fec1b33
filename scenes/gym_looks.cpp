/*
 * Turns a list name and a count into skeleton resource paths and stores them in the matching
 * fields of the Character passed in, replacing what those held. Each red list has the same length
 * as its plain counterpart.
 */
#include "scenes/gym_looks.h"

#include <string>

#include "gym/character.h"

namespace scenes {

namespace {
using Looks = Gym::Character::Looks;
// The `n` looks of one list: "skeletons/gym/<list>/<index>" (docs/quib-rig.md).
Looks List(const std::string& list, int n) {
    Looks out;
    // Indices start at 0, so List("lv3", 3) ends at skeletons/gym/lv3/2; a count of zero gives an
    // empty list.
    for (int i = 0; i < n; ++i) out.push_back("skeletons/gym/" + list + "/" + std::to_string(i));
    return out;
}
}  // namespace

void ConfigureGymLooks(Gym::Character* c) {
    c->idles = List("idles", 4);
    c->fatIdles = List("fatIdles", 4);
    c->practices = List("practices", 4);
    c->fatPractices = List("fatPractices", 4);
    c->lv3 = List("lv3", 3);
    c->lv4 = List("lv4", 4);
    c->fatLv1 = List("fatLv1", 3);
    c->fatLv2 = List("fatLv2", 3);
    c->fatLv3 = List("fatLv3", 3);
    c->fatLv4 = List("fatLv4", 4);
    c->redIdles = List("redIdles", 4);
    c->redFatIdles = List("redFatIdles", 4);
    c->redPractices = List("redPractices", 4);
    c->redFatPractices = List("redFatPractices", 4);
    c->redLv3 = List("redLv3", 3);
    c->redLv4 = List("redLv4", 4);
    c->redFatLv1 = List("redFatLv1", 3);
    c->redFatLv2 = List("redFatLv2", 3);
    c->redFatLv3 = List("redFatLv3", 3);
    c->redFatLv4 = List("redFatLv4", 4);
}

}  // namespace scenes
