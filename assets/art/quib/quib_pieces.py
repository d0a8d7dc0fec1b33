"""Quib's rig pieces as SVG fragments, drawn in one shared frame (800 x 820, y down, the
feet at y = 770) so the pieces line up; make_quib.py crops each to its own file."""

FUR = dict(base="#F4A259", shade="#E38B45", stripe="#E07A2E", belly="#FFE8CC",
           inner="#FF8FA3", nose="#FF8FA3", belly_shade="#F6D5B0")
DEAD = dict(base="#B9B9C9", shade="#A2A2B6", stripe="#9C9CB2", belly="#E6E6EF",
            inner="#E3B7C3", nose="#D9A0AE", belly_shade="#D3D3DF")
DARK = "#2B2B3A"
TEXT = "#3A2E39"

HEAD = "M400 140 C525 140 612 205 616 305 C620 405 530 458 400 458 C270 458 180 405 184 305 C188 205 275 140 400 140 Z"
BODY = "M400 418 C482 418 536 500 546 602 C556 702 500 748 400 748 C300 748 244 702 254 602 C264 500 318 418 400 418 Z"
BODY_FAT = "M400 418 C515 418 592 505 604 610 C616 712 540 752 400 752 C260 752 184 712 196 610 C208 505 285 418 400 418 Z"
EAR_L = "M212 262 C196 180 200 118 224 82 C234 68 252 66 266 78 C298 104 332 140 352 176 Z"
EAR_L_IN = "M238 222 C228 170 230 130 244 108 C250 100 258 100 266 108 C284 128 304 152 316 178 Z"


def mirror(path):
    """The path mirrored about x = 400 (numbers alternate x, y)."""
    out, nums, i = [], path.replace(",", " ").split(), 0
    for tok in nums:
        if tok[0].isalpha():
            out.append(tok[0])
            tok = tok[1:]
            i = 0
            if not tok:
                continue
        v = float(tok)
        out.append(("%g" % (800 - v)) if i % 2 == 0 else ("%g" % v))
        i += 1
    s = ""
    for t in out:
        s += (t if t.isalpha() else " " + t)
    return s


def shaded(uid, path, base, shade, shadow):
    """A shape with a darker shade clipped inside it: `shadow` is the shade's own path."""
    return (f'<defs><clipPath id="c{uid}"><path d="{path}"/></clipPath></defs>'
            f'<path d="{path}" fill="{base}"/>'
            f'<g clip-path="url(#c{uid})"><path d="{shadow}" fill="{shade}"/></g>')


def head(p, uid):
    s = shaded(uid, HEAD, p["base"], p["shade"],
               "M150 400 C250 470 550 470 650 400 L650 500 L150 500 Z M560 170 C640 230 650 330 620 420 L700 420 L700 150 Z")
    # forehead stripes
    for x, h, r in ((366, 46, -12), (400, 56, 0), (434, 46, 12)):
        s += f'<rect x="{x-9}" y="132" width="18" height="{h}" rx="9" fill="{p["stripe"]}" transform="rotate({r} {x} 140)"/>'
    # side stripes
    s += f'<path d="M190 290 C215 286 235 292 250 300 C236 304 214 306 188 312 Z" fill="{p["stripe"]}"/>'
    s += f'<path d="M610 290 C585 286 565 292 550 300 C564 304 586 306 612 312 Z" fill="{p["stripe"]}"/>'
    # muzzle
    s += f'<ellipse cx="368" cy="392" rx="52" ry="40" fill="{p["belly"]}"/>'
    s += f'<ellipse cx="432" cy="392" rx="52" ry="40" fill="{p["belly"]}"/>'
    s += f'<ellipse cx="400" cy="418" rx="44" ry="28" fill="{p["belly"]}"/>'
    # highlight
    s += '<ellipse cx="292" cy="186" rx="44" ry="17" fill="#FFFFFF" opacity="0.35" transform="rotate(-24 292 186)"/>'
    return s


def ear(p, uid, right):
    outer, inner = (mirror(EAR_L), mirror(EAR_L_IN)) if right else (EAR_L, EAR_L_IN)
    shadow = mirror("M180 60 L232 60 C220 120 222 190 240 270 L180 270 Z") if right else "M180 60 L232 60 C220 120 222 190 240 270 L180 270 Z"
    return shaded(uid, outer, p["base"], p["shade"], shadow) + f'<path d="{inner}" fill="{p["inner"]}"/>'


