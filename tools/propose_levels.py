#!/usr/bin/env python3
"""Proposes levels from the picture catalogue (assets/levels/pictures.json).

  tools/propose_levels.py --columns 2 --pairs 4 [--count 5] [--seed 7] [--levels DIR]
      prints new normal levels for that board, fit to follow the current play order: every
      couple a catalogue relation, no picture that fits a neighbouring column's other
      partners, no pair or chain of the last 20 levels, no picture set seen before.
  tools/propose_levels.py --write-all DIR [--seed 7]
      writes a whole play order (normal and special levels and index.json) into DIR.

What it prints or writes is a proposal: look at it (tools/contact_sheet.py), edit it, and
check it with `pairline --check-levels` before it goes in.
"""
import argparse
import json
import os
import random
import sys

REPEAT_WINDOW = 20
SPACING = {3: 2.2, 4: 2.0, 5: 1.65, 6: 1.33}


class Catalogue:
    def __init__(self, path):
        with open(path, encoding="utf-8") as f:
            doc = json.load(f)
        self.names = doc["pictures"]
        self.kinds = doc["kinds"]
        self.look_alike = [set(g) for g in doc["lookAlike"]]
        self.relations = []  # (subject, verb, object)
        for verb, entries in doc["relations"].items():
            for e in entries:
                a, b = e.split()
                self.relations.append((a, verb, b))
        self.related = {frozenset((a, b)) for a, _, b in self.relations}
        self.chains = [tuple(c.split()) for c in doc["chains"]]

    def fits(self, a, b):
        return frozenset((a, b)) in self.related

    def alike(self, a, b):
        return any(a in g and b in g for g in self.look_alike)

    def kinds_of(self, p):
        return {k for k, members in self.kinds.items() if p in members}


def board_is_clear(cat, columns):
    """True when no picture fits a neighbouring column's picture other than its partner."""
    for c in range(len(columns) - 1):
        left, right = columns[c], columns[c + 1]
        for i, a in enumerate(left):
            for j, b in enumerate(right):
                if i != j and cat.fits(a, b):
                    return False
    flat = [p for col in columns for p in col]
    if len(set(flat)) != len(flat):
        return False
    for i, a in enumerate(flat):
        for b in flat[i + 1:]:
            if cat.alike(a, b):
                return False
    return True


class History:
    """Pairs, chains and picture sets already used, with the level that last used them."""

    def __init__(self):
        self.last = {}
        self.sets = set()

    @staticmethod
    def keys(columns):
        if len(columns) == 3:
            return [("chain",) + tuple(r) for r in zip(*columns)]
        return [("pair", frozenset(r)) for r in zip(*columns)]

    def allows(self, columns, level):
        if frozenset(p for col in columns for p in col) in self.sets:
            return False
        return all(level - self.last.get(k, -10**6) > REPEAT_WINDOW for k in self.keys(columns))

    def add(self, columns, level):
        self.sets.add(frozenset(p for col in columns for p in col))
        for k in self.keys(columns):
            self.last[k] = level


# Which way round a relation reads best on a board: the giver, eater or wearer on the left.
ORIENT_FLIP = {"is made from", "grows on"}
VERB_NOTES = {
    "eats": "animals and the food they eat",
    "gives": "what each animal gives us",
    "is made from": "what each thing is made from",
    "grows on": "what grows where",
    "lives in": "who lives where",
    "becomes": "what each one becomes",
    "wears": "what goes where on the body",
    "is used with": "things that go together",
}


def oriented(rel):
    a, verb, b = rel
    return (b, a) if verb in ORIENT_FLIP else (a, b)


