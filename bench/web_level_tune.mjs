// The lobby's PLAY in the page, where the music changes to the level's tune: prints the longest
// frame from the tap on against a normal frame, and how long the music was silent between the
// two tunes. Each run is a first visit (calendar claimed, then PLAY) in a fresh browser.
// Usage: node bench/web_level_tune.mjs   (after ./play --web --build-only; RUNS=N;
// PAIRLINE_WEB_DIR=folder measures another bundle)
import * as h from "../tests/web/harness.mjs";

const runs = Number(process.env.RUNS || 5);
const median = (xs) => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)];

async function once() {
  await h.startBrowser();
  await h.load();
  await h.until("the calendar", (st) => st.shown.includes("panelMenuDaily") && !!h.button(st, "Canvas/panelMenuDaily/btnNhanQua"));
  await h.tapButton("Canvas/panelMenuDaily/btnNhanQua"); // also the first tap: sound starts
  await h.until("the hints of day one", (st) => Number(st.stored.countHint) === 2);
  await h.sleep(3000); // the notice of the gift closes by itself
  await h.tapButton("Canvas/panelMenuDaily/btnBack");
  await h.until("the lobby", (st) => st.shown.includes("panelLobby") && !!h.button(st, "Canvas/panelLobby/btnPlay"));
  await h.sleep(2500);
  await h.page.evaluate(() => {
    const b = (window.benchPlay = { frames: [], music: [], down: 0 });
    const tick = (t) => { b.frames.push(t); requestAnimationFrame(tick); };
    requestAnimationFrame(tick);
    const poll = () => { b.music.push([performance.now(), window.pairline.audio().playing[0]]); setTimeout(poll, 10); };
    poll();
    window.addEventListener("pointerdown", () => { b.down = performance.now(); }, { capture: true, once: true });
  });
  await h.sleep(500);
  await h.tapButton("Canvas/panelLobby/btnPlay");
  await h.sleep(4000);
  const r = await h.page.evaluate(() => {
    const b = window.benchPlay;
    const gaps = b.frames.slice(1).map((t, i) => ({ at: b.frames[i], ms: t - b.frames[i] }));
    const after = b.music.filter(([t]) => t >= b.down);
    const off = after.findIndex(([, on]) => !on);
    const back = after.findIndex(([, on], i) => i > off && on);
    return {
      normal: gaps.filter((g) => g.at + g.ms < b.down).map((g) => g.ms),
      longest: Math.max(...gaps.filter((g) => g.at + g.ms >= b.down - 50).map((g) => g.ms)),
      silent: off < 0 ? 0 : back < 0 ? Infinity : after[back][0] - after[off][0],
    };
  });
  await h.stopBrowser();
  return { normal: median(r.normal), longest: r.longest, silent: r.silent };
}

const results = [];
for (let i = 0; i < runs; ++i) results.push(await once());
const m = (k) => median(results.map((r) => r[k]));
console.log(`level start: longest frame ${m("longest").toFixed(1)} ms against a normal frame of ${m("normal").toFixed(1)} ms ` +
  `(${(m("longest") / m("normal")).toFixed(1)}x); music silent between the tunes ${m("silent").toFixed(0)} ms (median of ${runs} runs)`);
console.log("longest frames: " + results.map((r) => r.longest.toFixed(0)).join(" ") + " ms; silences: " +
  results.map((r) => r.silent.toFixed(0)).join(" ") + " ms");
