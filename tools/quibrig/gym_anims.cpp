// Quib's gym animations. Arm poses are written as the directions of the upper arm and the
// forearm in skeleton space (degrees, 0 = right, 90 = up) and turned into bone rotations; the
// pull-up solves the arms so the paws stay on the bar while the body rises and falls.
#include "tools/quibrig/gym_anims.h"

#include <cmath>

#include "tools/quibrig/gym_geometry.h"
#include "tools/quibrig/motions.h"
#include "tools/quibrig/pieces.h"

namespace quibrig {

namespace {

constexpr double kDeg = 180 / M_PI;

Point Skel(Point frame) {
    return {frame.x - kOriginX, kOriginY - frame.y};
}
double AngleOf(Point a, Point b) {
    return std::atan2(b.y - a.y, b.x - a.x) * kDeg;
}
// An angle brought within 180 degrees of `near`.
double Near(double a, double near) {
    while (a - near > 180) a -= 360;
    while (a - near < -180) a += 360;
    return a;
}

// The arms' rest directions and lengths (left; the right mirrors them).
struct ArmRest {
    double upper, fore, l1, l2;
    Point shoulder;
};
ArmRest Rest(bool right, bool fat = false) {
    Point s = Skel(right ? MirrorX(kShoulderL) : kShoulderL);
    const Point e = Skel(right ? MirrorX(kElbowL) : kElbowL);
    const Point h = Skel(right ? MirrorX(kHandL) : kHandL);
    const ArmRest rest{AngleOf(s, e), AngleOf(e, h), std::hypot(e.x - s.x, e.y - s.y),
                       std::hypot(h.x - e.x, h.y - e.y), s};
    // the fat figure's shoulders sit wider (the rig moves the whole arm out)
    if (fat) s.x += right ? kFatShoulder : -kFatShoulder;
    return {rest.upper, rest.fore, rest.l1, rest.l2, s};
}

// Arm directions of both arms at one moment.
struct Arms {
    double lu, lf, ru, rf;
};
// The mirror image of the left arm's directions for the right arm.
Arms Both(double upper, double fore) {
    return {upper, fore, 180 - upper, 180 - fore};
}

// Keys both arms to `arms` at each time (bone rotations relative to the rest pose).
void KeyArms(Anim& a, const std::vector<std::pair<double, Arms>>& keys, const char* curve = kEase) {
    for (int side = 0; side < 2; ++side) {
        const ArmRest r = Rest(side);
        const std::string sd = side ? "_r" : "_l";
        std::vector<R> up, fo;
        double pu = 0, pf = 0;
        for (const auto& [t, arms] : keys) {
            const double u = side ? arms.ru : arms.lu, f = side ? arms.rf : arms.lf;
            const double ru = Near(u - r.upper, pu);
            const double rf = Near((f - u) - (r.fore - r.upper), pf);
            up.push_back({t, ru, curve});
            fo.push_back({t, rf, curve});
            pu = ru;
            pf = rf;
        }
        a.Rot("arm" + sd, up).Rot("forearm" + sd, fo);
    }
}

// The arms' directions that put both paws on the bar with the body raised by `lift`.
Arms OnBar(double lift, bool fat) {
    Arms out{};
    for (int side = 0; side < 2; ++side) {
        const ArmRest r = Rest(side, fat);
        const Point s{r.shoulder.x, r.shoulder.y + lift};
        const Point t{side ? kGripX : -kGripX, kBarHeight};
        double d = std::hypot(t.x - s.x, t.y - s.y);
        d = std::min(d, (r.l1 + r.l2) * 0.999);
        const double base = AngleOf(s, t);
        const double cosA = (r.l1 * r.l1 + d * d - r.l2 * r.l2) / (2 * r.l1 * d);
        const double alpha = std::acos(std::clamp(cosA, -1.0, 1.0)) * kDeg;
        const double upper = side ? base - alpha : base + alpha;  // elbows out
        const Point e{s.x + r.l1 * std::cos(upper / kDeg), s.y + r.l1 * std::sin(upper / kDeg)};
        const double fore = AngleOf(e, t);
        if (side) {
            out.ru = upper;
            out.rf = fore;
        } else {
            out.lu = upper;
            out.lf = fore;
        }
    }
    return out;
}

// How high the body hangs with straight arms, and how high at the top of a pull-up (the chin
// just over the bar).
double HangLift(bool fat) {
    const ArmRest r = Rest(false, fat);
    const double dx = kGripX + r.shoulder.x, reach = (r.l1 + r.l2) * 0.97;
    return kBarHeight - r.shoulder.y - std::sqrt(reach * reach - dx * dx);
}
double TopLift() {
    return kBarHeight + 24 - (kOriginY - 458);  // 458: the chin in the art frame
}

// The arm directions of each pose.
Arms PoseArms(Pose p) {
    switch (p) {
        case Pose::DoubleBiceps: return Both(182, 98);
        case Pose::SideBiceps: return {182, 98, 180 - (-125), 180 - (-30)};
        case Pose::MostMuscular: return Both(-150, 8);
        case Pose::LatSpread: return Both(-160, -60);
        case Pose::Victory: return Both(140, 125);
        case Pose::BellyBump: return Both(-100, -40);
    }
    return Both(-118, -100);
}
const Arms kStand = Both(-118, -98);

// The upper arms swell by the factors keyed (the biceps pumping); the forearms keep their size.
void Swell(Anim& a, const std::vector<std::pair<double, double>>& keys) {
    std::vector<V> up, fore;
    for (auto [t, s] : keys) {
        up.push_back({t, s, s});
        fore.push_back({t, 1 / s, 1 / s});
    }
    for (const char* side : {"_l", "_r"}) {
        a.Scale(std::string("arm") + side, up);
        a.Scale(std::string("forearm") + side, fore);
    }
}

// The face of effort or of pride (the living looks; a dead look keeps its X eyes).
void Proud(Anim& a, double t0) {
    Mouth(a, {{t0, "wide"}});
    Cheeks(a, "blush", t0);
}

// Standing in the hub: breathing, arms loose, the tail swaying; stronger levels puff the
// chest and give a little flex now and then.
Anim Stand(const Look& look) {
    Anim a(2.8);
    Breathe(a, 2.8, 0.03 + 0.01 * look.gymLevel);
    // the weaker figures let their arms hang a little away from the body; the stronger ones
    // stand with their fists on their hips
    const Arms stand = look.gymLevel >= 2 ? Both(-150, -50) : Both(-128, -104);
    const double flex = 4 + 3 * look.gymLevel;
    KeyArms(a, {{0, stand},
                {1.2, stand},
                {1.5, {stand.lu - flex, stand.lf + 2 * flex, stand.ru + flex, stand.rf - 2 * flex}},
                {1.9, stand},
                {2.8, stand}});
    Swell(a, {{0, 1}, {1.5, 1.04 + 0.02 * look.gymLevel}, {1.9, 1}, {2.8, 1}});
    a.Rot("head", {{0, 0}, {1.4, 2}, {2.8, 0}});
    TailWave(a, 2.8, 9);
    Blink(a, 2.3);
    if (look.gymLevel >= 2) Mouth(a, {{1.4, "open"}, {2.0, "closed"}});
    if (look.dead) {
        a.Move("halo", {{0, 0, 0}, {1.4, 0, 10}, {2.8, 0, 0}});
        a.Rot("halo", {{0, -3}, {1.4, 3}, {2.8, -3}});
    }
    return a;
}

// Hanging from the bar with straight arms: a slow sway of the legs and tail, a blink.
Anim Hang(const Look& look) {
    Anim a(2.4);
    const double lift = HangLift(look.fat);
    a.Move("body", {{0, 0, lift}, {1.2, 0, lift - 4}, {2.4, 0, lift}});
    KeyArms(a, {{0, OnBar(lift, look.fat)}, {1.2, OnBar(lift - 4, look.fat)}, {2.4, OnBar(lift, look.fat)}});
    a.Rot("paw_bl", {{0, -6}, {1.2, 6}, {2.4, -6}});
    a.Rot("paw_br", {{0, 6}, {1.2, -6}, {2.4, 6}});
    a.Move("paw_bl", {{0, 8, -8}, {2.4, 8, -8}});
    a.Move("paw_br", {{0, -8, -8}, {2.4, -8, -8}});
    TailWave(a, 2.4, 8, -75);
    Blink(a, 1.6);
    if (look.dead) a.Rot("halo", {{0, -3}, {1.2, 3}, {2.4, -3}});
    return a;
}

// One pull-up: a small dip, the pull with a strained face (weaker levels tremble near the
// top), the chin over the bar with a grin, and back down to the hang.
Anim PullUp(const Look& look) {
    const double weak = 3 - look.gymLevel;  // 3 at level 0, 0 at level 3
    Anim a(1.4);
    const double hang = HangLift(look.fat), top = TopLift();
    const double tUp = 0.55 + 0.04 * weak, tHold = tUp + 0.2;
    std::vector<std::pair<double, Arms>> arms;
    std::vector<V> lift;
    auto liftAt = [&](double t) {
        if (t < 0.12) return hang - 14 * std::sin(t / 0.12 * M_PI / 2);
        if (t < tUp) {
            const double u = (t - 0.12) / (tUp - 0.12);
            const double e = 1 - (1 - u) * (1 - u);  // out: fast off the hang, slow to the top
            return hang - 14 + (top - hang + 14) * e;
        }
        if (t < tHold) return top + 4 * std::sin((t - tUp) / (tHold - tUp) * M_PI);
        const double u = (t - tHold) / (1.4 - tHold);
        return top + (hang - top) * (u * u * (3 - 2 * u));
    };
    for (double t = 0; t <= 1.4001; t += 0.05) {
        double l = liftAt(t);
        if (weak > 0 && t > tUp - 0.2 && t < tUp) l += weak * 2 * std::sin(t * 90);  // trembling
        lift.push_back({t, 0, l, kLinear});
        arms.push_back({t, OnBar(l, look.fat)});
    }
    a.Move("body", lift);
    KeyArms(a, arms, kLinear);
    a.Scale("head", {{0, 1, 1}, {0.12, 1.03, 0.97}, {tUp, 0.98, 1.03}, {tHold, 1.02, 0.98}, {1.4, 1, 1}});
    // legs tuck up on the pull and dangle on the way down
    a.Move("paw_bl", {{0, 8, -8}, {tUp, 20, 26}, {tHold + 0.2, 8, -8}, {1.4, 8, -8}});
    a.Move("paw_br", {{0, -8, -8}, {tUp, -20, 26}, {tHold + 0.2, -8, -8}, {1.4, -8, -8}});
    a.Rot("head", {{0, 0}, {tUp, 4}, {tHold, -3}, {1.4, 0}});
    if (!look.dead) {
        Lids(a, "sulk", 0.12, tUp);
        Brows(a, 0.12, tUp);
    }
    Mouth(a, {{0.12, weak > 1 ? "chew" : "closed"}, {tUp, "wide"}, {tHold + 0.15, "closed"}});
    Cheeks(a, weak > 1 ? "angry" : "blush", 0.12, tHold + 0.15);
    TailWave(a, 0.7, 14, -70);
    a.Event(tUp, "top");
    return a;
}

// A show pose held with a flexing pulse: the arms swell, the chest rises, a proud grin.
Anim Hold(const Look& look, Pose p) {
    Anim a(1.6);
    const Arms arms = PoseArms(p);
    const double squeeze = 3;
    KeyArms(a, {{0, arms},
                {0.4, {arms.lu - squeeze, arms.lf + squeeze, arms.ru + squeeze, arms.rf - squeeze}},
                {0.8, arms},
                {1.2, {arms.lu - squeeze, arms.lf + squeeze, arms.ru + squeeze, arms.rf - squeeze}},
                {1.6, arms}});
    const double swell = 1.06 + 0.02 * std::max(0, look.gymLevel);
    Swell(a, {{0, 1}, {0.4, swell}, {0.8, 1}, {1.2, swell}, {1.6, 1}});
    double wide = 1.0, lean = 0, dip = 0;
    if (p == Pose::LatSpread) wide = 1.08;
    if (p == Pose::MostMuscular) { wide = 1.05; dip = -10; }
    if (p == Pose::BellyBump) wide = 1.07;
    if (p == Pose::SideBiceps) lean = 5;
    if (p == Pose::Victory) dip = 8;
    a.Scale("body", {{0, wide, 1}, {0.4, wide * 1.02, 1.03}, {0.8, wide, 1}, {1.2, wide * 1.02, 1.03}, {1.6, wide, 1}});
    a.Rot("body", {{0, lean}, {1.6, lean}});
    a.Move("body", {{0, 0, dip}, {1.6, 0, dip}});
    a.Scale("head", {{0, 1 / wide, 1}, {1.6, 1 / wide, 1}});
    a.Rot("head", {{0, -lean * 1.4}, {0.8, -lean * 1.4 + 3}, {1.6, -lean * 1.4}});
    if (p == Pose::MostMuscular && !look.dead) {
        Brows(a, 0);
        Lids(a, "sulk", 0);
        Mouth(a, {{0, "chew"}});
        Cheeks(a, "angry", 0);
    } else {
        Proud(a, 0);
        if (!look.dead) {
            if (p == Pose::SideBiceps) a.Att("eyelid_r", {{0.5, "blink"}, {1.1, ""}});
            else Blink(a, 1.3);
        }
    }
    TailWave(a, 0.8, 12, 10);
    if (look.dead) a.Rot("halo", {{0, -4}, {0.8, 4}, {1.6, -4}});
    return a;
}

// A standing biceps curl, for looks without a bar.
Anim Curl(const Look& look) {
    Anim a(1.4);
    KeyArms(a, {{0, kStand}, {0.6, Both(-95, 70)}, {0.8, Both(-95, 70)}, {1.4, kStand}});
    Swell(a, {{0, 1}, {0.6, 1.08}, {0.8, 1.08}, {1.4, 1}});
    Mouth(a, {{0.3, "chew"}, {0.7, "wide"}, {1.2, "closed"}});
    TailWave(a, 0.7, 10);
    (void)look;
    return a;
}

// The top of a pull-up held with a grin (what a practice look shows if asked to pose).
Anim ChinUp(const Look& look) {
    Anim a(1.6);
    const double top = TopLift();
    a.Move("body", {{0, 0, top}, {0.8, 0, top + 6}, {1.6, 0, top}});
    KeyArms(a, {{0, OnBar(top, look.fat)}, {0.8, OnBar(top + 6, look.fat)}, {1.6, OnBar(top, look.fat)}});
    Proud(a, 0);
    a.Move("paw_bl", {{0, 20, 26}, {1.6, 20, 26}});
    a.Move("paw_br", {{0, -20, 26}, {1.6, -20, 26}});
    TailWave(a, 0.8, 12, -70);
    (void)look;
    return a;
}

}  // namespace

std::map<std::string, Anim> GymAnimations(const Look& look, Pose pose, Pose second) {
    std::map<std::string, Anim> m;
    if (look.bar) {
        m.emplace("idle", Hang(look));
        m.emplace("practice", PullUp(look));
        m.emplace("show", ChinUp(look));
        m.emplace("show-2", ChinUp(look));
    } else {
        m.emplace("idle", Stand(look));
        m.emplace("practice", Curl(look));
        m.emplace("show", Hold(look, pose));
        m.emplace("show-2", Hold(look, second));
    }
    for (const char* name : {"idle", "practice", "show", "show-2"}) m.emplace(std::string("red-") + name, m.at(name));
    return m;
}

}  // namespace quibrig