def propose_normal(cat, history, level, columns, pairs, rng, tries=4000, theme=None):
    for _ in range(tries):
        if columns == 3:
            pool = list(cat.chains)
            rng.shuffle(pool)
            rows = []
            for chain in pool:
                trial = rows + [chain]
                cols = [list(r) for r in zip(*trial)]
                if board_is_clear(cat, cols) and history.allows(cols, level):
                    rows = trial
                if len(rows) == pairs:
                    break
            note = "chains: " + ", ".join("-".join(cat.names[p] for p in r) for r in rows)
        else:
            rels = [r for r in cat.relations if r[1] != "goes with" and (theme is None or r[1] == theme)]
            rng.shuffle(rels)
            rows = []
            for r in rels:
                trial = rows + [oriented(r)]
                cols = [list(x) for x in zip(*trial)]
                if board_is_clear(cat, cols) and history.allows(cols, level):
                    rows = trial
                if len(rows) == pairs:
                    break
            note = VERB_NOTES.get(theme, "things that belong together")
        if len(rows) == pairs:
            cols = [list(x) for x in zip(*rows)]
            return cols, note
    return None, None


def normal_doc(cols, note):
    pairs = len(cols[0])
    return {
        "kind": "normal",
        "note": note,
        "countColumn": len(cols),
        "spacing": SPACING[pairs],
        "countCoupleFinish": pairs * (len(cols) - 1),
        "columns": [
            {"indexColumn": c + 1, "typeItem": 2 if c == 1 else 1,
             "items": [{"picture": p, "idCouple": k + 1} for k, p in enumerate(col)]}
            for c, col in enumerate(cols)
        ],
    }


def compact(v, depth=0):
    """JSON with objects one field to a line and lists of plain values on one line."""
    pad = "  " * (depth + 1)
    if isinstance(v, dict):
        inner = ",\n".join(pad + json.dumps(k) + ": " + compact(x, depth + 1) for k, x in v.items())
        return "{\n" + inner + "\n" + "  " * depth + "}"
    if isinstance(v, list) and any(isinstance(x, dict) for x in v):
        return "[\n" + ",\n".join(pad + compact(x, depth + 1) for x in v) + "\n" + "  " * depth + "]"
    if isinstance(v, list):
        return "[" + ", ".join(compact(x, depth + 1) for x in v) + "]"
    return json.dumps(v, ensure_ascii=False)


def dump_level(doc):
    """One level as JSON with a column's items one to a line, as the authored files are."""
    head = {k: v for k, v in doc.items() if k != "columns"}
    text = json.dumps(head, ensure_ascii=False, indent=2)[:-2]
    if "columns" not in doc:
        return compact(doc) + "\n"
    cols = []
    for col in doc["columns"]:
        items = ",\n".join("      " + json.dumps(i, ensure_ascii=False) for i in col["items"])
        cols.append('    { "indexColumn": %d, "typeItem": %d, "items": [\n%s\n    ] }'
                    % (col["indexColumn"], col["typeItem"], items))
    return text + ',\n  "columns": [\n' + ",\n".join(cols) + "\n  ]\n}\n"


# ---- the play order ------------------------------------------------------------------------

def board_for(n):
    """Columns and pairs of the n-th normal level (from 0): gentle at first, then mixed."""
    if n < 4:
        return 2, 3
    if n < 12:
        return (3, 3) if n in (7, 10) else (2, 3 if n % 2 else 4)
    if n < 32:
        return (3, 3) if n % 4 == 1 else (2, (4, 4, 5)[n % 3])
    if n < 75:
        if n % 3 == 0:
            return 3, (3, 4)[n % 2]
        return 2, (4, 5, 5, 6)[n % 4]
    if n < 130:
        if n % 5 in (0, 2):
            return 3, 4
        return 2, (5, 6)[n % 2]
    if n % 9 in (0, 3, 5, 7):
        return 3, (4, 5, 4)[n % 3]
    return 2, (5, 6, 6)[n % 3]


