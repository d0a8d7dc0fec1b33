#!/usr/bin/env python3
"""Writes Quib's rig pieces (assets/art/quib/*.svg, each cropped to its own size) and his four
skeletons (assets/skeletons/quib.json, quib_fat.json, quib_dead.json, quib_dead_fat.json).

Run after changing a piece, a bone or an animation:  python3 assets/art/quib/make_quib.py
Needs rsvg-convert and ImageMagick's convert (to find each piece's bounds)."""
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import quib_pieces as P  # noqa: E402
import quib_animations as A  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SKELETONS = os.path.normpath(os.path.join(HERE, "..", "..", "skeletons"))
FRAME_W, FRAME_H = 800, 820
ORIGIN = (400, 770)  # the root bone (between the feet) in the shared frame
PAD = 3


def pieces():
    """Every piece: file name -> SVG fragment in the shared frame."""
    out = {}
    for tag, pal in (("", P.FUR), ("_dead", P.DEAD)):
        out["head" + tag] = P.head(pal, "h" + tag)
        out["ear_l" + tag] = P.ear(pal, "el" + tag, False)
        out["ear_r" + tag] = P.ear(pal, "er" + tag, True)
        out["nose" + tag] = P.nose(pal)
        for fat in (False, True):
            ft = "_fat" if fat else ""
            out["body" + ft + tag] = P.body(pal, "b" + ft + tag, fat)
            out["belly" + ft + tag] = P.belly(pal, fat)
        out["paw_fl" + tag] = P.paw(pal, "pfl" + tag, 350, 742, 42, 30, True)
        out["paw_fr" + tag] = P.paw(pal, "pfr" + tag, 450, 742, 42, 30, True)
        out["paw_bl" + tag] = P.paw(pal, "pbl" + tag, 284, 730, 56, 36, False)
        out["paw_br" + tag] = P.paw(pal, "pbr" + tag, 516, 730, 56, 36, False)
        for i in range(4):
            out[f"tail{i+1}{tag}"] = P.tail(pal, i)
    for side, cx in (("l", 330), ("r", 470)):
        out["eye_white_" + side] = P.eye_white(cx)
        out["iris_" + side] = P.iris(cx)
        out["eye_x_" + side] = P.eye_x(cx)
        for kind in ("blink", "sleep", "sulk"):
            out[f"eyelid_{kind}_{side}"] = P.eyelid(P.FUR, cx, kind)
        out["brow_" + side] = P.brow(cx - 15 if side == "l" else cx + 15)
        out["whisker_" + side] = P.whiskers(side == "r")
        ccx = 290 if side == "l" else 510
        for kind in ("blush", "angry"):
            out[f"cheek_{kind}_{side}"] = P.cheek(ccx, kind, False)
            out[f"cheek_{kind}_fat_{side}"] = P.cheek(ccx, kind, True)
    for kind in ("closed", "open", "wide", "chew", "tongue"):
        out["mouth_" + kind] = P.mouth(kind)
    out["halo"] = P.halo()
    for n, ((x, y), _) in enumerate(P.DIRT, start=1):
        out[f"d{n}"] = P.blob(n, x, y, False)
        out[f"d{n+10}"] = P.blob(n + 10, x, y, True)
    return out


def svg(fragment, box):
    x, y, w, h = box
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="{x} {y} {w} {h}">'
            f'{fragment}</svg>\n')


def bounds(fragment, tmp):
    """The piece's bounding box in the shared frame (x, y, w, h), padded."""
    src, png = os.path.join(tmp, "p.svg"), os.path.join(tmp, "p.png")
    with open(src, "w") as f:
        f.write(svg(fragment, (0, 0, FRAME_W, FRAME_H)))
    subprocess.run(["rsvg-convert", "-o", png, src], check=True)
    info = subprocess.run(["convert", png, "-trim", "-format", "%w %h %X %Y", "info:"], check=True,
                          capture_output=True, text=True).stdout.split()
    w, h, x, y = int(info[0]), int(info[1]), int(info[2]), int(info[3])
    return (x - PAD, y - PAD, w + 2 * PAD, h + 2 * PAD)


