// Takes the browser screenshots of docs/web/ at a phone's viewport (390 x 844, device pixel
// ratio 3): the loading screen, the house, the shop; a small phone (360 x 740, ratio 2) in
// the house and with the settings open; a phone held sideways (the panel asking for it
// upright) and a desktop window of the same shape (the upright game in the middle).
//   node web/screenshots.mjs [OUT_DIR]       (after ./web.sh build --test)
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { serve, launch, phone, open, waitForScene, tap, withSettings } from '../tests/web/support.mjs';

const out = process.argv[2] || 'docs/web';
mkdirSync(out, { recursive: true });
const server = await serve();
const browser = await launch();
const page = await open(await phone(browser, { dpr: 3 }), server.url);
await page.waitForFunction(() => window.quibTimes && window.quibTimes.firstFrame > 0);
await page.waitForTimeout(1200);
await page.screenshot({ path: join(out, 'phone-loading.png') });
await waitForScene(page, 'Home');
await page.waitForTimeout(1500);
await page.screenshot({ path: join(out, 'phone-house.png') });
await tap(page, 'ButtonShop');
await page.waitForTimeout(1200);
await page.screenshot({ path: join(out, 'phone-shop.png') });
const small = await open(await phone(browser, { dpr: 2, viewport: { width: 360, height: 740 } }),
  server.url);
await waitForScene(small, 'Home');
await small.waitForTimeout(1500);
await small.screenshot({ path: join(out, 'phone-360x740-house.png') });
await tap(small, 'ButtonSettings');
await small.waitForTimeout(1200);
await small.screenshot({ path: join(out, 'phone-360x740-settings.png') });
const wide = await open(await phone(browser, { dpr: 2, viewport: { width: 844, height: 390 } }),
  server.url);
await waitForScene(wide, 'Home');
await wide.waitForTimeout(1500);
await wide.screenshot({ path: join(out, 'phone-landscape.png') });
const desk = await open(await withSettings(await browser.newContext({
  viewport: { width: 844, height: 390 } })), server.url);
await waitForScene(desk, 'Home');
await desk.waitForTimeout(1500);
await desk.screenshot({ path: join(out, 'desktop-landscape.png') });
await browser.close();
server.close();
console.log('screenshots in ' + out);
