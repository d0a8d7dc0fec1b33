#!/usr/bin/env python3
"""Writes the local ad network's art (art/ads/): the house-ad creatives for Quib's own games and
rooms (a 955 x 500 main picture and a 300 x 300 icon each, put together from the scenes' own
art, Quib's rig pieces and the emoji art through @EMOJI placeholders, so they are .svgin) and
the pieces of the ad screens (cards, badge, stars, timer ring, spinner, banner strip, backdrop).

Run after changing a scene, Quib's pieces or this file:  python3 assets/art/ads/make_ads.py"""
import importlib.util
import math
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.normpath(os.path.join(HERE, ".."))

_spec = importlib.util.spec_from_file_location("backdrop", os.path.join(ART, "loading", "make_backdrop.py"))
_backdrop = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_backdrop)

W, H = 955, 500  # the main picture: 1.91 : 1


def inner(path, prefix):
    """The drawing inside one of our SVG files, its ids made unique with `prefix`."""
    with open(os.path.join(ART, path)) as f:
        s = f.read().strip()
    s = re.sub(r"^<svg[^>]*>", "", s)
    s = re.sub(r"</svg>\s*$", "", s)
    s = re.sub(r"<!--.*?-->", "", s, flags=re.S)
    s = s.replace('id="', f'id="{prefix}_').replace("url(#", f"url(#{prefix}_")
    return s.replace('href="#', f'href="#{prefix}_')


def scene(path, prefix, top):
    """A 1080-wide scene (1080 x 2400) cropped to the picture's aspect from y = `top`."""
    h = 1080 * H / W
    return (f'<svg x="0" y="0" width="{W}" height="{H}" viewBox="0 {top} 1080 {h:.1f}" '
            f'preserveAspectRatio="xMidYMid slice">{inner(path, prefix)}</svg>')


def quib(x, y, s, pieces=None):
    """Quib sitting, the point between his feet at (x, y), scaled by s."""
    pieces = pieces or _backdrop.PIECES
    tx, ty = x - 400 * s, y - 770 * s
    body = "".join(_backdrop.piece(p) for p in pieces)
    body = body.replace('id="', f'id="q{int(x)}_').replace("url(#", f"url(#q{int(x)}_")
    return (f'<ellipse cx="{x}" cy="{y + 6 * s}" rx="{230 * s:.1f}" ry="{34 * s:.1f}" fill="#3A2E39" opacity="0.18"/>'
            f'<g transform="translate({tx:.1f} {ty:.1f}) scale({s})">{body}</g>')


def emoji(code, x, y, size, colours="", rotate=0):
    """An emoji (its 36 x 36 drawing) centred at (x, y), `size` wide."""
    k = size / 36
    change = ("," + colours) if colours else ""
    return (f'<g transform="translate({x} {y}) rotate({rotate}) scale({k:.3f}) translate(-18 -18)">'
            f'@EMOJI({code}{change})@</g>')


def piece(path, prefix, x, y, scale, rotate=0, w=0, h=0):
    """One of our SVG pieces drawn with its own box centred at (x, y)."""
    return (f'<g transform="translate({x} {y}) rotate({rotate}) scale({scale}) translate({-w / 2} {-h / 2})">'
            f'{inner(path, prefix)}</g>')


def frame(body, name):
    """The picture: rounded corners, the drawing, a soft inner edge."""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">'
            f'<defs><clipPath id="{name}_clip"><rect width="{W}" height="{H}" rx="36"/></clipPath></defs>'
            f'<g clip-path="url(#{name}_clip)">{body}</g>'
            f'<rect x="3" y="3" width="{W - 6}" height="{H - 6}" rx="34" fill="none" stroke="#FFFFFF" '
            f'stroke-opacity="0.5" stroke-width="6"/></svg>\n')


def sparkles(points):
    return "".join(emoji("2728", x, y, s) for x, y, s in points)


GREY = "#99AAB5=#99AAB5,#66757F=#66757F"
BLUE = "#99AAB5=#6CB4EE,#66757F=#3A6F9E"
YELLOW = "#99AAB5=#FFCC4D,#66757F=#C98A1B"


def feature_whack():
    k = W / 1080
    hole = lambda i: (150 + 260 * i) * k
    body = scene("whack/garden.svg", "g", 330)
    body += emoji("1f42d", hole(0), 300, 150, GREY)
    body += emoji("1f42d", hole(1), 330, 150, BLUE)
    body += emoji("1f42d", hole(2), 300, 150, YELLOW)
    body += piece("whack/pow.svg", "pow", hole(1) + 80, 250, 0.7, -12, 220, 220)
    body += quib(825, 505, 0.46)
    body += sparkles([(560, 120, 60), (90, 150, 44)])
    return frame(body, "whack")


