"""Quib's animations, written as key lists for make_quib.py.

Angles are degrees counter-clockwise, moves are skeleton units (y up), both relative to the
setup pose; scales multiply it. Bone keys ease in and out unless a curve is given."""
import math

EVENTS = {"drink": {}, "break-bone": {}, "blood-splater": {}, "man-grunt": {}, "chew": {}, "land": {}}

EYE_SLOTS = ("eyelid_l", "eyelid_r", "iris_l", "iris_r", "brow_l", "brow_r")
RED, GREEN, PURPLE, WHITE = "#FFA090FF", "#B5E3A0FF", "#D9B8FFFF", "#FFFFFFFF"
FUR_SLOTS = ("head", "body", "ear_l", "ear_r", "paw_fl", "paw_fr", "paw_bl", "paw_br",
             "tail1", "tail2", "tail3", "tail4")
BACK_OUT = "backOut"


class Anim:
    def __init__(self, duration):
        self.duration = duration
        self.bones, self.slots, self.events = {}, {}, []

    def _bone(self, bone, kind, keys, fields):
        out = self.bones.setdefault(bone, {}).setdefault(kind, [])
        for k in keys:
            key = {"time": round(k[0], 4)}
            for name, v in zip(fields, k[1:1 + len(fields)]):
                key[name] = round(v, 3)
            curve = k[1 + len(fields)] if len(k) > 1 + len(fields) else "easeInOut"
            if curve != "linear":
                key["curve"] = curve
            out.append(key)
        out.sort(key=lambda k: k["time"])
        return self

    def rot(self, bone, *keys):
        return self._bone(bone, "rotate", keys, ("angle",))

    def move(self, bone, *keys):
        return self._bone(bone, "translate", keys, ("x", "y"))

    def scale(self, bone, *keys):
        return self._bone(bone, "scale", keys, ("x", "y"))

    def att(self, slot, *keys):
        out = self.slots.setdefault(slot, {}).setdefault("attachment", [])
        out += [{"time": round(t, 4), "name": n} for t, n in keys]
        out.sort(key=lambda k: k["time"])
        return self

    def color(self, slot, *keys):
        out = self.slots.setdefault(slot, {}).setdefault("color", [])
        for k in keys:
            key = {"time": round(k[0], 4), "color": k[1]}
            if len(k) > 2:
                key["curve"] = k[2]
            out.append(key)
        out.sort(key=lambda k: k["time"])
        return self

    def event(self, t, name, **values):
        e = {"time": round(t, 4), "name": name}
        for k, v in values.items():
            e[k] = v
        self.events.append(e)
        return self

    def build(self, dead):
        slots = {}
        for slot, tl in self.slots.items():
            if dead and slot in EYE_SLOTS:
                continue
            tl = dict(tl)
            if dead and slot in ("eye_l", "eye_r"):
                continue  # the dead figure keeps its X eyes
            slots[slot] = tl
        bones = {b: tl for b, tl in self.bones.items()
                 if not (dead and b in ("mat_trai", "mat_phai", "brow_l", "brow_r"))}
        out = {"bones": bones, "duration": self.duration}
        if slots:
            out["slots"] = slots
        if self.events:
            out["events"] = sorted(self.events, key=lambda e: e["time"])
        return out


# ------------------------------------------------------------------ shared motions

def breathe(a, period, amount=0.03, t0=0.0, t1=None):
    """Chest rises and falls: the body stretches up a little from its base."""
    t1 = a.duration if t1 is None else t1
    keys, t = [], t0
    while t < t1 - 1e-6:
        keys += [(t, 1, 1), (t + period / 2, 1 + amount / 2, 1 + amount)]
        t += period
    keys.append((t1, 1, 1))
    a.scale("body", *keys)


