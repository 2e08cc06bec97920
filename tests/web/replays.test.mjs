// Every shipped replay, and the walkthrough in each language, run through the page headless as
// the desktop's tests run them, with the same exit code (0: every expectation held).
import assert from 'node:assert/strict';
import { readdirSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { closeBounded, root, runEnded, servedBundleAndBrowser } from './support.mjs';

const shipped = readdirSync(path.join(root, 'content/replays')).filter((f) => f.endsWith('.txt') && f !== 'walkthrough.txt').sort();
const CASES = [
  ...shipped.map((replay) => ({ replay, query: `replay=${replay}`, exitCode: 0 })),
  ...['en', 'ja', 'ko'].map((lang) => ({ replay: `walkthrough.txt (${lang})`, query: `replay=walkthrough.txt&lang=${lang}&data=1`, exitCode: 0 })),
];

const stage = servedBundleAndBrowser();

for (const c of CASES) {
  test(`replay ${c.replay} ends with exit code ${c.exitCode}`, async () => {
    const page = await stage.browser.newPage();
    const start = Date.now();
    await page.goto(`${stage.server.url}index.html?${c.query}`);
    const run = await runEnded(page);
    console.log(`web replay ${c.replay}: ${((Date.now() - start) / 1000).toFixed(2)} s`);
    await closeBounded(page);
    assert.equal(run.exitCode, c.exitCode, run.err.join('\n'));
  });
}
