// After one visit the page plays with no network at all: every file comes from the service
// worker's cache, and the game, told by the browser that it is offline, shows its own network
// notices (journey/offline.txt expects each of them, without --offline).
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { closeBounded, runEnded, servedBundleAndBrowser } from './support.mjs';

const WORKER_READY_TIMEOUT_MS = 120_000;

const stage = servedBundleAndBrowser();

test('after one visit the game plays offline and shows its network notices', async () => {
  const context = await stage.browser.newContext();
  const page = await context.newPage();
  await page.goto(`${stage.server.url}index.html`);
  // The worker has cached every file once it is active.
  await page.evaluate((timeout) => Promise.race([
    navigator.serviceWorker.ready,
    new Promise((_, reject) => setTimeout(() => reject(new Error('the service worker never became ready')), timeout)),
  ]), WORKER_READY_TIMEOUT_MS);
  stage.server.stop();  // not even the server is there any more
  await context.setOffline(true);
  await page.goto(`${stage.server.url}index.html?replay=journey/offline.txt`);
  const run = await runEnded(page);
  await closeBounded(context);
  assert.equal(run.exitCode, 0, run.err.join('\n'));
});