def tail_wave(a, period, amp, base=0.0, t0=0.0, t1=None, lag=0.35, grow=1.25):
    """The tail swings as a travelling wave: each segment follows the one before it."""
    t1 = a.duration if t1 is None else t1
    steps = max(8, int(round((t1 - t0) / period * 12)))
    for i in range(4):
        keys = []
        for s in range(steps + 1):
            t = t0 + (t1 - t0) * s / steps
            ang = base * (1 if i == 0 else 0.3) + amp * (grow ** i) * math.sin(2 * math.pi * (t - t0) / period - i * lag)
            keys.append((t, ang * (0.6 if i == 0 else 1), "linear"))
        a.rot(f"tail{i+1}", *keys)


def lids(a, name, t0, t1=None):
    """Both eyelids show `name` from t0 (to t1, then open again)."""
    keys = [(t0, name)] + ([(t1, None)] if t1 is not None else [])
    a.att("eyelid_l", *keys).att("eyelid_r", *keys)


def blink(a, t):
    lids(a, "blink", t, t + 0.14)


def mouth(a, *keys):
    a.att("mouth", *keys)


def look(a, *keys):
    """Both irises move together: keys (t, x, y)."""
    a.move("mat_trai", *keys).move("mat_phai", *keys)


def tint(a, *keys):
    for s in FUR_SLOTS:
        a.color(s, *keys)


def cheeks(a, *keys):
    a.att("cheek_l", *keys).att("cheek_r", *keys)


def brows(a, t0, t1=None, angle=0):
    keys = [(t0, "brow")] + ([(t1, None)] if t1 is not None else [])
    a.att("brow_l", *keys).att("brow_r", *keys)


def drink(a, t0, t1):
    """Head back, mouth open, a swallow in the middle."""
    a.rot("head", (t0, 0), (t0 + 0.25, 9), (t1 - 0.2, 9), (t1, 0))
    a.move("head", (t0, 0, 0), (t0 + 0.25, 0, 8), (t1 - 0.2, 0, 8), (t1, 0, 0))
    a.rot("paw_fr", (t0, 0), (t0 + 0.25, 40), (t1 - 0.2, 40), (t1, 0))
    a.move("paw_fr", (t0, 0, 0), (t0 + 0.25, -40, 250), (t1 - 0.2, -40, 250), (t1, 0, 0))
    mouth(a, (t0 + 0.15, "open"), (t1 - 0.15, "closed"))
    lids(a, "sleep", t0 + 0.2, t1 - 0.1)
    a.event((t0 + t1) / 2, "drink")


def shake(a, bone, t0, t1, amp, freq=14):
    keys, n = [(t0, 0)], int((t1 - t0) * freq)
    for k in range(1, n):
        keys.append((t0 + (t1 - t0) * k / n, amp * (1 if k % 2 else -1) * (1 - 0.5 * k / n)))
    keys.append((t1, 0))
    a.rot(bone, *keys)


def chew(a, t0, t1, bites=4):
    """Jaw works: the mouth opens and closes, the head bobs, one "chew" event per bite."""
    step = (t1 - t0) / bites
    mkeys, hkeys = [], [(t0, 0, 0)]
    for b in range(bites):
        t = t0 + b * step
        mkeys += [(t, "open"), (t + step * 0.35, "chew"), (t + step * 0.7, "closed")]
        hkeys += [(t + step * 0.35, 0, -6), (t + step * 0.7, 0, 2)]
        a.event(t + step * 0.35, "chew", int=b + 1)
    hkeys.append((t1, 0, 0))
    mouth(a, *mkeys)
    a.move("head", *hkeys)
    a.scale("cheek_l", (t0, 1, 1), (t0 + step * 0.4, 1.25, 1.15), (t1 - step * 0.3, 1.25, 1.15), (t1, 1, 1))
    a.scale("cheek_r", (t0, 1, 1), (t0 + step * 0.4, 1.25, 1.15), (t1 - step * 0.3, 1.25, 1.15), (t1, 1, 1))


def fall_over(a, t0, t1):
    """Topples onto his side and lies still (the last frame holds)."""
    a.rot("root", (t0, 0), (t0 + 0.2, 6), (t1 - 0.15, -92, "easeIn"), (t1, -86, BACK_OUT))
    a.move("root", (t0, 0, 0), (t0 + 0.2, 10, 10), (t1 - 0.15, -330, 190, "easeIn"), (t1, -330, 200, BACK_OUT))


