#!/usr/bin/env python3
"""Takes the rooms' phone screenshots (docs/rooms/*.png) through the headless driver.

    python3 docs/rooms/take_screenshots.py [OUT_DIR]      # after scripts/build.sh build

Each scene starts from a fresh data folder with the needs set to middling values; the ad
network's screens are switched off and rewarded videos grant at once (the driver's
ads-off switches). The speech for the talk-back comes from espeak-ng and sox."""
import datetime
import json
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
WORK = "/tmp/quib-rooms-shots"
class Game:
    """The game behind the headless driver, one JSON command a line."""
    def __init__(self, data, size="540x960", extra=()):
        os.makedirs(data, exist_ok=True)
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
        self.p = subprocess.Popen([os.path.join(HERE, "..", "..", "build", "quib"), "--headless", "--data-dir", data,
            "--clock", "2026-12-23T10:00:00", "--seed", "5", "--size", size,
            "--set", "root.isTestAD=true", "--set", "root.isTestVideoReward=true", "--set", "ads.appopen.fill=nofill", *extra],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=open(data + "/log.txt", "w"), env=env, text=True)
    def send(self, **cmd):
        self.p.stdin.write(json.dumps(cmd) + "\n"); self.p.stdin.flush()
        return json.loads(self.p.stdout.readline())
    def boot(self):
        for i in range(80):
            self.send(op="wait", seconds=0.25)
            s = self.send(op="state")
            if s["scene"] == "Home" and not s["loading"] and s["controller"].get("endLoading"): return s
    def quit(self):
        try: self.send(op="quit")
        except Exception: pass
        self.p.wait()

def ticks(clock):
    d = datetime.datetime.fromisoformat(clock)
    return int((d - datetime.datetime(1, 1, 1)).total_seconds()) * 10_000_000
REDUCE = {"Feeling": 0.2, "Satiety": 0.15, "Dirty": 0.1, "Alertness": 0.12}
def set_needs(g, **values):
    now = ticks(g.send(op="state")["clock"])
    for name, v in values.items():
        minutes = round((100 - v) / REDUCE[name])
        g.send(op="pref", key="State_" + name, string=str(now - (minutes * 60 + 30) * 10_000_000))
    g.send(op="restart"); return g.boot()
def centre(g, target):
    r = g.send(op="find", target=target)["screen"]
    return (r[0] + r[2] / 2, r[1] + r[3] / 2)
def world_to_screen(w):
    return (540 + w[0] * 192, 960 - w[1] * 192)


def kitchen_bath_living_bed(out):
    shutil.rmtree(WORK + "/d3", ignore_errors=True)
    g = Game(WORK + "/d3")
    g.boot()
    s = set_needs(g, Feeling=74, Satiety=48, Dirty=45, Alertness=62)
    print(json.dumps({k: v["current"] for k, v in s["needs"].items()}))
    def shot(name):
        r = g.send(op="screenshot", path=f"{out}/{name}.png"); assert r["ok"], r
    # Kitchen mid-drag: the bread held over Quib's mouth.
    g.send(op="click", target="SwitchRoom(1)"); g.send(op="wait", seconds=1)
    g.send(op="click", target="kitchen/card/ButtonNext"); g.send(op="click", target="kitchen/card/ButtonNext")
    k = g.send(op="state")["controller"]["rooms"]["kitchen"]; print("kitchen", k["current"], k["valueText"])
    x, y = centre(g, "ButtonSelectFood")
    g.send(op="down", x=x, y=y)
    for i in range(1, 13):
        g.send(op="move", x=x + (540 - x) * i / 12, y=y + (1150 - y) * i / 12); g.send(op="step", frames=2)
    g.send(op="wait", seconds=0.6)
    shot("kitchen_drag")
    g.send(op="up", x=540, y=1150); g.send(op="wait", seconds=0.4)
    shot("kitchen_eating")
    g.send(op="wait", seconds=4)
    # Bathroom: soap strokes over Quib, then the shower mid-rinse.
    g.send(op="click", target="SwitchRoom(2)"); g.send(op="wait", seconds=1)
    spots = g.send(op="state")["controller"]["rooms"]["spots"]
    sx, sy = centre(g, "iconSoap")
    g.send(op="down", x=sx, y=sy)
    path = [world_to_screen(p) for p in spots]
    for (px, py) in path:
        for i in range(1, 5):
            g.send(op="move", x=sx + (px - sx) * i / 4, y=sy + (py - sy) * i / 4); g.send(op="step", frames=1)
        sx, sy = px, py
    g.send(op="wait", seconds=0.6)
    shot("bathroom_soap")
    g.send(op="up", x=sx, y=sy)
    bx, by = centre(g, "iconBath")
    g.send(op="down", x=bx, y=by)
    for i in range(1, 9):
        g.send(op="move", x=bx + (640 - bx) * i / 8, y=by + (700 - by) * i / 8); g.send(op="step", frames=1)
    g.send(op="step", frames=20)
    shot("bathroom_rinse")
    g.send(op="up", x=640, y=700); g.send(op="wait", seconds=2)
    shot("bathroom_clean")
    # Living room: the ball in flight.
    g.send(op="click", target="SwitchRoom(0)"); g.send(op="wait", seconds=1)
    fx, fy = centre(g, "playArea/icon")
    g.send(op="down", x=fx, y=fy)
    for i in range(1, 7):
        g.send(op="move", x=fx - 45 * i, y=fy - 70 * i)
    g.send(op="up", x=fx - 270, y=fy - 420)
    g.send(op="step", frames=40)
    shot("living_ball")
    g.send(op="wait", seconds=6)
    # Bedroom: the light off, Quib asleep.
    g.send(op="click", target="SwitchRoom(3)"); g.send(op="wait", seconds=1)
    g.send(op="click", target="ButtonCloseAds")
    g.send(op="click", target="ButtonLight"); g.send(op="wait", seconds=3)
    shot("bedroom_sleep")
    g.quit()



