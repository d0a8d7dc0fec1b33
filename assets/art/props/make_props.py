#!/usr/bin/env python3
"""Writes the rooms' props (props/*.svg): the soap, the shower and its water drop, the foam
bubbles, the ball, the plush beluga (resting and held), the bedroom's light switch and the
kitchen's empty slot. Flat shapes, no outlines, one darker shade per part, white highlights.

Run after changing a piece:  python3 assets/art/props/make_props.py"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
DARK = "#3A2E39"
CORAL, SKY, MINT, SUN = "#FF7A59", "#4CC9F0", "#52D1A3", "#FFC93C"
BELUGA, BELUGA_SHADE, BELUGA_DEEP = "#F4F8FC", "#D9E3EE", "#C9D6E4"


def svg(w, h, body, defs=""):
    d = f"  <defs>\n{defs}  </defs>\n" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'{d}{body}</svg>\n')


def shadow(cx, cy, rx, ry, opacity=0.16):
    return f'  <ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{DARK}" opacity="{opacity}"/>\n'


PIECES = {}

# The soap: a pink bar with its darker side, a pressed oval on top, a shine and foam on it.
PIECES["soap"] = svg(180, 140,
    shadow(90, 126, 70, 9) +
    '  <rect x="18" y="48" width="144" height="72" rx="32" fill="#E8709C"/>\n'
    '  <rect x="18" y="38" width="144" height="68" rx="32" fill="#FF9EC0"/>\n'
    '  <rect x="50" y="56" width="80" height="30" rx="15" fill="#F586AE"/>\n'
    '  <rect x="56" y="60" width="68" height="18" rx="9" fill="#FFB3CE"/>\n'
    '  <rect x="36" y="46" width="46" height="9" rx="4.5" fill="#FFFFFF" opacity="0.55"/>\n'
    '  <circle cx="46" cy="36" r="15" fill="#FFFFFF"/>\n'
    '  <circle cx="70" cy="26" r="11" fill="#FFFFFF"/>\n'
    '  <circle cx="134" cy="34" r="13" fill="#FFFFFF"/>\n'
    '  <circle cx="154" cy="44" r="8" fill="#FFFFFF"/>\n'
    '  <circle cx="50" cy="40" r="10" fill="#E4F6FF"/>\n'
    '  <circle cx="137" cy="37" r="8" fill="#E4F6FF"/>\n'
    '  <circle cx="41" cy="31" r="4" fill="#FFFFFF"/>\n'
    '  <circle cx="129" cy="29" r="3.5" fill="#FFFFFF"/>\n')

# The hand shower: a sky-blue head facing down on a bent handle; the water leaves the round
# face at the bottom (about 60 units under the picture's centre).
PIECES["shower"] = svg(200, 220,
    '  <path d="M150 14 C176 14 186 30 186 52 L186 70 C186 80 170 80 170 70 L170 54 C170 40 164 32 150 32 '
    'L128 32 C118 32 118 14 128 14 Z" fill="#B9C7D6"/>\n'
    '  <path d="M150 14 C176 14 186 30 186 52 L186 58 L170 58 L170 54 C170 40 164 32 150 32 L128 32 '
    'C118 32 118 14 128 14 Z" fill="#D7E1EB"/>\n'
    '  <rect x="104" y="24" width="36" height="58" rx="14" fill="#9FB0C2"/>\n'
    '  <rect x="110" y="24" width="12" height="52" rx="6" fill="#C6D3E0"/>\n'
    '  <path d="M66 92 C66 74 80 66 100 66 L144 66 C164 66 178 74 178 92 L186 150 '
    'C188 166 174 176 158 176 L86 176 C70 176 56 166 58 150 Z" fill="#2FA8D6"/>\n'
    '  <path d="M66 92 C66 74 80 66 100 66 L144 66 C164 66 178 74 178 92 L184 140 '
    'C186 154 172 162 158 162 L86 162 C72 162 58 154 60 140 Z" fill="' + SKY + '"/>\n'
    '  <rect x="82" y="80" width="34" height="10" rx="5" fill="#FFFFFF" opacity="0.5"/>\n'
    '  <ellipse cx="122" cy="176" rx="62" ry="14" fill="#1F8DB8"/>\n'
    '  <ellipse cx="122" cy="172" rx="58" ry="11" fill="#BDEBFA"/>\n' +
    "".join(f'  <circle cx="{x}" cy="{y}" r="3.4" fill="#2FA8D6"/>\n'
            for x, y in ((86, 172), (100, 168), (100, 176), (114, 166), (114, 174), (122, 170),
                         (130, 166), (130, 174), (144, 168), (144, 176), (158, 172))))

# A water drop.
PIECES["water_drop"] = svg(40, 56,
    '  <path d="M20 2 C28 16 38 28 38 38 C38 48 30 54 20 54 C10 54 2 48 2 38 C2 28 12 16 20 2 Z" fill="#6FD0F5"/>\n'
    '  <path d="M20 2 C28 16 38 28 38 38 C38 48 30 54 20 54 C26 48 30 42 28 34 C26 24 22 14 20 2 Z" fill="#3FB8EA"/>\n'
    '  <ellipse cx="13" cy="36" rx="4" ry="8" fill="#FFFFFF" opacity="0.7"/>\n')


def bubble(cx, cy, r, tint="#DDF1FF"):
    """One foam bubble: white with a cool shade low on one side and a bright shine."""
    return (f'  <circle cx="{cx}" cy="{cy}" r="{r}" fill="#FFFFFF" opacity="0.95"/>\n'
            f'  <path d="M{cx - r * 0.86:.1f} {cy + r * 0.5:.1f} A{r} {r} 0 0 0 {cx + r * 0.9:.1f} {cy + r * 0.42:.1f} '
            f'A{r * 1.1:.1f} {r * 1.1:.1f} 0 0 1 {cx - r * 0.86:.1f} {cy + r * 0.5:.1f} Z" fill="{tint}"/>\n'
            f'  <ellipse cx="{cx - r * 0.36:.1f}" cy="{cy - r * 0.4:.1f}" rx="{r * 0.3:.1f}" ry="{r * 0.18:.1f}" '
            f'fill="#FFFFFF" transform="rotate(-35 {cx - r * 0.36:.1f} {cy - r * 0.4:.1f})"/>\n'
            f'  <circle cx="{cx + r * 0.42:.1f}" cy="{cy - r * 0.46:.1f}" r="{max(2.0, r * 0.08):.1f}" fill="#FFFFFF"/>\n')


PIECES["bubble1"] = svg(110, 110, bubble(55, 55, 50))
PIECES["bubble2"] = svg(84, 84, bubble(42, 42, 38, "#E6E0FA"))
PIECES["bubble3"] = svg(136, 116, bubble(44, 68, 38) + bubble(96, 72, 32, "#E6E0FA") + bubble(70, 34, 28))

# The ball: a toy ball in the game's four colours with a white button, shaded low on one side.
PIECES["ball"] = svg(140, 140,
    '  <g clip-path="url(#b)">\n'
    f'    <rect x="0" y="0" width="140" height="140" fill="{CORAL}"/>\n'
    f'    <path d="M70 68 L70 0 L150 0 L150 40 Z" fill="{SUN}"/>\n'
    f'    <path d="M70 68 L150 40 L150 140 L110 140 Z" fill="{SKY}"/>\n'
    f'    <path d="M70 68 L110 140 L20 140 Z" fill="{MINT}"/>\n'
    '    <path d="M70 68 L20 140 L0 140 L0 60 Z" fill="#FFFFFF"/>\n'
    f'    <path d="M0 100 C30 130 90 150 140 96 L140 140 L0 140 Z" fill="{DARK}" opacity="0.14"/>\n'
    '  </g>\n'
    '  <circle cx="70" cy="68" r="14" fill="#FFFFFF"/>\n'
    '  <circle cx="70" cy="68" r="8" fill="#F0E9F4"/>\n'
    '  <ellipse cx="44" cy="36" rx="16" ry="9" fill="#FFFFFF" opacity="0.55" transform="rotate(-35 44 36)"/>\n',
    defs='    <clipPath id="b"><circle cx="70" cy="68" r="62"/></clipPath>\n')


def beluga_face(ex, ey, mouth_x, mouth_y, blush_x, blush_y):
    return (f'  <circle cx="{ex}" cy="{ey}" r="9" fill="#2B2B3A"/>\n'
            f'  <circle cx="{ex - 3}" cy="{ey - 3}" r="3.2" fill="#FFFFFF"/>\n'
            f'  <circle cx="{ex + 38}" cy="{ey}" r="9" fill="#2B2B3A"/>\n'
            f'  <circle cx="{ex + 35}" cy="{ey - 3}" r="3.2" fill="#FFFFFF"/>\n'
            f'  <path d="M{mouth_x} {mouth_y} Q{mouth_x + 18} {mouth_y + 14} {mouth_x + 36} {mouth_y}" stroke="{DARK}" '
            'stroke-width="5" stroke-linecap="round" fill="none"/>\n'
            f'  <ellipse cx="{blush_x}" cy="{blush_y}" rx="11" ry="7" fill="#FFB3C1" opacity="0.85"/>\n'
            f'  <ellipse cx="{blush_x + 62}" cy="{blush_y}" rx="11" ry="7" fill="#FFB3C1" opacity="0.85"/>\n')


# The plush beluga resting in the carousel: a round white whale sitting up, the big forehead,
# two flippers, the fluke curled up behind.
PIECES["beluga"] = svg(160, 167,
    shadow(80, 156, 58, 8) +
    f'  <path d="M120 112 C140 100 150 82 146 66 C156 62 160 52 154 46 C146 50 140 56 138 64 '
    f'C130 56 120 56 116 62 C124 68 128 80 116 98 Z" fill="{BELUGA_SHADE}"/>\n'
    f'  <path d="M80 20 C122 20 140 52 140 90 C140 128 114 152 80 152 C46 152 20 128 20 90 C20 52 38 20 80 20 Z" '
    f'fill="{BELUGA_SHADE}"/>\n'
    f'  <path d="M80 20 C122 20 140 52 138 88 C136 120 112 140 80 140 C48 140 24 120 22 88 C20 52 38 20 80 20 Z" '
    f'fill="{BELUGA}"/>\n'
    f'  <path d="M26 108 C10 112 6 128 14 134 C22 130 32 124 36 116 Z" fill="{BELUGA_DEEP}"/>\n'
    f'  <path d="M134 108 C150 112 154 128 146 134 C138 130 128 124 124 116 Z" fill="{BELUGA_DEEP}"/>\n'
    '  <ellipse cx="62" cy="40" rx="24" ry="10" fill="#FFFFFF" transform="rotate(-18 62 40)"/>\n' +
    beluga_face(61, 86, 62, 106, 48, 104))

# The plush beluga held up by its fluke: it hangs long, the fluke pinched at the top.
PIECES["beluga_pick"] = svg(160, 263,
    f'  <path d="M80 58 C58 40 40 30 30 12 C48 8 66 14 80 26 C94 14 112 8 130 12 C120 30 102 40 80 58 Z" '
    f'fill="{BELUGA_SHADE}"/>\n'
    f'  <path d="M80 48 C100 48 112 66 122 96 C134 132 142 170 138 200 C134 236 110 256 80 256 '
    f'C50 256 26 236 22 200 C18 170 26 132 38 96 C48 66 60 48 80 48 Z" fill="{BELUGA_SHADE}"/>\n'
    f'  <path d="M80 48 C100 48 112 66 120 96 C130 132 136 168 134 196 C130 228 108 244 80 244 '
    f'C52 244 30 228 26 196 C24 168 30 132 40 96 C48 66 60 48 80 48 Z" fill="{BELUGA}"/>\n'
    f'  <path d="M30 170 C12 166 2 180 8 190 C18 190 28 186 34 180 Z" fill="{BELUGA_DEEP}"/>\n'
    f'  <path d="M130 170 C148 166 158 180 152 190 C142 190 132 186 126 180 Z" fill="{BELUGA_DEEP}"/>\n'
    '  <ellipse cx="60" cy="120" rx="10" ry="30" fill="#FFFFFF" transform="rotate(12 60 120)"/>\n' +
    beluga_face(61, 196, 62, 216, 48, 214))

# The bedroom's light switch: a wall plate with its rocker up and a warm lamp (light on), or
# down with a little moon (light off).
def switch(on):
    plate = ('  <rect x="14" y="22" width="122" height="182" rx="30" fill="' + DARK + '" opacity="0.2"/>\n'
             '  <rect x="14" y="14" width="122" height="182" rx="30" fill="#E8DCCB"/>\n'
             '  <rect x="14" y="10" width="122" height="178" rx="30" fill="#FFF6EC"/>\n'
             '  <rect x="44" y="48" width="62" height="104" rx="20" fill="#D9CDBE"/>\n')
    if on:
        rocker = ('  <rect x="48" y="50" width="54" height="56" rx="16" fill="#FFFFFF"/>\n'
                  '  <rect x="48" y="98" width="54" height="50" rx="16" fill="#EFE6DA"/>\n'
                  '  <rect x="56" y="58" width="30" height="8" rx="4" fill="' + SUN + '"/>\n')
        mark = ('  <circle cx="75" cy="174" r="9" fill="' + SUN + '"/>\n'
                '  <circle cx="75" cy="174" r="15" fill="' + SUN + '" opacity="0.35"/>\n')
    else:
        rocker = ('  <rect x="48" y="54" width="54" height="50" rx="16" fill="#EFE6DA"/>\n'
                  '  <rect x="48" y="94" width="54" height="56" rx="16" fill="#FFFFFF"/>\n'
                  '  <rect x="56" y="134" width="30" height="8" rx="4" fill="#7B86C9"/>\n')
        mark = ('  <circle cx="75" cy="174" r="10" fill="#7B86C9"/>\n'
                '  <circle cx="80" cy="170" r="9" fill="#FFF6EC"/>\n')
    return svg(150, 210, plate + rocker + mark)


PIECES["switch_on"] = switch(True)
PIECES["switch_off"] = switch(False)

# The kitchen's empty slot: a mint plus, the way to the shop.
PIECES["plus"] = svg(92, 96,
    '  <circle cx="46" cy="52" r="42" fill="#3FB58D"/>\n'
    f'  <circle cx="46" cy="46" r="42" fill="{MINT}"/>\n'
    '  <path d="M46 26 L46 66 M26 46 L66 46" stroke="#FFFFFF" stroke-width="12" stroke-linecap="round"/>\n'
    '  <ellipse cx="32" cy="22" rx="12" ry="6" fill="#FFFFFF" opacity="0.4" transform="rotate(-30 32 22)"/>\n')

# The antidote's glow while it works and the sparkle when Quib springs back.
PIECES["heal_spark"] = svg(64, 64,
    '  <path d="M32 2 C35 22 42 29 62 32 C42 35 35 42 32 62 C29 42 22 35 2 32 C22 29 29 22 32 2 Z" fill="#FFE27A"/>\n'
    '  <path d="M32 14 C34 26 38 30 50 32 C38 34 34 38 32 50 C30 38 26 34 14 32 C26 30 30 26 32 14 Z" fill="#FFFFFF"/>\n')
PIECES["heal_glow"] = svg(96, 96,
    '  <circle cx="48" cy="48" r="44" fill="#A8F0C6" opacity="0.35"/>\n'
    '  <circle cx="48" cy="48" r="28" fill="#C9F7DC" opacity="0.6"/>\n'
    '  <circle cx="48" cy="48" r="14" fill="#FFFFFF" opacity="0.9"/>\n')


def main():
    for name, text in PIECES.items():
        with open(os.path.join(HERE, name + ".svg"), "w") as f:
            f.write(text)


if __name__ == "__main__":
    main()
