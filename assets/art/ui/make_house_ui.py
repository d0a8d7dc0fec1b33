#!/usr/bin/env python3
"""Writes the house's interface pieces (ui/*.svg) in the style of the other buttons: a soft
drop shadow, a darker rim below, the face, and a white highlight strip.

Run after changing a piece:  python3 assets/art/ui/make_house_ui.py"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
CORAL, SKY, MINT, SUN = "#FF7A59", "#4CC9F0", "#52D1A3", "#FFC93C"
DARK, CREAM, LILAC = "#3A2E39", "#FFF6EC", "#E8E1F0"


def darker(hex_colour, f=0.84):
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02X%02X%02X" % (int(r * f), int(g * f), int(b * f))


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'{body}</svg>\n')


def chunky(w, h, colour, r, pad=8):
    """A chunky button face of `colour` filling w x h (shadow and rim inside the box)."""
    iw, ih = w - 2 * pad, h - 2 * pad - 12
    return (f'  <rect x="{pad}" y="{pad + 14}" width="{iw}" height="{ih}" rx="{r}" fill="{darker(colour, 0.6)}" opacity="0.35"/>\n'
            f'  <rect x="{pad}" y="{pad + 8}" width="{iw}" height="{ih}" rx="{r}" fill="{darker(colour)}"/>\n'
            f'  <rect x="{pad}" y="{pad}" width="{iw}" height="{ih}" rx="{r}" fill="{colour}"/>\n'
            f'  <rect x="{pad + r * 0.6:.0f}" y="{pad + 12}" width="{iw * 0.55:.0f}" height="{max(10, ih * 0.1):.0f}" '
            f'rx="{max(5, ih * 0.05):.0f}" fill="#FFFFFF" opacity="0.3"/>\n')


def card(w, h, r, face="#FFFFFF", rim=LILAC, shadow=0.2):
    """A white rounded card with a soft shadow."""
    return (f'  <rect x="6" y="16" width="{w - 12}" height="{h - 22}" rx="{r}" fill="{DARK}" opacity="{shadow}"/>\n'
            f'  <rect x="6" y="8" width="{w - 12}" height="{h - 18}" rx="{r}" fill="{rim}"/>\n'
            f'  <rect x="6" y="4" width="{w - 12}" height="{h - 22}" rx="{r}" fill="{face}"/>\n')


PIECES = {}

# The need tabs' backing: an opaque white card the four tabs sit on.
PIECES["top_panel"] = svg(1048, 262, card(1048, 262, 56) +
                          '  <rect x="40" y="18" width="420" height="14" rx="7" fill="#FFFFFF" opacity="0.9"/>\n')
# The second row's backing.
PIECES["strip"] = svg(1048, 128, card(1048, 128, 50, face="#FFFFFF", shadow=0.16))
# A bar's opaque track and its white fill (tinted by the band colour in the game).
PIECES["need_track"] = svg(206, 42, '  <rect x="0" y="0" width="206" height="42" rx="21" fill="#E3DAEA"/>\n'
                           '  <rect x="0" y="0" width="206" height="14" rx="7" fill="#CFC3D8"/>\n')
PIECES["need_fill"] = svg(196, 32, '  <rect x="0" y="0" width="196" height="32" rx="16" fill="#E6E6E6"/>\n'
                          '  <rect x="0" y="0" width="196" height="26" rx="13" fill="#FFFFFF"/>\n'
                          '  <rect x="12" y="5" width="172" height="7" rx="3.5" fill="#FFFFFF" opacity="0.9"/>\n')
# The selection marker: a warm glow behind the current room's tab.
PIECES["select_marker"] = svg(246, 226,
                              '  <rect x="6" y="6" width="234" height="214" rx="44" fill="#FFE7A6"/>\n'
                              '  <rect x="14" y="14" width="218" height="198" rx="38" fill="#FFF3CF"/>\n'
                              f'  <path d="M108 206 L123 222 L138 206 Z" fill="{SUN}"/>\n'
                              f'  <rect x="6" y="6" width="234" height="214" rx="44" fill="none" stroke="{SUN}" stroke-width="6"/>\n')
# The percentage bubble under a tab, pointing up at it.
PIECES["stat_bubble"] = svg(150, 76, f'  <path d="M63 14 L75 2 L87 14 Z" fill="{DARK}"/>\n'
                            f'  <rect x="4" y="12" width="142" height="60" rx="30" fill="{DARK}"/>\n'
                            '  <rect x="8" y="16" width="134" height="52" rx="26" fill="#FFFFFF"/>\n')
# The coin counter without a coin of its own (the coin is the item picture everywhere).
PIECES["coin_pill"] = svg(300, 104, card(300, 104, 44) +
                          '  <rect x="84" y="22" width="194" height="52" rx="26" fill="#F3EEF6"/>\n')
for name, colour in (("sky", SKY), ("coral", CORAL), ("sun", SUN), ("mint", MINT)):
    PIECES["square_" + name] = svg(232, 232, chunky(232, 232, colour, 54))
    PIECES["wide_" + name] = svg(330, 200, chunky(330, 200, colour, 60))
# The unselected choice of a pair: a white button with a soft rim.
PIECES["wide_white"] = svg(330, 200, chunky(330, 200, "#FFFFFF", 60).replace(darker("#FFFFFF"), "#E3DAEA"))
# The rewarded-video badge: a white pill with a coral play mark.
PIECES["badge_video"] = svg(110, 64, f'  <rect x="3" y="6" width="104" height="56" rx="28" fill="{darker(CORAL, 0.7)}" opacity="0.4"/>\n'
                            f'  <rect x="3" y="2" width="104" height="56" rx="28" fill="{CORAL}"/>\n'
                            '  <rect x="28" y="12" width="54" height="36" rx="9" fill="#FFFFFF"/>\n'
                            f'  <path d="M48 21 L64 30 L48 39 Z" fill="{CORAL}"/>\n')
# The shop: the panel behind the cards, a card, a price tag.
PIECES["shop_back"] = svg(1080, 1920,
                          '  <rect x="0" y="0" width="1080" height="1920" fill="#FFE9D6"/>\n'
                          + "".join(f'  <circle cx="{x}" cy="{y}" r="{r}" fill="#FFFFFF" opacity="0.45"/>\n'
                                    for x, y, r in ((90, 300, 40), (980, 520, 56), (160, 1200, 30), (940, 1500, 44),
                                                    (520, 1780, 36), (60, 1700, 22), (1010, 1000, 24)))
                          + '  <rect x="0" y="0" width="1080" height="240" fill="#FFD3B0"/>\n'
                          '  <path d="M0 240 Q90 280 180 240 T360 240 T540 240 T720 240 T900 240 T1080 240 V200 H0 Z" fill="#FFD3B0"/>\n')
PIECES["card"] = svg(236, 304, card(236, 304, 40, rim="#F0E2D4") +
                     '  <ellipse cx="118" cy="104" rx="88" ry="78" fill="#FFF3E4"/>\n')
PIECES["price_tag"] = svg(212, 66, f'  <rect x="2" y="6" width="208" height="58" rx="29" fill="#E8D7C6"/>\n'
                          f'  <rect x="2" y="2" width="208" height="56" rx="28" fill="{CREAM}"/>\n')
# The mini-game list: its panel, the three game cards and the thumbnail's frame.
PIECES["list_panel"] = svg(960, 1400, card(960, 1400, 90, face=CREAM, rim="#F2DCC4"))
for name, colour in (("coral", CORAL), ("sky", SKY), ("mint", MINT)):
    PIECES["game_card_" + name] = svg(860, 320, chunky(860, 320, colour, 64))
for name, colour in (("coral", CORAL), ("sky", SKY), ("mint", MINT)):
    # Rounds the thumbnail's corners into its card (the mask is the card's colour).
    PIECES["thumb_frame_" + name] = svg(300, 252,
        f'  <path d="M-2 -2 H302 V254 H-2 Z M4 44 Q4 4 44 4 H256 Q296 4 296 44 V208 Q296 248 256 248 H44 Q4 248 4 208 Z" fill="{colour}" fill-rule="evenodd"/>\n'
        '  <rect x="5" y="5" width="290" height="242" rx="40" fill="none" stroke="#FFFFFF" stroke-width="10"/>\n')
# The marketing panel's backing.
PIECES["mkt_panel"] = svg(300, 700, card(300, 700, 44, shadow=0.25))
# The sulking face on the revival pop-up: Quib's round head with crossed brows and a pout.
PIECES["sulk_face"] = svg(170, 170,
                          '  <path d="M26 52 L20 8 L62 30 Z M144 52 L150 8 L108 30 Z" fill="#E07A2E"/>\n'
                          '  <path d="M32 44 L28 18 L52 32 Z M138 44 L142 18 L118 32 Z" fill="#FF8FA3"/>\n'
                          '  <circle cx="85" cy="94" r="70" fill="#F4A259"/>\n'
                          '  <ellipse cx="85" cy="120" rx="44" ry="32" fill="#FFE8CC"/>\n'
                          f'  <path d="M44 66 L72 78 M126 66 L98 78" stroke="{DARK}" stroke-width="8" stroke-linecap="round"/>\n'
                          f'  <ellipse cx="60" cy="92" rx="10" ry="12" fill="{DARK}"/><ellipse cx="110" cy="92" rx="10" ry="12" fill="{DARK}"/>\n'
                          '  <circle cx="63" cy="88" r="3.5" fill="#FFFFFF"/><circle cx="113" cy="88" r="3.5" fill="#FFFFFF"/>\n'
                          '  <path d="M78 110 H92 L85 117 Z" fill="#FF8FA3"/>\n'
                          f'  <path d="M70 134 Q85 124 100 134" stroke="{DARK}" stroke-width="5" stroke-linecap="round" fill="none"/>\n'
                          '  <ellipse cx="40" cy="118" rx="12" ry="7" fill="#FF5C7A" opacity="0.5"/><ellipse cx="130" cy="118" rx="12" ry="7" fill="#FF5C7A" opacity="0.5"/>\n')

if __name__ == "__main__":
    for name, text in PIECES.items():
        with open(os.path.join(HERE, name + ".svg"), "w") as f:
            f.write(text)