# The first boards are written out: the plainest pairs a child knows, one idea per board.
OPENING = [
    ("animals and the food they eat", ["🐶 🦴", "🐰 🥕", "🐵 🍌"]),
    ("what each animal gives us", ["🐄 🥛", "🐔 🥚", "🐝 🍯"]),
    ("things that go together", ["🥄 🥣", "🔑 🔒", "⚽ 🥅"]),
    ("what goes where on the body", ["👀 👓", "✋ 🧤", "🦶 🧦"]),
    ("animals and the food they eat", ["🐱 🐟", "🐭 🧀", "🐼 🎋", "🐿️ 🌰"]),
    ("the weather and what we need", ["🌧️ ☂️", "☀️ 🕶️", "❄️ ⛄"]),
    ("who lives where", ["🐟 🌊", "🐪 🏜️", "🐧 🧊", "🤴 🏰"]),
    ("from the animal to the food", ["🐄 🥛 🧀", "🐔 🥚 🍳", "🐑 🧶 🧣"]),
    ("vehicles and what they need", ["🚗 ⛽", "🚂 🛤️", "🚒 🔥", "🚀 🌙"]),
    ("what grows where", ["🌳 🍎", "🌴 🥥", "🪵 🍄"]),
    ("from the field to the plate", ["🌾 🍞 🥪", "🥔 🍟 🍔", "🐛 🦋 🌸"]),
    ("things that go together", ["🎂 🕯️", "🍴 🍽️", "✏️ 📝"]),
]

# First special after seven normal levels, then one every four or five levels, never two together.
SPECIAL_GAPS = [4, 4, 3, 4, 3, 4]
SPECIAL_ORDER = [3, 1, 5, 2, 6, 4]
THEMES = ["eats", "is used with", "gives", "wears", "is made from", "is used with", "lives in", "grows on"]


def play_order(total=240, specials=50):
    kinds = []
    at = 7
    slots = set()
    k = 0
    while len(slots) < specials:
        slots.add(at)
        at += SPECIAL_GAPS[k % len(SPECIAL_GAPS)] + 1
        k += 1
    assert max(slots) < total
    for i in range(total):
        kinds.append("special" if i in slots else "normal")
    return kinds


def write_all(cat, out, seed):
    rng = random.Random(seed)
    history = History()
    index = []
    normal_count = 0
    special_count = {t: 0 for t in SPECIAL_ORDER}
    specials_done = 0
    maker = SpecialMaker(cat, rng)
    for i, kind in enumerate(play_order()):
        if kind == "normal":
            cols_n, pairs = board_for(normal_count)
            theme = None
            if cols_n == 2 and normal_count < 60:
                theme = THEMES[normal_count % len(THEMES)]
            if normal_count < len(OPENING):
                note, rows = OPENING[normal_count]
                cols = [list(c) for c in zip(*[r.split() for r in rows])]
                assert board_is_clear(cat, cols) and history.allows(cols, i), rows
            else:
                cols, note = propose_normal(cat, history, i, cols_n, pairs, rng, theme=theme)
                if cols is None:
                    cols, note = propose_normal(cat, history, i, cols_n, pairs, rng)
                if cols is None:
                    sys.exit("no board of %d x %d fits level %d" % (cols_n, pairs, i + 1))
            history.add(cols, i)
            normal_count += 1
            name = "level%03d.json" % normal_count
            doc = normal_doc(cols, note)
        else:
            t = SPECIAL_ORDER[specials_done % len(SPECIAL_ORDER)]
            doc = maker.make(t, special_count[t])
            name = "special%d%s.json" % (t, "abcdefghijk"[special_count[t]])
            special_count[t] += 1
            specials_done += 1
        with open(os.path.join(out, name), "w", encoding="utf-8") as f:
            f.write(dump_level(doc))
        index.append(name)
    with open(os.path.join(out, "index.json"), "w", encoding="utf-8") as f:
        f.write('{\n  "levels": [\n' + ",\n".join('    "%s"' % n for n in index) + "\n  ]\n}\n")


# ---- special levels ------------------------------------------------------------------------

