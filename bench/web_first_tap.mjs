// The one-time hitch of the first tap in the page: sound starts there, and the lobby's tune is
// synthesised and handed to Web Audio inside that tap's handler. Prints the longest frame
// around the first tap against the median frame before it, and how long the tap's handler and
// the sound's start took. Each run is a first visit in a fresh browser context.
// Usage: node bench/web_first_tap.mjs   (after ./play --web --build-only; RUNS=N)
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, dirname, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { createRequire } from "node:module";

const repo = resolve(dirname(fileURLToPath(import.meta.url)), "..");
const require = createRequire(join(repo, "tests/web/package.json"));
const puppeteer = (await import(require.resolve("puppeteer-core"))).default;
const runs = Number(process.env.RUNS || 7);

const server = spawn(process.execPath, [join(repo, "tools/serve_web.mjs"), join(repo, "build/web"), "0"], { stdio: ["ignore", "pipe", "inherit"] });
const url = await new Promise((ok) => server.stdout.on("data", (d) => {
  const m = /http:\/\/127\.0\.0\.1:\d+\//.exec(String(d));
  if (m) ok(m[0]);
}));
const profile = mkdtempSync(join(tmpdir(), "pairline-bench-"));
const browser = await puppeteer.launch({ executablePath: "/usr/bin/chromium", headless: true, userDataDir: profile,
  args: ["--no-sandbox", "--disable-gpu", "--mute-audio"] });
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (xs) => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)];

async function once() {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  await page.goto(url);
  await page.waitForFunction(() => window.pairline && window.pairline.firstFrameAt > 0, { timeout: 30000 });
  await sleep(2000); // the calendar has opened and settled
  await page.evaluate(() => {
    const b = (window.benchTap = { frames: [], down: 0, handler: 0, audio: 0, copy: 0 });
    const tick = (t) => { b.frames.push(t); requestAnimationFrame(tick); };
    requestAnimationFrame(tick);
    // Around the canvas's own listener: first on the way down, last on the way up.
    window.addEventListener("pointerdown", () => { b.down = performance.now(); }, { capture: true, once: true });
    window.addEventListener("pointerdown", () => { b.handler = performance.now() - b.down; }, { once: true });
    const ready = Module._pairline_audio_ready;
    Module._pairline_audio_ready = () => {
      const t = performance.now();
      ready();
      b.audio += performance.now() - t;
    };
    const clip = Module.page.audioClip; // the synthesised samples copied into a Web Audio buffer
    Module.page.audioClip = (...args) => {
      const t = performance.now();
      clip(...args);
      b.copy += performance.now() - t;
    };
  });
  await sleep(1000);
  const box = await page.evaluate(() => {
    const r = document.getElementById("screen").getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  // A bare corner of the calendar: the tap starts the sound and nothing else.
  await page.touchscreen.tap(box.left + (100 * box.width) / 1080, box.top + (80 * box.height) / 1920);
  await sleep(1500);
  const r = await page.evaluate(() => {
    const b = window.benchTap;
    const gaps = b.frames.slice(1).map((t, i) => ({ at: b.frames[i], ms: t - b.frames[i] }));
    const before = gaps.filter((g) => g.at + g.ms < b.down).map((g) => g.ms);
    const around = gaps.filter((g) => g.at + g.ms >= b.down - 50 && g.at <= b.down + 500).map((g) => g.ms);
    return { before, around, handler: b.handler, audio: b.audio, copy: b.copy, playing: window.pairline.audio().playing[0] };
  });
  await context.close();
  if (!r.playing) throw new Error("the first tap started no tune");
  return { normal: median(r.before), longest: Math.max(...r.around), handler: r.handler, audio: r.audio, synth: r.audio - r.copy, copy: r.copy };
}

const results = [];
for (let i = 0; i < runs; ++i) results.push(await once());
const m = (k) => median(results.map((r) => r[k]));
console.log(`first tap: longest frame ${m("longest").toFixed(1)} ms against a normal frame of ${m("normal").toFixed(1)} ms ` +
  `(${(m("longest") / m("normal")).toFixed(1)}x); the tap's handler ${m("handler").toFixed(1)} ms, of which starting ` +
  `the sound ${m("audio").toFixed(1)} ms: the tune synthesised ${m("synth").toFixed(1)} ms, copied into ` +
  `Web Audio ${m("copy").toFixed(1)} ms (median of ${runs} first visits)`);
console.log("longest frames: " + results.map((r) => r.longest.toFixed(0)).join(" ") + " ms");

await browser.close();
server.kill();
rmSync(profile, { recursive: true, force: true });