def write_art():
    boxes = {}
    with tempfile.TemporaryDirectory() as tmp:
        for name, frag in pieces().items():
            box = bounds(frag, tmp)
            boxes[name] = box
            with open(os.path.join(HERE, name + ".svg"), "w") as f:
                f.write(svg(frag, box))
    return boxes


# Bones: name, parent, position in the shared frame.
BONES = [
    ("root", None, ORIGIN), ("body", "root", (400, 700)), ("head", "body", (400, 430)),
    ("ear_l", "head", (262, 196)), ("ear_r", "head", (538, 196)),
    ("mat_trai", "head", (330, 310)), ("mat_phai", "head", (470, 310)),
    ("brow_l", "head", (315, 230)), ("brow_r", "head", (485, 230)),
    ("mouth", "head", (400, 386)), ("cheek_l", "head", (278, 384)), ("cheek_r", "head", (522, 384)),
    ("halo", "head", (400, 62)),
    ("paw_fl", "root", (350, 742)), ("paw_fr", "root", (450, 742)),
    ("paw_bl", "root", (284, 730)), ("paw_br", "root", (516, 730)),
    ("tail1", "root", (528, 690)), ("tail2", "tail1", (598, 668)), ("tail3", "tail2", (646, 612)),
    ("tail4", "tail3", (668, 540)),
] + [(f"dirt{n}", bone, pos) for n, (pos, bone) in enumerate(P.DIRT, start=1)]

# How the fat figure moves bones (shared frame, x offsets).
FAT_SHIFT = {"paw_fl": -22, "paw_fr": 22, "paw_bl": -66, "paw_br": 66, "tail1": 62, "dirt4": -38,
             "dirt5": 40, "dirt8": 66, "dirt7": -22, "dirt9": 62, "dirt10": 62}


def dirt_slots(ns):
    return [(f"turnon-d{n}", f"dirt{n if n <= 10 else n - 10}", None, [f"d{n}"]) for n in ns]


# Slots back to front: name, bone, setup attachment, attachments of the skin.
def slots(dead):
    eye = ["eye_x"] if dead else ["eye_white", "eye_x"]
    s = [(f"tail{i}", f"tail{i}", f"tail{i}", [f"tail{i}"]) for i in range(1, 5)]
    s += dirt_slots([9, 10, 19, 20])
    s += [("paw_bl", "paw_bl", "paw_bl", ["paw_bl"]), ("paw_br", "paw_br", "paw_br", ["paw_br"])]
    s += [("body", "body", "body", ["body"]), ("belly", "body", "belly", ["belly"])]
    s += dirt_slots([4, 5, 6, 14, 15, 16])
    s += [("paw_fl", "paw_fl", "paw_fl", ["paw_fl"]), ("paw_fr", "paw_fr", "paw_fr", ["paw_fr"])]
    s += dirt_slots([7, 8, 17, 18])
    s += [("ear_l", "ear_l", "ear_l", ["ear_l"]), ("ear_r", "ear_r", "ear_r", ["ear_r"])]
    s += [("head", "head", "head", ["head"])]
    s += dirt_slots([1, 2, 3, 11, 12, 13])
    s += [("cheek_l", "cheek_l", "blush", ["blush", "angry"]), ("cheek_r", "cheek_r", "blush", ["blush", "angry"])]
    s += [("eye_l", "head", eye[0], eye), ("eye_r", "head", eye[0], eye)]
    if not dead:
        s += [("iris_l", "mat_trai", "iris", ["iris"]), ("iris_r", "mat_phai", "iris", ["iris"])]
        s += [("eyelid_l", "head", None, ["blink", "sleep", "sulk"]), ("eyelid_r", "head", None, ["blink", "sleep", "sulk"])]
        s += [("brow_l", "brow_l", None, ["brow"]), ("brow_r", "brow_r", None, ["brow"])]
    s += [("whisker_l", "head", "whisker", ["whisker"]), ("whisker_r", "head", "whisker", ["whisker"])]
    s += [("nose", "head", "nose", ["nose"])]
    mouths = ["closed", "open", "wide", "chew", "tongue"]
    s += [("mouth", "mouth", "tongue" if dead else "closed", mouths)]
    if dead:
        s += [("halo", "halo", "halo", ["halo"])]
    return s