# ------------------------------------------------------------------ the animations

def idle(dead):
    a = Anim(2.5)
    breathe(a, 2.5)
    a.rot("head", (0, 0), (1.25, 1.5), (2.5, 0))
    tail_wave(a, 2.5, 6, base=0)
    a.rot("ear_r", (0, 0), (1.7, 0), (1.8, -10), (1.95, 0, BACK_OUT), (2.5, 0))
    if dead:
        a.move("halo", (0, 0, 0), (1.25, 0, 8), (2.5, 0, 0))
        a.rot("halo", (0, -2), (1.25, 2), (2.5, -2))
    blink(a, 2.1)
    return a


def blink_anim():
    a = Anim(0.3)
    lids(a, "blink", 0.02, 0.18)
    tail_wave(a, 0.3, 2)
    return a


def happy():
    """Stroked: eyes shut in bliss, cheeks glowing, head rubbing side to side, tail swishing."""
    a = Anim(2.0)
    breathe(a, 1.0, 0.03)
    a.rot("head", (0, 0), (0.5, 7), (1.0, 0), (1.5, -7), (2.0, 0))
    a.move("head", (0, 0, 0), (0.5, 0, 6), (1.0, 0, 0), (1.5, 0, 6), (2.0, 0, 0))
    lids(a, "sleep", 0)
    mouth(a, (0, "open"))
    cheeks(a, (0, "blush"))
    a.scale("cheek_l", (0, 1, 1), (0.5, 1.3, 1.3), (1.0, 1.1, 1.1), (1.5, 1.3, 1.3), (2.0, 1, 1))
    a.scale("cheek_r", (0, 1, 1), (0.5, 1.3, 1.3), (1.0, 1.1, 1.1), (1.5, 1.3, 1.3), (2.0, 1, 1))
    a.rot("ear_l", (0, 0), (0.5, 8), (1.0, 0), (1.5, 8), (2.0, 0))
    a.rot("ear_r", (0, 0), (0.5, -8), (1.0, 0), (1.5, -8), (2.0, 0))
    tail_wave(a, 1.0, 12, base=8)
    return a


def sleep():
    """Curled up asleep: slow deep breaths, head low, eyes shut, tail barely moving."""
    a = Anim(3.6)
    lids(a, "sleep", 0)
    breathe(a, 3.6, 0.05)
    a.rot("head", (0, -4), (1.8, -6), (3.6, -4))
    a.move("head", (0, 0, -14), (1.8, 0, -18), (3.6, 0, -14))
    a.rot("ear_l", (0, 10), (3.6, 10))
    a.rot("ear_r", (0, -10), (3.6, -10))
    mouth(a, (0, "closed"))
    tail_wave(a, 3.6, 3, base=18)
    return a


def listen():
    """Pricks his ears and tilts his head to hear (holds at the end)."""
    a = Anim(1.2)
    a.rot("head", (0, 0), (0.12, -3), (0.5, 12, BACK_OUT), (1.2, 10))
    a.rot("ear_l", (0, 0), (0.15, 8), (0.45, -12, BACK_OUT), (1.2, -10))
    a.rot("ear_r", (0, 0), (0.15, -8), (0.45, 6, BACK_OUT), (1.2, 4))
    look(a, (0, 0, 0), (0.4, -8, 10), (1.2, -8, 10))
    breathe(a, 1.2, 0.02)
    tail_wave(a, 1.2, 5, base=10)
    blink(a, 0.8)
    return a


def talk():
    """Chatters: the mouth flaps open and shut with little head bobs."""
    a = Anim(0.8)
    mouth(a, (0, "open"), (0.14, "closed"), (0.26, "wide"), (0.44, "closed"), (0.56, "open"), (0.7, "closed"))
    a.scale("mouth", (0, 1, 1), (0.26, 1.05, 1.1), (0.44, 1, 1), (0.8, 1, 1))
    a.move("head", (0, 0, 0), (0.2, 0, 5), (0.4, 0, 0), (0.6, 0, 5), (0.8, 0, 0))
    a.rot("head", (0, 0), (0.4, 3), (0.8, 0))
    look(a, (0, 0, 4), (0.8, 0, 4))
    tail_wave(a, 0.8, 8, base=5)
    return a


