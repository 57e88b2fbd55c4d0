// The game's page: first visit, a level played by touch, progress kept across reloads, a
// garbled save, pause while hidden, a game file that does not come or comes damaged, offline start.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import {
  page, browser, url, problems, startBrowser, stopBrowser, stopServer, load, state, sleep, until, tap, button,
  tapButton, coloursAround, screenshot,
} from "./harness.mjs";

before(startBrowser);
after(stopBrowser);

test("first visit: the page loads cleanly and shows the daily calendar, whose gift is claimed by touch", async () => {
  await load();
  const s = await until("the calendar", (st) => st.shown.includes("panelMenuDaily") && !!button(st, "Canvas/panelMenuDaily/btnNhanQua"));
  assert.deepEqual(problems, []);
  assert.equal(Number(s.stored.countHint || 0), 0);
  await screenshot("calendar");
  await tapButton("Canvas/panelMenuDaily/btnNhanQua");
  await until("the hints of day one", (st) => Number(st.stored.countHint) === 2);
  await sleep(3000); // the notice of the gift closes by itself
  await tapButton("Canvas/panelMenuDaily/btnBack");
  await until("the lobby", (st) => st.shown.includes("panelLobby") && !!button(st, "Canvas/panelLobby/btnPlay"));
  await sleep(800);
  await screenshot("lobby");
});

test("level 1 is played to the win panel by tapping the pictures where the state puts them", async () => {
  await tapButton("Canvas/panelLobby/btnPlay");
  let s = await until("the board of level 1", (st) => st.game.board && st.game.board.items && st.game.board.items.length > 0);
  await sleep(1500); // the items fly in
  s = await state();
  const items = s.game.board.items;
  for (const it of items) {
    const at = [it.position.screenX, it.position.screenY];
    // A square well inside the card: a bare card is one or two colours, the plainest picture
    // (the bone) about thirty; a small square at its flat middle can be as plain as a bare card.
    const n = await coloursAround(at, 45);
    assert.ok(n > 12, "no picture drawn at " + at + " for " + it.path + " (" + n + " colours)");
  }
  await screenshot("board");
  const byColumn = new Map();
  for (const it of items) {
    if (!byColumn.has(it.indexColumn)) byColumn.set(it.indexColumn, new Map());
    byColumn.get(it.indexColumn).set(it.idCouple, [it.position.screenX, it.position.screenY]);
  }
  for (let col = 1; byColumn.has(col + 1); ++col)
    for (const [id, at] of byColumn.get(col)) {
      await tap(at);
      await tap(byColumn.get(col + 1).get(id));
      await sleep(300);
    }
  const won = (st) => st.game.board && st.game.board.isWin && st.buttons.some((b) => b.path.includes("/panelWin/"));
  s = await until("the win panel", won, 15000);
  assert.equal(s.game.record.levelPlayer, 1);
  await sleep(1500);
  await screenshot("win");
  assert.deepEqual(problems, []);
});

test("a reload keeps the hints and the level", async () => {
  const before = await state();
  const level = before.game.record.levelPlayer;
  assert.equal(level, 1, "level 1 was not counted as won");
  await load();
  const s = await state();
  assert.equal(s.game.record.levelPlayer, level);
  assert.equal(s.stored.countHint, before.stored.countHint);
  assert.equal(s.shown.includes("panelMenuDaily"), false, "the claimed calendar opened again");
});

test("a garbled saved value reads as the store's default for its key, never a crash", async () => {
  await page.evaluate(() => {
    localStorage.setItem("pairline:countHint", "i12abc");
    localStorage.setItem("pairline:levelPlayer", "\u0000garbage");
  });
  await load();
  const s = await state();
  assert.equal(s.stored.countHint, undefined);
  assert.equal(s.game.record.levelPlayer, 0);
  assert.deepEqual(problems, []);
});

test("a group of saved values the page left half done is finished at the next start", async () => {
  await page.evaluate(() => {
    localStorage.setItem("pairline~group", "countHint=i9&levelPlayer=i3");
    localStorage.setItem("pairline:countHint", "i1");
  });
  await load();
  const s = await state();
  assert.equal(s.stored.countHint, "9");
  assert.equal(s.game.record.levelPlayer, 3);
  assert.equal(await page.evaluate(() => localStorage.getItem("pairline~group")), null);
});

test("a second tab on the same save plays on a copy and says so, and never writes over the first", async () => {
  await load();
  const saved = () => page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith("pairline"))
    .sort().map((k) => k + "=" + localStorage.getItem(k)).join("&"));
  const saysOtherTab = (st) => Object.values(st.labels).some((t) => /won't be saved[\s\S]*open in another tab/.test(t));
  const first = await saved();
  const second = await browser.newPage();
  try {
    await second.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    await second.goto(url, { waitUntil: "load" });
    await second.waitForFunction(() => window.pairline && window.pairline.firstFrameAt > 0, { timeout: 30000 });
    const ask = (line) => second.evaluate((l) => window.pairline.command(l), line);
    await ask("seconds 1");
    const s = (await ask("state")).state;
    assert.equal(s.game.record.levelPlayer, (await state()).game.record.levelPlayer, "the second tab did not read the save");
    assert.ok(saysOtherTab(s), "the second tab does not say that it keeps nothing: " + JSON.stringify(s.labels));
    // The music switch is a write: the second tab's must not reach the save.
    await ask("tappath Canvas/panelLobby/btnSetting");
    await ask("seconds 1");
    await ask("tappath Canvas/panelMenuSetting/card/btnMusicRow/btnMusic");
    await ask("seconds 1");
    assert.equal(await saved(), first, "the second tab wrote over the save");
  } finally {
    await second.close();
    await page.bringToFront();
  }
  // The first tab still keeps its progress, and says nothing of another tab.
  await load();
  assert.equal(saysOtherTab(await state()), false, "the first tab says another tab holds its save");
  assert.deepEqual(problems, []);
});