def feature_crazyarrow():
    body = scene("crazyarrow/sky.svg", "s", 260)
    body += piece("crazyarrow/target.svg", "t", 380, 250, 0.68, 0, 600, 600)
    for x, y, r in [(300, 380, 200), (470, 390, 160), (380, 440, 180)]:
        body += piece("crazyarrow/arrow.svg", f"a{x}", x, y, 0.62, r, 64, 310)
    body += quib(790, 505, 0.5)
    body += sparkles([(170, 90, 56), (620, 110, 44)])
    return frame(body, "arrow")


def feature_hungry():
    body = scene("hungry/farm.svg", "f", 380)
    path = [(120, 420), (250, 330), (400, 400), (530, 310)]
    d = "M" + " L".join(f"{x} {y}" for x, y in path)
    body += (f'<path d="{d}" fill="none" stroke="#FFFFFF" stroke-width="14" stroke-linecap="round" '
             f'stroke-linejoin="round" stroke-dasharray="2 26" opacity="0.95"/>')
    body += f'<path d="{d}" fill="none" stroke="#FF7A59" stroke-width="8" stroke-linecap="round" stroke-linejoin="round" opacity="0.8"/>'
    for i, (x, y) in enumerate(path):
        body += emoji("1f414" if i < 2 else "1f425", x, y - 20, 100)
    body += quib(800, 505, 0.48)
    return frame(body, "hungry")


def feature_gym():
    body = scene("gym/gym.svg", "y", 960)
    body += quib(478, 478, 0.56)
    body += emoji("1f4aa", 260, 230, 120, "", -15)
    body += emoji("1f4aa", 700, 230, 120, "", 15)
    body += sparkles([(180, 110, 56), (780, 100, 50), (470, 70, 40)])
    return frame(body, "gym")


def feature_kitchen():
    body = scene("rooms/kitchen.svg", "k", 1000)
    body += quib(478, 470, 0.52)
    for code, x, y, s, r in [("1f41f", 200, 170, 120, -15), ("1f34e", 760, 160, 100, 10),
                             ("1f36a", 150, 360, 96, 0), ("1f35e", 800, 350, 104, -8)]:
        body += emoji(code, x, y, s, "", r)
    body += sparkles([(330, 90, 48), (640, 80, 40)])
    return frame(body, "kitchen")


def icon(name, colour, dark, content):
    """A 300 x 300 rounded-square icon in the creative's colour with its motif."""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="300" height="300" viewBox="0 0 300 300">'
            f'<rect x="8" y="14" width="284" height="280" rx="72" fill="{dark}"/>'
            f'<rect x="8" y="6" width="284" height="272" rx="72" fill="{colour}"/>'
            f'<rect x="48" y="22" width="140" height="22" rx="11" fill="#FFFFFF" opacity="0.35"/>'
            f'<circle cx="150" cy="146" r="104" fill="#FFFFFF" opacity="0.22"/>'
            f'{content}</svg>\n')


ICONS = {
    "whack": ("#FF7A59", "#D9603F", emoji("1f42d", 150, 146, 190, GREY)),
    "crazyarrow": ("#4CC9F0", "#2FA6CC", piece("crazyarrow/target.svg", "t", 150, 146, 0.31, 0, 600, 600)
                   + piece("crazyarrow/arrow.svg", "a", 150, 190, 0.38, 180, 64, 310)),
    "hungry": ("#52D1A3", "#3BB58A", emoji("1f425", 150, 146, 190)),
    "gym": ("#FFC93C", "#E0A821", emoji("1f4aa", 150, 146, 180)),
    "kitchen": ("#B98CF0", "#9468D1", emoji("1f41f", 150, 146, 190)),
}


# ---------------------------------------------------------------- the screens' pieces

def card(name, fill, shade, size=256, r=60):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" viewBox="0 0 {size} {size}">'
            f'<rect x="6" y="16" width="{size - 12}" height="{size - 20}" rx="{r}" fill="#3A2E39" opacity="0.16"/>'
            f'<rect x="6" y="10" width="{size - 12}" height="{size - 20}" rx="{r}" fill="{shade}"/>'
            f'<rect x="6" y="4" width="{size - 12}" height="{size - 20}" rx="{r}" fill="{fill}"/>'
            f'</svg>\n')


def star(fill, shade):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = 30 if i % 2 == 0 else 13
        pts.append(f"{32 + rr * math.cos(a):.1f} {33 + rr * math.sin(a):.1f}")
    d = "M" + " L".join(pts) + " Z"
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">'
            f'<path d="{d}" fill="{shade}" transform="translate(0 2)"/>'
            f'<path d="{d}" fill="{fill}" stroke="{fill}" stroke-width="4" stroke-linejoin="round"/></svg>\n')


