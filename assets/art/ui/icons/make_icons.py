#!/usr/bin/env python3
"""Writes the interface icons (ui/icons/*.svg, 128 x 128 each) in one style: a flat glyph in the
palette, a darker copy of it a few units lower for volume, and a small white highlight.

Run after changing an icon:  python3 assets/art/ui/icons/make_icons.py"""
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))

CORAL, SKY, MINT, SUN = "#FF7A59", "#4CC9F0", "#52D1A3", "#FFC93C"
PINK, DARK, TEAL, LILAC = "#FF5C7A", "#3A2E39", "#3A9E9B", "#A98BD9"
HL = '<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{ry}" fill="#FFFFFF" opacity="0.55" transform="rotate({a} {x} {y})"/>'


def darker(hex_colour, f=0.78):
    """The colour with each channel scaled by f: the shade under a glyph."""
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02X%02X%02X" % (int(r * f), int(g * f), int(b * f))


def hl(x, y, rx, ry, a=0):
    """A small white highlight."""
    return HL.format(x=x, y=y, rx=rx, ry=ry, a=a)


def slash():
    """The 'off' bar across an icon, with a white gap round it."""
    return ('<path d="M24 24 L104 104" stroke="#FFFFFF" stroke-width="26" stroke-linecap="round"/>'
            f'<path d="M24 24 L104 104" stroke="{CORAL}" stroke-width="14" stroke-linecap="round"/>')


def speaker(c=DARK):
    return f'<path d="M18 50 Q18 44 24 44 H40 L64 22 Q70 18 70 26 V102 Q70 110 64 106 L40 84 H24 Q18 84 18 78 Z" fill="{c}"/>'


def note(c=MINT):
    return (f'<path d="M46 30 L100 18 V84" stroke="{c}" stroke-width="12" stroke-linecap="round" stroke-linejoin="round" fill="none"/>'
            f'<path d="M46 30 V94" stroke="{c}" stroke-width="12" stroke-linecap="round" fill="none"/>'
            f'<ellipse cx="34" cy="96" rx="18" ry="14" fill="{c}"/><ellipse cx="88" cy="86" rx="18" ry="14" fill="{c}"/>'
            f'<path d="M46 30 L100 18 V36 L46 48 Z" fill="{c}"/>')


def mic(c=SKY):
    return (f'<rect x="44" y="12" width="40" height="66" rx="20" fill="{c}"/>'
            f'<path d="M30 58 Q30 92 64 92 Q98 92 98 58" stroke="{c}" stroke-width="10" stroke-linecap="round" fill="none"/>'
            f'<rect x="59" y="90" width="10" height="18" fill="{c}"/><rect x="40" y="104" width="48" height="12" rx="6" fill="{c}"/>')


def gear(c):
    teeth = "".join(f'<rect x="54" y="8" width="20" height="30" rx="6" fill="{c}" transform="rotate({a} 64 64)"/>'
                    for a in range(0, 360, 45))
    return teeth + f'<circle cx="64" cy="64" r="38" fill="{c}"/>'


