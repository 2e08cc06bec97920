// A save survives the browser: the consent answers (a committed save) are in IndexedDB before the
// game goes on, the browser is closed at once, and the next launch on the same profile reads them.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { PHONE, closeBounded, firstFrame, launchWithProfile, serveBundle, sleep, tapCanvas } from './support.mjs';

const CONSENT_SHOWS_AFTER_MS = 2500;  // the boot screen's time, and a little
const SAVE_KEPT_TIMEOUT_MS = 30_000;

let server;
let profile;
before(async () => {
  server = await serveBundle();
  profile = mkdtempSync(path.join(os.tmpdir(), 'kh-profile-'));
});
after(() => {
  if (server) server.stop();
  if (profile) rmSync(profile, { recursive: true, force: true });
});

// The saved game's file as the page's game reads it at start (after IndexedDB is read back).
async function storedText(page) {
  return page.evaluate(() => {
    try {
      return new TextDecoder('latin1').decode(window.Module.FS.readFile('/data/prefs.sqlite3'));
    } catch (e) {
      return '';
    }
  });
}

test('the consent answers saved just before the browser closes are there on the next launch', async () => {
  let context = await launchWithProfile(profile, PHONE);
  let page = context.pages()[0] || await context.newPage();
  await page.goto(`${server.url}index.html`);
  await firstFrame(page);
  assert.ok(!(await storedText(page)).includes('gd000'), 'a new profile already holds consent answers');
  await sleep(CONSENT_SHOWS_AFTER_MS);
  await tapCanvas(page, 540, 1075);  // the consent screen's Continue: the answers are saved
  await page.waitForFunction(() => window.khRun.dataKept > 0, null, { timeout: SAVE_KEPT_TIMEOUT_MS, polling: 20 });
  await closeBounded(context);

  context = await launchWithProfile(profile, PHONE);
  page = context.pages()[0] || await context.newPage();
  await page.goto(`${server.url}index.html`);
  await firstFrame(page);
  const stored = await storedText(page);
  await closeBounded(context);
  assert.ok(stored.includes('gd000') && stored.includes('gd001'), 'the consent answers were not kept across the restart');
});