SORTING = [
    ("fruit", "vegetable"), ("farm animal", "sea animal", "bird"), ("vehicle", "music", "fruit"),
    ("clothes", "shoes", "hat", "ball"), ("bug", "flower", "weather"), ("sweets", "tool", "toy"),
    ("wild animal", "sea animal", "bug", "vehicle"), ("tableware", "school", "music"),
    ("breakfast", "fruit", "clothes", "bird"),
]
KIND_WORDS = {
    "fruit": "fruit", "vegetable": "vegetables", "pet": "pets", "farm animal": "farm animals",
    "sea animal": "sea animals", "wild animal": "wild animals", "bird": "birds", "bug": "bugs",
    "vehicle": "vehicles", "clothes": "clothes", "shoes": "shoes", "hat": "hats", "music": "instruments",
    "ball": "balls", "sweets": "sweets", "tool": "tools", "weather": "weather", "flower": "flowers",
    "toy": "toys", "school": "school things", "tableware": "tableware", "breakfast": "breakfast",
}
QUESTIONS = [
    ("fruit", "pet", "vehicle"), ("sea animal", "clothes", "music", "tool"), ("bird", "sweets", "ball"),
    ("vegetable", "bug", "shoes", "weather"), ("wild animal", "flower", "toy"),
    ("farm animal", "school", "hat", "tableware"), ("fruit", "vehicle", "bug", "music"),
    ("sea animal", "sweets", "clothes"),
]
SHADOWS = [
    ("animal", ["🐘", "🦒", "🐢"]), ("ride", ["🚗", "🚲", "🚀"]), ("animal", ["🐰", "🦋", "🐌"]),
    ("fruit", ["🍌", "🍇", "🍍"]), ("animal", ["🐧", "🐪", "🦀"]), ("instrument", ["🎸", "🎺", "🥁"]),
    ("animal", ["🐙", "🦔", "🦩"]), ("ride", ["✈️", "⛵", "🚁"]), ("animal", ["🦘", "🐍", "🦉"]),
]
SLOTS = [
    ("eats", ["🐰", "🐶", "🐵"], "Give each animal the food it eats"),
    ("wears", ["✋", "🦶", "👀"], "What does each one wear?"),
    ("is used with", ["🔑", "🥄", "✂️"], "Give each thing its partner"),
    ("eats", ["🐼", "🐭", "🐿️"], "Give each animal the food it eats"),
    ("lives in", ["🐪", "🐧", "🐟"], "Take each animal to where it lives"),
    ("gives", ["🐄", "🐔", "🐝"], "What does each animal give us?"),
    ("is used with", ["🪡", "🫖", "🔦"], "Give each thing its partner"),
    ("eats", ["🐸", "🐘", "🐢"], "Give each animal the food it eats"),
    ("is used with", ["🚗", "🚂", "⚽"], "Give each thing its partner"),
]
MEMORY = [
    ("fruit", 6), ("pet", 4), ("sea animal", 4), ("vehicle", 6), ("sweets", 8), ("bird", 6),
    ("toy", 4), ("wild animal", 8), ("music", 6),
]