def piece_for(slot, att, fat, dead):
    """The art file behind attachment `att` of slot `slot` in this figure."""
    side = slot[-1]
    dt = "_dead" if dead else ""
    if slot.startswith("turnon-"):
        return att
    if slot in ("body", "belly"):
        return slot + ("_fat" if fat else "") + dt
    if slot.startswith("tail") or slot.startswith("paw") or slot.startswith("ear") or slot in ("head", "nose"):
        return slot + dt
    if slot.startswith("cheek"):
        return f"cheek_{att}{'_fat' if fat else ''}_{side}"
    if slot.startswith("eyelid"):
        return f"eyelid_{att}_{side}"
    if slot.startswith("eye"):
        return f"{att}_{side}"
    if slot.startswith("iris") or slot.startswith("brow") or slot.startswith("whisker"):
        return f"{slot.split('_')[0]}_{side}"
    if slot == "mouth":
        return "mouth_" + att
    if slot == "halo":
        return "halo"
    raise ValueError((slot, att))


def to_skeleton(p):
    return (p[0] - ORIGIN[0], ORIGIN[1] - p[1])


def skeleton(boxes, fat, dead):
    world = {}
    bones = []
    for name, parent, pos in BONES:
        if dead and name in ("mat_trai", "mat_phai", "brow_l", "brow_r"):
            continue
        if not dead and name == "halo":
            continue
        x, y = pos
        if fat:
            x += FAT_SHIFT.get(name, 0)
        world[name] = (x, y)
        b = {"name": name}
        if parent:
            px, py = world[parent]
            b["parent"] = parent
            b["x"], b["y"] = x - px, py - y
        else:
            b["x"], b["y"] = 0, 0
        bones.append(b)
    # attachment offsets come from the un-shifted frame, so a shifted bone carries its pieces
    base = {name: pos for name, _, pos in BONES}
    slot_list, skin = [], {}
    for name, bone, setup, atts in slots(dead):
        slot = {"name": name, "bone": bone}
        if setup:
            slot["attachment"] = setup
        slot_list.append(slot)
        skin[name] = {}
        for att in atts:
            piece = piece_for(name, att, fat, dead)
            x, y, w, h = boxes[piece]
            cx, cy = x + w / 2, y + h / 2
            bx, by = base[bone]
            if fat and piece in ("body_fat", "belly_fat", "body_fat_dead", "belly_fat_dead"):
                pass  # drawn for the fat figure already
            skin[name][att] = {"path": f"quib/{piece}.png", "x": round(cx - bx, 2), "y": round(by - cy, 2),
                               "width": w, "height": h}
    anims = A.animations(dead=dead, fat=fat)
    return {"skeleton": {"name": "quib" + ("_fat" if fat else "") + ("_dead" if dead else ""),
                         "art": "quib", "height": 720},
            "bones": bones, "slots": slot_list, "skin": skin, "events": A.EVENTS, "animations": anims}


def main():
    boxes = write_art()
    os.makedirs(SKELETONS, exist_ok=True)
    for fname, fat, dead in (("quib", False, False), ("quib_fat", True, False), ("quib_dead", False, True),
                             ("quib_dead_fat", True, True)):
        with open(os.path.join(SKELETONS, fname + ".json"), "w") as f:
            json.dump(skeleton(boxes, fat, dead), f, indent=1)
            f.write("\n")
    print("wrote", len(boxes), "pieces and 4 skeletons")


if __name__ == "__main__":
    main()
