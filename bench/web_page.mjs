// Figures of the browser build in headless Chromium: time from navigation to the first drawn
// frame against a blank page that draws one canvas frame, and the CPU a busy board's frames
// cost (the page's own frame call, and every Chromium process together).
// Usage: node bench/web_page.mjs [BUNDLE]   (after ./play --web --build-only; RUNS=N, FRAMES=N;
// BUNDLE: another build's folder, default build/web)
import { readFileSync, readdirSync, writeFileSync, rmSync } from "node:fs";
import { join, resolve } from "node:path";
import { repo, median, openBench } from "./webBench.mjs";

const bundle = resolve(process.argv[2] || join(repo, "build/web"));
const runs = Number(process.env.RUNS || 7);
const frames = Number(process.env.FRAMES || 600);

// The blank page lives beside the bundle for the run only.
writeFileSync(join(bundle, "blank-bench.html"), `<!doctype html><html><body style="margin:0;background:#000">
<canvas id="c" width="780" height="1388"></canvas><script>
requestAnimationFrame(() => { const g = document.getElementById("c").getContext("2d");
g.fillStyle = "#282c34"; g.fillRect(0, 0, 780, 1388); window.firstFrameAt = performance.now(); });
</script></body></html>`);

const bench = await openBench(bundle);
const { url, browser } = bench;

// One first visit: no cache, no worker.
async function firstFrame(path, probe) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  await page.goto(url + path);
  await page.waitForFunction(probe, { timeout: 30000 });
  const at = await page.evaluate(probe);
  await context.close();
  return at;
}
// The two pages in turn, so that the machine's speed drifting over a run moves both alike.
const blanks = [], games = [];
for (let i = 0; i < runs; ++i) {
  blanks.push(await firstFrame("blank-bench.html", () => window.firstFrameAt || 0));
  games.push(await firstFrame("", () => (window.pairline && window.pairline.firstFrameAt) || 0));
}
const blank = median(blanks), game = median(games);
console.log(`first frame: game ${game.toFixed(0)} ms, blank canvas page ${blank.toFixed(0)} ms, ratio ${(game / blank).toFixed(2)} (median of ${runs})`);

// CPU of every process of the browser, in seconds.
function browserCpu() {
  const tick = 100; // USER_HZ
  let total = 0;
  const root = browser.process().pid;
  const parent = new Map();
  for (const pid of readdirSync("/proc").filter((p) => /^\d+$/.test(p))) {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
      const f = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      parent.set(Number(pid), { ppid: Number(f[1]), cpu: (Number(f[11]) + Number(f[12])) / tick });
    } catch { /* gone */ }
  }
  for (const [pid, p] of parent) {
    for (let q = pid; q; q = parent.get(q) ? parent.get(q).ppid : 0)
      if (q === root) { total += p.cpu; break; }
  }
  return total;
}

// The busy board: the first level in play, its lines drawn and the pointer dragging another.
const page = await browser.newPage();
await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
await page.goto(url);
await page.waitForFunction(() => window.pairline && window.pairline.firstFrameAt > 0);
const cmd = (l) => page.evaluate((x) => window.pairline.command(x), l);
await cmd("seconds 1");
const s0 = (await cmd("state")).state;
const back = s0.buttons.find((b) => b.path.endsWith("panelMenuDaily/btnBack"));
if (back) await cmd("tappath " + back.path);
await cmd("seconds 1");
await cmd("tappath Canvas/panelLobby/btnPlay");
await cmd("seconds 2");
const board = (await cmd("state")).state.game.board;
if (board && board.items) {
  const cols = new Map();
  for (const it of board.items) {
    if (!cols.has(it.indexColumn)) cols.set(it.indexColumn, []);
    cols.get(it.indexColumn).push(it);
  }
  // every picture of the first column joined to a wrong partner, so the lines stay up
  const a = cols.get(1), b = cols.get(2);
  for (let i = 0; i + 1 < a.length; ++i) {
    const p = a[i].position, q = b[(i + 1) % b.length].position;
    await cmd(`drag ${p.screenX} ${p.screenY} ${q.screenX} ${q.screenY} 6`);
  }
  const p = a[a.length - 1].position;
  await cmd(`press ${p.screenX} ${p.screenY}`);
  await cmd(`move 540 900`);
}
await page.evaluate(() => {
  window.benchFrames = 0;
  window.benchMs = 0;
  const frame = Module._pairline_frame;
  Module._pairline_frame = () => {
    const t = performance.now();
    frame();
    window.benchMs += performance.now() - t;
    ++window.benchFrames;
  };
});
const cpu0 = browserCpu();
const wall0 = Date.now();
await page.waitForFunction((n) => window.benchFrames >= n, { timeout: 120000, polling: 200 }, frames);
const cpu1 = browserCpu();
const wall1 = Date.now();
const r = await page.evaluate(() => ({ frames: window.benchFrames, ms: window.benchMs }));
console.log(`busy board: ${(r.ms / r.frames).toFixed(2)} ms per frame in the page's frame call (game step and canvas replay), ` +
  `${(((cpu1 - cpu0) * 1000) / r.frames).toFixed(2)} ms CPU per frame over all Chromium processes, ` +
  `${((r.frames * 1000) / (wall1 - wall0)).toFixed(1)} frames a second (${r.frames} frames, software rendering)`);

await bench.close();
rmSync(join(bundle, "blank-bench.html"));
