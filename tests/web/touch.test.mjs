// Consent, title and a new game by a finger's taps on a phone-shaped page, each screen compared
// with the desktop's headless screenshot of the same moment (tests/web/touch_flow.txt plays the
// same taps on the desktop).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { PHONE, closeBounded, firstFrame, root, servedBundleAndBrowser, sleep, tapCanvas } from './support.mjs';

const desktop = process.env.KH_DESKTOP_BINARY || path.join(root, 'build/app/keyhole-hours');
// How far a screen may be from the desktop's: the mean difference of a colour channel, of 255.
// Both draw the same picture; scaling filters and a clock that is the browser's, not a fixed
// step, move a few pixels.
const MEAN_DIFFERENCE_ALLOWED = 6;

// Each step: the taps before it (canvas points, as touch_flow.txt has them), how long the game then
// runs, and the desktop's screenshot of that moment. Room 1 is compared once its windows are closed:
// the desktop's SDL_ttf shapes text with HarfBuzz and the page's does not, so a paragraph may break
// a line differently.
const STEPS = [
  { name: 'consent', taps: [], seconds: 2.5 },
  { name: 'title', taps: [[540, 1075]], seconds: 3.5 },
  { name: 'room1', taps: [[540, 1300], 'wait 2', [540, 1070], 'wait 4', [540, 1460], 'wait 1.5', [540, 1460]], seconds: 2 },
];

const stage = servedBundleAndBrowser();
let shots;
before(async () => {
  shots = mkdtempSync(path.join(os.tmpdir(), 'kh-touch-'));
  execFileSync(desktop, ['--headless', '--content', path.join(root, 'content'), '--data-dir', path.join(shots, 'data'),
    '--replay', path.join(root, 'tests/web/touch_flow.txt')], { cwd: shots, stdio: 'inherit' });
});
after(() => {
  if (shots) rmSync(shots, { recursive: true, force: true });
});

// The mean channel difference of two PNGs of one size, worked out by the page's own canvas.
function meanDifference(page, a, b) {
  return page.evaluate(async ([a, b]) => {
    const pixels = async (base64) => {
      const image = await createImageBitmap(await (await fetch('data:image/png;base64,' + base64)).blob());
      const canvas = new OffscreenCanvas(image.width, image.height);
      const g = canvas.getContext('2d');
      g.drawImage(image, 0, 0);
      return { w: image.width, h: image.height, data: g.getImageData(0, 0, image.width, image.height).data };
    };
    const [p, q] = [await pixels(a), await pixels(b)];
    if (p.w !== q.w || p.h !== q.h) return `sizes differ: ${p.w}x${p.h} and ${q.w}x${q.h}`;
    let sum = 0;
    for (let i = 0; i < p.data.length; i += 4) for (let c = 0; c < 3; ++c) sum += Math.abs(p.data[i + c] - q.data[i + c]);
    return sum / (p.w * p.h * 3);
  }, [a, b]);
}

test('consent, title and a new game by touch look as on the desktop', async () => {
  const context = await stage.browser.newContext(PHONE);
  const page = await context.newPage();
  await page.goto(`${stage.server.url}index.html`);
  // Printed for the README's figure, not asserted: a machine's speed is not the page's fault.
  console.log(`first frame: ${(await firstFrame(page)).toFixed(0)} ms after navigation started`);
  for (const step of STEPS) {
    for (const tap of step.taps) {
      if (typeof tap === 'string') await sleep(Number(tap.split(' ')[1]) * 1000);
      else await tapCanvas(page, tap[0], tap[1]);
    }
    await sleep(step.seconds * 1000);
    const seen = (await page.screenshot()).toString('base64');
    const expected = readFileSync(path.join(shots, `${step.name}.png`)).toString('base64');
    const difference = await meanDifference(page, seen, expected);
    assert.equal(typeof difference, 'number', `${step.name}: ${difference}`);
    console.log(`touch ${step.name}: mean difference ${difference.toFixed(2)} of 255`);
    assert.ok(difference <= MEAN_DIFFERENCE_ALLOWED, `${step.name}: the page differs from the desktop's screenshot by ${difference.toFixed(2)}`);
  }
  await closeBounded(context);
});