def eye_white(cx):
    return (f'<defs><clipPath id="w{cx}"><ellipse cx="{cx}" cy="300" rx="62" ry="70"/></clipPath></defs>'
            f'<ellipse cx="{cx}" cy="300" rx="62" ry="70" fill="#FFFFFF"/>'
            f'<g clip-path="url(#w{cx})"><ellipse cx="{cx}" cy="380" rx="90" ry="40" fill="#E9ECF4"/></g>')


def iris(cx):
    return (f'<defs><clipPath id="i{cx}"><ellipse cx="{cx}" cy="310" rx="46" ry="51"/></clipPath></defs>'
            f'<ellipse cx="{cx}" cy="310" rx="46" ry="51" fill="#7BC86C"/>'
            f'<g clip-path="url(#i{cx})"><ellipse cx="{cx}" cy="366" rx="70" ry="34" fill="#5FAF55"/></g>'
            f'<ellipse cx="{cx}" cy="312" rx="28" ry="32" fill="{DARK}"/>'
            f'<circle cx="{cx-15}" cy="292" r="12" fill="#FFFFFF"/>'
            f'<circle cx="{cx+14}" cy="326" r="6" fill="#FFFFFF"/>')


def lid_cover(p, cx):
    return f'<ellipse cx="{cx}" cy="299" rx="67" ry="75" fill="{p["base"]}"/>'


def eyelid(p, cx, kind):
    line = f'stroke="{DARK}" stroke-width="9" stroke-linecap="round" fill="none"'
    if kind == "blink":
        return lid_cover(p, cx) + f'<path d="M{cx-50} 302 Q{cx} 338 {cx+50} 302" {line}/>'
    if kind == "sleep":
        lash = f'<path d="M{cx-48} 312 l-10 6" {line}/>' if cx < 400 else f'<path d="M{cx+48} 312 l10 6" {line}/>'
        return lid_cover(p, cx) + f'<path d="M{cx-48} 312 Q{cx} 332 {cx+48} 312" {line}/>' + lash
    # sulk: the upper half of the eye covered, a heavy flat lid
    tilt = 8 if cx < 400 else -8
    return (f'<defs><clipPath id="s{cx}"><path d="M{cx-80} 200 L{cx+80} 200 L{cx+80} {292+tilt} L{cx-80} {292-tilt} Z"/></clipPath></defs>'
            f'<g clip-path="url(#s{cx})">{lid_cover(p, cx)}</g>'
            f'<path d="M{cx-60} {292-tilt*0.8:.0f} L{cx+60} {292+tilt*0.8:.0f}" {line}/>')


def brow(cx):
    d = 1 if cx < 400 else -1
    return (f'<path d="M{cx-46*d} 214 Q{cx} 216 {cx+44*d} 246" stroke="#9A4A1C" stroke-width="17" '
            f'stroke-linecap="round" fill="none"/>')


def nose(p):
    return (f'<path d="M380 352 Q400 342 420 352 Q426 358 414 368 L405 375 Q400 379 395 375 L386 368 Q374 358 380 352 Z" fill="{p["nose"]}"/>'
            '<ellipse cx="392" cy="353" rx="7" ry="3.5" fill="#FFFFFF" opacity="0.6"/>')


MOUTH_LINE = f'stroke="{TEXT}" stroke-width="6" stroke-linecap="round" stroke-linejoin="round" fill="none"'


def mouth(kind):
    stem = f'<path d="M400 374 L400 386" {MOUTH_LINE}/>'
    if kind == "closed":
        return stem + f'<path d="M370 382 Q385 400 400 386 Q415 400 430 382" {MOUTH_LINE}/>'
    if kind == "open":
        return (stem + '<path d="M376 386 Q400 380 424 386 Q422 420 400 422 Q378 420 376 386 Z" fill="#7A2E3E"/>'
                '<ellipse cx="400" cy="412" rx="14" ry="8" fill="#FF7A93"/>')
    if kind == "wide":
        return ('<path d="M358 380 Q400 372 442 380 Q438 446 400 450 Q362 446 358 380 Z" fill="#7A2E3E"/>'
                '<path d="M376 436 Q400 418 424 436 Q412 450 400 450 Q388 450 376 436 Z" fill="#FF7A93"/>'
                '<path d="M366 381 L372 394 L378 382 Z M434 381 L428 394 L422 382 Z" fill="#FFFFFF"/>')
    if kind == "chew":
        return stem + f'<path d="M368 392 Q384 378 400 390 Q416 402 432 386" {MOUTH_LINE}/>'
    if kind == "tongue":
        return (stem + f'<path d="M370 382 Q385 400 400 386 Q415 400 430 382" {MOUTH_LINE}/>'
                '<path d="M388 392 Q400 389 412 392 L413 410 Q400 428 387 410 Z" fill="#FF7A93"/>'
                '<path d="M400 396 L400 410" stroke="#E0566F" stroke-width="3" stroke-linecap="round"/>')
    raise ValueError(kind)


