// Shared motions of Quib's animations.
#include "tools/quibrig/motions.h"

#include <cmath>

namespace quibrig {

namespace {
// Slots that Tint recolours. The eyelids are listed so that closed lids take the same tint as the
// fur around them.
const char* kFurSlots[] = {"head", "body", "ear_l", "ear_r", "paw_fl", "paw_fr",
                           "paw_bl", "paw_br", "tail", "arm_l", "arm_r", "forearm_l",
                           "forearm_r", "chest", "eyelid_l", "eyelid_r"};
}

// A negative t1 means the animation's end, so a.duration must be set before the call. With amount
// 0.03 each breath peaks at 1.03 in height and 1.015 in width.
void Breathe(Anim& a, double period, double amount, double t0, double t1) {
    if (t1 < 0) t1 = a.duration;
    std::vector<V> keys;
    // The small margin keeps rounding drift in t from starting one more breath at t1.
    for (double t = t0; t < t1 - 1e-6; t += period) {
        keys.push_back({t, 1, 1});
        keys.push_back({std::min(t + period / 2, t1), 1 + amount / 2, 1 + amount});
    }
    keys.push_back({t1, 1, 1});
    a.Scale("body", keys);
}

void TailWave(Anim& a, double period, double amp, double base, double t0, double t1, double lag,
              double grow) {
    if (t1 < 0) t1 = a.duration;
    // Twelve samples per period, at least eight in all: 4 s at a period of 2 s gives 24 steps.
    const int steps = std::max(8, static_cast<int>(std::round((t1 - t0) / period * 12)));
    for (int i = 0; i < 4; ++i) {
        std::vector<R> keys;
        for (int s = 0; s <= steps; ++s) {
            const double t = t0 + (t1 - t0) * s / steps;
            // Each segment trails the one before by `lag` radians and swings `grow` times as far.
            // The ends match, as a loop needs, when t1 - t0 is a whole number of periods.
            double ang = base * (i == 0 ? 1 : 0.35) +
                         amp * std::pow(grow, i) * std::sin(2 * M_PI * (t - t0) / period - i * lag);
            // Damps the root's bend and swing alike: a base of 10 gives 6 degrees here and 3.5 on
            // the other three.
            if (i == 0) ang *= 0.6;
            // Linear, because the samples already trace the sine.
            keys.push_back({t, ang, kLinear});
        }
        a.Rot("tail" + std::to_string(i + 1), keys);
    }
}

void Lids(Anim& a, const std::string& name, double t0, double t1) {
    std::vector<A> keys = {{t0, name}};
    if (t1 >= 0) keys.push_back({t1, ""});
    a.Att("eyelid_l", keys).Att("eyelid_r", keys);
}

void Blink(Anim& a, double t) {
    Lids(a, "blink", t, t + 0.14);
}

void Mouth(Anim& a, std::vector<A> keys) {
    a.Att("mouth", std::move(keys));
}

void Cheeks(Anim& a, const std::string& name, double t0, double t1) {
    std::vector<A> keys = {{t0, name}};
    // Cheeks go back to "blush" and not to an empty name, unlike lids and brows.
    if (t1 >= 0) keys.push_back({t1, "blush"});
    a.Att("cheek_l", keys).Att("cheek_r", keys);
}

void Brows(Anim& a, double t0, double t1) {
    std::vector<A> keys = {{t0, "brow"}};
    if (t1 >= 0) keys.push_back({t1, ""});
    a.Att("brow_l", keys).Att("brow_r", keys);
}

void Gaze(Anim& a, std::vector<V> keys) {
    a.Move("mat_trai", keys).Move("mat_phai", keys);
}

void Tint(Anim& a, std::vector<C> keys) {
    for (const char* s : kFurSlots) a.Color(s, keys);
}

void Shake(Anim& a, const std::string& bone, double t0, double t1, double amp, double freq) {
    std::vector<R> keys = {{t0, 0}};
    // Counts single swings: 0.5 s at 14 gives n = 7, so six alternating keys fading from 0.93 to
    // 0.57 of amp. Below 2 the loop adds nothing and the bone stays at 0.
    const int n = static_cast<int>((t1 - t0) * freq);
    for (int k = 1; k < n; ++k)
        keys.push_back({t0 + (t1 - t0) * k / n, amp * (k % 2 ? 1 : -1) * (1 - 0.5 * k / n)});
    keys.push_back({t1, 0});
    a.Rot(bone, keys);
}

void Purr(Anim& a, double t0, double t1) {
    std::vector<V> keys;
    int k = 0;
    // The head's y flips between -0.5 and 1.5 every 0.06 s.
    for (double t = t0; t < t1 - 1e-6; t += 0.06, ++k)
        keys.push_back({t, 0, k % 2 ? 1.5 : -0.5, kLinear});
    keys.push_back({t1, 0, 0});
    a.Move("head", keys);
}

void Chew(Anim& a, double t0, double t1, int bites) {
    // `bites` must be at least 1. Four bites in 2 s last 0.5 s each: open at 0, chew at 0.175,
    // closed at 0.35.
    const double step = (t1 - t0) / bites;
    std::vector<A> mouth;
    std::vector<V> head = {{t0, 0, 0}};
    for (int b = 0; b < bites; ++b) {
        const double t = t0 + b * step;
        mouth.push_back({t, "open"});
        mouth.push_back({t + step * 0.35, "chew"});
        mouth.push_back({t + step * 0.7, "closed"});
        head.push_back({t + step * 0.35, 0, -8});
        head.push_back({t + step * 0.7, 0, 3});
        // The event falls on the bite itself and carries its number, counted from 1.
        a.Event(t + step * 0.35, "chew", b + 1);
    }
    head.push_back({t1, 0, 0});
    Mouth(a, mouth);
    a.Move("head", head);
    for (const char* c : {"cheek_l", "cheek_r"})
        a.Scale(c, {{t0, 1, 1}, {t0 + step * 0.4, 1.3, 1.2}, {t1 - step * 0.3, 1.3, 1.2}, {t1, 1, 1}});
}

// Needs t1 - t0 above 0.45 s, or the raised keys at t0 + 0.25 and t1 - 0.2 fall out of order.
void Drink(Anim& a, double t0, double t1, const std::string& prop) {
    a.Rot("head", {{t0, 0}, {t0 + 0.25, 10}, {t1 - 0.2, 10}, {t1, 0}});
    a.Move("head", {{t0, 0, 0}, {t0 + 0.25, 0, 10}, {t1 - 0.2, 0, 10}, {t1, 0, 0}});
    a.Rot("paw_fr", {{0, 0}, {t0, 0}, {t0 + 0.25, 8}, {t1 - 0.2, 8}, {t1, 0}});
    a.Move("paw_fr", {{0, 0, 0}, {t0, 0, 30}, {t0 + 0.25, -50, 206}, {t1 - 0.2, -50, 206}, {t1, 0, 0}});
    a.Att("prop", {{0, prop}, {t1 - 0.1, ""}});
    Mouth(a, {{t0 + 0.15, "open"}, {t1 - 0.15, "closed"}});
    Lids(a, "sleep", t0 + 0.2, t1 - 0.1);
    a.Event((t0 + t1) / 2, "drink");
}

// Tips 6 degrees the other way, overshoots to -94 and settles at -88. The root is left lying
// there; t1 - t0 must exceed 0.35 s to keep the keys in order.
void FallOver(Anim& a, double t0, double t1) {
    a.Rot("root", {{t0, 0}, {t0 + 0.2, 6}, {t1 - 0.15, -94, kIn}, {t1, -88, kBack}});
    a.Move("root", {{t0, 0, 0}, {t0 + 0.2, 10, 12}, {t1 - 0.15, -330, 200, kIn}, {t1, -330, 206, kBack}});
}

}  // namespace quibrig
