#!/usr/bin/env python3
"""Random-kill soak of the save: plays each multi-key action once through the headless driver,
then replays it again and again, SIGKILLing the game at a random moment, and checks after every
kill that the save holds the action as not begun or as finished, never in between, and that
the file is sound.

Run by hand (it takes a few minutes), not in CI:
    tools/kill-soak.py build/release/pairline --kills 300 --seed 1
"""
import argparse
import json
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
ADS = ["ads A fill off", "ads B fill on", "ads B load ok", "ads B outcome complete", "ads countdown 0.2"]
DAILY_KEYS = ["countHint", "countDayDaily", "yearSave", "monthSave", "daySave", "timeDailySave",
              "isFinishWaitTimeDaily"]


def asset(name):
    with open(os.path.join(ASSETS, name)) as f:
        return json.load(f)


class Game:
    """The driver, one command and one answer at a time; every command is kept."""

    def __init__(self, binary, data, seed):
        self.p = subprocess.Popen([binary, "--headless", "--seed", str(seed), "--data-dir", data],
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL, text=True)
        self.sent = []

    def run(self, line):
        self.sent.append(line)
        self.p.stdin.write(line + "\n")
        self.p.stdin.flush()
        answer = json.loads(self.p.stdout.readline())
        if not answer.get("ok"):
            raise RuntimeError(f"{line}: {answer}")
        return answer

    def state(self):
        return self.run("state")["state"]

    def quit(self):
        self.run("quit")
        self.p.wait()


def solve_board(state):
    at = {}
    for it in state["game"]["board"]["items"]:
        at.setdefault(it["indexColumn"], {})[it["idCouple"]] = (it["position"]["screenX"], it["position"]["screenY"])
    moves = []
    col = 1
    while col + 1 in at:
        for cid, a in sorted(at[col].items()):
            b = at[col + 1][cid]
            moves.append(f"drag {a[0]} {a[1]} {b[0]} {b[1]}")
        col += 1
    return moves


def close_calendar(g):
    if "panelMenuDaily" in g.state()["shown"]:
        g.run("tappath Canvas/panelMenuDaily/btnBack")
        g.run("seconds 1")


def play_level(g):
    g.run("tappath Canvas/panelLobby/btnPlay")
    g.run("seconds 1")
    moves = solve_board(g.state())
    for i, m in enumerate(moves):
        g.run(m)
        if i + 1 < len(moves):
            g.run("frames 20")


def play_sorting(g):
    g.run("tappath Canvas/panelLobby/btnPlay")
    g.run("seconds 0.5")
    level = asset("levels/special1a.json")
    row_of = dict(zip(level["iconItemSpecial"], level["idItemSpecial"]))
    answers = len(level["iconItemSpecial"]) - level["countSlot"]

    def sprites(part):
        return [s for s in g.state()["sprites"] if part in s["path"]]

    for n in range(answers):
        waiting = sprites("/posItemAnswer/itemSpecial")[0]
        row = row_of[waiting["sprite"]]
        y = sprites(f"/rows/slot{row}/itemSpecial")[0]["center"][1]
        g.run(f"drag {waiting['center'][0]} {waiting['center'][1]} 760 {y} 10")
        if n + 1 < answers:
            g.run("seconds 0.5")


def level_of(name):
    return asset("levels/index.json")["levels"].index(name)


# name, seeded ints, today's gift taken, keys the action writes, how to play it (steps between yields)
ACTIONS = [
    ("daily claim", {}, False, DAILY_KEYS,
     [lambda g: g.run("seconds 1"),
      lambda g: (g.run("tappath Canvas/panelMenuDaily/btnNhanQua"), g.run("seconds 1"))]),
    ("daily claim x2", {}, False, DAILY_KEYS,
     [lambda g: ([g.run(c) for c in ADS], g.run("seconds 1")),
      lambda g: (g.run("tappath Canvas/panelMenuDaily/btnNhanQuaX2"), g.run("seconds 2"))]),
    ("online gift", {}, True, ["countHint", "isGiveGif"],
     [lambda g: (g.run("seconds 1"), g.run("tappath Canvas/panelLobby/btnOnlineGift"), g.run("seconds 1"),
                 g.run("tappath Overlay/popupGifOnline/body/card/btnClaim"), g.run("frames 2"))]),
    ("shop", {}, True, ["countHint"],
     [lambda g: ([g.run(c) for c in ADS], g.run("seconds 1"), g.run("tappath Canvas/panelLobby/btnShop"),
                 g.run("seconds 1.2"), g.run("tappath Overlay/panelMenuShop/product/card/btnVideo"),
                 g.run("seconds 2"))]),
    ("win of level 10", {"levelPlayer": 9}, True, ["levelPlayer", "expPlayer", "countHint"],
     [lambda g: (g.run("seconds 1"), close_calendar(g), play_level(g), g.run("seconds 1.5"))]),
    ("win, rank-up, x2", {"levelPlayer": 4, "expPlayer": 80}, True,
     ["levelPlayer", "expPlayer", "rankNow", "countHint"],
     [lambda g: ([g.run(c) for c in ADS], g.run("seconds 1"), close_calendar(g), play_level(g)),
      lambda g: g.run("seconds 4"),
      lambda g: (g.run("tappath Overlay/panelWin/panelRankUp/popupRankUp/card/btnX2RankUp"), g.run("seconds 2"))]),
    ("win, bonus video", {"levelPlayer": 2}, True, ["levelPlayer", "expPlayer", "levelPlayer3"],
     [lambda g: ([g.run(c) for c in ADS], g.run("seconds 1"), close_calendar(g), play_level(g)),
      lambda g: (g.run("seconds 3"), g.run("tappath Overlay/panelWin/zoomWin/card/btnGetIQ"), g.run("seconds 2"))]),
    ("tutorial with its win", {"levelPlayer": level_of("special1a.json")}, True,
     ["levelPlayer", "expPlayer", "isTutorialType1"],
     [lambda g: (g.run("seconds 1"), close_calendar(g), play_sorting(g))]),
]