def pre_hug():
    """Excited, waiting to be given the toy: bouncing on the spot, eyes wide, tail going."""
    a = Anim(1.2)
    a.move("body", (0, 0, 0), (0.3, 0, 10), (0.6, 0, 0), (0.9, 0, 10), (1.2, 0, 0))
    a.scale("body", (0, 1, 1), (0.15, 1.03, 0.97), (0.3, 0.99, 1.03), (0.6, 1, 1), (0.75, 1.03, 0.97),
            (0.9, 0.99, 1.03), (1.2, 1, 1))
    mouth(a, (0, "open"))
    look(a, (0, 0, 8), (1.2, 0, 8))
    a.rot("paw_fl", (0, 0), (0.3, -10), (0.6, 0), (0.9, -10), (1.2, 0))
    a.move("paw_fl", (0, 0, 0), (0.3, 0, 30), (0.6, 0, 0), (0.9, 0, 30), (1.2, 0, 0))
    a.move("paw_fr", (0, 0, 0), (0.3, 0, 30), (0.6, 0, 0), (0.9, 0, 30), (1.2, 0, 0))
    tail_wave(a, 0.6, 14, base=10)
    return a


def hug():
    """Hugs the toy: front paws up to the chest, eyes shut happily, rocking."""
    a = Anim(2.0)
    for side, dx in (("paw_fl", 40), ("paw_fr", -40)):
        a.move(side, (0, dx, 190), (1.0, dx, 200), (2.0, dx, 190))
        a.rot(side, (0, 25 if dx > 0 else -25), (2.0, 25 if dx > 0 else -25))
    a.rot("body", (0, 0), (0.5, 4), (1.5, -4), (2.0, 0))
    a.rot("head", (0, 4), (1.0, -4), (2.0, 4))
    lids(a, "sleep", 0)
    mouth(a, (0, "closed"))
    cheeks(a, (0, "blush"))
    breathe(a, 2.0, 0.03)
    tail_wave(a, 2.0, 10, base=12)
    return a


def taste():
    """Food held out: leans forward, mouth open, licking his lips, eyes on the food."""
    a = Anim(1.6)
    a.rot("head", (0, -4), (0.8, -7), (1.6, -4))
    a.move("head", (0, 0, -6), (0.8, 0, -10), (1.6, 0, -6))
    mouth(a, (0, "open"), (0.4, "tongue"), (0.7, "open"), (1.2, "tongue"), (1.4, "open"))
    look(a, (0, 0, -6), (1.6, 0, -6))
    breathe(a, 0.8, 0.02)
    tail_wave(a, 0.8, 14, base=10)
    return a


def slapped(side):
    """Slapped: the head snaps away, eyes squeeze shut, then he shakes it off."""
    d = 1 if side == 0 else -1
    a = Anim(1.0)
    a.rot("head", (0, 0), (0.08, 18 * d, "easeOut"), (0.35, 14 * d), (0.7, -3 * d, BACK_OUT), (1.0, 0))
    a.move("head", (0, 0, 0), (0.08, -14 * d, -6, "easeOut"), (0.5, -4 * d, 0), (1.0, 0, 0))
    a.scale("body", (0, 1, 1), (0.08, 1.06, 0.92, "easeOut"), (0.3, 0.98, 1.02), (0.5, 1, 1))
    lids(a, "blink", 0.04, 0.5)
    mouth(a, (0.04, "wide"), (0.5, "closed"))
    cheeks(a, (0.04, "angry"), (0.8, "blush"))
    shake(a, "tail1", 0.1, 0.9, 14)
    a.rot("ear_l", (0, 0), (0.1, 22), (0.6, 20), (1.0, 0))
    a.rot("ear_r", (0, 0), (0.1, -22), (0.6, -20), (1.0, 0))
    return a