ICONS = {
    "home": (f'<path d="M14 62 L64 18 L114 62 Q118 68 110 70 H18 Q10 68 14 62 Z" fill="{CORAL}"/>'
             f'<rect x="26" y="58" width="76" height="56" rx="10" fill="{CORAL}"/>'
             f'<rect x="52" y="76" width="24" height="38" rx="8" fill="{SUN}"/>', hl(46, 46, 14, 6, -40)),
    "back": (f'<path d="M58 18 L14 62 L58 106 Q66 112 68 100 V82 H106 Q114 82 114 74 V50 Q114 42 106 42 H68 V24 Q66 12 58 18 Z" fill="{SKY}"/>',
             hl(50, 36, 10, 5, -45)),
    "gym": (f'<rect x="30" y="56" width="68" height="16" rx="8" fill="#B9C7D6"/>'
            f'<rect x="14" y="30" width="24" height="68" rx="10" fill="{CORAL}"/><rect x="90" y="30" width="24" height="68" rx="10" fill="{CORAL}"/>'
            f'<rect x="4" y="44" width="14" height="40" rx="6" fill="{CORAL}"/><rect x="110" y="44" width="14" height="40" rx="6" fill="{CORAL}"/>',
            hl(24, 42, 4, 9) + hl(100, 42, 4, 9)),
    "games": (f'<path d="M30 34 H98 Q122 34 124 70 Q126 106 106 106 Q94 106 86 90 H42 Q34 106 22 106 Q2 106 4 70 Q6 34 30 34 Z" fill="{MINT}"/>'
              f'<rect x="24" y="58" width="30" height="10" rx="5" fill="{DARK}"/><rect x="34" y="48" width="10" height="30" rx="5" fill="{DARK}"/>'
              f'<circle cx="90" cy="54" r="8" fill="{CORAL}"/><circle cx="104" cy="70" r="8" fill="{SUN}"/>',
              hl(34, 42, 12, 4, -8)),
    "settings": (gear(SKY) + '<circle cx="64" cy="64" r="16" fill="#FFFFFF"/>', hl(44, 44, 10, 5, -45)),
    "sound_on": (speaker() + f'<path d="M84 46 Q94 64 84 82" stroke="{SKY}" stroke-width="10" stroke-linecap="round" fill="none"/>'
                 f'<path d="M98 32 Q118 64 98 96" stroke="{SKY}" stroke-width="10" stroke-linecap="round" fill="none"/>', hl(50, 38, 6, 3, -40)),
    "sound_off": (speaker() + f'<path d="M86 48 L114 80 M114 48 L86 80" stroke="{CORAL}" stroke-width="12" stroke-linecap="round"/>',
                  hl(50, 38, 6, 3, -40)),
    "music_on": (note(), hl(30, 90, 6, 3, -30)),
    "music_off": (note() + slash(), hl(30, 90, 6, 3, -30)),
    "vibration": (f'<rect x="38" y="14" width="52" height="100" rx="14" fill="{SKY}"/>'
                  f'<rect x="46" y="26" width="36" height="68" rx="6" fill="#FFFFFF" opacity="0.9"/>'
                  f'<circle cx="64" cy="104" r="5" fill="#FFFFFF"/>'
                  f'<path d="M24 40 L14 52 L24 64 L14 76 L24 88" stroke="{CORAL}" stroke-width="8" stroke-linecap="round" stroke-linejoin="round" fill="none"/>'
                  f'<path d="M104 40 L114 52 L104 64 L114 76 L104 88" stroke="{CORAL}" stroke-width="8" stroke-linecap="round" stroke-linejoin="round" fill="none"/>', ""),
    "vibration_off": (f'<rect x="38" y="14" width="52" height="100" rx="14" fill="{SKY}"/>'
                      f'<rect x="46" y="26" width="36" height="68" rx="6" fill="#FFFFFF" opacity="0.9"/>'
                      f'<circle cx="64" cy="104" r="5" fill="#FFFFFF"/>' + slash(), ""),
    "anger": (f'<circle cx="64" cy="66" r="52" fill="{CORAL}"/>'
              f'<path d="M30 44 L54 56 M98 44 L74 56" stroke="{DARK}" stroke-width="9" stroke-linecap="round"/>'
              f'<circle cx="46" cy="66" r="7" fill="{DARK}"/><circle cx="82" cy="66" r="7" fill="{DARK}"/>'
              f'<path d="M44 96 Q64 80 84 96" stroke="{DARK}" stroke-width="8" stroke-linecap="round" fill="none"/>'
              f'<path d="M92 6 L100 20 L112 12 L108 26 L122 28 L110 36" stroke="{SUN}" stroke-width="7" stroke-linecap="round" stroke-linejoin="round" fill="none"/>',
              hl(40, 34, 12, 6, -35)),
    "energy": (f'<path d="M74 6 L24 72 H58 L48 122 L104 50 H68 Z" fill="{SUN}" stroke="{SUN}" stroke-width="8" stroke-linejoin="round"/>',
               hl(62, 30, 5, 11, 35)),
    "language": (f'<circle cx="64" cy="64" r="50" fill="{SKY}"/>'
                 f'<path d="M40 34 Q54 30 58 42 Q52 56 40 52 Q30 60 36 74 Q22 68 22 56 Q26 40 40 34 Z M72 62 Q86 56 96 66 Q100 84 84 98 Q76 96 78 84 Q70 74 72 62 Z M80 26 Q94 28 102 40 Q92 42 80 34 Z" fill="{MINT}"/>',
                 hl(42, 30, 14, 6, -30)),
    "close": (f'<path d="M30 30 L98 98 M98 30 L30 98" stroke="{CORAL}" stroke-width="24" stroke-linecap="round"/>', hl(30, 30, 5, 3, 45)),
    "play": (f'<path d="M36 22 Q36 12 46 16 L108 56 Q116 64 108 72 L46 112 Q36 116 36 106 Z" fill="{MINT}"/>', hl(46, 36, 4, 10, -30)),
    "replay": (f'<path d="M64 18 A46 46 0 1 1 20 74" stroke="{SKY}" stroke-width="18" stroke-linecap="round" fill="none"/>'
               f'<path d="M40 18 L66 2 Q74 -2 74 8 V30 Q74 40 66 36 Z" fill="{SKY}"/>', hl(30, 44, 5, 10, 30)),
    "next": (f'<path d="M22 28 Q22 18 30 22 L68 56 Q76 64 68 72 L30 106 Q22 110 22 100 Z" fill="{MINT}"/>'
             f'<path d="M62 28 Q62 18 70 22 L108 56 Q116 64 108 72 L70 106 Q62 110 62 100 Z" fill="{MINT}"/>', hl(30, 40, 3, 8, -30)),
    "pause": (f'<rect x="28" y="18" width="26" height="92" rx="12" fill="{SKY}"/><rect x="74" y="18" width="26" height="92" rx="12" fill="{SKY}"/>',
              hl(36, 34, 3, 9) + hl(82, 34, 3, 9)),
    "shop": (f'<path d="M44 44 V34 Q44 14 64 14 Q84 14 84 34 V44" stroke="{DARK}" stroke-width="9" stroke-linecap="round" fill="none"/>'
             f'<path d="M22 44 Q22 38 28 38 H100 Q106 38 106 44 L112 106 Q112 116 102 116 H26 Q16 116 16 106 Z" fill="{CORAL}"/>'
             f'<circle cx="44" cy="54" r="6" fill="{DARK}"/><circle cx="84" cy="54" r="6" fill="{DARK}"/>'
             f'<path d="M50 78 Q64 90 78 78" stroke="#FFFFFF" stroke-width="7" stroke-linecap="round" fill="none"/>', hl(34, 60, 4, 10)),
    "coin_plus": (f'<circle cx="56" cy="68" r="46" fill="{SUN}"/><circle cx="56" cy="68" r="32" fill="#E8AE22"/>'
                  f'<circle cx="56" cy="68" r="26" fill="{SUN}"/>'
                  f'<circle cx="98" cy="32" r="24" fill="{MINT}"/>'
                  f'<path d="M98 20 V44 M86 32 H110" stroke="#FFFFFF" stroke-width="8" stroke-linecap="round"/>', hl(36, 44, 10, 5, -40)),
    "video": (f'<rect x="8" y="22" width="112" height="84" rx="22" fill="{CORAL}"/>'
              f'<path d="M50 44 Q50 38 56 41 L86 60 Q90 64 86 68 L56 87 Q50 90 50 84 Z" fill="#FFFFFF"/>', hl(30, 34, 12, 5)),
    "mic": (mic(), hl(56, 28, 4, 9)),
    "mic_off": (mic() + slash(), hl(56, 28, 4, 9)),
    "feeling": (f'<path d="M64 112 C-10 64 6 12 40 12 C54 12 62 22 64 32 C66 22 74 12 88 12 C122 12 138 64 64 112 Z" fill="{PINK}"/>',
                hl(34, 34, 12, 7, -40)),
    "satiety": (f'<path d="M18 64 Q44 26 82 40 L112 22 Q118 20 116 28 L104 64 L116 100 Q118 108 112 106 L82 88 Q44 102 18 64 Z" fill="{SKY}"/>'
                f'<circle cx="40" cy="58" r="7" fill="{DARK}"/><path d="M60 50 Q68 64 60 78" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" fill="none" opacity="0.8"/>',
                hl(46, 44, 10, 4, -20)),
    "cleanliness": (f'<circle cx="50" cy="72" r="38" fill="{SKY}"/><circle cx="94" cy="42" r="24" fill="{SKY}"/><circle cx="96" cy="96" r="16" fill="{SKY}"/>'
                    f'<circle cx="30" cy="20" r="10" fill="{SKY}"/>', hl(36, 56, 10, 6, -40) + hl(86, 34, 6, 4, -40) + hl(91, 91, 4, 3, -40)),
    "alertness": (f'<path d="M74 14 A52 52 0 1 0 114 88 A42 42 0 1 1 74 14 Z" fill="{SUN}"/>'
                  f'<path d="M82 22 H104 L82 46 H104" stroke="{LILAC}" stroke-width="8" stroke-linecap="round" stroke-linejoin="round" fill="none"/>',
                  hl(32, 54, 5, 12, 20)),
    "living": (f'<rect x="20" y="30" width="88" height="52" rx="18" fill="{TEAL}"/>'
               f'<rect x="6" y="58" width="30" height="50" rx="12" fill="{TEAL}"/><rect x="92" y="58" width="30" height="50" rx="12" fill="{TEAL}"/>'
               f'<rect x="30" y="70" width="68" height="30" rx="10" fill="#4DB5B0"/>'
               f'<rect x="18" y="104" width="10" height="14" rx="4" fill="{DARK}"/><rect x="100" y="104" width="10" height="14" rx="4" fill="{DARK}"/>',
               hl(40, 40, 12, 4)),
    "kitchen": (f'<rect x="14" y="58" width="100" height="50" rx="22" fill="{CORAL}"/>'
                f'<rect x="8" y="50" width="112" height="16" rx="8" fill="{CORAL}"/>'
                f'<rect x="52" y="38" width="24" height="14" rx="6" fill="{DARK}"/>'
                f'<path d="M44 28 Q38 18 46 10 M64 28 Q58 18 66 10 M84 28 Q78 18 86 10" stroke="#B9C7D6" stroke-width="6" stroke-linecap="round" fill="none"/>',
                hl(32, 74, 10, 5)),
    "bathroom": (f'<path d="M30 22 Q30 10 42 10 Q54 10 54 22 V54" stroke="#B9C7D6" stroke-width="8" stroke-linecap="round" fill="none"/>'
                 f'<path d="M10 56 H118 Q118 102 88 106 H40 Q10 102 10 56 Z" fill="{SKY}"/>'
                 f'<rect x="4" y="50" width="120" height="16" rx="8" fill="{SKY}"/>'
                 f'<rect x="26" y="104" width="12" height="14" rx="5" fill="{SUN}"/><rect x="90" y="104" width="12" height="14" rx="5" fill="{SUN}"/>'
                 f'<circle cx="80" cy="40" r="10" fill="{SKY}"/><circle cx="98" cy="30" r="7" fill="{SKY}"/>', hl(30, 74, 10, 5)),
    "bedroom": (f'<rect x="8" y="30" width="18" height="84" rx="8" fill="{LILAC}"/>'
                f'<rect x="30" y="50" width="32" height="22" rx="10" fill="#DCE3F7"/>'
                f'<rect x="8" y="68" width="112" height="34" rx="12" fill="{SKY}"/>'
                f'<rect x="60" y="56" width="60" height="24" rx="10" fill="{SKY}"/>'
                f'<rect x="104" y="88" width="16" height="26" rx="7" fill="{LILAC}"/>', hl(74, 64, 10, 4)),
}


def shade(fragment):
    """The glyph in darker colours, moved down a little."""
    frag = re.sub(r"#[0-9A-Fa-f]{6}", lambda m: darker(m.group(0)) if m.group(0).upper() != "#FFFFFF" else "#E8E1F0", fragment)
    return f'<g transform="translate(0 6)">{frag}</g>'


def icon(glyph, highlight):
    """One icon's SVG text."""
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">'
            f"{shade(glyph)}{glyph}{highlight}</svg>\n")


if __name__ == "__main__":
    for name, (glyph, highlight) in ICONS.items():
        with open(os.path.join(HERE, name + ".svg"), "w") as f:
            f.write(icon(glyph, highlight))
