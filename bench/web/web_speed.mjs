// The browser build's speed figures on this machine's headless Chromium, served locally:
//   node bench/web/web_speed.mjs      (after ./web.sh build --test)
// prints the first drawn frame of the loading screen after the page's start (five cold
// visits: min and median), then, in the house at a device pixel ratio of 1 (390 x 844), the
// frames a second and the main thread's time inside the game's frame (mean and worst) over
// ten seconds. A timing harness, not a test: it asserts nothing.
import { serve, launch, phone, open, waitForScene } from '../../tests/web/support.mjs';

const server = await serve();
const browser = await launch();
const firsts = [];
for (let i = 0; i < 5; ++i) {
  const context = await phone(browser, { dpr: 1 });
  const page = await open(context, server.url);
  await page.waitForFunction(() => window.quibTimes && window.quibTimes.firstFrame > 0, null,
    { timeout: 20000 });
  const t = await page.evaluate(() => window.quibTimes);
  firsts.push(t.firstFrame);
  if (i === 0) console.log('  marks (ms): ' + Object.entries(t).map(([k, v]) => `${k} ${v.toFixed(0)}`).join(', '));
  await context.close();
}
firsts.sort((a, b) => a - b);
console.log(`first frame of the loading screen: min ${firsts[0].toFixed(0)} ms, median ${firsts[2].toFixed(0)} ms after the page's start`);

const context = await phone(browser, { dpr: 1 });
const page = await open(context, server.url);
await waitForScene(page, 'Home');
await page.waitForTimeout(2000);
const before = await page.evaluate(() => ({ t: performance.now(), f: window.quibTest.frames(true).frames }));
await page.waitForTimeout(10000);
const after = await page.evaluate(() => ({ t: performance.now(), f: window.quibTest.frames(false) }));
const fps = after.f.frames / ((after.t - before.t) / 1000);
console.log(`house at DPR 1: ${fps.toFixed(1)} frames a second; the game's frame ${after.f.cpuMs.toFixed(2)} ms of main-thread time on average, ${after.f.maxMs.toFixed(1)} ms at worst`);
await browser.close();
server.close();
