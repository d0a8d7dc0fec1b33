/*
 * Plays a level frame by frame without the engine, to find out whether its arrows can all be
 * placed. CheckLevel turns each possible throw into the angle where it would land, and throws when
 * the nearest obstacle leaves enough room. That room comes from ClearanceDegrees, which measures
 * it with the same box test that then confirms each throw. The spin, flight and trap formulas
 * repeat those of GameController and Arrow, so a change there must be made here too.
 */
#include "minigames/crazyarrow/level_check.h"

#include <algorithm>
#include <cmath>

#include "minigames/crazyarrow/arrow_geometry.h"

namespace CrazyArrow {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Centre, half sizes and a counter-clockwise turn in degrees.
struct Box {
    double cx, cy, hw, hh, deg;
};

// The four corners of a box.
void Corners(const Box& b, double out[4][2]) {
    double r = b.deg * kPi / 180, c = std::cos(r), s = std::sin(r);
    const double sx[4] = {-1, 1, 1, -1}, sy[4] = {-1, -1, 1, 1};
    for (int i = 0; i < 4; ++i) {
        double x = sx[i] * b.hw, y = sy[i] * b.hh;
        out[i][0] = b.cx + x * c - y * s;
        out[i][1] = b.cy + x * s + y * c;
    }
}

// Whether the boxes' shadows on the axis (ax, ay) are apart.
bool Separated(const double a[4][2], const double b[4][2], double ax, double ay) {
    double amin = 1e30, amax = -1e30, bmin = 1e30, bmax = -1e30;
    for (int i = 0; i < 4; ++i) {
        double pa = a[i][0] * ax + a[i][1] * ay, pb = b[i][0] * ax + b[i][1] * ay;
        amin = std::min(amin, pa);
        amax = std::max(amax, pa);
        bmin = std::min(bmin, pb);
        bmax = std::max(bmax, pb);
    }
    // Strict comparisons, so boxes that just touch are not apart and count as overlapping.
    return amax < bmin || bmax < amin;
}

// Separating axis test: two rectangles are apart exactly when their shadows are apart along an
// edge direction of one of them, so two axes from each box are enough.
bool Overlap(const Box& a, const Box& b) {
    double ca[4][2], cb[4][2];
    Corners(a, ca);
    Corners(b, cb);
    for (const Box* box : {&a, &b}) {
        double r = box->deg * kPi / 180;
        double axes[2][2] = {{std::cos(r), std::sin(r)}, {-std::sin(r), std::cos(r)}};
        for (auto& ax : axes)
            if (Separated(ca, cb, ax[0], ax[1])) return false;
    }
    return true;
}

// A shape of the target turned by `deg` about its centre.
Box Turned(double centerY, double w, double h, double deg) {
    // Rotates the point (0, centerY) about the origin: an arrow box at -1.90 turned by 90 degrees
    // moves to (1.90, 0).
    double r = deg * kPi / 180;
    return {-centerY * std::sin(r), centerY * std::cos(r), w / 2, h / 2, deg};
}

Box ArrowAt(double deg) {
    using namespace Geometry;
    return Turned(kArrowBoxCenterY, kArrowBoxWidth, kArrowBoxHeight, deg);
}

Box TrapAt(double deg) {
    using namespace Geometry;
    return Turned(kTrapBoxCenterY, kTrapBoxWidth, kTrapBoxHeight, deg);
}

// The distance between two angles, degrees in [0, 180].
double AngleApart(double a, double b) {
    // Goes the short way round: 350 and 10 differ by 340, which gives 20.
    double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180 ? 360 - d : d;
}

}  // namespace

bool BoxesOverlap(float ax, float ay, float ahw, float ahh, float aDeg, float bx, float by,
                  float bhw, float bhh, float bDeg) {
    return Overlap({ax, ay, ahw, ahh, aDeg}, {bx, by, bhw, bhh, bDeg});
}

