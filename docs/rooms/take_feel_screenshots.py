#!/usr/bin/env python3
"""Takes the screenshots of the rooms' hint hands and of Quib's reactions (docs/rooms.md),
of Hungry's "Try again" (docs/minigames.md) and of the show's disappointed judges
(docs/gym.md), through the headless driver.

    python3 docs/rooms/take_feel_screenshots.py [BUILD_DIR]
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
BUILD = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build")
ROOMS = HERE
GAMES = os.path.join(ROOT, "docs", "minigames")
GYM = os.path.join(ROOT, "docs", "gym")


class Game:
    def __init__(self, data, extra=()):
        args = [os.path.join(BUILD, "quib"), "--headless", "--data-dir", data,
                "--clock", "2026-12-23T07:00:00", "--seed", "5",
                "--set", "root.isTestAD=true", "--set", "root.isTestVideoReward=true",
                "--set", "ads.appopen.fill=nofill", *extra]
        self.p = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL, text=True)

    def send(self, **cmd):
        self.p.stdin.write(json.dumps(cmd) + "\n")
        self.p.stdin.flush()
        return json.loads(self.p.stdout.readline())

    def state(self):
        return self.send(op="state")

    def wait_for(self, scene):
        for _ in range(200):
            self.send(op="wait", seconds=0.25)
            s = self.state()
            if s["scene"] == scene and not s["loading"] and (
                    scene != "Home" or s["controller"].get("endLoading")):
                return s
        raise SystemExit("the %s scene did not come up" % scene)

    def shot(self, folder, name):
        self.send(op="screenshot", path=os.path.join(folder, name))

    def centre(self, target):
        r = self.send(op="find", target=target)["screen"]
        return r[0] + r[2] / 2, r[1] + r[3] / 2

    def kitchen_item(self, name):
        for _ in range(20):
            if self.state()["controller"]["rooms"]["kitchen"]["current"] == name:
                return
            self.send(op="click", target="kitchen/card/ButtonNext")

    def feed(self):
        w = self.send(op="find", target="mouth")["world"]
        x, y = 540 + w[0] * 192, 960 - w[1] * 192
        sx, sy = self.centre("ButtonSelectFood")
        self.send(op="drag", **{"from": [sx, sy], "to": [x, y + 192], "seconds": 0.3})

    def idle(self):
        for _ in range(900):
            self.send(op="step", frames=1)
            if not self.state()["flags"]["IsAction"]:
                return

    def quit(self):
        self.send(op="quit")
        self.p.wait()


def hints(data):
    g = Game(data)
    g.wait_for("Home")
    g.send(op="step", frames=40)
    g.shot(ROOMS, "hint_living.png")
    g.send(op="click", target="SwitchRoom(1)")
    g.send(op="step", frames=30)
    g.shot(ROOMS, "hint_kitchen_next.png")
    g.kitchen_item("Bread")
    g.send(op="step", frames=75)
    g.shot(ROOMS, "hint_kitchen_drag.png")
    g.send(op="click", target="SwitchRoom(2)")
    g.send(op="step", frames=70)
    g.shot(ROOMS, "hint_bath_soap.png")
    # The soap rubbed once: the shower's turn.
    sx, sy = g.centre("iconSoap")
    g.send(op="down", x=sx, y=sy)
    g.send(op="move", x=480, y=960)
    g.send(op="move", x=600, y=920)
    g.send(op="up", x=600, y=920)
    g.send(op="step", frames=85)
    g.shot(ROOMS, "hint_bath_shower.png")
    g.send(op="click", target="SwitchRoom(3)")
    g.send(op="step", frames=20)
    g.shot(ROOMS, "hint_bed.png")
    g.send(op="click", target="ButtonSettings")
    g.send(op="wait", seconds=0.5)
    g.shot(ROOMS, "settings_hints.png")
    g.quit()


def reactions(data):
    g = Game(data)
    g.wait_for("Home")
    for kind in ("Fish", "Chilli", "SpoiledMilk"):
        g.send(op="pref", key="Food_" + kind, int=1)
    g.send(op="click", target="SwitchRoom(1)")
    g.send(op="step", frames=5)
    for kind, after, name in (("Bread", 0.45, "react_bread.png"), ("Fish", 0.45, "react_fish.png"),
                              ("Chilli", 1.5, "react_chilli.png"),
                              ("SpoiledMilk", 0.5, "react_spoiled_milk.png")):
        g.kitchen_item(kind)
        g.feed()
        g.send(op="wait", seconds=after)
        g.shot(ROOMS, name)
        g.idle()
        g.send(op="wait", seconds=2)
    g.send(op="click", target="SwitchRoom(3)")
    g.send(op="step", frames=5)
    g.send(op="click", target="ButtonLight")
    g.send(op="wait", seconds=4)
    g.shot(ROOMS, "bedroom_snore.png")
    g.send(op="click", target="ButtonLight")
    g.send(op="wait", seconds=0.2)
    g.shot(ROOMS, "bedroom_light_back.png")
    g.send(op="wait", seconds=1)
    g.send(op="click", target="SwitchRoom(0)")
    g.send(op="wait", seconds=1)
    # A stroke along his belly, back and forth.
    g.send(op="down", x=540 - 134, y=960 + 173)
    for rnd in range(3):
        for i in range(1, 11):
            k = i / 10 if rnd % 2 == 0 else 1 - i / 10
            g.send(op="move", x=540 - 134 + 268 * k, y=960 + 173)
    g.send(op="step", frames=20)
    g.shot(ROOMS, "stroke.png")
    g.send(op="up", x=540 - 134, y=960 + 173)
    g.send(op="wait", seconds=1)
    g.send(op="click", target="ButtonEnergy")
    g.send(op="wait", seconds=0.5)
    g.shot(ROOMS, "refill.png")
    g.quit()


def hungry(data):
    g = Game(data, ["--scene", "Hungry"])
    s = g.wait_for("Hungry")
    for _ in range(80):
        if not g.state()["controller"]["hint"]:
            break
        g.send(op="wait", seconds=0.25)
    chicks = g.state()["controller"]["chickens"]
    g.send(op="down", x=chicks[0][0], y=chicks[0][1])
    g.send(op="move", x=chicks[1][0], y=chicks[1][1])
    g.send(op="up", x=chicks[1][0], y=chicks[1][1])
    g.send(op="wait", seconds=0.15)
    g.shot(GAMES, "hungry_try_again.png")
    g.quit()


def show(data):
    """A fresh Quib (gym value 1) in the show: every judge gives 0."""
    g = Game(data, ["--scene", "Gym"])
    g.wait_for("Gym")
    g.send(op="wait", seconds=1)
    g.send(op="click", target="ButtonShow")
    for _ in range(40):
        c = g.state()["controller"]
        if c.get("_isShowingDone"):
            break
        g.send(op="wait", seconds=0.25)
    for _ in range(8):
        if g.state()["controller"]["panels"].get("btnDone"):
            break
        g.send(op="click", target="ButtonSwitchShow")
        g.send(op="wait", seconds=0.3)
    g.send(op="click", target="ButtonDone")
    g.send(op="wait", seconds=2.85)
    g.shot(GYM, "show_disappointed.png")
    g.quit()


def main():
    for take in (hints, reactions, hungry, show):
        data = tempfile.mkdtemp(prefix="quib-shots-")
        try:
            take(data)
        finally:
            shutil.rmtree(data, ignore_errors=True)


if __name__ == "__main__":
    main()
