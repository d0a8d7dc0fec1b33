#!/usr/bin/env python3
"""Writes the gym's pieces (gym/*.svg, gym/icons/*.svg): the practice room, the judges, their desk, the show frame, the spotlight, the sparkles, the hint hand, the bars
and the button icons. Flat shapes, soft corners, one darker shade per part, small white
highlights, in the game's palette.

Run after changing a piece:  python3 assets/art/gym/make_gym_art.py"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))

CORAL, SKY, MINT, SUN = "#FF7A59", "#4CC9F0", "#52D1A3", "#FFC93C"
PINK, DARK, TEAL, LILAC = "#FF5C7A", "#3A2E39", "#3A9E9B", "#A98BD9"
INK, STEEL, WHITE = "#2B2B3A", "#B9C7D6", "#FFFFFF"


def darker(hex_colour, f=0.78):
    """The colour with each channel scaled by f: the shade under a part."""
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02X%02X%02X" % (int(r * f), int(g * f), int(b * f))


def hl(x, y, rx, ry, a=0, o=0.55):
    """A small white highlight."""
    return (f'<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{ry}" fill="#FFFFFF" opacity="{o}" '
            f'transform="rotate({a} {x} {y})"/>')


def svg(name, w, h, body, defs=""):
    path = os.path.join(HERE, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
                f'viewBox="0 0 {w} {h}">\n')
        if defs:
            f.write(f"  <defs>{defs}</defs>\n")
        f.write("  " + body + "\n</svg>\n")


def star(cx, cy, r, fill, inner=0.45, points=5, rot=-90):
    import math
    pts = []
    for i in range(points * 2):
        rr = r if i % 2 == 0 else r * inner
        a = math.radians(rot + i * 180 / points)
        pts.append(f"{cx + rr * math.cos(a):.1f},{cy + rr * math.sin(a):.1f}")
    return f'<polygon points="{" ".join(pts)}" fill="{fill}" stroke="{fill}" stroke-width="{r * 0.12:.1f}" stroke-linejoin="round"/>'


# ------------------------------------------------------------------ the practice room
def practice_room():
    defs = ('<linearGradient id="wall" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#3C5A8A"/><stop offset="1" stop-color="#5877AE"/></linearGradient>'
            '<linearGradient id="floor" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#37405A"/><stop offset="1" stop-color="#4A5573"/></linearGradient>'
            '<radialGradient id="glow" cx="0.5" cy="0.5" r="0.5">'
            '<stop offset="0" stop-color="#FFFFFF" stop-opacity="0.35"/>'
            '<stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></radialGradient>'
            '<pattern id="pads" width="270" height="200" patternUnits="userSpaceOnUse" y="40">'
            '<rect width="270" height="200" fill="#4A6BA0"/>'
            '<rect x="8" y="8" width="254" height="184" rx="34" fill="#5478B0"/>'
            '<rect x="30" y="22" width="120" height="14" rx="7" fill="#FFFFFF" opacity="0.12"/></pattern>'
            '<pattern id="tiles" width="180" height="120" patternUnits="userSpaceOnUse" y="1440">'
            '<rect width="180" height="120" fill="#3E4864"/>'
            '<rect x="4" y="4" width="172" height="112" rx="14" fill="#434E6C"/></pattern>')
    b = []
    b.append('<rect width="1080" height="1460" fill="url(#wall)"/>')
    b.append('<rect x="0" y="200" width="1080" height="1000" fill="url(#pads)"/>')
    b.append('<rect y="180" width="1080" height="28" fill="#2E4670"/>')
    b.append('<rect y="1196" width="1080" height="26" fill="#2E4670"/>')
    b.append('<ellipse cx="540" cy="820" rx="560" ry="520" fill="url(#glow)"/>')
    # a stripe and a banner with a bolt
    b.append(f'<rect y="1230" width="1080" height="36" fill="{CORAL}"/>')
    b.append(f'<rect y="1276" width="1080" height="16" fill="{SUN}"/>')
    b.append(f'<rect x="330" y="300" width="420" height="150" rx="36" fill="{darker(CORAL)}"/>'
             f'<rect x="330" y="290" width="420" height="150" rx="36" fill="{CORAL}"/>'
             f'<path d="M560 310 L505 380 H542 L520 430 L585 358 H548 Z" fill="{SUN}"/>'
             + hl(400, 318, 40, 8, 0, 0.35))
    for x in (372, 708):
        b.append(f'<circle cx="{x}" cy="365" r="22" fill="{SUN}"/>'
                 f'<circle cx="{x}" cy="365" r="10" fill="{darker(SUN)}"/>')
    # a wall bar and a towel hook at the sides (Quib's practice looks bring their own frame)
    b.append(f'<rect x="40" y="700" width="28" height="500" rx="12" fill="{INK}" opacity="0.8"/>'
             f'<rect x="1012" y="700" width="28" height="500" rx="12" fill="{INK}" opacity="0.8"/>')
    for y in range(740, 1180, 90):
        b.append(f'<rect x="30" y="{y}" width="48" height="14" rx="7" fill="#C98B5A"/>'
                 f'<rect x="1002" y="{y}" width="48" height="14" rx="7" fill="#C98B5A"/>')
    # floor
    b.append('<rect y="1440" width="1080" height="960" fill="url(#floor)"/>')
    b.append('<rect y="1440" width="1080" height="960" fill="url(#tiles)" opacity="0.9"/>')
    b.append('<rect y="1430" width="1080" height="24" fill="#2A3148"/>')
    # the mat under the bar
    b.append(f'<rect x="190" y="1486" width="700" height="150" rx="44" fill="{darker(MINT, 0.6)}"/>'
             f'<rect x="190" y="1470" width="700" height="150" rx="44" fill="{darker(MINT)}"/>'
             f'<rect x="214" y="1488" width="652" height="112" rx="32" fill="{MINT}"/>'
             + hl(300, 1502, 70, 8, 0, 0.4))
    # dumbbell rack on the left, kettlebells on the right
    b.append(f'<rect x="-10" y="1300" width="150" height="22" rx="11" fill="{INK}"/>'
             f'<rect x="20" y="1310" width="16" height="140" fill="{INK}"/>'
             f'<rect x="10" y="1268" width="100" height="14" rx="7" fill="{STEEL}"/>'
             f'<rect x="0" y="1240" width="30" height="70" rx="12" fill="{SKY}"/>'
             f'<rect x="90" y="1240" width="30" height="70" rx="12" fill="{SKY}"/>')
    for cx, c in ((980, CORAL), (1050, SUN)):
        b.append(f'<path d="M{cx - 34} 1380 Q{cx - 34} 1330 {cx} 1330 Q{cx + 34} 1330 {cx + 34} 1380" '
                 f'stroke="{INK}" stroke-width="16" fill="none"/>'
                 f'<circle cx="{cx}" cy="1420" r="52" fill="{c}"/>'
                 f'<circle cx="{cx}" cy="1420" r="52" fill="{darker(c)}" opacity="0.35" '
                 f'transform="translate(0 6)"/>' + hl(cx - 18, 1398, 14, 7, -30))
    # chalk bucket and water bottle in front
    b.append(f'<rect x="60" y="1700" width="130" height="120" rx="26" fill="{WHITE}"/>'
             f'<rect x="60" y="1700" width="130" height="30" rx="15" fill="#E8E1F0"/>'
             f'<ellipse cx="125" cy="1700" rx="60" ry="14" fill="#F3EEF6"/>')
    b.append(f'<rect x="900" y="1680" width="66" height="140" rx="24" fill="{SKY}"/>'
             f'<rect x="914" y="1652" width="38" height="36" rx="10" fill="{DARK}"/>'
             f'<rect x="914" y="1710" width="12" height="80" rx="6" fill="#FFFFFF" opacity="0.45"/>')
    svg("practice_room.svg", 1080, 2400, "\n  ".join(b), defs)


# ------------------------------------------------------------------ the show
def stage_frame_side(name, flip):
    """A lighting truss with three lamps that point at the stage; 360 x 1100."""
    b = []
    defs = ('<linearGradient id="beam" x1="0" y1="0" x2="1" y2="0">'
            '<stop offset="0" stop-color="#FFF3C4" stop-opacity="0.5"/>'
            '<stop offset="1" stop-color="#FFF3C4" stop-opacity="0"/></linearGradient>')
    # the beams first, behind the tower
    for y, c in ((240, PINK), (560, SKY), (880, SUN)):
        b.append(f'<path d="M110 {y} L360 {y - 110} L360 {y + 150} Z" fill="{c}" opacity="0.22"/>')
    b.append(f'<rect x="40" y="0" width="26" height="1100" fill="#5A4A86"/>'
             f'<rect x="120" y="0" width="26" height="1100" fill="#5A4A86"/>')
    for y in range(0, 1100, 80):
        b.append(f'<path d="M53 {y} L133 {y + 80}" stroke="#6E5DA0" stroke-width="10"/>'
                 f'<path d="M133 {y} L53 {y + 80}" stroke="#6E5DA0" stroke-width="10"/>')
    b.append(f'<rect x="40" y="0" width="10" height="1100" fill="#FFFFFF" opacity="0.12"/>')
    for y, c in ((240, PINK), (560, SKY), (880, SUN)):
        b.append(f'<g transform="rotate(-12 120 {y})">'
                 f'<rect x="60" y="{y - 60}" width="120" height="120" rx="30" fill="{DARK}"/>'
                 f'<rect x="150" y="{y - 68}" width="44" height="136" rx="18" fill="#241C33"/>'
                 f'<ellipse cx="190" cy="{y}" rx="20" ry="56" fill="{c}"/>'
                 f'<ellipse cx="194" cy="{y - 18}" rx="8" ry="16" fill="#FFFFFF" opacity="0.7"/>'
                 f'<rect x="74" y="{y - 48}" width="50" height="12" rx="6" fill="#FFFFFF" opacity="0.2"/></g>')
    # confetti that has landed on the truss
    for x, y, c, a in ((90, 140, SUN, 20), (160, 420, MINT, -30), (70, 700, PINK, 45),
                       (150, 990, SKY, 10)):
        b.append(f'<rect x="{x}" y="{y}" width="26" height="14" rx="4" fill="{c}" '
                 f'transform="rotate({a} {x} {y})"/>')
    body = "\n  ".join(b)
    if flip:
        body = f'<g transform="translate(360 0) scale(-1 1)">{body}</g>'
    svg(name, 360, 1100, body, defs)


def marquee():
    b = [f'<path d="M0 0 H1080 V170 Q540 250 0 170 Z" fill="#2C1F52"/>',
         f'<path d="M0 0 H1080 V150 Q540 228 0 150 Z" fill="#4B3A86"/>',
         f'<rect x="270" y="40" width="540" height="150" rx="48" fill="{darker(SUN)}"/>',
         f'<rect x="270" y="30" width="540" height="150" rx="48" fill="{SUN}"/>',
         f'<rect x="290" y="48" width="500" height="114" rx="36" fill="{CORAL}"/>',
         hl(360, 62, 50, 8, 0, 0.4)]
    for i in range(12):  # bulbs round the sign
        x = 300 + i * 44
        b.append(f'<circle cx="{x}" cy="38" r="9" fill="#FFF3C4"/>')
        b.append(f'<circle cx="{x}" cy="174" r="9" fill="#FFF3C4"/>')
    for i in range(14):  # the string of lights along the bottom edge
        import math
        x = 30 + i * 78
        y = 160 + 34 * math.sin(math.pi * x / 1080) + 4
        c = (PINK, SKY, SUN, MINT)[i % 4]
        b.append(f'<circle cx="{x}" cy="{y:.0f}" r="14" fill="{c}"/>'
                 f'<circle cx="{x - 4}" cy="{y - 5:.0f}" r="4" fill="#FFFFFF" opacity="0.7"/>')
    b.append(star(150, 80, 34, SUN))
    b.append(star(930, 80, 34, SUN))
    svg("marquee.svg", 1080, 240, "\n  ".join(b))


def judges_desk():
    b = [f'<rect x="0" y="40" width="1080" height="260" rx="0" fill="#2C1F52"/>',
         f'<rect x="0" y="20" width="1080" height="250" fill="#4B3A86"/>',
         f'<rect x="0" y="0" width="1080" height="44" rx="12" fill="#6A56B0"/>',
         f'<rect x="0" y="40" width="1080" height="12" fill="{SUN}"/>',
         f'<rect x="60" y="10" width="340" height="12" rx="6" fill="#FFFFFF" opacity="0.25"/>']
    for x in (70, 790):
        b.append(f'<rect x="{x}" y="90" width="220" height="130" rx="26" fill="#3A2A70"/>'
                 f'<rect x="{x + 14}" y="104" width="80" height="10" rx="5" fill="#FFFFFF" opacity="0.12"/>')
    b.append(star(180, 155, 30, SUN))
    b.append(star(900, 155, 30, SUN))
    svg("judges_desk.svg", 1080, 300, "\n  ".join(b))


def judge(name, fur, shade, ears, face, rim, paddle_right=True, extra="", arm=None):
    """A judge behind the desk holding up a round score paddle (the number is a label drawn
    over the paddle's middle at (paddle_x, 96)); 320 x 460."""
    px = 236 if paddle_right else 84
    hx = 150 if paddle_right else 170
    b = []
    # shoulders and the bow tie
    b.append(f'<path d="M{hx - 120} 460 Q{hx - 120} 372 {hx} 366 Q{hx + 120} 372 {hx + 120} 460 Z" fill="{shade}"/>'
             f'<path d="M{hx - 112} 460 Q{hx - 112} 380 {hx} 374 Q{hx + 112} 380 {hx + 112} 460 Z" fill="{fur}"/>')
    b.append(f'<path d="M{hx - 34} 372 L{hx} 388 L{hx + 34} 372 L{hx + 34} 410 L{hx} 394 L{hx - 34} 410 Z" fill="{CORAL}"/>'
             f'<circle cx="{hx}" cy="391" r="10" fill="{darker(CORAL)}"/>')
    b.append(ears(hx))
    b.append(f'<circle cx="{hx}" cy="286" r="100" fill="{shade}"/>'
             f'<circle cx="{hx}" cy="280" r="98" fill="{fur}"/>' + hl(hx - 44, 216, 26, 12, -30, 0.4))
    b.append(face(hx))
    b.append(extra)
    # the raised arm in front, holding the paddle up by its stick
    arm_from = (hx + 96, 410) if paddle_right else (hx - 96, 410)
    arm_fur, arm_shade = (arm, darker(arm)) if arm else (fur, shade)
    bend = px + (24 if paddle_right else -24)
    b.append(f'<rect x="{px - 9}" y="150" width="18" height="110" rx="9" fill="#C98B5A"/>'
             f'<rect x="{px - 9}" y="150" width="7" height="110" rx="3" fill="#FFFFFF" opacity="0.25"/>')
    b.append(f'<circle cx="{px}" cy="96" r="86" fill="{darker(rim)}"/>'
             f'<circle cx="{px}" cy="90" r="86" fill="{rim}"/>'
             f'<circle cx="{px}" cy="90" r="70" fill="{WHITE}"/>' + hl(px - 36, 40, 20, 9, -30, 0.7))
    b.append(f'<path d="M{arm_from[0]} {arm_from[1]} Q{bend} 340 {px} 262" '
             f'stroke="{arm_shade}" stroke-width="52" stroke-linecap="round" fill="none"/>'
             f'<path d="M{arm_from[0]} {arm_from[1]} Q{bend} 340 {px} 262" '
             f'stroke="{arm_fur}" stroke-width="44" stroke-linecap="round" fill="none"/>'
             f'<circle cx="{px}" cy="250" r="30" fill="{arm_fur}"/>'
             f'<path d="M{px - 22} 236 Q{px} 226 {px + 22} 236" stroke="{arm_shade}" stroke-width="6" '
             f'stroke-linecap="round" fill="none"/>')
    svg(name, 320, 460, "\n  ".join(b))


def eyes(hx, dy=0, iris=INK):
    return (f'<ellipse cx="{hx - 36}" cy="{276 + dy}" rx="15" ry="18" fill="{iris}"/>'
            f'<ellipse cx="{hx + 36}" cy="{276 + dy}" rx="15" ry="18" fill="{iris}"/>'
            f'<circle cx="{hx - 31}" cy="{269 + dy}" r="6" fill="#FFFFFF"/>'
            f'<circle cx="{hx + 41}" cy="{269 + dy}" r="6" fill="#FFFFFF"/>')


def smile(hx, y=318, c=INK):
    return (f'<path d="M{hx - 20} {y} Q{hx - 10} {y + 16} {hx} {y} Q{hx + 10} {y + 16} {hx + 20} {y}" '
            f'stroke="{c}" stroke-width="7" stroke-linecap="round" fill="none"/>')


def judges():
    # the panda: black ears and eye patches
    judge("judge_panda.svg", "#FFFFFF", "#DCD6E6",
          lambda hx: (f'<circle cx="{hx - 74}" cy="200" r="38" fill="{INK}"/>'
                      f'<circle cx="{hx + 74}" cy="200" r="38" fill="{INK}"/>'),
          lambda hx: (f'<ellipse cx="{hx - 38}" cy="280" rx="30" ry="38" fill="{INK}" transform="rotate(25 {hx - 38} 280)"/>'
                      f'<ellipse cx="{hx + 38}" cy="280" rx="30" ry="38" fill="{INK}" transform="rotate(-25 {hx + 38} 280)"/>'
                      f'<circle cx="{hx - 36}" cy="276" r="11" fill="#FFFFFF"/><circle cx="{hx + 36}" cy="276" r="11" fill="#FFFFFF"/>'
                      f'<circle cx="{hx - 34}" cy="278" r="6" fill="{INK}"/><circle cx="{hx + 38}" cy="278" r="6" fill="{INK}"/>'
                      f'<ellipse cx="{hx}" cy="306" rx="14" ry="10" fill="{INK}"/>' + smile(hx, 320)
                      + f'<ellipse cx="{hx - 64}" cy="318" rx="16" ry="9" fill="#FF8FA3" opacity="0.6"/>'
                      f'<ellipse cx="{hx + 64}" cy="318" rx="16" ry="9" fill="#FF8FA3" opacity="0.6"/>'),
          SKY, paddle_right=True, arm=INK)
    # the bunny: long ears, pink nose
    judge("judge_bunny.svg", "#F6EEF9", "#DCCDE6",
          lambda hx: "".join(
              f'<ellipse cx="{x}" cy="134" rx="30" ry="88" fill="#DCCDE6" transform="rotate({a} {x} 214)"/>'
              f'<ellipse cx="{x}" cy="130" rx="26" ry="84" fill="#F6EEF9" transform="rotate({a} {x} 214)"/>'
              f'<ellipse cx="{x}" cy="136" rx="12" ry="62" fill="#FFB3C1" transform="rotate({a} {x} 214)"/>'
              for x, a in ((hx - 62, -28), (hx + 6, -16))),
          lambda hx: (eyes(hx) + f'<path d="M{hx - 12} 302 H{hx + 12} L{hx} 314 Z" fill="#FF8FA3" stroke="#FF8FA3" stroke-width="6" stroke-linejoin="round"/>'
                      + smile(hx, 322)
                      + f'<ellipse cx="{hx - 62}" cy="314" rx="16" ry="9" fill="#FF8FA3" opacity="0.6"/>'
                      f'<ellipse cx="{hx + 62}" cy="314" rx="16" ry="9" fill="#FF8FA3" opacity="0.6"/>'),
          PINK, paddle_right=True)
    # the pup: floppy brown ears, cream muzzle
    judge("judge_pup.svg", "#D9A066", "#B98248",
          lambda hx: "",
          lambda hx: (f'<ellipse cx="{hx}" cy="312" rx="52" ry="38" fill="#FFE8CC"/>' + eyes(hx, -6)
                      + f'<ellipse cx="{hx}" cy="298" rx="16" ry="11" fill="{INK}"/>' + smile(hx, 318)
                      + f'<ellipse cx="{hx - 98}" cy="270" rx="30" ry="66" fill="#8A5A35" transform="rotate(18 {hx - 98} 270)"/>'
                      f'<ellipse cx="{hx + 98}" cy="270" rx="30" ry="66" fill="#8A5A35" transform="rotate(-18 {hx + 98} 270)"/>'),
          MINT, paddle_right=True)


def spotlight():
    defs = ('<linearGradient id="cone" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#FFF6D6" stop-opacity="0.75"/>'
            '<stop offset="1" stop-color="#FFF6D6" stop-opacity="0.22"/></linearGradient>'
            '<radialGradient id="pool" cx="0.5" cy="0.5" r="0.5">'
            '<stop offset="0" stop-color="#FFF6D6" stop-opacity="0.85"/>'
            '<stop offset="0.6" stop-color="#FFF6D6" stop-opacity="0.35"/>'
            '<stop offset="1" stop-color="#FFF6D6" stop-opacity="0"/></radialGradient>'
            '<filter id="soft" x="-0.1" y="-0.1" width="1.2" height="1.2"><feGaussianBlur stdDeviation="10"/></filter>')
    b = ['<path d="M300 0 H460 L720 1300 H40 Z" fill="url(#cone)" filter="url(#soft)"/>',
         '<path d="M350 0 H410 L560 1300 H200 Z" fill="#FFFFFF" opacity="0.12" filter="url(#soft)"/>',
         '<ellipse cx="380" cy="1300" rx="370" ry="100" fill="url(#pool)"/>']
    svg("spotlight.svg", 760, 1400, "\n  ".join(b), defs)


def sparkles():
    # the tap sparkle: a four-point star with a soft glow
    defs = ('<radialGradient id="g" cx="0.5" cy="0.5" r="0.5">'
            '<stop offset="0" stop-color="#FFF6C4" stop-opacity="0.9"/>'
            '<stop offset="1" stop-color="#FFF6C4" stop-opacity="0"/></radialGradient>')
    svg("sparkle.svg", 96, 96,
        '<circle cx="48" cy="48" r="46" fill="url(#g)"/>'
        '<path d="M48 4 Q53 43 92 48 Q53 53 48 92 Q43 53 4 48 Q43 43 48 4 Z" fill="#FFFFFF"/>'
        f'<circle cx="48" cy="48" r="9" fill="{SUN}"/>', defs)
    # the show's burst: a sun star
    svg("star.svg", 96, 96, star(48, 50, 40, darker(SUN)) + star(48, 46, 40, SUN) + hl(36, 30, 8, 4, -30))
    # a camera flash in the audience
    svg("flash.svg", 64, 64,
        '<path d="M32 0 Q35 29 64 32 Q35 35 32 64 Q29 35 0 32 Q29 29 32 0 Z" fill="#FFFFFF"/>'
        '<circle cx="32" cy="32" r="8" fill="#FFFFFF"/>')


def hand():
    """The hint hand: a white glove pointing up with its fingertip at (64, 10); 180 x 230."""
    shade, glove = "#D9D2E4", "#FFFFFF"
    palm = ("M42 110 Q40 96 54 96 L54 30 Q54 8 72 8 Q90 8 90 30 L90 92 Q104 84 114 96 Q126 88 136 102 "
            "Q148 96 156 110 L156 168 Q156 214 110 222 L84 222 Q46 216 34 178 L20 142 Q14 124 28 118 Q38 116 42 124 Z")
    b = [f'<path d="{palm}" fill="{shade}" transform="translate(4 8)"/>',
         f'<path d="{palm}" fill="{glove}"/>',
         f'<path d="M92 140 V112 M118 142 V118 M140 146 V124" stroke="{shade}" stroke-width="7" stroke-linecap="round"/>',
         f'<rect x="52" y="196" width="108" height="30" rx="14" fill="{SKY}"/>',
         hl(66, 36, 6, 14, 0, 0.9),
         f'<path d="M30 40 Q22 30 28 18" stroke="{SUN}" stroke-width="8" stroke-linecap="round" fill="none"/>'
         f'<path d="M112 30 Q122 22 120 10" stroke="{SUN}" stroke-width="8" stroke-linecap="round" fill="none"/>']
    svg("hand.svg", 180, 230, "\n  ".join(b))


# ------------------------------------------------------------------ bars and panels
def bars():
    # the force bar: a tall track with a fill that runs from mint to coral
    svg("force_back.svg", 120, 780,
        '<rect x="6" y="14" width="108" height="760" rx="54" fill="#000000" opacity="0.18"/>'
        '<rect x="6" y="6" width="108" height="760" rx="54" fill="#FFFFFF"/>'
        '<rect x="18" y="18" width="84" height="736" rx="42" fill="#E8E1F0"/>'
        '<rect x="18" y="150" width="84" height="6" fill="#FFFFFF" opacity="0.9"/>')
    svg("force_fill.svg", 84, 736,
        '<rect x="0" y="0" width="84" height="736" rx="42" fill="url(#f)"/>'
        '<rect x="14" y="20" width="16" height="690" rx="8" fill="#FFFFFF" opacity="0.35"/>',
        '<linearGradient id="f" x1="0" y1="1" x2="0" y2="0">'
        f'<stop offset="0" stop-color="{MINT}"/><stop offset="0.55" stop-color="{SUN}"/>'
        f'<stop offset="1" stop-color="{CORAL}"/></linearGradient>')
    # a white fill that the code tints (the gym bar's colour follows the gym level)
    svg("bar_fill_white.svg", 400, 56,
        '<rect x="0" y="0" width="400" height="56" rx="28" fill="#FFFFFF"/>'
        '<rect x="0" y="30" width="400" height="26" rx="13" fill="#DDDDDD"/>'
        '<rect x="20" y="8" width="300" height="10" rx="5" fill="#FFFFFF"/>')
    svg("energy_fill.svg", 400, 56,
        f'<rect x="0" y="0" width="400" height="56" rx="28" fill="{SUN}"/>'
        f'<rect x="0" y="30" width="400" height="26" rx="13" fill="{darker(SUN, 0.9)}"/>'
        '<rect x="20" y="8" width="300" height="10" rx="5" fill="#FFFFFF" opacity="0.6"/>')
    # the hub's gym card and the pill behind the rep counter
    svg("gym_card.svg", 500, 160,
        '<rect x="6" y="18" width="488" height="136" rx="50" fill="#3A2E39" opacity="0.18"/>'
        '<rect x="6" y="8" width="488" height="136" rx="50" fill="#E8E1F0"/>'
        '<rect x="6" y="6" width="488" height="130" rx="48" fill="#FFFFFF"/>'
        '<rect x="40" y="18" width="200" height="10" rx="5" fill="#F3EEF6"/>')
    svg("pill.svg", 420, 120,
        '<rect x="6" y="16" width="408" height="100" rx="50" fill="#3A2E39" opacity="0.25"/>'
        '<rect x="6" y="6" width="408" height="100" rx="50" fill="#3A2E39" opacity="0.72"/>'
        '<rect x="40" y="18" width="200" height="10" rx="5" fill="#FFFFFF" opacity="0.18"/>')
    # the level-up badge
    svg("level_up.svg", 300, 120,
        f'<path d="M20 20 H280 L260 60 L280 100 H20 L40 60 Z" fill="{darker(CORAL)}" transform="translate(0 6)"/>'
        f'<path d="M20 20 H280 L260 60 L280 100 H20 L40 60 Z" fill="{CORAL}"/>'
        + hl(80, 32, 40, 5, 0, 0.4))
    # a badge for buttons that cost a video
    svg("video_badge.svg", 96, 96,
        f'<circle cx="48" cy="52" r="44" fill="{darker(PINK)}"/><circle cx="48" cy="48" r="44" fill="{PINK}"/>'
        '<rect x="20" y="30" width="40" height="36" rx="9" fill="#FFFFFF"/>'
        '<path d="M60 44 L78 32 V64 L60 52 Z" fill="#FFFFFF"/>')


# ------------------------------------------------------------------ icons (128 x 128)
def icons():
    dumbbell = (f'<rect x="30" y="56" width="68" height="16" rx="8" fill="{STEEL}"/>'
                f'<rect x="14" y="30" width="24" height="68" rx="10" fill="{CORAL}"/><rect x="90" y="30" width="24" height="68" rx="10" fill="{CORAL}"/>'
                f'<rect x="4" y="44" width="14" height="40" rx="6" fill="{CORAL}"/><rect x="110" y="44" width="14" height="40" rx="6" fill="{CORAL}"/>'
                + hl(24, 42, 4, 9) + hl(100, 42, 4, 9))
    arm = ("M14 104 Q6 78 26 66 Q42 44 66 56 L70 58 L66 34 Q64 12 84 10 Q104 10 108 30 L114 70 "
           "Q118 104 86 112 L40 116 Q20 116 14 104 Z")
    muscle = (f'<path d="{arm}" fill="{darker("#F4A259")}" transform="translate(0 5)"/>'
              f'<path d="{arm}" fill="#F4A259"/>'
              f'<path d="M30 80 Q44 62 64 74" stroke="#E07A2E" stroke-width="7" stroke-linecap="round" fill="none"/>'
              + hl(40, 70, 12, 6, -30) + hl(86, 22, 8, 4, -20))
    trophy = (f'<path d="M34 16 H94 V50 Q94 86 64 88 Q34 86 34 50 Z" fill="{darker(SUN)}" transform="translate(0 4)"/>'
              f'<path d="M34 16 H94 V50 Q94 86 64 88 Q34 86 34 50 Z" fill="{SUN}"/>'
              f'<path d="M34 26 H16 Q14 56 40 62" stroke="{SUN}" stroke-width="10" fill="none" stroke-linecap="round"/>'
              f'<path d="M94 26 H112 Q114 56 88 62" stroke="{SUN}" stroke-width="10" fill="none" stroke-linecap="round"/>'
              f'<rect x="56" y="86" width="16" height="16" fill="{darker(SUN)}"/>'
              f'<rect x="36" y="100" width="56" height="20" rx="8" fill="{CORAL}"/>'
              + star(64, 48, 16, WHITE) + hl(46, 28, 8, 4, -30))
    bolt = (f'<path d="M76 6 L26 72 H58 L46 122 L104 50 H70 Z" fill="{darker(SUN)}" transform="translate(3 4)"/>'
            f'<path d="M76 6 L26 72 H58 L46 122 L104 50 H70 Z" fill="{SUN}" stroke="{SUN}" stroke-width="6" stroke-linejoin="round"/>'
            + hl(66, 26, 8, 4, -50))
    check = (f'<path d="M20 66 L50 96 L108 32" stroke="{darker(MINT)}" stroke-width="24" stroke-linecap="round" stroke-linejoin="round" fill="none" transform="translate(0 5)"/>'
             f'<path d="M20 66 L50 96 L108 32" stroke="{MINT}" stroke-width="24" stroke-linecap="round" stroke-linejoin="round" fill="none"/>')
    clock = (f'<circle cx="64" cy="68" r="50" fill="{darker(SKY)}"/><circle cx="64" cy="64" r="50" fill="{SKY}"/>'
             f'<circle cx="64" cy="64" r="38" fill="#FFFFFF"/>'
             f'<path d="M64 38 V64 L82 76" stroke="{DARK}" stroke-width="9" stroke-linecap="round" fill="none"/>'
             f'<rect x="54" y="4" width="20" height="14" rx="5" fill="{DARK}"/>')
    showstar = star(64, 68, 54, darker(LILAC)) + star(64, 64, 54, LILAC) + hl(48, 40, 10, 5, -30)
    for name, body in (("dumbbell", dumbbell), ("muscle", muscle), ("trophy", trophy),
                       ("bolt", bolt), ("check", check), ("clock", clock), ("star", showstar)):
        svg(f"icons/{name}.svg", 128, 128, body)


def main():
    practice_room()
    stage_frame_side("frame_left.svg", False)
    stage_frame_side("frame_right.svg", True)
    marquee()
    judges_desk()
    judges()
    spotlight()
    sparkles()
    hand()
    bars()
    icons()


if __name__ == "__main__":
    main()
