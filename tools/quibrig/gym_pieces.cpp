// The gym figure's own pieces: arms at four strengths (a thin noodle at level 0 to round
// biceps, shoulder caps and wristbands at level 3), chest and belly muscles, a sweatband,
// his fists and the pull-up frame he hangs from.
#include <cmath>
#include <string>
#include <vector>

#include "tools/quibrig/gym_geometry.h"
#include "tools/quibrig/pieces.h"

namespace quibrig {

namespace {

// A capsule (a segment with round ends) from a to b, radius r.
std::string Capsule(Point a, Point b, double r, const std::string& fill) {
    return F("<path d=\"M%s %s L%s %s\" stroke=\"%s\" stroke-width=\"%s\" stroke-linecap=\"round\"/>",
             N(a.x).c_str(), N(a.y).c_str(), N(b.x).c_str(), N(b.y).c_str(), fill.c_str(),
             N(2 * r).c_str());
}

// The unit normal of a to b that points away from the body (outwards for each side).
Point Outward(Point a, Point b, bool right) {
    const double dx = b.x - a.x, dy = b.y - a.y, d = std::hypot(dx, dy);
    Point n{dy / d, -dx / d};
    if ((n.x > 0) != right) n = {-n.x, -n.y};
    return n;
}

// The upper arm: a capsule with the biceps bulging on its outer side, a shade along the inner
// side, a shoulder cap from level 2 and a shine on big muscles.
std::string UpperArm(const Palette& p, int level, bool right) {
    const Point s = right ? MirrorX(kShoulderL) : kShoulderL;
    const Point e = right ? MirrorX(kElbowL) : kElbowL;
    const double r = kUpperR[level];
    const Point n = Outward(s, e, right);
    std::string out = Capsule(s, e, r, p.base);
    // the shade: a narrower capsule along the inner side
    const Point si{s.x - n.x * r * 0.38, s.y - n.y * r * 0.38}, ei{e.x - n.x * r * 0.38, e.y - n.y * r * 0.38};
    out += Capsule({si.x + (e.x - s.x) * 0.12, si.y + (e.y - s.y) * 0.12}, {ei.x - (e.x - s.x) * 0.05, ei.y - (e.y - s.y) * 0.05},
                   r * 0.62, p.shade);
    if (kBiceps[level] > 0) {
        const double b = kBiceps[level];
        const Point m{s.x + (e.x - s.x) * 0.5 + n.x * r * 0.45, s.y + (e.y - s.y) * 0.5 + n.y * r * 0.45};
        const double ang = std::atan2(e.y - s.y, e.x - s.x) * 180 / M_PI;
        out += F("<ellipse cx=\"%s\" cy=\"%s\" rx=\"%s\" ry=\"%s\" fill=\"%s\" transform=\"rotate(%s %s %s)\"/>",
                 N(m.x).c_str(), N(m.y).c_str(), N(r * 0.55 + b * 1.5).c_str(), N(r * 0.55 + b).c_str(),
                 p.base.c_str(), N(ang).c_str(), N(m.x).c_str(), N(m.y).c_str());
        out += F("<ellipse cx=\"%s\" cy=\"%s\" rx=\"%s\" ry=\"%s\" fill=\"#FFFFFF\" opacity=\"0.35\" "
                 "transform=\"rotate(%s %s %s)\"/>",
                 N(m.x + n.x * b * 0.5).c_str(), N(m.y + n.y * b * 0.5).c_str(), N(b * 0.9).c_str(),
                 N(b * 0.3).c_str(), N(ang).c_str(), N(m.x + n.x * b * 0.5).c_str(),
                 N(m.y + n.y * b * 0.5).c_str());
    }
    if (level >= 2)
        out += F("<circle cx=\"%s\" cy=\"%s\" r=\"%s\" fill=\"%s\"/>", N(s.x + n.x * 4).c_str(),
                 N(s.y + 4).c_str(), N(r * 1.1).c_str(), p.base.c_str()) +
               F("<path d=\"M%s %s q%s %s %s %s\" stroke=\"%s\" stroke-width=\"5\" stroke-linecap=\"round\" fill=\"none\"/>",
                 N(s.x + n.x * r * 0.2).c_str(), N(s.y + r * 0.9).c_str(), N(n.x * r * 0.6).c_str(),
                 N(-r * 0.1).c_str(), N(n.x * r * 1.1).c_str(), N(-r * 0.6).c_str(), p.stripe.c_str());
    return out;
}

// The forearm: a capsule, a stripe, and from level 3 a red wristband.
std::string Forearm(const Palette& p, int level, bool right) {
    const Point e = right ? MirrorX(kElbowL) : kElbowL;
    const Point h = right ? MirrorX(kHandL) : kHandL;
    const double r = kForeR[level];
    std::string out = Capsule(e, h, r, p.base);
    const Point n = Outward(e, h, right);
    out += Capsule({e.x - n.x * r * 0.38 + (h.x - e.x) * 0.12, e.y - n.y * r * 0.38 + (h.y - e.y) * 0.12},
                   {h.x - n.x * r * 0.38 - (h.x - e.x) * 0.15, h.y - n.y * r * 0.38 - (h.y - e.y) * 0.15},
                   r * 0.62, p.shade);
    const Point m{e.x + (h.x - e.x) * 0.45, e.y + (h.y - e.y) * 0.45};
    out += F("<path d=\"M%s %s L%s %s\" stroke=\"%s\" stroke-width=\"8\" stroke-linecap=\"round\"/>",
             N(m.x - n.x * r * 0.6).c_str(), N(m.y - n.y * r * 0.6).c_str(), N(m.x + n.x * r * 0.6).c_str(),
             N(m.y + n.y * r * 0.6).c_str(), p.stripe.c_str());
    if (level >= 3) {
        const Point w{e.x + (h.x - e.x) * 0.8, e.y + (h.y - e.y) * 0.8};
        out += F("<path d=\"M%s %s L%s %s\" stroke=\"#FF5A5F\" stroke-width=\"20\" stroke-linecap=\"round\"/>",
                 N(w.x - n.x * r * 0.85).c_str(), N(w.y - n.y * r * 0.85).c_str(), N(w.x + n.x * r * 0.85).c_str(),
                 N(w.y + n.y * r * 0.85).c_str());
        out += F("<path d=\"M%s %s L%s %s\" stroke=\"#FFFFFF\" stroke-width=\"4\" stroke-linecap=\"round\" opacity=\"0.6\"/>",
                 N(w.x - n.x * r * 0.6).c_str(), N(w.y - n.y * r * 0.6 - 5).c_str(), N(w.x + n.x * r * 0.6).c_str(),
                 N(w.y + n.y * r * 0.6 - 5).c_str());
    }
    return out;
}

// A fist: a round paw with three toe lines and a shine.
std::string Fist(const Palette& p, bool right) {
    const Point h = right ? MirrorX(kHandL) : kHandL;
    std::string out = Shaded(std::string("fist") + (right ? "r" : "l") + (p.base == Fur().base ? "" : "d"),
                             F("M%s %s a30 28 0 1 0 60 0 a30 28 0 1 0 -60 0 Z", N(h.x - 30).c_str(), N(h.y).c_str()),
                             p.base, p.shade,
                             F("M%s %s a38 20 0 1 0 76 0 a38 20 0 1 0 -76 0 Z", N(h.x - 38).c_str(), N(h.y + 26).c_str()));
    for (double dx : {-12.0, 0.0, 12.0})
        out += F("<path d=\"M%s %s L%s %s\" stroke=\"%s\" stroke-width=\"4.5\" stroke-linecap=\"round\"/>",
                 N(h.x + dx).c_str(), N(h.y + 8).c_str(), N(h.x + dx).c_str(), N(h.y + 22).c_str(), p.stripe.c_str());
    out += F("<ellipse cx=\"%s\" cy=\"%s\" rx=\"10\" ry=\"5\" fill=\"#FFFFFF\" opacity=\"0.35\"/>",
             N(h.x - 10).c_str(), N(h.y - 14).c_str());
    return out;
}

// Chest and belly muscles drawn over the belly patch: pecs from level 1, a four-pack at
// level 2 and a six-pack at level 3 (softer on the fat figure).
std::string Muscles(const Palette& p, int level, bool fat) {
    const double w = fat ? 1.5 : 1.0;
    const std::string line = "stroke=\"" + p.shade + "\" stroke-width=\"" + (level >= 3 ? "7" : "5") +
                             "\" stroke-linecap=\"round\" fill=\"none\"";
    std::string s;
    // pecs: two soft arcs under the collar
    s += F("<path d=\"M%s 556 Q%s 580 400 566\" %s/>", N(400 - 70 * w).c_str(), N(400 - 36 * w).c_str(), line.c_str());
    s += F("<path d=\"M%s 556 Q%s 580 400 566\" %s/>", N(400 + 70 * w).c_str(), N(400 + 36 * w).c_str(), line.c_str());
    s += "<path d=\"M400 548 L400 570\" " + line + "/>";
    if (level >= 2) {
        const int rows = level >= 3 ? 3 : 2;
        for (int r = 0; r < rows; ++r) {
            const double y = 600 + r * 34;
            for (int side = -1; side <= 1; side += 2)
                s += F("<rect x=\"%s\" y=\"%s\" width=\"%s\" height=\"26\" rx=\"11\" fill=\"%s\" opacity=\"%s\"/>",
                       N(side < 0 ? 400 - 6 - 34 * w : 406).c_str(), N(y).c_str(), N(34 * w).c_str(),
                       p.bellyShade.c_str(), fat ? "0.7" : "1");
        }
    }
    if (level >= 3)
        s += "<ellipse cx=\"364\" cy=\"586\" rx=\"16\" ry=\"6\" fill=\"#FFFFFF\" opacity=\"0.5\" transform=\"rotate(-12 364 586)\"/>";
    return s;
}

// A red sweatband round the forehead with a white stripe.
std::string Sweatband() {
    return "<path d=\"M206 236 C270 186 530 186 594 236 L588 262 C524 214 276 214 212 262 Z\" fill=\"#FF5A5F\"/>"
           "<path d=\"M214 244 C276 200 524 200 586 244\" stroke=\"#FFFFFF\" stroke-width=\"5\" "
           "fill=\"none\" opacity=\"0.7\"/>";
}

// The pull-up frame: two posts on round feet and the bar, steel-blue with shines.
std::string PullUpBar() {
    const double y = kOriginY - kBarHeight, x0 = 400 - kBarHalf, x1 = 400 + kBarHalf;
    std::string s;
    for (double x : {x0, x1}) {
        s += F("<rect x=\"%s\" y=\"%s\" width=\"26\" height=\"%s\" rx=\"13\" fill=\"#5C6F8C\"/>", N(x - 13).c_str(),
               N(y - 6).c_str(), N(kOriginY - y + 2).c_str());
        s += F("<rect x=\"%s\" y=\"%s\" width=\"8\" height=\"%s\" rx=\"4\" fill=\"#8FA3C2\"/>", N(x - 7).c_str(),
               N(y + 10).c_str(), N(kOriginY - y - 30).c_str());
        s += F("<ellipse cx=\"%s\" cy=\"%s\" rx=\"46\" ry=\"14\" fill=\"#46566E\"/>", N(x).c_str(), N(kOriginY - 2).c_str());
    }
    s += F("<rect x=\"%s\" y=\"%s\" width=\"%s\" height=\"20\" rx=\"10\" fill=\"#B8C4D6\"/>", N(x0 - 16).c_str(),
           N(y - 10).c_str(), N(x1 - x0 + 32).c_str());
    s += F("<rect x=\"%s\" y=\"%s\" width=\"%s\" height=\"5\" rx=\"2.5\" fill=\"#FFFFFF\" opacity=\"0.8\"/>", N(x0).c_str(),
           N(y - 6).c_str(), N(x1 - x0).c_str());
    for (double x : {x0, x1})
        s += F("<circle cx=\"%s\" cy=\"%s\" r=\"17\" fill=\"#46566E\"/>", N(x).c_str(), N(y).c_str());
    return s;
}

}  // namespace

std::vector<Piece> GymPieces() {
    std::vector<Piece> out;
    auto add = [&](const std::string& name, const std::string& frag) { out.push_back({name, frag, false, {}}); };
    for (int dead = 0; dead < 2; ++dead) {
        const Palette& p = dead ? Dead() : Fur();
        const std::string dt = dead ? "_dead" : "";
        for (int level = 0; level < 4; ++level)
            for (int side = 0; side < 2; ++side) {
                const std::string sd = side ? "_r" : "_l";
                add("garm" + std::to_string(level) + sd + dt, UpperArm(p, level, side));
                add("gfore" + std::to_string(level) + sd + dt, Forearm(p, level, side));
            }
        add("gfist_l" + dt, Fist(p, false));
        add("gfist_r" + dt, Fist(p, true));
        for (int level = 1; level < 4; ++level)
            for (int fat = 0; fat < 2; ++fat)
                add("gmuscle" + std::to_string(level) + (fat ? "_fat" : "") + dt, Muscles(p, level, fat));
    }
    add("gband", Sweatband());
    add("gbar", PullUpBar());
    return out;
}

}  // namespace quibrig
