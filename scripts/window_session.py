#!/usr/bin/env python3
"""A player's tour of the game in the real window, under Xvfb, recorded and replayed.

    xvfb-run -a -s "-screen 0 1280x1024x24" scripts/window_session.py BUILD_DIR DATA_DIR RECORD \
        [--seed N] [--rounds N] [--replay] [--replay-window] [--short] [--plan-only]
        [--set KEY=VALUE]...

The tour: the house's four rooms with a touch of the pet in each, and the pet stroked (three
rounds, --rounds N), the shop (a free item for a rewarded
video: an ad screen, closed when its countdown ends; bread for coins), the settings, the
gym's practice and show, a level of each mini-game actually played (Whack: strikes at the
mice reaching the top, until the game is over; Hungry: the level's chickens in one stroke;
CrazyArrow: the level's arrows thrown one by one until it is won), then the window closed
and opened again (a restart: the record is continued) with its app-open ad closed.
`--short` leaves out the gym and Whack and makes one round of the rooms (about a minute and a
half of play; tests/scripts/window_session_test.cpp runs it).

First the headless driver plays the tour on a scratch data folder to learn where each
button, chicken and mouse is; that run gives the window's moves. Then the window game is
started with --record and the moves are made with xdotool. The window's frames do not keep
the driver's pace, so the moves do not follow the clock alone: at each point where the
tour must wait for the game (a scene loaded, an ad showing, a panel open), the script reads
the record as it grows (a block with a state check lands every 60 frames) and waits until
the check's field hashes say the game is there; the moves after it keep the driver's
spacing. A wait that never ends stops the tour with the field it waited for.

With --replay the record is replayed headless at the end (and with --replay-window in the
window too); the script prints the frames, the record's size and the replays' lines.
Window pixels are half the reference canvas (the window opens at 540 x 960).

Both runs get the --set settings; by default interstitials find no ad
(ads.interstitial.fill=nofill): they come at moments the two runs need not share, and a
click planned for the game would land on the ad.
"""
import json
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

SCALE = 0.5  # window pixels per reference-canvas unit
LANE_X = [150, 410, 670, 930]  # Whack's lanes, canvas units
SYNC_TIMEOUT = 90.0  # seconds of the window's play a wait may take


def field_hash(value):
    """The 32-bit hash a state check holds for a field's value (its compact JSON text)."""
    text = json.dumps(value, separators=(",", ":"), ensure_ascii=False).encode()
    h = 1469598103934665603
    for c in text:
        h = ((h ^ c) * 1099511628211) & 0xFFFFFFFFFFFFFFFF
    return (h ^ (h >> 32)) & 0xFFFFFFFF


def flat_fields(state):
    """The driver's state as a check names its fields (top level, and one level down)."""
    out = {}
    for k, v in state.items():
        if k == "ok":
            continue
        if isinstance(v, dict) and v:
            for sk, sv in v.items():
                out[k + "." + sk] = sv
        else:
            out[k] = v
    return out


