#!/usr/bin/env python3
"""Renders the first frame of every level (or a range) through the headless driver, for review
by eye: one PNG per level and, when Pillow is installed (python3-pil), contact sheets of twelve.

  tools/contact_sheet.py [--from 1] [--to 240] [--out contact] [--game build/release/pairline]

Each level is played from a fresh save whose current level is that one, so it opens exactly as
a player reaching it sees it (with its tutorial, if it has one).
"""
import argparse
import concurrent.futures
import datetime
import json
import os
import sqlite3
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)


def level_count():
    with open(os.path.join(ROOT, "assets", "levels", "index.json"), encoding="utf-8") as f:
        return len(json.load(f)["levels"])


def render(game, number, out):
    png = os.path.join(out, "level%03d.png" % number)
    with tempfile.TemporaryDirectory(prefix="pairline-sheet-") as data:
        # A save on level `number` whose daily gift is taken, so the calendar stays shut.
        db = sqlite3.connect(os.path.join(data, "pairline.db"))
        db.execute("CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID")
        db.execute("INSERT INTO kv VALUES ('levelPlayer', ?)", (number - 1,))
        db.execute("INSERT INTO kv VALUES ('timeDailySave', ?)", (datetime.date.today().strftime("%Y:%m:%d"),))
        db.commit()
        db.close()
        script = "seconds 1\ntappath Canvas/panelLobby/btnPlay\nseconds 1.5\nscreenshot %s\nquit\n" % png
        env = dict(os.environ, XDG_CONFIG_HOME=data)
        r = subprocess.run([game, "--headless", "--seed", "1", "--data-dir", data], input=script.encode(),
                           capture_output=True, env=env, timeout=120)
        if r.returncode != 0 or not os.path.exists(png):
            sys.exit("level %d: the game failed: %s" % (number, r.stderr.decode(errors="replace")[-400:]))
    return png


def sheets(pngs, out, first):
    try:
        from PIL import Image, ImageDraw
    except ImportError:
        print("Pillow is missing (apt-get install python3-pil): single PNGs only")
        return
    per, cols, w, h = 12, 6, 270, 480
    for s in range(0, len(pngs), per):
        chunk = pngs[s:s + per]
        sheet = Image.new("RGB", (cols * w, ((len(chunk) + cols - 1) // cols) * (h + 24)), "white")
        draw = ImageDraw.Draw(sheet)
        for k, p in enumerate(chunk):
            x, y = (k % cols) * w, (k // cols) * (h + 24)
            sheet.paste(Image.open(p).convert("RGB").resize((w, h)), (x, y + 24))
            draw.text((x + 8, y + 6), "level %d" % (first + s + k), fill="black")
        name = os.path.join(out, "sheet-%03d-%03d.png" % (first + s, first + s + len(chunk) - 1))
        sheet.save(name)
        print(name)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--from", dest="first", type=int, default=1)
    ap.add_argument("--to", dest="last", type=int, default=0)
    ap.add_argument("--out", default="contact")
    ap.add_argument("--game", default=os.path.join(ROOT, "build", "release", "pairline"))
    ap.add_argument("--jobs", type=int, default=4)
    args = ap.parse_args()
    last = args.last or level_count()
    os.makedirs(args.out, exist_ok=True)
    out = os.path.abspath(args.out)
    numbers = list(range(args.first, last + 1))
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        pngs = list(pool.map(lambda n: render(args.game, n, out), numbers))
    sheets(pngs, out, args.first)


if __name__ == "__main__":
    main()
