// The game's page in headless Chromium on a local server, and a player's hands on it: the
// page's driver (pairline.command) reads what is on the screen, taps and drags are real touch
// events on the canvas. Each test file drives its own browser and server, so files run side by side.
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync, mkdirSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, dirname, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

const here = dirname(fileURLToPath(import.meta.url));
export const repo = resolve(here, "../..");
const bundle = process.env.PAIRLINE_WEB_DIR || join(repo, "build/web");
const shots = process.env.PAIRLINE_WEB_SHOTS || join(repo, "build/web-shots");
const chromium = process.env.CHROMIUM || "/usr/bin/chromium";

export let url, browser, page;
let server, profile;
export const problems = []; // console errors and page exceptions

function startServer() {
  return new Promise((ok, fail) => {
    const child = spawn(process.execPath, [join(repo, "tools/serve_web.mjs"), bundle, "0"], { stdio: ["ignore", "pipe", "inherit"] });
    child.stdout.on("data", (d) => {
      const m = /http:\/\/127\.0\.0\.1:\d+\//.exec(String(d));
      if (m) ok({ child, url: m[0] });
    });
    child.on("exit", (code) => fail(new Error("server exited with " + code)));
  });
}

async function openPage() {
  page = await browser.newPage();
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  page.on("console", (m) => { if (m.type() === "error") problems.push(m.text()); });
  page.on("pageerror", (e) => problems.push(e.message));
}

export async function load() {
  await page.goto(url, { waitUntil: "load" });
  await page.waitForFunction(() => window.pairline && window.pairline.firstFrameAt > 0, { timeout: 30000 });
}

export const command = (line) => page.evaluate((l) => window.pairline.command(l), line);
export async function state() {
  const r = await command("state");
  assert.equal(r.ok, true);
  return r.state;
}
export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
export async function until(what, check, timeout = 10000) {
  const end = Date.now() + timeout;
  let s;
  while (Date.now() < end) {
    s = await state();
    if (check(s)) return s;
    await sleep(100);
  }
  assert.fail("timed out waiting for " + what + "; shown: " + JSON.stringify(s && s.shown));
}

// Logical screen points (1080 x 1920) as points of the page, where touches land on the canvas.
export async function toPage() {
  const box = await page.evaluate(() => {
    const r = document.getElementById("screen").getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  return ([x, y]) => [box.left + (x * box.width) / 1080, box.top + (y * box.height) / 1920];
}
export async function tap(at) {
  await page.touchscreen.tap(...(await toPage())(at));
  await sleep(120);
}
// Waits for drawn frames, so that the game sees each step of a touch in a frame of its own.
export const frames = (n = 2) => page.evaluate((k) => new Promise((done) => {
  const step = () => (--k > 0 ? requestAnimationFrame(step) : done());
  requestAnimationFrame(step);
}), n);
// One finger down at `from`, moved in `steps` to `to`, lifted there. The browser hands touch
// moves to the page once a frame, so the game sees the finger travel.
export async function drag(from, to, steps = 6) {
  const at = await toPage();
  const touch = await page.touchscreen.touchStart(...at(from));
  await frames();
  for (let i = 1; i <= steps; ++i)
    await touch.move(...at([from[0] + ((to[0] - from[0]) * i) / steps, from[1] + ((to[1] - from[1]) * i) / steps]));
  await frames(1);
  await touch.end();
  await frames();
}
export const button = (s, path) => s.buttons.find((b) => b.path === path && b.interactable && b.enabled);
export async function tapButton(path) {
  const s = await until(path, (st) => !!button(st, path));
  await tap(button(s, path).center);
}

// The canvas, read back: how many colours a small square around a point holds.
export async function coloursAround([x, y], half = 24) {
  return page.evaluate(([lx, ly, h]) => {
    const c = document.getElementById("screen");
    const s = c.width / 1080;
    const probe = document.createElement("canvas");
    probe.width = probe.height = 2 * h;
    const g = probe.getContext("2d");
    g.drawImage(c, lx * s - h, ly * s - h, 2 * h, 2 * h, 0, 0, 2 * h, 2 * h);
    const d = g.getImageData(0, 0, 2 * h, 2 * h).data;
    const seen = new Set();
    for (let i = 0; i < d.length; i += 4) seen.add((d[i] >> 3) << 10 | (d[i + 1] >> 3) << 5 | d[i + 2] >> 3);
    return seen.size;
  }, [x, y, half]);
}
export async function screenshot(name) {
  mkdirSync(shots, { recursive: true });
  const file = join(shots, name + ".png");
  await page.screenshot({ path: file });
  const colours = await coloursAround([540, 960], 400);
  assert.ok(colours > 20, name + " looks blank (" + colours + " colours)");
  return file;
}


export async function startBrowser() {
  ({ child: server, url } = await startServer());
  profile = mkdtempSync(join(tmpdir(), "pairline-chromium-"));
  browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: profile,
    args: ["--no-sandbox", "--disable-gpu", "--mute-audio", "--autoplay-policy=user-gesture-required"],
  });
  await openPage();
}

export function stopServer() {
  if (server) server.kill();
  server = null;
}

export async function stopBrowser() {
  if (browser) await browser.close();
  stopServer();
  if (profile) rmSync(profile, { recursive: true, force: true });
}
