// One special level of each kind, opened as the player's current level and won by touch.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { repo, url, page, problems, startBrowser, stopBrowser, load, state, until, tap, drag, tapButton, screenshot } from "./harness.mjs";

before(startBrowser);
after(stopBrowser);

// The player reads the pictures where the state's sprites put them and knows what belongs
// together from the level file, the way a person knows a dog goes with its bone.
const levelFile = (name) => JSON.parse(readFileSync(join(repo, "assets/levels", name), "utf8"));
const playOrder = levelFile("index.json").levels;
const spritesOf = (s, part) => s.sprites.filter((sp) => sp.path.includes(part));
const near = (a, b, d = 2) => Math.abs(a[0] - b[0]) <= d && Math.abs(a[1] - b[1]) <= d;
// The sprites under `part` once they have stopped moving between two looks.
async function settled(what, part, check = (list) => list.length > 0) {
  let last = "";
  const s = await until(what, (st) => {
    const list = spritesOf(st, part);
    const now = JSON.stringify(list.map((sp) => [sp.path, sp.center, sp.alpha]));
    const still = now === last;
    last = now;
    return still && check(list);
  });
  return spritesOf(s, part);
}

// A player whose current level is `index` (today's gift taken) opens the page and presses Play.
async function openLevel(index) {
  if (!page.url().startsWith(url)) await load(); // the store belongs to the page's origin
  await page.evaluate((level) => {
    const d = new Date();
    const two = (n) => String(n).padStart(2, "0");
    localStorage.setItem("pairline:levelPlayer", "i" + level);
    localStorage.setItem("pairline:timeDailySave", "t" + d.getFullYear() + ":" + two(d.getMonth() + 1) + ":" + two(d.getDate()));
  }, index);
  await load();
  await tapButton("Canvas/panelLobby/btnPlay");
  await until("level " + (index + 1), (st) => st.game.level && st.game.level.index === index && st.shown.includes("panelGamePlay"));
}

async function playSorting(level) {
  const rowOf = new Map(level.iconItemSpecial.map((icon, i) => [icon, level.idItemSpecial[i]]));
  const placed = new Set();
  for (let n = level.iconItemSpecial.length - level.countSlot; n > 0; --n) {
    const [waiting] = await settled("the next picture to sort", "/posItemAnswer/itemSpecial", (l) => l.length === 1 && !placed.has(l[0].sprite));
    placed.add(waiting.sprite);
    const s = await state();
    const [row] = spritesOf(s, "/rows/slot" + rowOf.get(waiting.sprite) + "/itemSpecial");
    assert.ok(row, "no row shows the kind of " + waiting.sprite);
    await drag(waiting.center, [760, row.center[1]]);
  }
}

// Each question shows pictures of one group; the answer is the row's picture of that group.
async function playQuestions(level) {
  const groupOf = new Map(level.sprIconItem.map((icon, i) => [icon, level.idItem[i]]));
  const answered = new Set();
  for (let q = 0; q < level.countQuestion; ++q) {
    const shown = await settled("the next question", "/posItemQues/", (l) => {
      const groups = new Set(l.filter((sp) => sp.alpha > 0.99).map((sp) => groupOf.get(sp.sprite)));
      return l.every((sp) => sp.alpha > 0.99 || sp.alpha < 0.01) && groups.size === 1 && !answered.has([...groups][0]);
    });
    const group = groupOf.get(shown.find((sp) => sp.alpha > 0.99).sprite);
    answered.add(group);
    const s = await state();
    const answer = spritesOf(s, "/posItemAnswer/itemSpecial").find((sp) => groupOf.get(sp.sprite) === group);
    assert.ok(answer, "no picture of group " + group + " stands in the row");
    await drag(answer.center, spritesOf(s, "/slotGame")[0].center);
  }
}

