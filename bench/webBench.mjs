// What the browser benches share: the bundle served on a local port and one headless Chromium
// with a profile of its own, both gone with close().
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, dirname, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { createRequire } from "node:module";

export const repo = resolve(dirname(fileURLToPath(import.meta.url)), "..");
const require = createRequire(join(repo, "tests/web/package.json"));
const puppeteer = (await import(require.resolve("puppeteer-core"))).default;

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
export const median = (xs) => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)];

export async function openBench(bundle) {
  const server = spawn(process.execPath, [join(repo, "tools/serve_web.mjs"), bundle, "0"], { stdio: ["ignore", "pipe", "inherit"] });
  const url = await new Promise((ok) => server.stdout.on("data", (d) => {
    const m = /http:\/\/127\.0\.0\.1:\d+\//.exec(String(d));
    if (m) ok(m[0]);
  }));
  const profile = mkdtempSync(join(tmpdir(), "pairline-bench-"));
  const browser = await puppeteer.launch({ executablePath: "/usr/bin/chromium", headless: true, userDataDir: profile,
    args: ["--no-sandbox", "--disable-gpu", "--mute-audio"] });
  return {
    url, browser,
    async close() {
      await browser.close();
      server.kill();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}