def fed_up(loop):
    """Fed up: brows down, sulking lids, red cheeks, a stamp of the paw and a lashing tail."""
    a = Anim(2.0)
    start = 0 if loop else 0.12
    brows(a, start)
    lids(a, "sulk", start)
    cheeks(a, (start, "angry"))
    mouth(a, (start, "chew"))
    for b in ("brow_l", "brow_r"):
        if loop:
            a.move(b, (0, 0, -8), (2.0, 0, -8))
        else:
            a.move(b, (0, 0, 0), (0.3, 0, -8), (2.0, 0, -8))
    a.rot("head", (0, 0), (0.3, -6), (0.9, -8), (1.4, -4), (2.0, 0))
    a.move("paw_fr", (0, 0, 0), (0.5, 0, 0), (0.7, 0, 40, "easeOut"), (0.82, 0, 0, "easeIn"), (1.2, 0, 0),
           (1.4, 0, 40, "easeOut"), (1.52, 0, 0, "easeIn"), (2.0, 0, 0))
    a.scale("body", (0, 1, 1), (0.82, 1, 1), (0.9, 1.04, 0.95), (1.05, 1, 1), (1.52, 1, 1), (1.6, 1.04, 0.95),
            (1.75, 1, 1), (2.0, 1, 1))
    tail_wave(a, 0.5, 16, base=20)
    if not loop:
        tint(a, (0, WHITE), (0.4, "#FFD0C4FF"), (1.6, "#FFD0C4FF"), (2.0, WHITE))
    return a


def burst():
    """Dies of anger: swells up red and trembling, then pops and topples over (holds)."""
    a = Anim(2.6)
    brows(a, 0)
    lids(a, "sulk", 0, 1.5)
    lids(a, "blink", 1.5)
    cheeks(a, (0, "angry"))
    mouth(a, (0, "chew"), (0.9, "wide"), (1.5, "tongue"))
    tint(a, (0, WHITE), (1.2, RED, "easeIn"), (1.5, RED), (2.0, WHITE))
    a.scale("body", (0, 1, 1), (1.2, 1.12, 1.1, "easeIn"), (1.35, 1.18, 1.14), (1.5, 0.9, 0.9, "easeOut"), (1.8, 1, 1))
    a.scale("head", (0, 1, 1), (1.2, 1.1, 1.1, "easeIn"), (1.35, 1.14, 1.14), (1.5, 0.94, 0.94, "easeOut"), (1.8, 1, 1))
    shake(a, "head", 0.2, 1.35, 4, freq=20)
    fall_over(a, 1.55, 2.3)
    a.rot("tail1", (0, 0), (1.3, 40), (2.3, -10, BACK_OUT), (2.6, -10))
    a.rot("tail2", (0, 0), (1.3, 10), (2.3, -20), (2.6, -20))
    return a


def eat():
    """Chews with relish, then a happy swallow."""
    a = Anim(2.4)
    chew(a, 0.0, 1.8, bites=4)
    lids(a, "sleep", 0.1, 2.2)
    cheeks(a, (0, "blush"))
    a.rot("head", (0, 0), (0.9, 4), (1.8, -2), (2.4, 0))
    mouth(a, (1.8, "tongue"), (2.25, "closed"))
    breathe(a, 1.2, 0.03)
    tail_wave(a, 1.2, 10, base=8)
    return a


def chilli():
    """Eats a chilli: a few bites, then the heat hits: red-faced, mouth wide, steaming, hopping."""
    a = Anim(3.6)
    chew(a, 0.0, 1.2, bites=3)
    mouth(a, (1.3, "wide"))
    cheeks(a, (1.3, "angry"))
    lids(a, "blink", 1.3)
    brows(a, 1.3)
    tint(a, (0, WHITE), (1.2, WHITE), (1.6, RED, "easeOut"), (3.2, RED), (3.6, WHITE))
    a.move("root", (0, 0, 0), (1.3, 0, 0), (1.55, 0, 60, "easeOut"), (1.75, 0, 0, "easeIn"), (1.95, 0, 50, "easeOut"),
           (2.15, 0, 0, "easeIn"), (2.35, 0, 40, "easeOut"), (2.55, 0, 0, "easeIn"), (3.6, 0, 0))
    a.scale("body", (0, 1, 1), (1.75, 1.08, 0.9), (1.85, 1, 1), (2.15, 1.08, 0.9), (2.25, 1, 1), (2.55, 1.08, 0.9),
            (2.7, 1, 1), (3.6, 1, 1))
    shake(a, "head", 2.6, 3.4, 6, freq=18)
    a.rot("tail1", (0, 0), (1.3, 0), (1.5, 35), (3.2, 35), (3.6, 0))
    a.rot("tail2", (0, 0), (1.3, 0), (1.5, 15), (3.2, 15), (3.6, 0))
    return a