float ClearanceDegrees(bool trap) {
    Box arrow = ArrowAt(0);
    // Halves the interval 60 times, far past float precision, and returns the end where the boxes
    // are apart. This needs a single change from overlapping to apart between 0 and 90 degrees.
    double lo = 0, hi = 90;  // overlapping at lo, apart at hi
    for (int i = 0; i < 60; ++i) {
        double mid = (lo + hi) / 2;
        Box other = trap ? TrapAt(mid) : ArrowAt(mid);
        (Overlap(arrow, other) ? lo : hi) = mid;
    }
    return static_cast<float>(hi);
}

CheckResult CheckLevel(const LevelData& level, const CheckRules& rules) {
    CheckResult result;
    if (level.Speed < 1 || level.Length < 1) {
        result.reason = "a level needs a speed of 1 or more and at least one arrow";
        return result;
    }
    const double omega = 10.0 * level.Speed;  // degrees a second
    const double dt = rules.frame;
    const double speed = rules.targetY - 10.0 * Geometry::kOriginY;  // the arrow's flight
    // With the default rules 3.6 units at 21.6 a second take 10 frames. The small subtraction
    // keeps a rounding error from adding another frame.
    const int flightFrames =
        static_cast<int>(std::ceil((rules.targetY - Geometry::kOriginY) / (speed * dt) - 1e-9));
    // Room to spare for the thrower's timing and for where in a frame the arrow lands.
    const double margin = omega * (rules.timing + dt) + 0.5;
    const double arrowRoom = ClearanceDegrees(false), trapRoom = ClearanceDegrees(true);

    struct Obstacle {
        double deg;
        bool trap;
    };
    std::vector<Obstacle> obstacles;
    for (int a : level.Traps) obstacles.push_back({-static_cast<double>(a), true});
    result.tightest = 1e9f;
    double lastThrow = -1e9;
    const int frames = static_cast<int>(rules.timeLimit / dt);
    for (int n = 0; n < frames && static_cast<int>(result.throwTimes.size()) < level.Length; ++n) {
        double t = n * dt;
        if (t - lastThrow < rules.tapGap - 1e-9) continue;
        // The target turns clockwise under an arrow that comes from straight below, so the landing
        // angle on the target grows with time: at speed 10, a throw at frame 30 lands at frame 40,
        // at about 66.7 degrees.
        double land = std::fmod(omega * (n + flightFrames) * dt, 360.0);
        // With no obstacle yet this stays huge, so the first arrow is thrown at once.
        double spare = 1e9;
        for (const Obstacle& o : obstacles)
            spare = std::min(spare, AngleApart(land, o.deg) - (o.trap ? trapRoom : arrowRoom));
        // Too tight: the thrower waits and tries the next frame.
        if (spare < margin) continue;
        // The throw: the arrow lands there, and its box is checked as the game checks it.
        for (const Obstacle& o : obstacles) {
            Box other = o.trap ? TrapAt(o.deg) : ArrowAt(o.deg);
            if (Overlap(ArrowAt(land), other)) {
                result.reason = "a throw with room to spare still touched something";
                return result;
            }
        }
        // From here on the stuck arrow is an obstacle for the later throws, as in the game.
        obstacles.push_back({land, false});
        result.throwTimes.push_back(static_cast<float>(t));
        result.landAngles.push_back(static_cast<float>(land));
        result.tightest = std::min(result.tightest, static_cast<float>(spare));
        lastThrow = t;
    }
    // Time ran out first; the throws made so far stay in the result.
    if (static_cast<int>(result.throwTimes.size()) < level.Length) {
        result.reason = "only " + std::to_string(result.throwTimes.size()) + " of " +
                        std::to_string(level.Length) + " arrows find room in " +
                        std::to_string(static_cast<int>(rules.timeLimit)) + " s";
        return result;
    }
    result.winnable = true;
    return result;
}

}  // namespace CrazyArrow
