#!/usr/bin/env python3
"""Writes the loading screen backdrop (loading/backdrop.svg, 1080 x 2400): a warm sky, a trail of
paw prints, soft shapes, and Quib sitting on his cushion, put together from his own rig pieces.

Run after changing Quib's pieces:  python3 assets/art/loading/make_backdrop.py"""
import math
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
QUIB = os.path.normpath(os.path.join(HERE, "..", "quib"))
# Back to front; the happy face: open mouth, blushing cheeks.
PIECES = ["tail_rest", "paw_bl", "paw_br", "body", "belly", "paw_fl", "paw_fr",
          "ear_l", "ear_r", "head", "cheek_blush_l", "cheek_blush_r", "eye_white_l", "eye_white_r",
          "iris_l", "iris_r", "whisker_l", "whisker_r", "nose", "mouth_open"]


def piece(name):
    """One rig piece's drawing in Quib's shared frame, its ids made unique."""
    with open(os.path.join(QUIB, name + ".svg")) as f:
        s = f.read().strip()
    s = re.sub(r"^<svg[^>]*>", "", s)
    s = re.sub(r"</svg>$", "", s)
    return s.replace('id="', f'id="{name}_').replace("url(#", f"url(#{name}_")


def paw(x, y, angle, scale, opacity):
    """A paw print centred at (x, y), turned by angle degrees."""
    return (f'<g transform="translate({x} {y}) rotate({angle}) scale({scale})" fill="#FFFFFF" opacity="{opacity}">'
            '<ellipse cx="0" cy="18" rx="34" ry="28"/><ellipse cx="-34" cy="-18" rx="13" ry="17"/>'
            '<ellipse cx="-12" cy="-36" rx="13" ry="17"/><ellipse cx="14" cy="-36" rx="13" ry="17"/>'
            '<ellipse cx="36" cy="-18" rx="13" ry="17"/></g>')


def heart(x, y, s, colour, opacity):
    """A small heart centred at (x, y), s its half-width."""
    return (f'<path transform="translate({x} {y}) scale({s / 50})" d="M0 40 C-60 0 -50 -46 -22 -46 '
            f'C-8 -46 0 -36 0 -26 C0 -36 8 -46 22 -46 C50 -46 60 0 0 40 Z" fill="{colour}" opacity="{opacity}"/>')


def rays(cx, cy, n, r):
    """Soft sunburst wedges around (cx, cy)."""
    out = []
    for i in range(n):
        a0 = (i * 2) * math.pi / (2 * n)
        a1 = (i * 2 + 1) * math.pi / (2 * n)
        x0, y0 = cx + r * math.cos(a0 * 2), cy + r * math.sin(a0 * 2)
        x1, y1 = cx + r * math.cos(a1 * 2), cy + r * math.sin(a1 * 2)
        out.append(f"M{cx} {cy} L{x0:.0f} {y0:.0f} L{x1:.0f} {y1:.0f} Z")
    return f'<path d="{" ".join(out)}" fill="#FFFFFF" opacity="0.16"/>'


def backdrop():
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="1080" height="2400" viewBox="0 0 1080 2400">',
             '<defs>',
             '<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
             '<stop offset="0" stop-color="#FFD98A"/><stop offset="0.45" stop-color="#FFB98C"/>'
             '<stop offset="1" stop-color="#FF8F86"/></linearGradient>',
             '<radialGradient id="glow" cx="0.5" cy="0.5" r="0.5">'
             '<stop offset="0" stop-color="#FFF6EC" stop-opacity="0.9"/>'
             '<stop offset="0.6" stop-color="#FFF6EC" stop-opacity="0.35"/>'
             '<stop offset="1" stop-color="#FFF6EC" stop-opacity="0"/></radialGradient>',
             '</defs>',
             '<rect width="1080" height="2400" fill="url(#sky)"/>',
             rays(540, 1240, 14, 1400),
             # soft blobs
             '<circle cx="-40" cy="700" r="260" fill="#FFFFFF" opacity="0.14"/>',
             '<circle cx="1120" cy="980" r="300" fill="#FFFFFF" opacity="0.12"/>',
             '<circle cx="120" cy="2140" r="320" fill="#FF7A59" opacity="0.18"/>',
             '<circle cx="1000" cy="2260" r="280" fill="#FF7A59" opacity="0.16"/>',
             '<ellipse cx="540" cy="470" rx="520" ry="260" fill="url(#glow)"/>',
             ]
    # a trail of paw prints walking up from the bottom left, round the cushion, to the top right
    trail = [(70, 1720, -20), (170, 1610, 10), (80, 1480, -30), (170, 1360, 0), (80, 1230, -25),
             (960, 800, 20), (880, 690, -10), (980, 560, 25), (890, 440, 0)]
    for i, (x, y, a) in enumerate(trail):
        parts.append(paw(x, y, a, 0.9, 0.55 if i % 2 == 0 else 0.4))
    parts += [heart(900, 1640, 34, "#FF7A93", 0.55), heart(200, 880, 26, "#FFFFFF", 0.6),
              heart(940, 1280, 20, "#FFFFFF", 0.5), heart(140, 1180, 22, "#FF7A93", 0.45)]
    parts += ['<g fill="#FFFFFF" opacity="0.7"><circle cx="300" cy="760" r="9"/><circle cx="780" cy="820" r="7"/>'
              '<circle cx="860" cy="1700" r="8"/><circle cx="330" cy="1660" r="6"/><circle cx="700" cy="1760" r="7"/></g>']
    # the halo and the cushion
    parts += ['<circle cx="540" cy="1210" r="390" fill="url(#glow)"/>',
              '<circle cx="540" cy="1210" r="320" fill="#FFF6EC" opacity="0.75"/>',
              '<ellipse cx="540" cy="1508" rx="330" ry="64" fill="#C9543B" opacity="0.3"/>',
              '<ellipse cx="540" cy="1480" rx="330" ry="84" fill="#3BB58A"/>',
              '<ellipse cx="540" cy="1460" rx="310" ry="70" fill="#52D1A3"/>',
              '<ellipse cx="460" cy="1432" rx="140" ry="18" fill="#FFFFFF" opacity="0.3"/>']
    # Quib: his shared frame has the point between his feet at (400, 770); scale 0.78.
    s = 0.78
    tx, ty = 540 - 400 * s, 1464 - 770 * s
    parts.append(f'<g transform="translate({tx:.1f} {ty:.1f}) scale({s})">' + "".join(piece(p) for p in PIECES) + "</g>")
    # a ball of yarn beside him
    parts += ['<g transform="translate(840 1430)"><circle r="70" fill="#3FA7C7"/><circle r="62" fill="#4CC9F0"/>'
              '<path d="M-50 -30 Q0 -10 40 -50 M-60 10 Q0 30 56 -20 M-40 46 Q10 40 50 30" stroke="#2FA6CC" '
              'stroke-width="8" fill="none" stroke-linecap="round"/>'
              '<ellipse cx="-24" cy="-34" rx="20" ry="10" fill="#FFFFFF" opacity="0.5"/>'
              '<path d="M-60 40 Q-120 80 -200 60" stroke="#4CC9F0" stroke-width="8" fill="none" stroke-linecap="round"/></g>']
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


if __name__ == "__main__":
    with open(os.path.join(HERE, "backdrop.svg"), "w") as f:
        f.write(backdrop())
