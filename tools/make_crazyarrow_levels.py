#!/usr/bin/env python3
"""Writes the CrazyArrow levels, assets/levels/CrazyArrow/N.json, once: a rising line of spin
speed, arrows and traps. The files are the content (edit them by hand as you like); the
build checks each one can be won (tools/crazyarrow_levelcheck.cpp)."""
import json, os, random

OUT = os.path.join(os.path.dirname(__file__), '..', 'assets', 'levels', 'CrazyArrow')
COUNT = 48

def level(n):
    """Level n (1-based): speed, arrows and trap angles."""
    rnd = random.Random(1000 + n)
    t = (n - 1) / (COUNT - 1)
    speed = round(3 + 11 * t + rnd.choice([0, 0, 1]) * (n > 4))
    length = round(4 + 10 * t + rnd.choice([0, 1]) * (n > 2))
    traps = 0 if n <= 3 else min(6, 1 + (n - 4) // 8)
    base = rnd.randrange(0, 360)
    if traps and n % 7 == 0:
        # a pair of traps close together: the gap between them is no place for an arrow
        angles = [base, base + 24] + [base + 180 + 360 * i / max(1, traps - 1) for i in range(traps - 2)]
    else:
        angles = [base + 360 * i / max(1, traps) + rnd.uniform(-12, 12) for i in range(traps)]
    return {"Speed": speed, "Length": length, "Traps": sorted(int(a) % 360 for a in angles)}

os.makedirs(OUT, exist_ok=True)
for n in range(1, COUNT + 1):
    with open(os.path.join(OUT, f"{n}.json"), "w") as f:
        json.dump(level(n), f)
        f.write("\n")