// Shadows show the answer's own picture; fixed slots show its partner.
async function playSlots(level) {
  await settled("the answers", "/answers/answer");
  const s = await state();
  const pictures = spritesOf(s, "/slots/slot").filter((sp) => sp.path.endsWith("/picture"));
  for (const answer of spritesOf(s, "/answers/answer").filter((sp) => !sp.path.endsWith("/tile"))) {
    const k = level.sprIcon.indexOf(answer.sprite);
    assert.ok(k >= 0, answer.sprite + " is not in the level");
    const slot = level.idSlot.indexOf(level.IdItem[k]);
    const shows = level.slotPictures ? level.slotPictures[slot] : answer.sprite;
    const target = pictures.find((sp) => sp.sprite === shows);
    assert.ok(target, "no slot shows " + shows);
    await drag(answer.center, target.center);
  }
}

// Memory: turn two cards, remember what they showed, take a pair as soon as one is known.
async function playMemory(level) {
  const cards = (await settled("the cards", "/cards/")).filter((sp) => sp.path.endsWith("/back/mark")).map((sp) => sp.center);
  const face = (s, c) => spritesOf(s, "/cards/").find((sp) => sp.path.endsWith("/face") && near(sp.center, cards[c]));
  const seen = new Map();
  const done = new Set();
  const turn = async (c) => {
    await tap(cards[c]);
    const s = await until("card " + (c + 1) + " turned", (st) => !!face(st, c));
    seen.set(c, face(s, c).sprite);
  };
  const partnerOf = (c) => [...seen.keys()].find((o) => o !== c && !done.has(o) && seen.get(o) === seen.get(c));
  const take = (a, b) => done.add(a).add(b); // a pair is judged as the finger lifts
  while (done.size < 2 * level.countCoupleFinish) {
    const known = [...seen.keys()].find((c) => !done.has(c) && partnerOf(c) !== undefined);
    if (known !== undefined) {
      const p = partnerOf(known);
      await turn(known);
      await turn(p);
      take(known, p);
      continue;
    }
    const fresh = cards.map((_, c) => c).filter((c) => !seen.has(c) && !done.has(c));
    assert.ok(fresh.length > 0, "every card was seen and no pair is left to take");
    await turn(fresh[0]);
    const p = partnerOf(fresh[0]);
    const second = p !== undefined ? p : fresh[1];
    await turn(second);
    if (seen.get(second) === seen.get(fresh[0])) take(fresh[0], second);
    else await until("the wrong pair turned back", (st) => !face(st, fresh[0]) && !face(st, second));
  }
}

// Finding: each clue gives its hiding place away; the cover nearest to it is the one.
async function playFinding(level) {
  const all = await settled("the garden", "/covers/");
  const clues = all.filter((sp) => sp.path.includes("/clue"));
  const covers = all.filter((sp) => !sp.path.includes("/clue"));
  assert.equal(clues.length, level.hidden.length, "a hidden animal shows no clue");
  for (const clue of clues.slice(0, level.countItemFinish)) {
    const dist = (sp) => Math.hypot(sp.center[0] - clue.center[0], sp.center[1] - clue.center[1]);
    const nearest = covers.reduce((a, b) => (dist(b) < dist(a) ? b : a));
    assert.match(nearest.path, /\/cover\d/, clue.sprite + "'s clue lies nearest to a decoy");
    await tap(nearest.center);
  }
}

const specialKinds = [
  { type: 1, kind: "sorting", play: playSorting },
  { type: 2, kind: "question", play: playQuestions },
  { type: 3, kind: "shadow", play: playSlots },
  { type: 4, kind: "fixed-slot", play: playSlots },
  { type: 5, kind: "memory", play: playMemory },
  { type: 6, kind: "finding", play: playFinding },
];
for (const { type, kind, play } of specialKinds) {
  const index = playOrder.findIndex((name) => { const l = levelFile(name); return l.kind === "special" && l.type === type; });
  test(`the first ${kind} level (level ${index + 1}) is won by touch`, async () => {
    assert.ok(index >= 0, "no " + kind + " level in the play order");
    const level = levelFile(playOrder[index]);
    await openLevel(index);
    await settled("the board of level " + (index + 1), "/levelContainer/");
    await screenshot("special-" + kind);
    await play(level);
    const s = await until("the win panel", (st) => st.shown.includes("panelWin"), 15000);
    assert.equal(s.game.record.levelPlayer, index + 1, "the win was not counted");
    assert.deepEqual(problems, []);
  });
}