class RecordReader:
    """Reads a record as the game writes it: every finished block, its checks' fields."""

    def __init__(self, path):
        self.path, self.at, self.blocks = path, 12, 0
        self.names, self.fields = {}, {}
        self.frame, self.checks = 0, 0

    def poll(self):
        try:
            with open(self.path, "rb") as f:
                data = f.read()
        except OSError:
            return
        while self.at + 8 <= len(data):
            length = int.from_bytes(data[self.at:self.at + 4], "little")
            if self.at + 8 + length > len(data):
                break
            payload = data[self.at + 8:self.at + 8 + length]
            if self.blocks > 0 and payload[:1] == b"E":
                # The end of a run: a game opened again on the record writes over it.
                break
            self.at += 8 + length
            if self.blocks > 0:
                self._events(payload)
            self.blocks += 1

    def _events(self, p):
        i = 0

        def var():
            nonlocal i
            v, shift = 0, 0
            while True:
                b = p[i]
                i += 1
                v |= (b & 0x7F) << shift
                shift += 7
                if not b & 0x80:
                    return v

        def name():
            nonlocal i
            n = var()
            if n not in self.names:
                size = var()
                self.names[n] = p[i:i + size].decode()
                i += size
            return self.names[n]

        while i < len(p):
            tag = chr(p[i])
            i += 1
            if tag == "F":
                i += 4
                var()
            elif tag in "fC":
                var()
            elif tag == "P":
                i += 9
                var()
            elif tag == "L":
                i += 1
            elif tag == "W":
                i += 4
            elif tag in "DAR":
                size = var()
                i += size
                if tag == "R":
                    self.names, self.fields = {}, {}
            elif tag == "M":
                n = var()
                coding = p[i]
                i += 1
                i += {0: 0, 1: 2, 2: 4}[coding] * n
            elif tag == "H":
                self.frame = var()
                i += 8
                for _ in range(var()):
                    n = name()
                    self.fields[n] = struct.unpack_from("<I", p, i)[0]
                    i += 4
                for _ in range(var()):
                    self.fields.pop(name(), None)
                self.checks += 1
            elif tag == "E":
                var()
            else:
                raise ValueError("unknown event %r in %s" % (tag, self.path))


