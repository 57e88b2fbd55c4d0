// The first tap in the page, where sound starts: prints the longest frame around it against
// the median frame before it, how long the tap's handler and the sound's start took, and how
// much of that was the tune's samples copied into Web Audio. Each run is a first visit in a
// fresh browser context. By default the tap comes once the calendar has settled; EARLY=1 taps
// as soon as the first frame is drawn, before the tune can be made, and waits for the tune.
// Usage: node bench/web_first_tap.mjs [BUNDLE]   (BUNDLE defaults to build/web, made by
// ./play --web --build-only; RUNS=N, EARLY=1)
import { join, resolve } from "node:path";
import { repo, sleep, median, openBench } from "./webBench.mjs";

const runs = Number(process.env.RUNS || 7);
const early = process.env.EARLY === "1";
const bundle = resolve(process.argv[2] || join(repo, "build/web"));

const bench = await openBench(bundle);
const { url, browser } = bench;

async function once() {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  await page.goto(url);
  await page.waitForFunction(() => window.pairline && window.pairline.firstFrameAt > 0, { timeout: 30000 });
  if (!early) await sleep(2000); // the calendar has opened and settled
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
    // The synthesised samples copied into a Web Audio buffer, whole or in parts.
    for (const name of ["audioClip", "audioPart"]) {
      const f = Module.page[name];
      if (!f) continue;
      Module.page[name] = (...args) => {
        const t = performance.now();
        f(...args);
        if (b.down && !b.handler) b.copy += performance.now() - t;
      };
    }
  });
  await sleep(early ? 250 : 1000);
  const box = await page.evaluate(() => {
    const r = document.getElementById("screen").getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  // A bare corner of the calendar: the tap starts the sound and nothing else.
  await page.touchscreen.tap(box.left + (100 * box.width) / 1080, box.top + (80 * box.height) / 1920);
  await sleep(1500);
  if (early) await page.waitForFunction(() => window.pairline.audio().playing[0], { timeout: 30000 }).catch(() => {});
  const r = await page.evaluate((early) => {
    const b = window.benchTap;
    const gaps = b.frames.slice(1).map((t, i) => ({ at: b.frames[i], ms: t - b.frames[i] }));
    const before = gaps.filter((g) => g.at + g.ms < b.down).map((g) => g.ms);
    const around = gaps.filter((g) => g.at + g.ms >= b.down - 50 && (early || g.at <= b.down + 500)).map((g) => g.ms);
    return { before, around, handler: b.handler, audio: b.audio, copy: b.copy, playing: window.pairline.audio().playing[0] };
  }, early);
  await context.close();
  if (!r.playing) throw new Error("the first tap started no tune");
  return { normal: median(r.before), longest: Math.max(...r.around), handler: r.handler, audio: r.audio, synth: r.audio - r.copy, copy: r.copy };
}

const results = [];
for (let i = 0; i < runs; ++i) results.push(await once());
const m = (k) => median(results.map((r) => r[k]));
console.log(`first tap${early ? " before the tune is made (frames until it plays)" : ""}: longest frame ${m("longest").toFixed(1)} ms against a normal frame of ${m("normal").toFixed(1)} ms ` +
  `(${(m("longest") / m("normal")).toFixed(1)}x); the tap's handler ${m("handler").toFixed(1)} ms, of which starting ` +
  `the sound ${m("audio").toFixed(1)} ms: the tune synthesised ${m("synth").toFixed(1)} ms, copied into ` +
  `Web Audio ${m("copy").toFixed(1)} ms (median of ${runs} first visits)`);
console.log("longest frames: " + results.map((r) => r.longest.toFixed(0)).join(" ") + " ms; tap handlers: " +
  results.map((r) => r.handler.toFixed(0)).join(" ") + " ms");

await bench.close();
