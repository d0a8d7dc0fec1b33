// Quib's house animations. Angles are degrees counter-clockwise, moves skeleton units (y up),
// both relative to the setup pose; scales multiply it. The routines that play them wait for
// the events named here and for each animation's end (see docs/quib-rig.md).
#include "tools/quibrig/house_anims.h"

#include "tools/quibrig/motions.h"

namespace quibrig {

namespace {

// Idle: a 2.8 s breath, a blink, a slow head sway, an ear twitch and the tail always moving.
Anim Idle(bool dead) {
    Anim a(2.8);
    Breathe(a, 2.8, 0.035);
    a.Rot("head", {{0, 0}, {1.4, 2}, {2.8, 0}});
    a.Move("head", {{0, 0, 0}, {1.4, 0, 4}, {2.8, 0, 0}});
    TailWave(a, 2.8, 9, 0);
    a.Rot("ear_r", {{0, 0}, {1.8, 0}, {1.9, -12}, {2.08, 0, kBack}, {2.8, 0}});
    a.Rot("ear_l", {{0, 0}, {0.6, 0}, {0.7, 8}, {0.86, 0, kBack}, {2.8, 0}});
    if (dead) {
        a.Move("halo", {{0, 0, 0}, {1.4, 0, 10}, {2.8, 0, 0}});
        a.Rot("halo", {{0, -3}, {1.4, 3}, {2.8, -3}});
    }
    Blink(a, 2.3);
    return a;
}

Anim BlinkOnly() {
    Anim a(0.3);
    Lids(a, "blink", 0.02, 0.18);
    TailWave(a, 0.3, 2);
    return a;
}

// Stroked in the demo: eyes shut in bliss, cheeks glowing, head rubbing, tail swishing.
Anim Happy() {
    Anim a(2.0);
    Breathe(a, 1.0, 0.03);
    a.Rot("head", {{0, 0}, {0.5, 7}, {1.0, 0}, {1.5, -7}, {2.0, 0}});
    Lids(a, "sleep", 0);
    Mouth(a, {{0, "open"}});
    Cheeks(a, "blush", 0);
    for (const char* c : {"cheek_l", "cheek_r"})
        a.Scale(c, {{0, 1, 1}, {0.5, 1.3, 1.3}, {1.0, 1.1, 1.1}, {1.5, 1.3, 1.3}, {2.0, 1, 1}});
    a.Rot("ear_l", {{0, 0}, {0.5, 8}, {1.0, 0}, {1.5, 8}, {2.0, 0}});
    a.Rot("ear_r", {{0, 0}, {0.5, -8}, {1.0, 0}, {1.5, -8}, {2.0, 0}});
    TailWave(a, 1.0, 12, 8);
    return a;
}

// "ngu": asleep or being stroked: eyes shut, a slow deep breath, the head sinking a little,
// a soft blush and a purr on every breath out; the tail barely stirs.
Anim Sleep() {
    Anim a(4.0);
    Lids(a, "sleep", 0);
    Breathe(a, 4.0, 0.06);
    a.Rot("head", {{0, -4}, {2.0, -7}, {4.0, -4}});
    a.Scale("head", {{0, 1, 1}, {2.0, 1.01, 1.02}, {4.0, 1, 1}});
    Purr(a, 2.2, 3.8);
    a.Rot("ear_l", {{0, 12}, {4.0, 12}});
    a.Rot("ear_r", {{0, -12}, {4.0, -12}});
    Mouth(a, {{0, "closed"}});
    Cheeks(a, "blush", 0);
    for (const char* c : {"cheek_l", "cheek_r"})
        a.Scale(c, {{0, 1.05, 1.05}, {2.0, 1.2, 1.15}, {4.0, 1.05, 1.05}});
    TailWave(a, 4.0, 4, 16);
    return a;
}

// "nghe": hears something: ears prick up tall and turn forward, the head tilts, eyes wide.
Anim Listen() {
    Anim a(1.2);
    a.Rot("head", {{0, 0}, {0.12, -3}, {0.5, 11, kBack}, {1.2, 9}});
    a.Rot("ear_l", {{0, 0}, {0.12, 6}, {0.42, -10, kBack}, {1.2, -8}});
    a.Rot("ear_r", {{0, 0}, {0.12, -6}, {0.42, 10, kBack}, {1.2, 8}});
    for (const char* e : {"ear_l", "ear_r"})
        a.Scale(e, {{0, 1, 1}, {0.12, 0.95, 0.92}, {0.42, 1.05, 1.22, kBack}, {1.2, 1.04, 1.18}});
    Gaze(a, {{0, 0, 0}, {0.4, -8, 10}, {1.2, -8, 10}});
    Breathe(a, 1.2, 0.02);
    TailWave(a, 1.2, 6, 12);
    a.Move("body", {{0, 0, 0}, {0.4, 0, 8, kBack}, {1.2, 0, 6}});
    return a;
}

// "noi": chatters back: the mouth flaps open, shut and wide with little head bobs.
Anim Talk() {
    Anim a(0.8);
    Mouth(a, {{0, "open"}, {0.14, "closed"}, {0.26, "wide"}, {0.44, "closed"}, {0.56, "open"},
              {0.7, "closed"}});
    a.Scale("mouth", {{0, 1, 1}, {0.26, 1.05, 1.15}, {0.44, 1, 1}, {0.8, 1, 1}});
    a.Move("head", {{0, 0, 0}, {0.2, 0, 6}, {0.4, 0, 0}, {0.6, 0, 6}, {0.8, 0, 0}});
    a.Rot("head", {{0, 0}, {0.4, 3}, {0.8, 0}});
    a.Rot("ear_l", {{0, 0}, {0.26, 5}, {0.8, 0}});
    a.Rot("ear_r", {{0, 0}, {0.26, -5}, {0.8, 0}});
    TailWave(a, 0.8, 8, 5);
    return a;
}

// "idle2": waits for the toy: bounces on the spot, eyes wide, paws up, tail going.
Anim PreHug() {
    Anim a(1.2);
    a.Move("body", {{0, 0, 0}, {0.3, 0, 12}, {0.6, 0, 0}, {0.9, 0, 12}, {1.2, 0, 0}});
    a.Scale("body", {{0, 1, 1}, {0.15, 1.03, 0.97}, {0.3, 0.99, 1.03}, {0.6, 1, 1},
                     {0.75, 1.03, 0.97}, {0.9, 0.99, 1.03}, {1.2, 1, 1}});
    Mouth(a, {{0, "open"}});
    Gaze(a, {{0, 0, 8}, {1.2, 0, 8}});
    a.Rot("paw_fl", {{0, 0}, {0.3, -10}, {0.6, 0}, {0.9, -10}, {1.2, 0}});
    a.Move("paw_fl", {{0, 0, 0}, {0.3, 0, 40}, {0.6, 0, 0}, {0.9, 0, 40}, {1.2, 0, 0}});
    a.Move("paw_fr", {{0, 0, 0}, {0.3, 0, 40}, {0.6, 0, 0}, {0.9, 0, 40}, {1.2, 0, 0}});
    TailWave(a, 0.6, 14, 10);
    return a;
}

// "idle-om-meo": hugs the toy: paws to the chest, eyes shut happily, rocking, a purr, a blush.
Anim Hug() {
    Anim a(2.0);
    a.Att("plush", {{0, "plush"}});
    a.Move("paw_fl", {{0, 34, 96}, {1.0, 34, 104}, {2.0, 34, 96}});
    a.Rot("paw_fl", {{0, 15}, {2.0, 15}});
    a.Move("paw_fr", {{0, 56, 112}, {1.0, 56, 120}, {2.0, 56, 112}});
    a.Rot("paw_fr", {{0, 25}, {2.0, 25}});
    a.Rot("body", {{0, 0}, {0.5, 4}, {1.5, -4}, {2.0, 0}});
    a.Rot("head", {{0, 4}, {1.0, -4}, {2.0, 4}});
    Purr(a, 0, 2.0);
    Lids(a, "sleep", 0);
    Mouth(a, {{0, "closed"}});
    Cheeks(a, "blush", 0);
    for (const char* c : {"cheek_l", "cheek_r"})
        a.Scale(c, {{0, 1.2, 1.2}, {1.0, 1.35, 1.3}, {2.0, 1.2, 1.2}});
    Breathe(a, 2.0, 0.03);
    TailWave(a, 2.0, 10, 12);
    return a;
}

// "idle-dua-thuc-an": food held out: leans in, mouth open, licks his lips, eyes on the food.
Anim Taste() {
    Anim a(1.6);
    a.Rot("head", {{0, -4}, {0.8, -7}, {1.6, -4}});
    a.Move("head", {{0, 0, -6}, {0.8, 0, -10}, {1.6, 0, -6}});
    Mouth(a, {{0, "open"}, {0.4, "tongue"}, {0.7, "open"}, {1.2, "tongue"}, {1.4, "open"}});
    Gaze(a, {{0, 0, -6}, {1.6, 0, -6}});
    Breathe(a, 0.8, 0.02);
    TailWave(a, 0.8, 14, 10);
    return a;
}

// "bi-va" / "bi-va2": slapped: the head snaps to one side (or the other), eyes squeeze shut,
// the cheeks flush, the body recoils and the tail bristles; then he shakes it off.
Anim Slapped(int side) {
    const double d = side == 0 ? 1 : -1;
    Anim a(1.0);
    a.Rot("head", {{0, 0}, {0.07, 20 * d, kOut}, {0.35, 15 * d}, {0.7, -3 * d, kBack}, {1.0, 0}});
    a.Move("head", {{0, 0, 0}, {0.07, -18 * d, -6, kOut}, {0.5, -4 * d, 0}, {1.0, 0, 0}});
    a.Rot("body", {{0, 0}, {0.08, 6 * d, kOut}, {0.45, 2 * d}, {0.8, 0}});
    a.Scale("body", {{0, 1, 1}, {0.08, 1.06, 0.92, kOut}, {0.3, 0.98, 1.02}, {0.5, 1, 1}});
    Lids(a, "blink", 0.04, 0.5);
    Mouth(a, {{0.04, "wide"}, {0.5, "closed"}});
    Cheeks(a, "angry", 0.04, 0.8);
    Shake(a, "tail1", 0.1, 0.9, 14);
    a.Scale("tail2", {{0, 1, 1}, {0.08, 1, 1.15, kOut}, {0.8, 1, 1}});
    a.Rot("ear_l", {{0, 0}, {0.1, 24}, {0.6, 20}, {1.0, 0}});
    a.Rot("ear_r", {{0, 0}, {0.1, -24}, {0.6, -20}, {1.0, 0}});
    return a;
}

// "idle-gian-doi" (and "angry", looping): cross: brows down, sulking lids, red cheeks, a
// pout, two stamps of the paw with the body jolting, a lashing tail, a red flush.
Anim FedUp(bool loop) {
    Anim a(2.0);
    const double start = loop ? 0 : 0.12;
    Brows(a, start);
    Lids(a, "sulk", start);
    Cheeks(a, "angry", start);
    Mouth(a, {{start, "chew"}});
    for (const char* b : {"brow_l", "brow_r"}) {
        if (loop)
            a.Move(b, {{0, 0, -8}, {2.0, 0, -8}});
        else
            a.Move(b, {{0, 0, 0}, {0.3, 0, -8}, {2.0, 0, -8}});
    }
    a.Rot("brow_l", {{0, 0}, {0.3, -6}, {2.0, -6}});
    a.Rot("brow_r", {{0, 0}, {0.3, 6}, {2.0, 6}});
    a.Rot("head", {{0, 0}, {0.3, -7}, {0.9, -9}, {1.4, -5}, {2.0, 0}});
    a.Move("paw_fr", {{0, 0, 0}, {0.45, 0, 0}, {0.65, 0, 50, kOut}, {0.78, 0, 0, kIn}, {1.15, 0, 0},
                      {1.35, 0, 50, kOut}, {1.48, 0, 0, kIn}, {2.0, 0, 0}});
    a.Move("root", {{0, 0, 0}, {0.78, 0, 0}, {0.82, 0, -4}, {0.9, 0, 0}, {1.48, 0, 0},
                    {1.52, 0, -4}, {1.6, 0, 0}, {2.0, 0, 0}});
    a.Scale("body", {{0, 1, 1}, {0.78, 1, 1}, {0.86, 1.05, 0.94}, {1.0, 1, 1}, {1.48, 1, 1},
                     {1.56, 1.05, 0.94}, {1.7, 1, 1}, {2.0, 1, 1}});
    TailWave(a, 0.5, 18, 22);
    if (!loop) Tint(a, {{0, kWhite}, {0.4, kFlush}, {1.6, kFlush}, {2.0, kWhite}});
    return a;
}

// "idle-no": dies of anger: swells up red and trembling, pops, and topples over onto his
// side with X eyes and his tongue out; the last frame holds.
Anim Burst() {
    Anim a(2.6);
    Brows(a, 0, 1.5);
    Lids(a, "sulk", 0, 1.5);
    a.Att("eye_l", {{1.5, "eye_x"}}).Att("eye_r", {{1.5, "eye_x"}});
    a.Att("iris_l", {{1.5, ""}}).Att("iris_r", {{1.5, ""}});
    Cheeks(a, "angry", 0);
    Mouth(a, {{0, "chew"}, {0.9, "wide"}, {1.5, "tongue"}});
    Tint(a, {{0, kWhite}, {1.2, kRed, kIn}, {1.5, kRed}, {2.0, kWhite}});
    a.Scale("body", {{0, 1, 1}, {1.2, 1.12, 1.1, kIn}, {1.35, 1.18, 1.14}, {1.5, 0.9, 0.9, kOut},
                     {1.8, 1, 1}});
    a.Scale("head", {{0, 1, 1}, {1.2, 1.1, 1.1, kIn}, {1.35, 1.14, 1.14}, {1.5, 0.94, 0.94, kOut},
                     {1.8, 1, 1}});
    Shake(a, "head", 0.2, 1.35, 4, 20);
    FallOver(a, 1.55, 2.3);
    a.Rot("tail1", {{0, 0}, {1.3, 40}, {2.3, -10, kBack}, {2.6, -10}});
    a.Rot("tail2", {{0, 0}, {1.3, 10}, {2.3, -20}, {2.6, -20}});
    a.Rot("tail3", {{0, 0}, {2.3, -15}, {2.6, -15}});
    a.Rot("ear_l", {{0, 0}, {1.6, 0}, {2.3, 20, kBack}, {2.6, 20}});
    a.Rot("ear_r", {{0, 0}, {1.6, 0}, {2.3, -15, kBack}, {2.6, -15}});
    return a;
}

// "nhai-thuc-an": chews with relish, then a happy swallow and a lick.
Anim Eat() {
    Anim a(2.4);
    Chew(a, 0.0, 1.8, 4);
    Lids(a, "sleep", 0.1, 2.2);
    Cheeks(a, "blush", 0);
    a.Rot("head", {{0, 0}, {0.9, 4}, {1.8, -2}, {2.4, 0}});
    Mouth(a, {{1.8, "tongue"}, {2.25, "closed"}});
    Breathe(a, 1.2, 0.03);
    TailWave(a, 1.2, 10, 8);
    return a;
}

// "an-ot": a chilli: happy bites (the eating sound), then at 3 s the heat hits (the chilli
// sound): red-faced, mouth wide, hopping about and fanning, then a shudder.
Anim Chilli() {
    Anim a(5.4);
    Chew(a, 0.0, 2.7, 4);
    a.Att("prop", {{0, "chilli"}, {0.7, "chilli"}, {2.6, ""}});
    Lids(a, "sleep", 0.1, 2.7);
    Lids(a, "blink", 2.9);
    Mouth(a, {{2.9, "wide"}, {4.9, "tongue"}, {5.3, "closed"}});
    Cheeks(a, "angry", 2.9);
    Brows(a, 2.9);
    a.Scale("head", {{0, 1, 1}, {2.85, 1, 1}, {3.0, 1.08, 1.1, kOut}, {3.2, 1, 1}});
    Tint(a, {{0, kWhite}, {2.85, kWhite}, {3.2, kRed, kOut}, {4.9, kRed}, {5.4, kWhite}});
    a.Move("root", {{0, 0, 0}, {3.0, 0, 0}, {3.2, 0, 70, kOut}, {3.4, 0, 0, kIn}, {3.6, 0, 60, kOut},
                    {3.8, 0, 0, kIn}, {4.0, 0, 50, kOut}, {4.2, 0, 0, kIn}, {5.4, 0, 0}});
    a.Scale("body", {{0, 1, 1}, {3.4, 1.08, 0.9}, {3.5, 1, 1}, {3.8, 1.08, 0.9}, {3.9, 1, 1},
                     {4.2, 1.08, 0.9}, {4.35, 1, 1}, {5.4, 1, 1}});
    // the fit: both paws up beside the cheeks, fanning the burning mouth
    a.Rot("paw_fr", {{0, 8}, {2.4, 8}, {2.7, 0}, {3.0, 0}, {3.2, 35}, {3.35, 5}, {3.5, 35},
                     {3.65, 5}, {3.8, 35}, {3.95, 5}, {4.1, 35}, {4.4, 0}, {5.4, 0}});
    a.Move("paw_fr", {{0, 0, 0}, {0.25, -50, 190}, {2.4, -50, 190}, {2.7, 0, 0}, {3.0, 0, 0},
                      {3.2, 135, 290}, {4.1, 135, 290}, {4.4, 0, 0}, {5.4, 0, 0}});
    a.Rot("paw_fl", {{0, 0}, {3.0, 0}, {3.2, -35}, {3.35, -5}, {3.5, -35}, {3.65, -5},
                     {3.8, -35}, {3.95, -5}, {4.1, -35}, {4.4, 0}, {5.4, 0}});
    a.Move("paw_fl", {{0, 0, 0}, {3.0, 0, 0}, {3.2, -135, 290}, {4.1, -135, 290}, {4.4, 0, 0}, {5.4, 0, 0}});
    Shake(a, "head", 4.3, 5.0, 6, 18);
    a.Rot("tail1", {{0, 0}, {3.0, 0}, {3.2, 35}, {4.9, 35}, {5.4, 0}});
    a.Rot("tail2", {{0, 0}, {3.0, 0}, {3.2, 15}, {4.9, 15}, {5.4, 0}});
    a.Rot("tail3", {{0, 0}, {3.0, 0}, {3.2, 10}, {4.9, 10}, {5.4, 0}});
    return a;
}

// "uong-grimace_shake": drinks the purple shake (the heal sound at 0.75 s), then at 2.75 s
// shudders from nose to tail at the taste (the four-slap sound), turning purple.
Anim DrinkShake() {
    Anim a(4.0);
    Drink(a, 0.2, 2.3, "shake");
    Tint(a, {{0, kWhite}, {2.4, kWhite}, {2.8, kPurple}, {3.6, kPurple}, {4.0, kWhite}});
    Lids(a, "blink", 2.7, 3.7);
    Mouth(a, {{2.4, "chew"}, {2.75, "wide"}, {3.7, "closed"}});
    Shake(a, "body", 2.75, 3.7, 6, 16);
    Shake(a, "head", 2.8, 3.75, 5, 16);
    a.Scale("body", {{0, 1, 1}, {2.7, 1, 1}, {2.8, 1.06, 0.92, kOut}, {3.0, 1, 1}});
    TailWave(a, 0.25, 14, 0, 2.75, 3.8);
    return a;
}

// "uong-thuoc-beo" / "uong-thuoc-giam-beo": swallows a pill (the heal sound at 0.5 s), then
// puffs out round (or squeezes in slim) with a boing before the pop-up at 2.5 s.
Anim Pill(bool fatter) {
    Anim a(3.0);
    Drink(a, 0.05, 0.9, fatter ? "fat" : "slim");
    const double sx = fatter ? 1.32 : 0.76, sy = fatter ? 0.96 : 1.04;
    a.Scale("body", {{0, 1, 1}, {1.0, 1, 1}, {1.2, 0.95, 1.05}, {1.7, sx, sy, kBack}, {3.0, sx, sy}});
    // the head is the body's child: it keeps its own size while the body swells or slims
    const double hx = (fatter ? 1.03 : 0.98) / sx, hy = 1 / sy;
    a.Scale("head", {{0, 1, 1}, {1.0, 1, 1}, {1.2, 1 / 0.95, 1 / 1.05}, {1.7, hx, hy, kBack}, {3.0, hx, hy}});
    Cheeks(a, "blush", 1.2);
    for (const char* c : {"cheek_l", "cheek_r"})
        a.Scale(c, {{0, 1, 1}, {1.2, 1, 1}, {1.7, fatter ? 1.45 : 0.8, 1, kBack}, {3.0, fatter ? 1.45 : 0.8, 1}});
    const double dx = fatter ? 30 : -20;
    a.Move("paw_bl", {{0, 0, 0}, {1.2, 0, 0}, {1.7, -dx, 0, kBack}, {3.0, -dx, 0}});
    a.Move("paw_br", {{0, 0, 0}, {1.2, 0, 0}, {1.7, dx, 0, kBack}, {3.0, dx, 0}});
    a.Move("tail1", {{0, 0, 0}, {1.2, 0, 0}, {1.7, fatter ? 48.0 : -50.0, 0, kBack}, {3.0, fatter ? 48.0 : -50.0, 0}});
    Gaze(a, {{1.2, 0, 0}, {1.5, 0, -12}, {2.6, 0, -12}, {3.0, 0, 0}});
    Mouth(a, {{1.2, fatter ? "wide" : "chew"}, {2.4, fatter ? "open" : "closed"}});
    TailWave(a, 0.7, 10, 0, 1.2, 3.0);
    return a;
}

// "uong-thuoc-doc": drinks poison (its sound at 0.5 s), turns green, a crack ("break-bone"),
// a splat ("blood-splater") as his eyes turn to X, and he keels over (holds).
Anim Poison() {
    Anim a(3.6);
    Drink(a, 0.05, 0.9, "poison");
    Tint(a, {{0, kWhite}, {1.0, kWhite}, {1.6, kGreen}, {3.6, kGreen}});
    Mouth(a, {{1.0, "wide"}, {2.4, "tongue"}});
    Lids(a, "sulk", 1.0, 1.6);
    Lids(a, "blink", 1.6, 2.4);
    a.Att("eye_l", {{2.4, "eye_x"}}).Att("eye_r", {{2.4, "eye_x"}});
    a.Att("iris_l", {{2.4, ""}}).Att("iris_r", {{2.4, ""}});
    Shake(a, "body", 1.0, 1.6, 5, 20);
    a.Scale("body", {{0, 1, 1}, {1.6, 1, 1}, {1.7, 1.1, 0.88, kOut}, {1.9, 1, 1}});
    a.Event(1.7, "break-bone");
    a.Event(2.4, "blood-splater");
    FallOver(a, 2.5, 3.2);
    a.Rot("tail1", {{0, 0}, {2.5, 0}, {3.2, -15, kBack}, {3.6, -15}});
    return a;
}

// "uong-thuoc-giai-doc" (played by the dead look): drinks the antidote (its sound at 0.5 s),
// strains with two grunts ("man-grunt"), a burst ("blood-splater") as colour floods back
// into his fur, and he springs up happy.
Anim Antidote() {
    Anim a(3.2);
    Drink(a, 0.05, 0.9, "antidote");
    a.Scale("body", {{0, 1, 1}, {1.0, 1, 1}, {1.3, 1.05, 0.9}, {1.6, 1.08, 0.88}, {1.9, 1.08, 0.88},
                     {2.1, 0.95, 1.12, kOut}, {2.4, 1, 1, kBack}, {3.2, 1, 1}});
    Shake(a, "head", 1.1, 1.95, 4, 20);
    a.Event(1.2, "man-grunt");
    a.Event(1.6, "man-grunt");
    a.Event(2.05, "blood-splater");
    a.Move("root", {{0, 0, 0}, {1.95, 0, 0}, {2.25, 0, 100, kOut}, {2.55, 0, 0, kIn}, {2.7, 0, 0}});
    Tint(a, {{0, kWhite}, {1.95, kWhite}, {2.1, kWarm}, {3.2, kWarm}});
    Mouth(a, {{1.0, "chew"}, {2.05, "wide"}, {2.7, "open"}});
    Lids(a, "blink", 1.0, 2.05);
    Cheeks(a, "blush", 2.1);
    TailWave(a, 0.6, 12, 0, 2.1, 3.2);
    return a;
}

// A jump (the demo): crouch, spring up, fall, squash on landing, overshoot, settle.
Anim Jump() {
    Anim a(1.3);
    a.Move("root", {{0, 0, 0}, {0.28, 0, -6}, {0.58, 0, 170, kOut}, {0.9, 0, 0, kIn}, {1.3, 0, 0}});
    a.Scale("body", {{0, 1, 1}, {0.28, 1.12, 0.84}, {0.36, 0.92, 1.12, kOut}, {0.58, 1, 1.02},
                     {0.86, 0.96, 1.06}, {0.96, 1.14, 0.84, kOut}, {1.12, 0.98, 1.04, kBack}, {1.3, 1, 1}});
    a.Move("head", {{0, 0, 0}, {0.28, 0, -22}, {0.4, 0, 10}, {0.9, 0, 4}, {0.98, 0, -26, kOut},
                    {1.14, 0, 4, kBack}, {1.3, 0, 0}});
    for (int s = 0; s < 2; ++s) {
        const std::string paw = s ? "paw_fr" : "paw_fl";
        const double d = s ? -1 : 1;
        a.Move(paw, {{0, 0, 0}, {0.3, 0, 0}, {0.5, 0, 30}, {0.86, 0, 10}, {0.92, 0, 0}});
        a.Rot(paw, {{0, 0}, {0.3, 0}, {0.5, 20 * d}, {0.9, 0}});
    }
    a.Rot("ear_l", {{0, 0}, {0.3, -6}, {0.58, 14}, {0.96, -12, kOut}, {1.2, 0, kBack}});
    a.Rot("ear_r", {{0, 0}, {0.3, 6}, {0.58, -14}, {0.96, 12, kOut}, {1.2, 0, kBack}});
    for (int i = 0; i < 4; ++i) {
        const double o = 0.07 * i;
        a.Rot("tail" + std::to_string(i + 1),
              {{0, 0}, {0.28 + o, -12}, {0.58 + o, 24}, {0.96 + o, -10}, {1.3, 0}});
    }
    Lids(a, "blink", 0.9, 1.05);
    Mouth(a, {{0.3, "open"}, {0.9, "closed"}});
    a.Event(0.9, "land");
    return a;
}

// "strike" (Whack): the smack on a lane. The first frame is already the hit, because the
// game shows it for only a tenth of a second: the right paw slammed down below him, big and
// near, the left paw flung up for balance, the body leaning into it, a fierce face with the
// mouth wide, ears back, tail up; then he springs back to the rest pose by 0.45 s.
Anim Strike(bool dead) {
    Anim a(0.45);
    a.Rot("body", {{0, -7}, {0.18, -6}, {0.45, 0, kBack}});
    a.Scale("body", {{0, 1.06, 0.92}, {0.18, 1.05, 0.93}, {0.45, 1, 1, kBack}});
    a.Scale("head", {{0, 1 / 1.06, 1 / 0.92}, {0.18, 1 / 1.05, 1 / 0.93}, {0.45, 1, 1, kBack}});
    a.Move("head", {{0, 10, -24}, {0.18, 8, -20}, {0.45, 0, 0, kBack}});
    a.Move("paw_fr", {{0, -14, -30}, {0.18, -12, -28}, {0.45, 0, 0}});
    a.Scale("paw_fr", {{0, 1.6, 1.5}, {0.18, 1.55, 1.45}, {0.45, 1, 1}});
    a.Rot("paw_fr", {{0, -10}, {0.45, 0}});
    a.Move("paw_fl", {{0, -90, 190}, {0.2, -86, 180}, {0.45, 0, 0}});
    a.Rot("paw_fl", {{0, 40}, {0.2, 36}, {0.45, 0}});
    a.Rot("ear_l", {{0, 24}, {0.2, 20}, {0.45, 0}});
    a.Rot("ear_r", {{0, -24}, {0.2, -20}, {0.45, 0}});
    Lids(a, "sulk", 0, 0.25);
    Brows(a, 0, 0.25);
    a.Move("brow_l", {{0, 0, -8}, {0.25, 0, -8}});
    a.Move("brow_r", {{0, 0, -8}, {0.25, 0, -8}});
    Mouth(a, {{0, "wide"}, {0.3, dead ? "tongue" : "closed"}});
    a.Rot("tail1", {{0, 24}, {0.2, 20}, {0.45, 0}});
    a.Rot("tail2", {{0, 16}, {0.25, 12}, {0.45, 0}});
    a.Rot("tail3", {{0, 10}, {0.3, 8}, {0.45, 0}});
    return a;
}

}  // namespace

std::set<std::string> HouseEvents() {
    return {"drink", "break-bone", "blood-splater", "man-grunt", "chew", "land"};
}

std::map<std::string, Anim> HouseAnimations(const Look& look) {
    std::map<std::string, Anim> m;
    m.emplace("idle", Idle(look.dead));
    m.emplace("blink", BlinkOnly());
    m.emplace("happy", Happy());
    m.emplace("sleep", Sleep());
    m.emplace("ngu", Sleep());
    m.emplace("nghe", Listen());
    m.emplace("talk", Talk());
    m.emplace("noi", Talk());
    m.emplace("idle2", PreHug());
    m.emplace("idle-om-meo", Hug());
    m.emplace("idle-dua-thuc-an", Taste());
    m.emplace("bi-va", Slapped(0));
    m.emplace("bi-va2", Slapped(1));
    m.emplace("idle-gian-doi", FedUp(false));
    m.emplace("angry", FedUp(true));
    m.emplace("idle-no", Burst());
    m.emplace("eat", Eat());
    m.emplace("nhai-thuc-an", Eat());
    m.emplace("an-ot", Chilli());
    m.emplace("uong-grimace_shake", DrinkShake());
    m.emplace("uong-thuoc-beo", Pill(true));
    m.emplace("uong-thuoc-giam-beo", Pill(false));
    m.emplace("uong-thuoc-doc", Poison());
    m.emplace("uong-thuoc-giai-doc", Antidote());
    m.emplace("jump", Jump());
    m.emplace("strike", Strike(look.dead));
    return m;
}

}  // namespace quibrig