def talkback_and_beluga(out):
    speech = WORK + "/speech.wav"
    shutil.rmtree(WORK + "/d4", ignore_errors=True)
    g = Game(WORK + "/d4")
    g.boot()
    s = set_needs(g, Feeling=66, Satiety=58, Dirty=75, Alertness=70)
    def shot(name):
        r = g.send(op="screenshot", path=f"{out}/{name}.png"); assert r["ok"], r
    def rec():
        return g.send(op="state")["controller"]["rooms"]["audioRecorder"]
    # Talk-back: the switch on, speech fed to the microphone, Quib repeating it.
    print(g.send(op="click", target="ButtonRecord"))
    print(g.send(op="mic", file=speech))
    for i in range(60 * 12):
        g.send(op="step", frames=1)
        st = rec()["state"]
        if st == "Recording" and not os.path.exists(f"{out}/living_listen.png"):
            g.send(op="step", frames=30); shot("living_listen")
        if st == "Playing":
            g.send(op="step", frames=50); shot("living_talkback"); break
    print(json.dumps(rec()))
    g.send(op="wait", seconds=7)
    g.send(op="click", target="ButtonRecord")
    # The beluga: unlocked for a video, held over Quib, hugged.
    print(g.send(op="click", target="toys/ButtonNext"))
    print(g.send(op="click", target="slot/icon"))
    l = g.send(op="state")["controller"]["rooms"]["livingRoom"]; print(l["titleText"], l["ads"], l["timerBar"])
    fx, fy = centre(g, "slot/icon")
    g.send(op="down", x=fx, y=fy)
    for i in range(1, 11):
        g.send(op="move", x=fx + (560 - fx) * i / 10, y=fy + (1080 - fy) * i / 10); g.send(op="step", frames=2)
    g.send(op="step", frames=20)
    shot("living_beluga_held")
    g.send(op="up", x=560, y=1080); g.send(op="wait", seconds=1.5)
    shot("living_hug")
    print(json.dumps(g.send(op="state")["controller"]["rooms"]["livingRoom"])[:600])
    g.quit()



def potions(out):
    shutil.rmtree(WORK + "/d5", ignore_errors=True)
    g = Game(WORK + "/d5")
    g.boot()
    g.send(op="pref", key="Food_Toxic", int=1); g.send(op="pref", key="Food_Paracetamol", int=1)
    s = set_needs(g, Feeling=66, Satiety=58, Dirty=55, Alertness=70)
    def shot(name):
        r = g.send(op="screenshot", path=f"{out}/{name}.png"); assert r["ok"], r
    def kitchen(): return g.send(op="state")["controller"]["rooms"]["kitchen"]
    def feed():
        x, y = centre(g, "ButtonSelectFood")
        g.send(op="down", x=x, y=y)
        for i in range(1, 9):
            g.send(op="move", x=x + (540 - x) * i / 8, y=y + (1050 - y) * i / 8); g.send(op="step", frames=1)
        g.send(op="up", x=540, y=1050)
    g.send(op="click", target="SwitchRoom(1)"); g.send(op="wait", seconds=1)
    g.send(op="click", target="kitchen/card/ButtonNext")
    print(kitchen()["current"])
    print(g.send(op="click", target="ButtonSelectFood"))  # the video's pill
    g.send(op="wait", seconds=0.5)
    print(kitchen()["current"], kitchen()["valueText"])
    feed()
    for i in range(60*6):
        g.send(op="step", frames=1)
        if g.send(op="state")["controller"]["rooms"]["changePopup"]: break
    g.send(op="wait", seconds=0.8)
    shot("kitchen_fat_popup")
    print(g.send(op="click", target="ButtonChangedContinue"))
    g.send(op="wait", seconds=1)
    shot("kitchen_fat")
    # The poison.
    for i in range(8):
        if kitchen()["current"] == "Toxic": break
        g.send(op="click", target="kitchen/card/ButtonNext")
    print(kitchen()["current"])
    feed()
    for i in range(60*10):
        g.send(op="step", frames=1)
        if g.send(op="state")["controller"]["rooms"]["revivalPopup"]: break
    g.send(op="wait", seconds=0.8)
    shot("kitchen_poison_popup")
    g.quit()



def make_speech():
    """A WAV of spoken words after two seconds of silence, as the talk-back tests make it."""
    os.makedirs(WORK, exist_ok=True)
    spoken, speech = WORK + "/spoken.wav", WORK + "/speech.wav"
    subprocess.run(["espeak-ng", "-w", spoken, "hello kitty, how are you today? shall we play?"], check=True)
    subprocess.run(["sox", spoken, "-r", "44100", "-b", "16", "-c", "1", speech, "pad", "2", "6",
                    "gain", "-n", "-1"], check=True)
    return speech


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else HERE
    os.makedirs(out, exist_ok=True)
    speech = make_speech()
    kitchen_bath_living_bed(out)
    talkback_and_beluga(out)
    potions(out)