def whiskers(right):
    line = f'stroke="{TEXT}" stroke-width="4" stroke-linecap="round" fill="none" opacity="0.55"'
    if not right:
        return (f'<path d="M318 372 Q260 356 206 356" {line}/><path d="M318 386 Q262 384 204 392" {line}/>'
                f'<path d="M320 400 Q266 410 214 428" {line}/>')
    return (f'<path d="M482 372 Q540 356 594 356" {line}/><path d="M482 386 Q538 384 596 392" {line}/>'
            f'<path d="M480 400 Q534 410 586 428" {line}/>')


def cheek(cx, kind, fat):
    w = 1.4 if fat else 1.0
    cx = cx - 12 if cx < 400 else cx + 12
    if kind == "blush":
        return (f'<ellipse cx="{cx}" cy="384" rx="{34*w:.0f}" ry="19" fill="#FF8FA3" opacity="0.55"/>'
                f'<ellipse cx="{cx-10*w:.0f}" cy="380" rx="6" ry="4" fill="#FFFFFF" opacity="0.5"/>')
    return (f'<ellipse cx="{cx}" cy="384" rx="{40*w:.0f}" ry="22" fill="#FF3B3B" opacity="0.6"/>'
            f'<path d="M{cx-14} 378 l10 -7 M{cx-2} 382 l10 -7 M{cx+10} 386 l10 -7" stroke="#D92B2B" stroke-width="4" stroke-linecap="round"/>')


def body(p, uid, fat):
    path = BODY_FAT if fat else BODY
    w = 1.4 if fat else 1.0
    s = shaded(uid, path, p["base"], p["shade"],
               f"M{400+150*w:.0f} 430 C{400+40*w:.0f} 520 {400+60*w:.0f} 700 {400+10*w:.0f} 760 L{400+220*w:.0f} 760 L{400+220*w:.0f} 430 Z")
    for y, d in ((520, 0), (575, 6)):
        lx = 400 - 128 * w - d
        s += f'<path d="M{lx:.0f} {y} C{lx+22:.0f} {y-4} {lx+42:.0f} {y+4} {lx+52:.0f} {y+14} C{lx+34:.0f} {y+16} {lx+16:.0f} {y+16} {lx-4:.0f} {y+20} Z" fill="{p["stripe"]}"/>'
        rx = 400 + 128 * w + d
        s += f'<path d="M{rx:.0f} {y} C{rx-22:.0f} {y-4} {rx-42:.0f} {y+4} {rx-52:.0f} {y+14} C{rx-34:.0f} {y+16} {rx-16:.0f} {y+16} {rx+4:.0f} {y+20} Z" fill="{p["stripe"]}"/>'
    return s


def belly(p, fat):
    w = 1.4 if fat else 1.0
    return (f'<ellipse cx="400" cy="628" rx="{84*w:.0f}" ry="{98 if not fat else 104}" fill="{p["belly"]}"/>'
            f'<ellipse cx="{400-34*w:.0f}" cy="570" rx="{22*w:.0f}" ry="10" fill="#FFFFFF" opacity="0.45" transform="rotate(-20 {400-34*w:.0f} 570)"/>')


def paw(p, uid, cx, cy, rx, ry, toes):
    s = shaded(uid, f"M{cx-rx} {cy} A{rx} {ry} 0 1 0 {cx+rx} {cy} A{rx} {ry} 0 1 0 {cx-rx} {cy} Z",
               p["base"], p["shade"], f"M{cx-rx*1.3:.0f} {cy+ry:.0f} A{rx*1.3:.0f} {ry*0.75:.0f} 0 1 0 {cx+rx*1.3:.0f} {cy+ry:.0f} A{rx*1.3:.0f} {ry*0.75:.0f} 0 1 0 {cx-rx*1.3:.0f} {cy+ry:.0f} Z")
    if toes:
        for dx in (-rx * 0.33, rx * 0.33):
            s += (f'<path d="M{cx+dx:.0f} {cy+ry*0.05:.0f} L{cx+dx:.0f} {cy+ry*0.75:.0f}" stroke="{p["stripe"]}" '
                  'stroke-width="5" stroke-linecap="round"/>')
    s += f'<ellipse cx="{cx-rx*0.35:.0f}" cy="{cy-ry*0.45:.0f}" rx="{rx*0.3:.0f}" ry="{ry*0.18:.0f}" fill="#FFFFFF" opacity="0.35"/>'
    return s


