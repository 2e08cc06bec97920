// What the browser tests share: the bundle served on 127.0.0.1, Debian's Chromium launched
// headless through playwright-core, and the page's window.khRun read back.
import { spawn } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before } from 'node:test';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, '../..');
export const bundle = process.env.KH_WEB_BUNDLE || path.join(root, 'build-web/web/bundle');
export const chromiumPath = process.env.KH_CHROMIUM || '/usr/bin/chromium';

// Long enough for the slowest run (the walkthrough, under software WebGL); a bound, not a
// measure: the runs' times are printed, not asserted.
export const RUN_TIMEOUT_MS = 180_000;
// A browser that does not close in this long is killed: a test never hangs on its way out.
export const CLOSE_TIMEOUT_MS = 10_000;

// Chromium as a phone shows the page: portrait, at twice the pixels, touch. 540 x 960 CSS pixels
// at a ratio of 2 is the canvas's own 1080 x 1920, so a screenshot is the canvas, unscaled.
export const PHONE = { viewport: { width: 540, height: 960 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };
const ARGS = ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--autoplay-policy=no-user-gesture-required', '--no-sandbox'];

// The server's stdout is read for as long as it runs, so that it never writes into a closed pipe.
export function serveBundle() {
  const server = spawn('python3', [path.join(root, 'scripts/web/serve.py'), bundle, '--port', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    let text = '';
    let served = false;
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const m = text.match(/http:\/\/127\.0\.0\.1:(\d+)\//);
      if (m && !served) {
        served = true;
        resolve({ url: m[0], stop: () => server.kill() });
      }
    });
    server.on('exit', (code) => { if (!served) reject(new Error(`the bundle server ended (${code}) before it served: ${text}`)); });
  });
}

export function launchBrowser() {
  return chromium.launch({ executablePath: chromiumPath, headless: true, args: ARGS });
}

export function launchWithProfile(userDataDir, options = {}) {
  return chromium.launchPersistentContext(userDataDir, { executablePath: chromiumPath, headless: true, args: ARGS, ...options });
}

// Closes a browser or a persistent context, or kills its process once CLOSE_TIMEOUT_MS have gone.
export async function closeBounded(closable) {
  let timer;
  const timeout = new Promise((resolve) => { timer = setTimeout(() => resolve('timeout'), CLOSE_TIMEOUT_MS); });
  const how = await Promise.race([closable.close().then(() => 'closed'), timeout]);
  clearTimeout(timer);
  if (how === 'timeout') {
    const browser = closable.browser ? closable.browser() : closable;
    const process = browser && browser.process ? browser.process() : null;
    if (process) process.kill('SIGKILL');
  }
  return how;
}

// The run's report once it has ended: { exitCode, out, err, firstFrameMs, dataKept }.
export async function runEnded(page) {
  await page.waitForFunction(() => window.khRun && window.khRun.exitCode !== null, null, { timeout: RUN_TIMEOUT_MS, polling: 100 });
  return page.evaluate(() => window.khRun);
}

export async function firstFrame(page) {
  await page.waitForFunction(() => window.khRun && window.khRun.firstFrameMs !== null, null, { timeout: RUN_TIMEOUT_MS, polling: 50 });
  return page.evaluate(() => window.khRun.firstFrameMs);
}

// A finger's tap at a point of the 1080 x 1920 canvas, on the PHONE page (half that in CSS pixels).
export async function tapCanvas(page, x, y) {
  await page.touchscreen.tap(x / PHONE.deviceScaleFactor, y / PHONE.deviceScaleFactor);
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// For a test file whose tests share one served bundle and one browser: both made before its tests
// and gone after them (the browser's close bounded), read as stage.server and stage.browser.
export function servedBundleAndBrowser() {
  const stage = { server: null, browser: null };
  before(async () => {
    stage.server = await serveBundle();
    stage.browser = await launchBrowser();
  });
  after(async () => {
    if (stage.browser) await closeBounded(stage.browser);
    if (stage.server) stage.server.stop();
  });
  return stage;
}
