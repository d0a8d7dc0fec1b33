// A phone's finger on the buttons: CrazyArrow's pause sits over the field's full-screen fire
// area, which acts on the press; a quick touch tap (and a touch that ends without any wait)
// must open the pause as any other button's tap does, and fire nothing.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { serve, launch, phone, open, state, waitForScene, tap, whereIs, until } from './support.mjs';

let server, browser;
before(async () => { server = await serve(); browser = await launch(); });
after(async () => { await browser?.close(); server?.close(); });

test('the pause over the fire area opens on a quick touch tap', async () => {
  const page = await open(await phone(browser, { dpr: 2 }), server.url);
  await waitForScene(page, 'Home');
  await page.waitForTimeout(1000);
  await tap(page, 'ButtonPlay');
  await page.waitForTimeout(800);
  await tap(page, 'ButtonGame(1)');
  await waitForScene(page, 'CrazyArrow');
  await page.waitForTimeout(1000);
  await tap(page, 'ButtonStart');
  await until(page, () => !window.quibTest.state().controller.startPanel);
  await page.waitForTimeout(500);
  const arrows = async () => (await state(page)).controller.arrows;
  const before = await arrows();

  const cdp = await page.context().newCDPSession(page);
  const touches = {
    'a touchscreen tap': (p) => page.touchscreen.tap(p.x, p.y),
    'a touch ended at once': async (p) => {
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [p] });
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    },
  };
  for (const [how, touch] of Object.entries(touches)) {
    await touch(await whereIs(page, 'ButtonClose(true)'));
    await page.waitForTimeout(600);
    assert.equal((await state(page)).controller.questPanel, true, `${how} opens the pause`);
    await tap(page, 'ButtonClose(false)');
    await page.waitForTimeout(600);
    assert.equal((await state(page)).controller.questPanel, false, `resumed after ${how}`);
  }
  assert.equal(await arrows(), before, 'no arrow was thrown by the taps on the pause');
});