TAIL = [((528, 690), (598, 668), 46), ((598, 668), (646, 612), 43), ((646, 612), (668, 540), 40),
        ((668, 540), (656, 466), 38)]


def tail(p, i):
    (x0, y0), (x1, y1), w = TAIL[i]
    s = f'<path d="M{x0} {y0} L{x1} {y1}" stroke="{p["base"]}" stroke-width="{w}" stroke-linecap="round"/>'
    # a shade along one flank, inside the segment
    import math
    dx, dy = x1 - x0, y1 - y0
    n = math.hypot(dx, dy)
    ox, oy = dy / n * w * 0.2, -dx / n * w * 0.2
    if ox < 0:
        ox, oy = -ox, -oy
    s += (f'<path d="M{x0 + dx*0.1 + ox:.1f} {y0 + dy*0.1 + oy:.1f} L{x0 + dx*0.9 + ox:.1f} {y0 + dy*0.9 + oy:.1f}" '
          f'stroke="{p["shade"]}" stroke-width="{w*0.4:.0f}" stroke-linecap="round"/>')
    if i in (1, 2):
        s += (f'<path d="M{x0 + dx*0.42:.1f} {y0 + dy*0.42:.1f} L{x0 + dx*0.64:.1f} {y0 + dy*0.64:.1f}" '
              f'stroke="{p["stripe"]}" stroke-width="{w+1}" stroke-linecap="butt"/>')
    if i == 3:
        s += f'<circle cx="{x1}" cy="{y1}" r="{w/2+0.5}" fill="{p["stripe"]}"/>'
        s += f'<ellipse cx="{x1-6}" cy="{y1-6}" rx="7" ry="4" fill="#FFFFFF" opacity="0.4"/>'
    return s


def eye_x(cx):
    line = f'stroke="{TEXT}" stroke-width="15" stroke-linecap="round"'
    return (f'<path d="M{cx-32} 270 L{cx+32} 334" {line}/><path d="M{cx+32} 270 L{cx-32} 334" {line}/>')


def halo():
    return ('<ellipse cx="400" cy="62" rx="96" ry="24" fill="none" stroke="#FFE27A" stroke-width="22" opacity="0.45"/>'
            '<ellipse cx="400" cy="62" rx="96" ry="24" fill="none" stroke="#FFC93C" stroke-width="11"/>'
            '<ellipse cx="352" cy="48" rx="14" ry="4" fill="#FFFFFF" opacity="0.8"/>')


# The ten dirt places (shared frame) and the bone each hangs from.
DIRT = [((302, 206), "head"), ((528, 335), "head"), ((470, 176), "head"), ((318, 548), "body"),
        ((486, 612), "body"), ((402, 706), "body"), ((350, 742), "paw_fl"), ((516, 730), "paw_br"),
        ((622, 640), "tail2"), ((658, 572), "tail3")]


def blob(n, cx, cy, heavy):
    """A mud blob: a few overlapping rounded lumps, the same for the same n."""
    import math
    import random
    rnd = random.Random(n * 7919)
    size = (36 if heavy else 24) + rnd.uniform(0, 8)
    colour, opacity = ("#5E3A1A", 0.8) if heavy else ("#8B5A2B", 0.6)
    s = f'<g opacity="{opacity}" fill="{colour}">'
    s += f'<ellipse cx="{cx}" cy="{cy}" rx="{size:.1f}" ry="{size*0.78:.1f}"/>'
    for k in range(4 if heavy else 3):
        a = rnd.uniform(0, 2 * math.pi)
        r = size * rnd.uniform(0.45, 0.7)
        s += f'<circle cx="{cx + math.cos(a)*size*0.7:.1f}" cy="{cy + math.sin(a)*size*0.6:.1f}" r="{r:.1f}"/>'
    if heavy:
        for k in range(3):
            a = rnd.uniform(0, 2 * math.pi)
            s += f'<circle cx="{cx + math.cos(a)*size*1.55:.1f}" cy="{cy + math.sin(a)*size*1.3:.1f}" r="{rnd.uniform(5, 9):.1f}"/>'
    s += '</g>'
    return s
