// Takes the browser screenshots of docs/web/ at a phone's viewport (390 x 844, device pixel
// ratio 3): the loading screen, the house, the shop, and the game on a landscape screen.
//   node web/screenshots.mjs [OUT_DIR]       (after ./web.sh build --test)
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { serve, launch, phone, open, waitForScene, tap } from '../tests/web/support.mjs';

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
const wide = await open(await browser.newContext({ viewport: { width: 844, height: 390 },
  deviceScaleFactor: 2, hasTouch: true, isMobile: true }), server.url);
await waitForScene(wide, 'Home');
await wide.waitForTimeout(1500);
await wide.screenshot({ path: join(out, 'phone-landscape.png') });
await browser.close();
server.close();
console.log('screenshots in ' + out);