# Scenes of the hidden-items levels: backdrop pictures, hiding places (x, y, cover) and the
# pictures that hide. Every level takes other places of its scene as its hiding places.
SCENES = [
    ("garden", [("☀️", -1.9, 3.0, 0.8), ("☁️", 1.6, 3.0, 0.8)],
     [(-1.5, 1.8, "🌳"), (0.2, 1.9, "🌻"), (1.7, 1.6, "🪴"), (-1.7, 0.0, "🌷"), (0.0, 0.1, "🪨"),
      (1.6, -0.2, "🌳"), (-1.2, -1.8, "🪴"), (0.6, -1.7, "🌻"), (1.9, -2.1, "🪨")],
     ["🐰", "🐱", "🦔", "🐸"]),
    ("toy room", [("🪟", 0.0, 3.1, 0.8), ("🎈", -2.1, 3.0, 0.6), ("🎈", 2.1, 3.0, 0.6)],
     [(-1.6, 1.7, "📦"), (0.1, 1.8, "🧸"), (1.7, 1.7, "🎁"), (-1.6, -0.1, "🪆"), (0.2, 0.0, "📦"),
      (1.8, -0.1, "🧸"), (-1.0, -1.9, "🎁"), (0.8, -2.0, "📦")],
     ["🐶", "🐱", "🐹"]),
    ("kitchen", [("🪟", -1.8, 3.0, 0.7), ("⏰", 1.8, 3.0, 0.6)],
     [(-1.6, 1.6, "🍲"), (0.0, 1.7, "🧺"), (1.7, 1.6, "🫖"), (-1.7, -0.3, "📦"), (0.1, -0.2, "🥫"),
      (1.7, -0.4, "🧺"), (-0.9, -2.1, "🍲"), (1.0, -2.2, "📦")],
     ["🐭", "🐱", "🐞"]),
    ("beach", [("☀️", 1.9, 3.0, 0.8), ("🌊", -1.2, 3.0, 0.7), ("🌊", 0.3, 3.0, 0.7)],
     [(-1.7, 1.5, "⛱️"), (0.1, 1.6, "🪨"), (1.7, 1.4, "🪣"), (-1.5, -0.4, "🐚"), (0.3, -0.3, "🏖️"),
      (1.8, -0.5, "🪨"), (-0.8, -2.1, "🪣"), (1.0, -2.2, "⛱️")],
     ["🦀", "🐢", "🐙", "🦞"]),
    ("forest", [("🌙", -2.0, 3.0, 0.6), ("⭐", 1.9, 3.1, 0.4)],
     [(-1.6, 1.8, "🌲"), (0.0, 1.9, "🌳"), (1.7, 1.7, "🌲"), (-1.8, 0.0, "🪵"), (0.0, 0.0, "🍄"),
      (1.6, -0.1, "🪨"), (-1.0, -1.9, "🌳"), (0.8, -1.8, "🌲"), (2.0, -2.3, "🪵")],
     ["🦊", "🦉", "🐿️", "🦔", "🐻"]),
    ("farm", [("☀️", -2.0, 3.0, 0.7), ("🏠", 1.8, 3.0, 0.7)],
     [(-1.6, 1.6, "🌾"), (0.1, 1.7, "🚜"), (1.7, 1.5, "🧺"), (-1.7, -0.3, "🪵"), (0.1, -0.2, "🌾"),
      (1.7, -0.3, "📦"), (-0.9, -2.0, "🧺"), (0.9, -2.1, "🌾")],
     ["🐔", "🐖", "🐑", "🐱"]),
    ("snowy hill", [("❄️", -2.0, 3.1, 0.5), ("❄️", 0.1, 3.2, 0.4), ("🏔️", 1.8, 3.0, 0.8)],
     [(-1.6, 1.6, "⛄"), (0.1, 1.7, "🌲"), (1.7, 1.5, "🪨"), (-1.7, -0.3, "🌲"), (0.0, -0.2, "⛄"),
      (1.7, -0.4, "🌲"), (-0.8, -2.1, "🪨"), (1.0, -2.1, "⛄")],
     ["🐧", "🦊", "🐰", "🦉"]),
    ("pond", [("☁️", -1.6, 3.0, 0.7), ("🦋", 1.8, 3.0, 0.5)],
     [(-1.6, 1.5, "🪨"), (0.1, 1.6, "🍃"), (1.7, 1.4, "🪵"), (-1.6, -0.4, "🍃"), (0.2, -0.3, "🪨"),
      (1.8, -0.5, "🍃"), (-0.7, -2.1, "🪵"), (1.1, -2.2, "🪨")],
     ["🐸", "🦆", "🐢", "🐌"]),
    ("bathroom", [("🪞", -1.9, 3.0, 0.7), ("🚿", 1.9, 3.0, 0.7)],
     [(-1.6, 1.5, "🛁"), (0.1, 1.6, "🧺"), (1.7, 1.5, "🧻"), (-1.6, -0.4, "🧴"), (0.2, -0.3, "🛁"),
      (1.8, -0.4, "🧺"), (-0.8, -2.1, "🧴"), (1.0, -2.1, "🧻")],
     ["🐱", "🐭", "🐶"]),
]
CLUES = ["top", "side", "paws"]
# Paw prints only give away an animal that has paws.
PAWED = set("🐰🐱🦔🐶🐹🐭🦊🐿️🐻")
PLACE = {"garden": "in the garden", "toy room": "in the toy room", "kitchen": "in the kitchen",
         "beach": "on the beach", "forest": "in the forest", "farm": "on the farm",
         "snowy hill": "in the snow", "pond": "at the pond", "bathroom": "in the bathroom"}