PIECES = {
    "card.svg": card("card", "#FFFFFF", "#F1E2D3"),
    "native_card.svg": card("native", "#FFF8F0", "#F1E2D3"),
    "badge.svg": ('<svg xmlns="http://www.w3.org/2000/svg" width="120" height="72" viewBox="0 0 120 72">'
                  '<rect x="2" y="8" width="116" height="62" rx="31" fill="#E0A821"/>'
                  '<rect x="2" y="2" width="116" height="62" rx="31" fill="#FFC93C"/>'
                  '<rect x="22" y="10" width="50" height="10" rx="5" fill="#FFFFFF" opacity="0.45"/></svg>\n'),
    "ad_choices.svg": ('<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">'
                       '<circle cx="32" cy="32" r="29" fill="#FFFFFF" opacity="0.92"/>'
                       '<circle cx="32" cy="32" r="22" fill="#4CC9F0"/>'
                       '<rect x="28" y="28" width="8" height="20" rx="4" fill="#FFFFFF"/>'
                       '<circle cx="32" cy="19" r="5" fill="#FFFFFF"/></svg>\n'),
    "timer.svg": ('<svg xmlns="http://www.w3.org/2000/svg" width="120" height="120" viewBox="0 0 120 120">'
                  '<circle cx="60" cy="62" r="54" fill="#3A2E39" opacity="0.25"/>'
                  '<circle cx="60" cy="58" r="54" fill="#3A2E39" opacity="0.55"/>'
                  '<circle cx="60" cy="58" r="44" fill="none" stroke="#FFFFFF" stroke-width="8" opacity="0.9"/></svg>\n'),
    "star.svg": star("#FFC93C", "#E0A821"),
    "star_empty.svg": star("#E6DCD2", "#D3C6B9"),
    "banner_back.svg": ('<svg xmlns="http://www.w3.org/2000/svg" width="256" height="150" viewBox="0 0 256 150">'
                        '<rect width="256" height="150" fill="#FFFFFF"/>'
                        '<rect width="256" height="6" fill="#3A2E39" opacity="0.12"/>'
                        '<rect y="6" width="256" height="4" fill="#FFC93C"/></svg>\n'),
    "spinner.svg": ('<svg xmlns="http://www.w3.org/2000/svg" width="180" height="180" viewBox="0 0 180 180">'
                    '<circle cx="90" cy="90" r="70" fill="none" stroke="#FFE8CC" stroke-width="22"/>'
                    '<path d="M90 20 A70 70 0 0 1 160 90" fill="none" stroke="#FF7A59" stroke-width="22" '
                    'stroke-linecap="round"/>'
                    '<path d="M160 90 A70 70 0 0 1 118 154" fill="none" stroke="#FFC93C" stroke-width="22" '
                    'stroke-linecap="round" opacity="0.9"/></svg>\n'),
}


def screen_back():
    """The full-screen ad's backdrop: white shapes the creative's colour tints."""
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="1080" height="2400" viewBox="0 0 1080 2400">',
             '<defs><linearGradient id="v" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#FFFFFF"/>'
             '<stop offset="1" stop-color="#C8C8C8"/></linearGradient></defs>',
             '<rect width="1080" height="2400" fill="url(#v)"/>',
             _backdrop.rays(540, 1100, 16, 1500).replace('opacity="0.16"', 'opacity="0.10"'),
             '<circle cx="60" cy="560" r="260" fill="#FFFFFF" opacity="0.18"/>',
             '<circle cx="1040" cy="1900" r="320" fill="#FFFFFF" opacity="0.14"/>']
    for i, (x, y, a) in enumerate([(120, 300, -20), (960, 420, 15), (90, 2080, -10), (980, 2220, 20),
                                   (200, 1180, 10), (900, 1320, -15)]):
        parts.append(_backdrop.paw(x, y, a, 0.8, 0.25 if i % 2 else 0.18))
    parts.append("</svg>\n")
    return "".join(parts)


def main():
    features = {"whack": feature_whack, "crazyarrow": feature_crazyarrow, "hungry": feature_hungry,
                "gym": feature_gym, "kitchen": feature_kitchen}
    for name, make in features.items():
        with open(os.path.join(HERE, f"feature_{name}.svgin"), "w") as f:
            f.write(make())
    for name, (colour, dark, content) in ICONS.items():
        with open(os.path.join(HERE, f"icon_{name}.svgin"), "w") as f:
            f.write(icon(name, colour, dark, content))
    for name, text in PIECES.items():
        with open(os.path.join(HERE, name), "w") as f:
            f.write(text)
    with open(os.path.join(HERE, "screen_back.svg"), "w") as f:
        f.write(screen_back())


if __name__ == "__main__":
    main()
