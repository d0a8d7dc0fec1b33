#!/usr/bin/env python3
"""Writes Hungry's level list, assets/levels/Hungry.json, once: 48 levels of chickens to join
in one stroke, from three chickens to twelve, open and closed. The first ones are simple
figures; after them the chickens stand so that the hint's straight segments pass ever closer
between other chickens. The file is the content (edit it by hand as you like); the build
checks every level is solved by its own hint path (tools/hungry_levelcheck.cpp).

Points are world offsets from the food's starting place, in the order of the hint's path.

    python3 tools/make_hungry_levels.py"""
import json
import math
import os
import random

OUT = os.path.join(os.path.dirname(__file__), '..', 'assets', 'levels', 'Hungry.json')
COUNT = 48
RADIUS = 0.36           # a chicken's collider (minigames/hungry/level_rules.h)
SIZE = 0.84             # a chicken's picture
HALF_W, HALF_H = 2.15, 2.3
SPACING = 1.0           # the least distance between two chickens, so the pictures stand apart


def dist(a, b):
    return math.hypot(a[0] - b[0], a[1] - b[1])


def seg_dist(p, a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    l2 = dx * dx + dy * dy
    t = 0 if l2 == 0 else max(0, min(1, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / l2))
    return dist(p, (a[0] + t * dx, a[1] + t * dy))


def side(p, a, b):
    return (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0])


def gaps(points, i, j):
    """Per other chicken: (gap between the segment i-j and its collider, side)."""
    out = []
    for k, p in enumerate(points):
        if k in (i, j):
            continue
        out.append((seg_dist(p, points[i], points[j]) - RADIUS, side(p, points[i], points[j])))
    return out


def seg_score(points, i, j, gmin):
    """None when the segment i-j passes too near a chicken; else how much it threads."""
    g = gaps(points, i, j)
    if g and min(x for x, _ in g) < gmin:
        return None
    close = [(x, s) for x, s in g if x < SIZE]
    left = any(s > 0 for _, s in close)
    right = any(s < 0 for _, s in close)
    return len(close) + (3 if left and right else 0)


def fit(points):
    """Rounded to centimetres and kept on the field."""
    return [[round(max(-HALF_W, min(HALF_W, x)), 2), round(max(-HALF_H, min(HALF_H, y)), 2)]
            for x, y in points]


def well_spaced(points):
    return all(dist(a, b) >= SPACING for i, a in enumerate(points) for b in points[i + 1:])


def ring(n, rx, ry, turn=0.0, cx=0.0, cy=0.0):
    return [(cx + rx * math.sin(turn + 2 * math.pi * k / n), cy + ry * math.cos(turn + 2 * math.pi * k / n))
            for k in range(n)]


def lattice(rows, sx, sy, jitter, rnd, turn=0.0):
    """Rows of chickens (`rows` lists each row's count), centred, rows sy apart and chickens
    sx apart within a row; shorter rows sit in the gaps of the longer ones."""
    pts = []
    for r, count in enumerate(rows):
        y = (len(rows) - 1) / 2 * sy - r * sy
        for c in range(count):
            x = (c - (count - 1) / 2) * sx
            pts.append((x + rnd.uniform(-jitter, jitter), y + rnd.uniform(-jitter, jitter)))
    c, s = math.cos(turn), math.sin(turn)
    return [(x * c - y * s, x * s + y * c) for x, y in pts]


def crossings(points, order, closed):
    """How many pairs of the path's segments cross."""
    segs = list(zip(order, order[1:])) + ([(order[-1], order[0])] if closed else [])

    def cross(a, b, c, d):
        def o(p, q, r):
            return (q[0] - p[0]) * (r[1] - p[1]) - (q[1] - p[1]) * (r[0] - p[0])
        return o(a, b, c) * o(a, b, d) < 0 and o(c, d, a) * o(c, d, b) < 0
    n = 0
    for i in range(len(segs)):
        for j in range(i + 2, len(segs)):
            if closed and i == 0 and j == len(segs) - 1:
                continue
            p, q = segs[i]
            r, s = segs[j]
            if cross(points[p], points[q], points[r], points[s]):
                n += 1
    return n


def best_order(rnd, points, closed, gmin, budget=40000):
    """The path through every chicken, segments at least gmin clear of the others, that
    threads the most for the least length and crossing: a randomised depth-first search
    within a budget of steps, started from every chicken."""
    n = len(points)
    score = {}
    for i in range(n):
        for j in range(n):
            if i != j:
                s = seg_score(points, i, j, gmin)
                score[i, j] = None if s is None else s - 0.35 * dist(points[i], points[j])
    best = [None, -1e9]
    steps = [0]

    def finish(path, total):
        if closed:
            s = score[path[-1], path[0]]
            if s is None:
                return
            total += s
        total -= 2.5 * crossings(points, path, closed)
        if total > best[1]:
            best[0], best[1] = list(path), total

    def walk(path, used, total):
        steps[0] += 1
        if steps[0] > budget:
            return
        if len(path) == n:
            finish(path, total)
            return
        nxt = [j for j in range(n) if j not in used and score[path[-1], j] is not None]
        nxt.sort(key=lambda j: -score[path[-1], j] - rnd.random() * 1.5)
        for j in nxt[:4]:
            used.add(j)
            path.append(j)
            walk(path, used, total + score[path[-2], j])
            path.pop()
            used.discard(j)

    for s in range(n):
        steps[0] = 0
        walk([s], {s}, 0)
    return best