class Plan:
    """The tour played by the headless driver; each step leaves the window's moves."""

    def __init__(self, build, data, sets, seed):
        self.driver = subprocess.Popen(
            [os.path.join(build, "quib"), "--headless", "--no-draw", "--data-dir", data,
             "--seed", str(seed), "--record", os.path.join(data, "plan.quibrec"), *sets],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.moves = []  # (seconds after the last wait, kind, args)
        self.t = 0.0

    def send(self, cmd):
        self.driver.stdin.write(json.dumps(cmd) + "\n")
        self.driver.stdin.flush()
        return json.loads(self.driver.stdout.readline())

    def state(self):
        return self.send({"op": "state"})

    def frames(self, n):
        if n > 0:
            self.send({"op": "step", "frames": n})
            self.t += n / 60

    def wait(self, seconds):
        self.frames(round(seconds * 60))

    def until(self, what, fields_of, timeout=60.0, every=3):
        """Runs frames until fields_of(state) holds; the window waits for the same hashes."""
        waited = 0.0
        while True:
            want = fields_of(self.state())
            if want is not None:
                break
            if waited > timeout:
                raise SystemExit("the driver's tour never reached: " + what)
            self.frames(every)
            waited += every / 60
        self.moves.append((self.t, "sync", (what, {k: field_hash(v) for k, v in want.items()})))
        self.t = 0.0
        return want

    def scene(self, name):
        def ready(s):
            if s["scene"] != name or s["loading"]:
                return None
            if name != "Home" and not s["controller"].get("loadData", True):
                return None
            return {"scene": name, "loading": False}
        return self.until("the scene " + name, ready)

    def field(self, key, value):
        return self.until(key + " = " + json.dumps(value),
                          lambda s: {key: value} if flat_fields(s).get(key) == value else None)

    def centre(self, target):
        found = self.send({"op": "find", "target": target})
        if not found.get("ok") or not found.get("active") or not found.get("screen"):
            raise SystemExit("the driver's tour finds no " + target)
        x, y, w, h = found["screen"]
        return (x + w / 2, y + h / 2)

    def click(self, target):
        at = self.centre(target)
        if not self.send({"op": "click", "target": target}).get("ok"):
            raise SystemExit("the driver's tour cannot press " + target)
        self.moves.append((self.t, "tap", at))
        self.t += 2 / 60

    def tap(self, x, y):
        self.send({"op": "tap", "x": x, "y": y})
        self.moves.append((self.t, "tap", (x, y)))
        self.t += 2 / 60

    def strike(self, x, y, guard):
        """A finger landing (a Whack strike happens as it lands) and lifting; the window
        makes it only while its last check holds `guard` (the game still running there)."""
        self.send({"op": "down", "x": x, "y": y})
        self.send({"op": "up", "x": x, "y": y})
        self.moves.append((self.t, "tap", (x, y), {k: field_hash(v) for k, v in guard.items()}))
        self.t += 2 / 60

    def drag(self, a, b, seconds):
        self.send({"op": "drag", "from": list(a), "to": list(b), "seconds": seconds})
        n = max(1, round(seconds * 60))
        self.moves.append((self.t, "path", [a] + [(a[0] + (b[0] - a[0]) * i / n,
                                                   a[1] + (b[1] - a[1]) * i / n)
                                                  for i in range(1, n + 1)]))
        self.t += (n + 2) / 60

    def stroke(self, points, frames_each=6):
        """One finger through `points`, a few frames from each to the next, lifted at the end."""
        path = [points[0]]
        self.send({"op": "down", "x": points[0][0], "y": points[0][1]})
        for a, b in zip(points, points[1:]):
            # A few frames on each point, so that a slow frame in the window cannot skip it.
            for _ in range(3):
                self.send({"op": "move", "x": a[0], "y": a[1]})
                path.append(a)
            for i in range(1, frames_each + 1):
                p = (a[0] + (b[0] - a[0]) * i / frames_each, a[1] + (b[1] - a[1]) * i / frames_each)
                self.send({"op": "move", "x": p[0], "y": p[1]})
                path.append(p)
        self.send({"op": "up", "x": points[-1][0], "y": points[-1][1]})
        self.moves.append((self.t, "path", path))
        self.t += (len(path) + 1) / 60

    def restart(self):
        self.send({"op": "restart"})
        self.moves.append((self.t, "restart", None))
        self.t = 0.0

    def close(self):
        self.send({"op": "quit"})
        self.driver.wait()


def close_ad(p):
    """Waits for the ad screen, then for its close button (a rewarded video: for its end,
    which earns the reward), and closes it."""
    p.until("an ad showing", lambda s: {} if s["ads"]["showing"] else None)
    # The window waits for a check saying that an ad shows (whichever it is).
    p.moves[-1] = (p.moves[-1][0], "sync-not",
                   ("an ad showing", {"ads.showing": field_hash(None)}))
    for _ in range(60 * 40):
        close = p.send({"op": "find", "target": "AdClose"})
        line = p.send({"op": "find", "target": "rewardLine"})
        watching = line.get("ok") and line.get("active") and any(
            ch.isdigit() for ch in (line.get("text") or ""))
        if close.get("ok") and close.get("active") and not watching:
            break
        p.frames(5)
    p.wait(0.5)
    p.click("AdClose")


def open_game_list(p):
    if not p.state()["controller"]["panels"]["listGame"]:
        p.click("ButtonPlay")
    p.field("controller.panels", dict(p.state()["controller"]["panels"], listGame=True))
    p.wait(0.5)


def tour(p, short, rounds):
    p.scene("Home")
    p.wait(3)  # its services ready
    for _ in range(rounds):
        for room in (1, 2, 3, 0):
            p.click("SwitchRoom(%d)" % room)
            p.wait(1.5)
            p.tap(540, 1150)  # a touch of the pet in each room
            p.wait(1.5)
        p.drag((540, 1000), (600, 1200), 0.5)  # the pet stroked
        p.wait(2)
    p.click("ButtonShop")
    p.wait(1.5)
    p.click("ButtonBuy(0)")  # the free shake: a rewarded video, watched to its end
    close_ad(p)
    p.wait(1.5)
    p.click("ButtonBuy(4)")  # bread, for coins
    p.wait(0.5)
    p.click("ButtonBackShop")
    p.wait(1.5)
    p.click("ButtonSettings")
    p.wait(1.5)
    p.click("ButtonSound")
    p.wait(0.5)
    p.click("ButtonSound")
    p.wait(0.5)
    p.click("ButtonClose")
    p.wait(1.5)

    if not short:
        p.click("ButtonGym")
        p.scene("Gym")
        p.wait(1.5)
        p.click("ButtonPractice(true)")
        p.wait(1.5)
        for _ in range(8):
            p.tap(540, 1000)
            p.frames(8)
        p.wait(1.5)
        p.click("ButtonPractice(false)")  # leaving before the end asks first
        p.wait(1)
        p.click("ButtonConfirm")
        p.wait(1.5)
        p.click("ButtonCloseComplete")  # what the practice earned
        p.wait(1.5)
        p.click("ButtonShow")  # the show costs a video
        close_ad(p)
        p.field("controller._isShowingDone", True)  # the first pose stands
        p.wait(0.5)
        for _ in range(8):
            if p.state()["controller"]["panels"]["btnDone"]:
                break
            p.click("ButtonSwitchShow")
            p.wait(0.5)
        p.wait(0.5)
        p.click("ButtonDone")
        for _ in range(60 * 10):
            if p.state()["controller"]["panels"]["btnContinue"]:
                break
            p.frames(5)
        p.wait(1)  # the window's moves may come a little earlier than its game
        p.click("ButtonContinue")
        p.wait(1)
        p.click("ButtonShowClaim")
        p.field("controller._room", "Gym")
        p.wait(2)
        p.click("ButtonBackHome")
        p.scene("Home")
        p.wait(1.5)

        # Whack: strikes at the mice as they reach the line, then the game runs to its end.
        open_game_list(p)
        p.click("ButtonGame(0)")
        p.scene("Whack")
        p.wait(1)
        p.click("ButtonStart")
        played = 0
        while played < 25 * 60:
            c = p.state()["controller"]
            if not c["IsPlaying"]:
                break
            for lane in range(4):
                mice = c["lanes"][lane]["mice"]
                if mice and abs(c["_top"] - mice[0]["worldY"]) < 0.2:
                    p.strike(LANE_X[lane], 1100, {"controller.IsPlaying": True})
                    played += 2
                    break
            else:
                p.frames(2)
                played += 2
        p.field("controller.endPanel", True)
        p.wait(1)
        p.click("ButtonHome")
        p.scene("Home")
        p.wait(1.5)

    # Hungry: the level's chickens in one stroke, as its hint draws them.
    open_game_list(p)
    p.click("ButtonGame(2)")
    p.scene("Hungry")
    p.wait(1)
    c = p.state()["controller"]
    points = [tuple(x) for x in c["chickens"]]
    if c["ClosePath"]:
        points.append(points[0])
    p.stroke(points)
    p.field("controller.win", True)
    p.wait(1)
    p.click("ButtonHome")
    p.scene("Home")
    p.wait(1.5)

    # CrazyArrow: the level's arrows, one every 0.6 s, until it is won.
    open_game_list(p)
    p.click("ButtonGame(1)")
    p.scene("CrazyArrow")
    p.wait(1)
    arrows = p.state()["controller"]["arrows"]
    p.click("ButtonStart")
    p.wait(0.5)
    for _ in range(arrows):
        p.click("Fire")
        p.wait(1)  # far enough apart that a late click in the window cannot hit the last
    p.field("controller.winPanel", True)
    p.wait(1)
    p.click("ButtonHome")
    p.scene("Home")
    p.wait(2)

    # The player closes the game and opens it again: its app-open ad, closed.
    p.restart()
    p.scene("Home")
    for _ in range(12 * 6):
        if p.state()["ads"]["showing"]:
            close_ad(p)
            break
        p.frames(5)
    p.wait(3)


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


class Window:
    """The window game, recording, and the moves made on it."""

    def __init__(self, build, data, record, sets, seed):
        self.build, self.data, self.record, self.sets, self.seed = build, data, record, sets, seed
        self.reader = RecordReader(record)
        self.start()

    def start(self):
        self.game = subprocess.Popen(
            [os.path.join(self.build, "quib"), "--data-dir", self.data, "--seed", str(self.seed),
             "--record", self.record, *self.sets], stderr=open(self.record + ".log", "a"))
        self.win = window_of(self.game.pid)
        self.base = time.monotonic()

    def sync(self, what, want, negate=False):
        """Waits for a state check made after now that holds `want` (or not, `negate`)."""
        self.reader.poll()
        seen = self.reader.checks
        deadline = time.monotonic() + SYNC_TIMEOUT
        while True:
            self.reader.poll()
            if self.reader.checks > seen:
                f = self.reader.fields
                hit = all(f.get(k) == h for k, h in want.items())
                if hit != negate:
                    break
            if time.monotonic() > deadline or self.game.poll() is not None:
                raise SystemExit("the window never reached %s (last check at frame %d)" %
                                 (what, self.reader.frame))
            time.sleep(0.01)
        self.base = time.monotonic()

    def at(self, seconds):
        delay = self.base + seconds - time.monotonic()
        if delay > 0:
            time.sleep(delay)

    def point(self, x, y):
        xdo("mousemove", "--window", self.win, int(x * SCALE), int(y * SCALE))

    def play(self, moves):
        for at, kind, args, *guard in moves:
            if guard:
                self.reader.poll()
                if any(self.reader.fields.get(k) != h for k, h in guard[0].items()):
                    continue
            if kind in ("sync", "sync-not"):
                self.at(at)
                self.sync(args[0], args[1], negate=kind == "sync-not")
                continue
            self.at(at)
            if kind == "tap":
                self.point(*args)
                xdo("mousedown", "1")
                time.sleep(2 / 60)
                xdo("mouseup", "1")
            elif kind == "path":
                self.point(*args[0])
                xdo("mousedown", "1")
                for x, y in args[1:]:
                    time.sleep(1 / 60)
                    self.point(x, y)
                time.sleep(1 / 60)
                xdo("mouseup", "1")
            elif kind == "restart":
                self.stop()
                self.start()

    def stop(self):
        self.game.send_signal(signal.SIGTERM)
        return self.game.wait(timeout=60)


def main():
    args = sys.argv[1:]
    sets, seed, replay, replay_window, short, plan_only = [], 7, False, False, False, False
    rounds = 0
    rest = []
    i = 0
    while i < len(args):
        a = args[i]
        if a == "--set":
            sets += ["--set", args[i + 1]]
            i += 1
        elif a == "--seed":
            seed = int(args[i + 1])
            i += 1
        elif a == "--replay":
            replay = True
        elif a == "--replay-window":
            replay = replay_window = True
        elif a == "--rounds":
            rounds = int(args[i + 1])
            i += 1
        elif a == "--short":
            short = True
        elif a == "--plan-only":
            plan_only = True
        else:
            rest.append(a)
        i += 1
    if len(rest) != 3:
        raise SystemExit(__doc__)
    build, data, record = rest
    if not sets:
        sets = ["--set", "ads.interstitial.fill=nofill"]
    if os.path.exists(record):
        raise SystemExit(record + " exists: the tour records a new session")
    scratch = tempfile.mkdtemp()
    try:
        if os.path.isdir(data):
            shutil.copytree(data, scratch, dirs_exist_ok=True)
        p = Plan(build, scratch, sets, seed)
        try:
            tour(p, short, rounds or (1 if short else 3))
        finally:
            p.close()
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    if plan_only:
        print("the tour: %d moves, %d waits for the game" %
              (len(p.moves), sum(1 for m in p.moves if m[1].startswith("sync"))))
        return
    os.makedirs(data, exist_ok=True)

    started = time.monotonic()
    w = Window(build, data, record, sets, seed)
    w.play(p.moves)
    w.at(p.t + 1)
    code = w.stop()
    w.reader.poll()
    print("window session: %d frames, %.1f KB, %.0f s of play; the game exited with %d" %
          (w.reader.frame, os.path.getsize(record) / 1024, time.monotonic() - started, code))
    if replay:
        quib = os.path.join(build, "quib")
        for mode in (["--headless"], []) if replay_window else (["--headless"],):
            began = time.monotonic()
            out = subprocess.run([quib, "replay", record, *mode], capture_output=True, text=True)
            print("replay %s: %s(exit %d, %.1f s)" % (
                "headless" if mode else "in the window", out.stdout, out.returncode,
                time.monotonic() - began))
            if out.returncode != 0:
                sys.stderr.write(out.stderr)
                sys.exit(1)


if __name__ == "__main__":
    main()
