#!/usr/bin/env python3
"""Plays a driver script as a player would in the real window, under Xvfb, recording it.

    xvfb-run -a -s "-screen 0 1280x1024x24" scripts/window_session.py BUILD_DIR DATA_DIR RECORD \
        [COMMANDS] [--set KEY=VALUE]...

The commands (default: tests/app/session/commands.jsonl, which visits every scene) are first
played by the headless driver on a copy of the data folder, to learn where each named button
is at that moment; then the window game is started with --record and the same moves are made
with xdotool (mouse down, moves, up) at the same game frames (read from the record as it
grows), with a restart where the script
restarts: the window is closed (SIGTERM, as a player quits) and opened again on the same data
and record. Window pixels are half the reference canvas (the window opens at 540 x 960).

Both runs get the --set settings; by default interstitials find no ad
(ads.interstitial.fill=nofill): they come at moments the two runs need not share, and a
click planned for the game would land on the ad. The app-open ad of the restart still shows
and is closed as planned.
"""
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SCALE = 0.5  # window pixels per reference-canvas unit


def plan(build, commands, data, sets):
    """The window's moves: (game seconds, kind, args), found by the headless driver."""
    # Recording too, as the window does, so that the settings show "Report a problem".
    driver = subprocess.Popen([os.path.join(build, "quib"), "--headless", "--no-draw",
                               "--data-dir", data, "--record", os.path.join(data, "plan.quibrec"),
                               *sets], stdin=subprocess.PIPE,
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

    def send(cmd):
        driver.stdin.write(json.dumps(cmd) + "\n")
        driver.stdin.flush()
        return json.loads(driver.stdout.readline())

    moves, t = [], 0.0

    def centre(target):
        found = send({"op": "find", "target": target})
        if not found.get("ok") or not found.get("active") or not found.get("screen"):
            return None
        x, y, w, h = found["screen"]
        return (x + w / 2, y + h / 2)

    for line in commands:
        cmd = json.loads(line)
        op = cmd["op"]
        if op in ("wait", "step"):
            frames = round(cmd["seconds"] * 60) if op == "wait" else cmd.get("frames", 1)
            send(cmd)
            t += frames / 60
        elif op in ("click", "ad") and (op == "click" or cmd.get("action") == "close"):
            target = cmd["target"] if op == "click" else "AdClose"
            at = centre(target)
            answer = send(cmd)
            if at and answer.get("ok"):
                moves.append((t, "tap", at))
                t += 2 / 60
        elif op == "tap":
            send(cmd)
            moves.append((t, "tap", (cmd["x"], cmd["y"])))
            t += 2 / 60
        elif op == "drag":
            send(cmd)
            n = max(1, round(cmd.get("seconds", 0.5) * 60))
            moves.append((t, "drag", (cmd["from"], cmd["to"], n)))
            t += (n + 2) / 60
        elif op == "restart":
            send(cmd)
            moves.append((t, "restart", None))
        else:
            send(cmd)
    send({"op": "quit"})
    driver.wait()
    return moves, t


def blocks_in(path):
    """How many blocks the record holds now (one is written every 60 frames)."""
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError:
        return 0
    at, n = 12, 0
    while at + 8 <= len(data):
        length = int.from_bytes(data[at:at + 4], "little")
        if at + 8 + length > len(data):
            break
        at += 8 + length
        n += 1
    return n


class FrameClock:
    """The window game's frame, told by its record: a block lands every 60 frames."""

    def __init__(self, record, base):
        self.record, self.base = record, base
        self.blocks, self.seen = base, time.monotonic()

    def frame(self):
        n = blocks_in(self.record)
        if n != self.blocks:
            self.blocks, self.seen = n, time.monotonic()
        done = 60 * max(0, self.blocks - self.base)
        return done + min(59, int((time.monotonic() - self.seen) * 60)) if done else 0

    def wait_for(self, frame):
        while self.frame() < frame:
            time.sleep(0.005)


def xdo(*args):
    subprocess.run(["xdotool", *map(str, args)], check=False)


def window_of(pid):
    for _ in range(200):
        out = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(pid)],
                             capture_output=True, text=True, timeout=30).stdout.split()
        if out:
            return out[-1]
        time.sleep(0.05)
    raise SystemExit("the game's window did not show")


def main():
    build, data, record = sys.argv[1:4]
    rest = sys.argv[4:]
    sets = []
    while "--set" in rest:
        i = rest.index("--set")
        sets += ["--set", rest[i + 1]]
        del rest[i:i + 2]
    if not sets:
        sets = ["--set", "ads.interstitial.fill=nofill"]
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    script = rest[0] if rest else os.path.join(root, "tests/app/session/commands.jsonl")
    with open(script) as f:
        commands = [line for line in f if line.strip()]
    scratch = tempfile.mkdtemp()
    try:
        shutil.copytree(data, scratch, dirs_exist_ok=True) if os.path.isdir(data) else None
        moves, total = plan(build, commands, scratch, sets)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    os.makedirs(data, exist_ok=True)

    def start():
        base = blocks_in(record) or 1  # the header, or the last run's blocks (its end goes)
        game = subprocess.Popen([os.path.join(build, "quib"), "--data-dir", data,
                                 "--record", record, *sets], stderr=open(record + ".log", "a"))
        win = window_of(game.pid)
        return game, win, FrameClock(record, base)

    game, win, clock = start()
    offset = 0.0  # game seconds of the runs before
    for at, kind, args in moves:
        # The moves follow the game's own frames (its first ones load and run slower than the
        # wall clock), each as late as a few frames at most.
        clock.wait_for(round((at - offset) * 60))
        if kind == "tap":
            x, y = args
            xdo("mousemove", "--window", win, int(x * SCALE), int(y * SCALE))
            xdo("mousedown", "1")
            time.sleep(2 / 60)
            xdo("mouseup", "1")
        elif kind == "drag":
            (ax, ay), (bx, by), n = args
            xdo("mousemove", "--window", win, int(ax * SCALE), int(ay * SCALE))
            xdo("mousedown", "1")
            for i in range(1, n + 1):
                f = i / n
                xdo("mousemove", "--window", win, int((ax + (bx - ax) * f) * SCALE),
                    int((ay + (by - ay) * f) * SCALE))
                time.sleep(1 / 60)
            xdo("mouseup", "1")
        elif kind == "restart":
            game.send_signal(signal.SIGTERM)
            game.wait(timeout=30)
            offset = at
            game, win, clock = start()
    clock.wait_for(round((total - offset) * 60) + 60)
    game.send_signal(signal.SIGTERM)
    print("window session: game exited with", game.wait(timeout=30), "after",
          round(total, 1), "game seconds")


if __name__ == "__main__":
    main()