def drink_shake():
    """Drinks the purple shake, then shudders from nose to tail at the taste."""
    a = Anim(3.4)
    drink(a, 0.1, 1.2)
    tint(a, (0, WHITE), (1.2, WHITE), (1.6, PURPLE), (3.0, PURPLE), (3.4, WHITE))
    lids(a, "blink", 1.3, 3.0)
    mouth(a, (1.3, "chew"), (3.0, "closed"))
    shake(a, "body", 1.3, 2.9, 6, freq=16)
    shake(a, "head", 1.35, 2.95, 5, freq=16)
    tail_wave(a, 0.25, 14, t0=1.3, t1=2.8)
    return a


def pill(fatter):
    """Swallows a pill, then puffs out (or squeezes in) with a boing."""
    a = Anim(2.8)
    drink(a, 0.05, 0.9)
    sx = 1.3 if fatter else 0.78
    a.scale("body", (0, 1, 1), (1.1, 1, 1), (1.3, 0.95, 1.05), (1.8, sx, 1 / sx ** 0.3, BACK_OUT), (2.4, sx, 1 / sx ** 0.3),
            (2.8, 1, 1))
    cheeks(a, (1.3, "blush"))
    a.scale("cheek_l", (0, 1, 1), (1.3, 1, 1), (1.8, sx, 1, BACK_OUT), (2.4, sx, 1), (2.8, 1, 1))
    a.scale("cheek_r", (0, 1, 1), (1.3, 1, 1), (1.8, sx, 1, BACK_OUT), (2.4, sx, 1), (2.8, 1, 1))
    look(a, (1.3, 0, 0), (1.6, 0, -12), (2.4, 0, -12), (2.8, 0, 0))
    mouth(a, (1.3, "wide" if fatter else "chew"), (2.4, "closed"))
    tail_wave(a, 0.7, 10, t0=1.3, t1=2.7)
    return a


def poison():
    """Drinks poison: a gulp, turns green, a crack, a splat, and he keels over (holds)."""
    a = Anim(3.6)
    drink(a, 0.05, 0.9)
    tint(a, (0, WHITE), (1.0, WHITE), (1.6, GREEN), (3.6, GREEN))
    mouth(a, (1.0, "wide"), (2.4, "tongue"))
    lids(a, "sulk", 1.0, 1.6)
    lids(a, "blink", 1.6, 2.4)
    a.att("eye_l", (2.4, "eye_x")).att("eye_r", (2.4, "eye_x"))
    a.att("iris_l", (2.4, None)).att("iris_r", (2.4, None))
    shake(a, "body", 1.0, 1.6, 5, freq=20)
    a.scale("body", (0, 1, 1), (1.6, 1, 1), (1.7, 1.1, 0.88, "easeOut"), (1.9, 1, 1))
    a.event(1.7, "break-bone")
    a.event(2.4, "blood-splater")
    fall_over(a, 2.5, 3.2)
    a.rot("tail1", (0, 0), (2.5, 0), (3.2, -15, BACK_OUT), (3.6, -15))
    return a