def read_save(data, keys):
    """The keys as a restart finds them, and whether the file checks out."""
    path = os.path.join(data, "pairline.db")
    db = sqlite3.connect(path)
    ok = db.execute("PRAGMA quick_check").fetchone()[0] == "ok"
    rows = dict(db.execute("SELECT key, value FROM kv").fetchall())
    db.close()
    return {k: str(rows[k]) for k in keys if k in rows}, ok


def stored_keys(g, keys):
    s = g.state()["stored"]
    return {k: s[k] for k in keys if k in s}


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("binary")
    ap.add_argument("--kills", type=int, default=300)
    ap.add_argument("--seed", type=int, default=1)
    args = ap.parse_args()
    rng = random.Random(args.seed)
    work = tempfile.mkdtemp(prefix="pairline-soak-")
    today = time.strftime("%Y:%m:%d")
    prepared = []
    for name, seed, gift_taken, keys, steps in ACTIONS:
        base = os.path.join(work, f"base{len(prepared)}")
        os.makedirs(base)
        db = sqlite3.connect(os.path.join(base, "pairline.db"))
        db.execute("CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID")
        for k, v in seed.items():
            db.execute("INSERT INTO kv VALUES (?, ?)", (k, v))
        if gift_taken:
            db.execute("INSERT INTO kv VALUES ('timeDailySave', ?)", (today,))
        db.commit()
        db.close()
        states = [read_save(base, keys)[0]]
        probe = os.path.join(work, "probe")
        shutil.rmtree(probe, ignore_errors=True)
        shutil.copytree(base, probe)
        g = Game(args.binary, probe, 7)
        for step in steps:
            step(g)
            s = stored_keys(g, keys)
            if s != states[-1]:
                states.append(s)
        g.quit()
        script = g.sent[:-1] + ["quit"]
        # The time an uninterrupted replay takes: kills fall anywhere in it.
        timed = os.path.join(work, "timed")
        shutil.rmtree(timed, ignore_errors=True)
        shutil.copytree(base, timed)
        t0 = time.monotonic()
        subprocess.run([args.binary, "--headless", "--seed", "7", "--data-dir", timed], input="\n".join(script) + "\n",
                       text=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        took = time.monotonic() - t0
        if read_save(timed, keys)[0] != states[-1]:
            sys.exit(f"{name}: the replay does not end as the play did")
        prepared.append((name, base, keys, states, script, took))
        print(f"{name}: {len(states) - 1} step(s), replay {took * 1000:.0f} ms", flush=True)

    tally = {name: [0] * len(states) for name, _, _, states, _, _ in prepared}
    half = corrupt = aside = finished = 0
    for k in range(args.kills):
        name, base, keys, states, script, took = prepared[k % len(prepared)]
        data = os.path.join(work, "run")
        shutil.rmtree(data, ignore_errors=True)
        shutil.copytree(base, data)
        p = subprocess.Popen([args.binary, "--headless", "--seed", "7", "--data-dir", data], stdin=subprocess.PIPE,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, text=True)
        p.stdin.write("\n".join(script) + "\n")
        p.stdin.flush()
        # The start-up takes the first part of the replay; the actions come after it.
        time.sleep(rng.uniform(0.3 * took, took))
        finished += p.poll() is not None
        p.send_signal(signal.SIGKILL)
        p.wait()
        found, ok = read_save(data, keys)
        corrupt += not ok
        aside += any(".corrupt-" in f for f in os.listdir(data))
        if found in states:
            tally[name][states.index(found)] += 1
        else:
            half += 1
            print(f"HALF STORED after kill {k + 1} ({name}): {found}", flush=True)
    shutil.rmtree(work, ignore_errors=True)

    print(f"\n{args.kills} kills, seed {args.seed} ({finished} came after the game had quit): {half} half stored, "
          f"{corrupt} files failing the check, {aside} set aside")
    for name, counts in tally.items():
        print(f"  {name}: kills finding each state in turn: {' '.join(map(str, counts))}")
    return 1 if half or corrupt or aside else 0


if __name__ == "__main__":
    sys.exit(main())