def threads(points, order, closed):
    """Segments of the path with a chicken close on each side."""
    segs = list(zip(order, order[1:])) + ([(order[-1], order[0])] if closed else [])
    t = 0
    for i, j in segs:
        close = [(g, s) for g, s in gaps(points, i, j) if g < 0.5]
        if any(s > 0 for _, s in close) and any(s < 0 for _, s in close):
            t += 1
    return t


def figure(n):
    """The first levels: simple figures, the hint's order as written."""
    if n == 1:
        return False, [(-1.4, 0.9), (0, -0.9), (1.4, 0.9)]
    if n == 2:
        return True, ring(3, 1.6, 1.6)
    if n == 3:
        return False, [(-1.5, -1.2), (-1.5, 1.2), (1.5, -1.2), (1.5, 1.2)]
    if n == 4:
        return True, [(-1.3, 1.3), (1.3, 1.3), (1.3, -1.3), (-1.3, -1.3)]
    if n == 5:
        return False, [(-2.0, 1.2), (-1.0, -1.2), (0, 0.9), (1.0, -1.2), (2.0, 1.2)]
    if n == 6:
        # a bow tie: the strokes cross in the middle
        return True, [(-1.4, 1.4), (1.4, -1.4), (1.4, 1.4), (-1.4, -1.4)]
    if n == 7:
        return True, ring(5, 1.9, 1.9)
    if n == 8:
        # a star: every other chicken round the ring
        r = ring(5, 2.0, 2.0)
        return True, [r[0], r[2], r[4], r[1], r[3]]
    if n == 9:
        # a house: the roof, the walls, the floor
        return True, [(0, 2.2), (1.6, 0.9), (1.6, -1.6), (-1.6, -1.6), (-1.6, 0.9)]
    if n == 10:
        # two rows, zigzag between them
        return False, [(-1.8, 1.0), (-0.9, -1.0), (0, 1.0), (0.9, -1.0), (1.8, 1.0), (1.8, -2.2)]
    return None


# The layouts after the figures, each (rows, spacing across, spacing down), easiest first.
LAYOUTS = [
    ([3, 3], 1.9, 2.2), ([2, 3, 2], 2.0, 1.7), ([3, 2, 3], 1.9, 1.6), ([2, 2, 2], 2.2, 1.8),
    ([3, 3, 3], 1.8, 1.7), ([2, 3, 2, 1], 1.9, 1.5), ([3, 2, 3, 2], 1.7, 1.45),
    ([3, 3, 3], 1.6, 1.5), ([2, 3, 3, 2], 1.75, 1.45), ([3, 4, 3], 1.4, 1.7),
    ([3, 3, 3, 3], 1.7, 1.45), ([4, 3, 4], 1.35, 1.6), ([3, 3, 3, 2], 1.55, 1.4),
    ([2, 3, 2, 3, 2], 1.6, 1.15), ([3, 4, 3, 2], 1.35, 1.35), ([4, 4, 4], 1.3, 1.5),
    ([3, 3, 3, 3], 1.45, 1.3), ([3, 2, 3, 2, 2], 1.5, 1.15), ([4, 3, 4], 1.25, 1.35),
]


def generate_rest():
    """Levels 11 to COUNT: each layout turned and shaken a little, its best threading path;
    then ordered by chickens and how much the path threads."""
    out = []
    wanted = COUNT - 10
    k = 0
    while len(out) < wanted:
        rows, sx, sy = LAYOUTS[k % len(LAYOUTS)]
        rnd = random.Random(7000 + k)
        k += 1
        n = sum(rows)
        stage = min(1.0, len(out) / wanted)
        closed = rnd.random() < 0.6
        gmin = 0.5 - 0.38 * stage
        pts = lattice(rows, sx * 0.9, sy * 0.88, 0.1, rnd, rnd.choice([0, 0, math.pi / 2]) + rnd.uniform(-0.12, 0.12))
        if rnd.random() < 0.5:
            pts = [(-x, y) for x, y in pts]
        if any(abs(x) > HALF_W or abs(y) > HALF_H for x, y in pts) or not well_spaced(pts):
            continue
        order, score = best_order(rnd, pts, closed, gmin)
        if order is None:
            continue
        out.append((n, threads(pts, order, closed), closed, [pts[i] for i in order]))
    out.sort(key=lambda e: (e[0], e[1]))
    return [{"ClosePath": c, "Points": fit(p)} for _, _, c, p in out]


def main():
    levels = []
    for n in range(1, 11):
        closed, pts = figure(n)
        levels.append({"ClosePath": closed, "Points": fit(pts)})
    levels += generate_rest()
    with open(OUT, 'w') as f:
        f.write('{"Levels": [\n')
        for i, lv in enumerate(levels):
            f.write('  ' + json.dumps(lv, separators=(', ', ': ')) + (',\n' if i + 1 < len(levels) else '\n'))
        f.write(']}\n')


if __name__ == '__main__':
    main()