def antidote():
    """Drinks the antidote: strains with a grunt, a burst, and springs back up."""
    a = Anim(3.2)
    drink(a, 0.05, 0.9)
    a.scale("body", (0, 1, 1), (1.0, 1, 1), (1.3, 1.05, 0.9), (1.6, 1.08, 0.88), (1.9, 1.08, 0.88),
            (2.1, 0.95, 1.12, "easeOut"), (2.4, 1, 1, BACK_OUT), (3.2, 1, 1))
    shake(a, "head", 1.1, 1.95, 4, freq=20)
    a.event(1.2, "man-grunt")
    a.event(1.6, "man-grunt")
    a.event(2.05, "blood-splater")
    a.move("root", (0, 0, 0), (1.95, 0, 0), (2.25, 0, 90, "easeOut"), (2.55, 0, 0, "easeIn"), (2.7, 0, 0))
    tint(a, (0, WHITE), (1.9, "#FFF2B0FF"), (2.1, WHITE))
    mouth(a, (1.0, "chew"), (2.05, "wide"), (2.7, "closed"))
    lids(a, "blink", 1.0, 2.05)
    tail_wave(a, 0.6, 12, t0=2.1, t1=3.0)
    return a


def jump():
    """Crouch (anticipation), spring up stretched, fall, squash on landing, overshoot, settle."""
    a = Anim(1.3)
    a.move("root", (0, 0, 0), (0.28, 0, -6), (0.58, 0, 170, "easeOut"), (0.9, 0, 0, "easeIn"), (1.3, 0, 0))
    a.scale("body", (0, 1, 1), (0.28, 1.12, 0.84), (0.36, 0.92, 1.12, "easeOut"), (0.58, 1, 1.02), (0.86, 0.96, 1.06),
            (0.96, 1.14, 0.84, "easeOut"), (1.12, 0.98, 1.04, BACK_OUT), (1.3, 1, 1))
    a.move("head", (0, 0, 0), (0.28, 0, -22), (0.4, 0, 10), (0.9, 0, 4), (0.98, 0, -26, "easeOut"), (1.14, 0, 4, BACK_OUT),
           (1.3, 0, 0))
    for side, d in (("paw_fl", 1), ("paw_fr", -1)):
        a.move(side, (0, 0, 0), (0.3, 0, 0), (0.5, 0, 30), (0.86, 0, 10), (0.92, 0, 0))
        a.rot(side, (0, 0), (0.3, 0), (0.5, 20 * d), (0.9, 0))
    a.rot("ear_l", (0, 0), (0.3, -6), (0.58, 14), (0.96, -12, "easeOut"), (1.2, 0, BACK_OUT))
    a.rot("ear_r", (0, 0), (0.3, 6), (0.58, -14), (0.96, 12, "easeOut"), (1.2, 0, BACK_OUT))
    a.rot("tail1", (0, 0), (0.28, -12), (0.58, 24), (0.96, -10), (1.3, 0))
    a.rot("tail2", (0, 0), (0.35, -10), (0.65, 22), (1.02, -12), (1.3, 0))
    a.rot("tail3", (0, 0), (0.42, -10), (0.72, 20), (1.08, -12), (1.3, 0))
    a.rot("tail4", (0, 0), (0.5, -10), (0.8, 20), (1.14, -10), (1.3, 0))
    lids(a, "blink", 0.9, 1.05)
    mouth(a, (0.3, "open"), (0.9, "closed"))
    a.event(0.9, "land")
    return a


def animations(dead, fat):
    made = {
        "idle": idle(dead), "blink": blink_anim(), "happy": happy(), "sleep": sleep(), "ngu": sleep(),
        "nghe": listen(), "talk": talk(), "noi": talk(), "idle2": pre_hug(), "idle-om-meo": hug(),
        "idle-dua-thuc-an": taste(), "bi-va": slapped(0), "bi-va2": slapped(1), "idle-gian-doi": fed_up(False),
        "angry": fed_up(True), "idle-no": burst(), "eat": eat(), "nhai-thuc-an": eat(), "an-ot": chilli(),
        "uong-grimace_shake": drink_shake(), "uong-thuoc-beo": pill(True), "uong-thuoc-giam-beo": pill(False),
        "uong-thuoc-doc": poison(), "uong-thuoc-giai-doc": antidote(), "jump": jump(),
    }
    return {name: a.build(dead) for name, a in made.items()}
