// Motions shared by Quib's animations: breathing, the tail's travelling wave, eyelids,
// blinks, mouth shapes, tints, shakes, chewing, drinking and falling over.
#pragma once

#include <string>

#include "tools/quibrig/anim.h"

namespace quibrig {

// Tints for the fur slots (multiplied into the art).
constexpr const char* kWhite = "#FFFFFFFF";
constexpr const char* kRed = "#FFA090FF";
constexpr const char* kGreen = "#B5E3A0FF";
constexpr const char* kPurple = "#D9B8FFFF";
constexpr const char* kFlush = "#FFD0C4FF";
constexpr const char* kWarm = "#FFD9A8FF";

// The chest rises and falls: the body stretches up from its base, `period` seconds a breath.
void Breathe(Anim& a, double period, double amount = 0.03, double t0 = 0, double t1 = -1);
// The tail swings as a wave running from root to tip; `base` bends it to one side (degrees).
void TailWave(Anim& a, double period, double amp, double base = 0, double t0 = 0, double t1 = -1,
              double lag = 0.5, double grow = 1.2);
// Both eyelids show `name` from t0, open again at t1 (t1 < 0: they stay).
void Lids(Anim& a, const std::string& name, double t0, double t1 = -1);
// A quick blink at t.
void Blink(Anim& a, double t);
// Mouth shapes by time.
void Mouth(Anim& a, std::vector<A> keys);
// Both cheeks show `name` from t0 (to t1).
void Cheeks(Anim& a, const std::string& name, double t0, double t1 = -1);
// Both brows shown from t0 (to t1).
void Brows(Anim& a, double t0, double t1 = -1);
// Both irises moved together.
void Gaze(Anim& a, std::vector<V> keys);
// Every fur slot tinted by the keys.
void Tint(Anim& a, std::vector<C> keys);
// The bone rotates back and forth `freq` times a second, `amp` degrees, fading to half.
void Shake(Anim& a, const std::string& bone, double t0, double t1, double amp, double freq = 14);
// A purr: the body trembles lightly (tiny fast scale steps) from t0 to t1.
void Purr(Anim& a, double t0, double t1);
// Chewing: the mouth works open and shut, the head bobs, cheeks bulge; a "chew" event a bite.
void Chew(Anim& a, double t0, double t1, int bites = 4);
// Drinking: `prop` (an attachment of the "prop" slot) held in the right paw from the start,
// raised to the mouth from t0 to t1, head back, eyes shut, a "drink" event mid-way; the prop
// is gone once drunk.
void Drink(Anim& a, double t0, double t1, const std::string& prop);
// Topples over onto his side, a bounce, then lies still.
void FallOver(Anim& a, double t0, double t1);

}  // namespace quibrig
