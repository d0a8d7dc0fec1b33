#!/usr/bin/env python3
"""Writes the rooms' interface pieces (ui/room_*.svg) in the house's style (make_house_ui.py):
the kitchen's carousel card, its name tag, stock pill and sold-out fog; the toy card and its
tag; the bathroom's tool pads; the bedroom's offer bubble; the backdrop of the pop-ups that
follow a potion (a dimmed plum sunburst with sparkles, see-through enough to keep the room).

Run after changing a piece:  python3 assets/art/ui/make_room_ui.py"""
import math
import os
import sys

sys.dont_write_bytecode = True  # no cache folder beside the art
import make_house_ui as house  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
svg, card, chunky, darker = house.svg, house.card, house.chunky, house.darker
DARK, CREAM, LILAC = house.DARK, house.CREAM, house.LILAC
CORAL, SKY, MINT, SUN = house.CORAL, house.SKY, house.MINT, house.SUN

PIECES = {}

# The kitchen's carousel: a cream card with a softer well where the item sits.
PIECES["room_card"] = svg(720, 310, card(720, 310, 64, face=CREAM, rim="#F2DCC4") +
                          '  <ellipse cx="360" cy="170" rx="170" ry="118" fill="#FFFFFF" opacity="0.85"/>\n'
                          '  <rect x="60" y="20" width="300" height="14" rx="7" fill="#FFFFFF" opacity="0.9"/>\n')
# The item's name on a coral tag over the card's top edge.
PIECES["room_tag"] = svg(380, 84, chunky(380, 84, CORAL, 34, pad=4))
# The stock: a dark pill for a white number.
PIECES["room_stock"] = svg(112, 68, f'  <rect x="4" y="8" width="104" height="56" rx="28" fill="{DARK}" opacity="0.25"/>\n'
                           f'  <rect x="4" y="4" width="104" height="56" rx="28" fill="{DARK}"/>\n'
                           '  <rect x="18" y="12" width="48" height="8" rx="4" fill="#FFFFFF" opacity="0.2"/>\n')
# Sold out: the item dimmed under a soft dark disc.
PIECES["room_fog"] = svg(256, 256, f'  <circle cx="128" cy="128" r="124" fill="{DARK}" opacity="0.45"/>\n')
# The living room's toy card and the toy's name tag.
PIECES["room_toy_card"] = svg(300, 300, card(300, 300, 60, face=CREAM, rim="#F2DCC4") +
                              '  <ellipse cx="150" cy="140" rx="104" ry="96" fill="#FFFFFF" opacity="0.85"/>\n')
PIECES["room_toy_tag"] = svg(240, 76, chunky(240, 76, SKY, 30, pad=4))
# The talk-back switch's state under its button.
PIECES["room_switch_tag"] = svg(150, 66, f'  <rect x="3" y="8" width="144" height="56" rx="28" fill="{DARK}" opacity="0.2"/>\n'
                                f'  <rect x="3" y="3" width="144" height="56" rx="28" fill="#FFFFFF"/>\n')
# A round pad the bathroom's tools rest on.
PIECES["room_pad"] = svg(240, 240, f'  <circle cx="120" cy="128" r="108" fill="{DARK}" opacity="0.16"/>\n'
                         f'  <circle cx="120" cy="120" r="108" fill="{LILAC}"/>\n'
                         '  <circle cx="120" cy="114" r="102" fill="#FFFFFF"/>\n'
                         '  <circle cx="120" cy="114" r="84" fill="#F2F8FF"/>\n')
# The bedroom's offer: a bubble pointing down at the pill button.
PIECES["room_offer"] = svg(460, 250, card(460, 230, 44) +
                           f'  <path d="M70 206 L92 246 L118 206 Z" fill="#FFFFFF"/>\n')


def backdrop():
    """The potions' pop-up backdrop, 1080 x 2400: soft rays from the pop-up's centre."""
    cx, cy = 540, 1200
    out = ['  <defs>\n'
           f'    <radialGradient id="dim" cx="{cx}" cy="{cy}" r="1400" gradientUnits="userSpaceOnUse">\n'
           '      <stop offset="0" stop-color="#5E3C73" stop-opacity="0.9"/>\n'
           '      <stop offset="0.45" stop-color="#38224B" stop-opacity="0.93"/>\n'
           '      <stop offset="1" stop-color="#1B1026" stop-opacity="0.96"/>\n'
           '    </radialGradient>\n'
           f'    <radialGradient id="halo" cx="{cx}" cy="{cy}" r="640" gradientUnits="userSpaceOnUse">\n'
           '      <stop offset="0" stop-color="#FFD98A" stop-opacity="0.30"/>\n'
           '      <stop offset="1" stop-color="#FFD98A" stop-opacity="0"/>\n'
           '    </radialGradient>\n'
           '  </defs>\n'
           '  <rect width="1080" height="2400" fill="url(#dim)"/>\n']
    rays, reach = 18, 1500
    for i in range(rays):
        a0 = 2 * math.pi * i / rays
        a1 = a0 + math.pi / rays
        x0, y0 = cx + reach * math.cos(a0), cy + reach * math.sin(a0)
        x1, y1 = cx + reach * math.cos(a1), cy + reach * math.sin(a1)
        out.append(f'  <path d="M{cx} {cy} L{x0:.0f} {y0:.0f} L{x1:.0f} {y1:.0f} Z" fill="#FFFFFF" opacity="0.045"/>\n')
    out.append(f'  <circle cx="{cx}" cy="{cy}" r="640" fill="url(#halo)"/>\n')
    # Sparkles scattered round the edges (none behind the box's middle).
    for x, y, r in [(120, 420, 10), (930, 360, 8), (210, 760, 6), (880, 820, 11), (90, 1560, 9),
                    (990, 1480, 7), (160, 1980, 11), (870, 2060, 9), (520, 300, 6), (560, 2150, 7),
                    (330, 560, 5), (760, 1900, 5)]:
        out.append(f'  <path d="M{x} {y - 3 * r} Q{x} {y} {x + 3 * r} {y} Q{x} {y} {x} {y + 3 * r} '
                   f'Q{x} {y} {x - 3 * r} {y} Q{x} {y} {x} {y - 3 * r} Z" fill="#FFE9A8" opacity="0.55"/>\n')
    return svg(1080, 2400, "".join(out))


PIECES["popup_backdrop"] = backdrop()

if __name__ == "__main__":
    for name, text in PIECES.items():
        with open(os.path.join(HERE, name + ".svg"), "w") as f:
            f.write(text)