HIDER_WORD = {"toy room": "pets", "beach": "sea animals"}


class SpecialMaker:
    def __init__(self, cat, rng):
        self.cat = cat
        self.rng = rng

    def members(self, kind, n, avoid=(), distinct=False):
        """n pictures of a kind that are in no other kind of avoid (and, when distinct, look like
        none of the others)."""
        pool = [p for p in self.cat.kinds[kind] if not any(p in self.cat.kinds[o] for o in avoid if o != kind)]
        self.rng.shuffle(pool)
        out = []
        for p in pool:
            if not distinct or all(not self.cat.alike(p, q) for q in out):
                out.append(p)
            if len(out) == n:
                return out
        sys.exit("kind %s has too few clear pictures" % kind)

    def make(self, t, n):
        return getattr(self, "type%d" % t)(n)

    def type1(self, n):
        rows = SORTING[n % len(SORTING)]
        per = 3 if len(rows) < 4 or n % 2 else 2
        icons, ids = [], []
        for r, kind in enumerate(rows):
            for p in self.members(kind, per, rows):
                icons.append(p)
                ids.append(r + 1)
        words = [KIND_WORDS[k] for k in rows]
        title = "Sort " + ", ".join(words[:-1]) + " and " + words[-1]
        if len(title.encode()) > 40:
            title = "Sort " + ", ".join(words)
        if len(title.encode()) > 40:
            # A title must say what the rows are: this one is left for the author to write.
            sys.stderr.write("sorting rows of %s: no title fits 40 bytes, write one by hand\n" % ", ".join(words))
            title = "Sort the pictures into their rows"
        return {"kind": "special", "type": 1, "note": "sorting: " + ", ".join(words),
                "title": title, "countSlot": len(rows), "iconItemSpecial": icons,
                "idItemSpecial": ids, "spacingLeft": 0.75}

    def type2(self, n):
        groups = QUESTIONS[n % len(QUESTIONS)]
        icons, ids = [], []
        for q, kind in enumerate(groups):
            for p in self.members(kind, 4, groups):
                icons.append(p)
                ids.append(q + 1)
        return {"kind": "special", "type": 2,
                "note": "questions: " + ", ".join(KIND_WORDS[k] for k in groups),
                "title": "Which picture joins the group?", "countQuestion": len(groups),
                "countItemQuestion": 3, "countItemHozi": 3, "spacingItemQuestion": 0.2,
                "spacingItemAnswer": 1.6 if len(groups) == 3 else 1.4, "sprIconItem": icons, "idItem": ids}

    def type3(self, n):
        what, pics = SHADOWS[n % len(SHADOWS)]
        order = [2, 3, 1] if n % 2 == 0 else [3, 1, 2]
        return {"kind": "special", "type": 3, "note": "shadows: " + ", ".join(self.cat.names[p] for p in pics),
                "title": "Drag each %s onto its shadow" % what, "sprIcon": pics,
                "IdItem": [1, 2, 3], "idSlot": order}

    def type4(self, n):
        verb, subjects, title = SLOTS[n % len(SLOTS)]
        partners = []
        for s in subjects:
            options = [b for a, v, b in self.cat.relations if a == s and v == verb]
            partners.append(options[0])
        order = [3, 1, 2] if n % 2 == 0 else [2, 3, 1]
        # slot k shows the partner of the answer whose id is idSlot[k]
        slot_pictures = [partners[order[k] - 1] for k in range(3)]
        return {"kind": "special", "type": 4, "note": "fixed slots: " + verb,
                "title": title, "sprIcon": subjects, "IdItem": [1, 2, 3], "idSlot": order,
                "slotPictures": slot_pictures}

    def type5(self, n):
        kind, pairs = MEMORY[n % len(MEMORY)]
        pics = self.members(kind, pairs, distinct=True)
        return {"kind": "special", "type": 5, "note": "memory cards: " + KIND_WORDS[kind],
                "title": "Find the pairs of " + KIND_WORDS[kind], "pairs": pics, "allItem": 2 * pairs,
                "countItemHozi": 4, "spacing": 1, "countCoupleFinish": pairs}

    def clue(self, picture, k):
        options = CLUES if picture in PAWED else CLUES[:2]
        return options[k % len(options)]

    def type6(self, n):
        name, backdrop, places, hiders = SCENES[n % len(SCENES)]
        rng = self.rng
        count = min(len(hiders), 3 + n // 3)
        chosen = rng.sample(range(len(places)), count)
        hidden = rng.sample(hiders, count)
        decoys = [i for i in range(len(places)) if i not in chosen]
        goal = count if n < 2 or n % 2 == 0 else count - 1
        word = HIDER_WORD.get(name, "animals")
        return {
            "kind": "special", "type": 6,
            "note": "finding in the %s: each hider shows its %s" % (name, "/".join(CLUES)),
            "title": "Find %d %s %s" % (goal, word, PLACE[name]),
            "scene": [{"picture": p, "at": [x, y], "scale": s} for p, x, y, s in backdrop],
            "hidden": hidden,
            "hiddenAt": [[places[i][0], places[i][1]] for i in chosen],
            "covers": [places[i][2] for i in chosen],
            "clues": [self.clue(h, n + k) for k, h in enumerate(hidden)],
            "cover": places[chosen[0]][2],
            "decoysAt": [[places[i][0], places[i][1]] for i in decoys],
            "decoyCovers": [places[i][2] for i in decoys],
            "countItemFinish": goal,
        }


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--levels", default=os.path.join(here, "..", "assets", "levels"))
    ap.add_argument("--columns", type=int, choices=(2, 3), default=2)
    ap.add_argument("--pairs", type=int, choices=(3, 4, 5, 6), default=4)
    ap.add_argument("--count", type=int, default=3)
    ap.add_argument("--theme", help="a relation verb of the catalogue, e.g. eats")
    ap.add_argument("--seed", type=int, default=7)
    ap.add_argument("--write-all", metavar="DIR")
    args = ap.parse_args()
    cat = Catalogue(os.path.join(args.levels, "pictures.json"))
    if args.write_all:
        write_all(cat, args.write_all, args.seed)
        return
    # The new levels follow the current play order, so its recent levels count as history.
    history = History()
    with open(os.path.join(args.levels, "index.json"), encoding="utf-8") as f:
        names = json.load(f)["levels"]
    for i, name in enumerate(names):
        with open(os.path.join(args.levels, name), encoding="utf-8") as f:
            doc = json.load(f)
        if doc.get("kind") == "normal":
            history.add([[it["picture"] for it in col["items"]] for col in doc["columns"]], i)
    rng = random.Random(args.seed)
    for k in range(args.count):
        level = len(names) + k
        cols, note = propose_normal(cat, history, level, args.columns, args.pairs, rng, theme=args.theme)
        if cols is None:
            sys.exit("no clear board of that size is left; add relations to the catalogue")
        history.add(cols, level)
        sys.stdout.write(dump_level(normal_doc(cols, note)))


if __name__ == "__main__":
    main()