test("sound starts with the first tap and the settings' switches mute it; the rate button opens a new tab", async () => {
  await until("the lobby", (st) => st.shown.includes("panelLobby"));
  assert.equal((await page.evaluate(() => window.pairline.audio())).unlocked, false, "sound started before a tap");
  await tapButton("Canvas/panelLobby/btnSetting");
  await sleep(800);
  let a = await page.evaluate(() => window.pairline.audio());
  assert.equal(a.unlocked, true);
  assert.equal(a.playing[0], true, "the lobby's tune is not playing");
  assert.ok(a.volume[0] > 0);
  await tapButton("Canvas/panelMenuSetting/card/btnMusicRow/btnMusic");
  await sleep(300);
  a = await page.evaluate(() => window.pairline.audio());
  assert.equal(a.volume[0], 0, "the music switch left the tune audible");
  assert.equal(a.playing[0], true, "muting stopped the tune instead of silencing it");
  await tapButton("Canvas/panelMenuSetting/card/btnMusicRow/btnMusic");
  await sleep(300);
  assert.ok((await page.evaluate(() => window.pairline.audio())).volume[0] > 0);
  const opened = new Promise((ok) => browser.once("targetcreated", (t) => ok(t.url())));
  await tapButton("Canvas/panelMenuSetting/card/btnRate");
  const address = await Promise.race([opened, sleep(5000).then(() => null)]);
  assert.match(address || "", /^https:\/\/play\.google\.com\/store\/apps\/details\?id=/, "no tab was opened for the store page");
  for (const p of await browser.pages()) if (p !== page) await p.close();
  await tapButton("Canvas/panelMenuSetting/btnBack");
  assert.deepEqual(problems, []);
});

test("the keyboard reaches the game: Tab brings out the focus ring", async () => {
  await until("the lobby", (st) => st.shown.includes("panelLobby"));
  await page.keyboard.press("Tab");
  const s = await until("a keyboard focus", (st) => typeof st.focus === "string" && st.focus.length > 0, 3000);
  assert.ok(s.focus.startsWith("Canvas/panelLobby/"), "focus on " + s.focus);
  await page.keyboard.press("Escape");
});

test("the page hidden stops the online gift's count and shown again lets it go on", async () => {
  await until("the lobby", (st) => st.shown.includes("panelLobby"));
  await tapButton("Canvas/panelLobby/btnOnlineGift");
  await sleep(1000); // the popup grows in
  await tapButton("Overlay/popupGifOnline/body/card/btnClaim");
  await sleep(2500);
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, "visibilityState", { value: h ? "hidden" : "visible", configurable: true });
    Object.defineProperty(document, "hidden", { value: h, configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  const remaining = async () => Number((await state()).stored.timeRemaining);
  await setHidden(true);
  const t1 = await remaining();
  assert.ok(t1 > 0, "the gift's wait is not counting");
  await sleep(2500);
  await setHidden(false);
  await setHidden(true);
  const t2 = await remaining();
  assert.ok(t1 - t2 < 1.01, `the gift counted ${t1 - t2} s while the page was hidden`);
  await setHidden(false);
  await sleep(2500);
  await setHidden(true);
  const t3 = await remaining();
  assert.ok(t2 - t3 >= 1, "the gift did not count on after the page was shown");
  await setHidden(false);
});


test("a first visit whose game file does not come says so on the loading screen instead of spinning on", async () => {
  for (const missing of ["pairline.js", "pairline.wasm", "pairline.data"]) {
    const context = await browser.createBrowserContext(); // no worker, no cache
    const visit = await context.newPage();
    await visit.setRequestInterception(true);
    visit.on("request", (r) => (new URL(r.url()).pathname.endsWith("/" + missing)
      ? r.respond({ status: 404, contentType: "text/plain", body: "not found" }) : r.continue()));
    await visit.goto(url);
    await visit.waitForFunction(() => document.getElementById("status").classList.contains("failed"), { timeout: 15000 })
      .catch(() => assert.fail("no message when " + missing + " is missing"));
    const shown = await visit.evaluate(() => ({
      text: document.getElementById("status-text").textContent,
      visible: getComputedStyle(document.getElementById("status")).display !== "none",
    }));
    assert.ok(shown.visible, missing);
    assert.match(shown.text, /could not be loaded/, missing);
    await context.close();
  }
});

test("a damaged content snapshot stops the start with the reader's reason on the loading screen", async () => {
  const data = Buffer.from(await (await fetch(url + "pairline.data")).arrayBuffer());
  data[data.length - 100] ^= 0x40; // inside the snapshot's body
  const context = await browser.createBrowserContext(); // no worker, no cache
  const visit = await context.newPage();
  await visit.setRequestInterception(true);
  visit.on("request", (r) => (new URL(r.url()).pathname.endsWith("/pairline.data")
    ? r.respond({ status: 200, contentType: "application/octet-stream", body: data }) : r.continue()));
  await visit.goto(url);
  await visit.waitForFunction(() => document.getElementById("status").classList.contains("failed"), { timeout: 15000 })
    .catch(() => assert.fail("no message for a damaged snapshot"));
  const text = await visit.evaluate(() => document.getElementById("status-text").textContent);
  assert.match(text, /Pairline could not start: .*pairline\.snapshot: the content snapshot is damaged \(its checksum does not match\)/);
  await context.close();
});

test("with the server stopped, a reload still starts the game", async () => {
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.reload({ waitUntil: "load" }); // the worker now serves this page
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 10000 });
  stopServer();
  await sleep(300);
  await load();
  const s = await state();
  assert.ok(s.shown.length > 0);
});
