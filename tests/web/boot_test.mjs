// The game in a phone's browser: the page boots through the loading screen to the house,
// draws what the desktop build draws, and a tap on a button changes the scene.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { serve, launch, phone, open, state, waitForScene, canvasBox, tap, decodePng,
  cellMeans, desktopScreenshot, withSettings, PHONE } from './support.mjs';

let server, browser;
before(async () => { server = await serve(); browser = await launch(); });
after(async () => { await browser?.close(); server?.close(); });

test('boots through the loading screen to the house, drawn as on the desktop', async () => {
  const context = await phone(browser, { dpr: 3 });
  const page = await open(context, server.url);
  // The loading screen comes first, then the house.
  await page.waitForFunction(() => window.quibTest && window.quibTest.state().loading === true,
    null, { timeout: 15000, polling: 50 });
  await waitForScene(page, 'Home');
  const st = await state(page);
  assert.equal(st.scene, 'Home');
  assert.equal(st.coins, 500);
  await page.waitForTimeout(1000);
  assert.ok((await state(page)).frame > st.frame, 'the browser drives the frames');

  // The canvas fills the phone's screen at the device's pixel density.
  const box = await canvasBox(page);
  assert.deepEqual([box.width, box.height], [PHONE.width, PHONE.height]);
  const size = await page.evaluate(() => [document.getElementById('canvas').width,
    document.getElementById('canvas').height]);
  assert.deepEqual(size, [PHONE.width * 3, PHONE.height * 3]);

  // Its pixels: the house as the desktop build's driver draws it at the same size (cells of
  // the picture; the pet moves, so most cells must match, not all).
  const shot = decodePng(await page.screenshot({ clip: box, scale: 'device' }));
  assert.deepEqual([shot.width, shot.height], size);
  const ref = desktopScreenshot(size[0], size[1]);
  const a = cellMeans(shot, 13, 28), b = cellMeans(ref, 13, 28);
  const close = a.filter((c, i) => c.every((v, k) => Math.abs(v - b[i][k]) < 20)).length;
  assert.ok(close / a.length > 0.85, `only ${close} of ${a.length} cells look like the desktop's`);
  const distinct = new Set(a.map((c) => c.map((v) => v >> 4).join(',')));
  assert.ok(distinct.size > 40, 'a real scene, not a blank canvas');
  assert.deepEqual(page.lines.filter((l) => l.type === 'pageerror'), []);
  await context.close();
});

test('a tap on a button changes the scene, at any pixel density', async () => {
  for (const dpr of [1, 3]) {
    const context = await phone(browser, { dpr });
    const page = await open(context, server.url);
    await waitForScene(page, 'Home');
    await tap(page, 'ButtonGym');
    await waitForScene(page, 'Gym');
    await tap(page, 'ButtonBackHome');
    await waitForScene(page, 'Home');
    await context.close();
  }
});

test('a C++ exception thrown and caught in the game leaves it playing', async () => {
  const context = await phone(browser, { dpr: 1 });
  const page = await open(context, server.url);
  await waitForScene(page, 'Home');
  // The hook's command reader throws on text that is not JSON and answers with the error; a
  // build whose exceptions do not work stops the page instead.
  const answers = await page.evaluate(() => ['{"op": "pref", "key": ', '[1, 2'].map((text) => {
    const p = Module.stringToNewUTF8(text);
    try { return JSON.parse(Module.UTF8ToString(Module._quib_test_pref(p))); } finally { Module._free(p); }
  }));
  for (const a of answers) {
    assert.equal(a.ok, false);
    assert.match(a.error, /^malformed command: .*parse error/);
  }
  const frame = (await state(page)).frame;
  await page.waitForTimeout(500);
  const st = await state(page);
  assert.ok(st.frame > frame, 'the frames go on after the exception');
  assert.equal(st.scene, 'Home');
  assert.deepEqual(page.lines.filter((l) => l.type === 'pageerror'), []);
  assert.equal(await page.evaluate(() => window.quibProblem || null), null);
  await context.close();
});

// Whether the "turn your phone upright" panel shows, and where the game's box is.
function shape(page) {
  return page.evaluate(() => {
    const turn = document.getElementById('turn');
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { turn: getComputedStyle(turn).display !== 'none', text: turn.innerText,
      panel: turn.getBoundingClientRect().width, box: { x: r.x, width: r.width, height: r.height } };
  });
}

test('a phone held sideways asks to be turned upright; a wide desktop window keeps the upright box', async () => {
  // A desktop window of the same shape (no touch): the upright game in the middle.
  const desk = await withSettings(await browser.newContext({ viewport: { width: 844, height: 390 } }));
  let page = await open(desk, server.url);
  await waitForScene(page, 'Home');
  let s = await shape(page);
  assert.equal(s.turn, false);
  assert.ok(Math.abs(s.box.width / s.box.height - 9 / 16) < 0.01, `box ${s.box.width} x ${s.box.height}`);
  assert.ok(Math.abs(s.box.x + s.box.width / 2 - 422) < 1, 'centred');
  await desk.close();

  // A phone held sideways: the panel over the whole screen, the game going on behind it.
  const context = await withSettings(await browser.newContext({
    viewport: { width: 844, height: 390 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true }));
  page = await open(context, server.url);
  await waitForScene(page, 'Home');
  s = await shape(page);
  assert.equal(s.turn, true);
  assert.match(s.text, /Turn your phone upright/);
  assert.equal(s.panel, 844);
  // Turning the phone upright hides the panel and gives the game the whole screen again.
  await page.setViewportSize(PHONE);
  await page.waitForFunction(() => document.getElementById('canvas').width === 390 * 2,
    null, { timeout: 5000 });
  assert.equal((await shape(page)).turn, false);
  const st = await state(page);
  assert.equal(st.scene, 'Home');
  await tap(page, 'ButtonGym');
  await waitForScene(page, 'Gym');
  await context.close();
});

test('the release build boots too, and has no test hook', { skip: !process.env.QUIB_WEB_RELEASE_SITE }, async () => {
  const release = await serve(process.env.QUIB_WEB_RELEASE_SITE);
  try {
    const context = await phone(browser, { dpr: 1 });
    const page = await open(context, release.url);
    await page.waitForFunction(() => window.quibTimes && window.quibTimes.firstFrame > 0
      && window.quibTimes.restMounted > 0, null, { timeout: 20000 });
    const hook = await page.evaluate(() => [typeof window.quibTest, typeof Module._quib_test_state]);
    assert.deepEqual(hook, ['undefined', 'undefined']);
    // Without the hook, the house is known by its pixels: the loading screen, then (within
    // half a minute on a busy machine) the desktop's house.
    const box = await canvasBox(page);
    let ref = null, close = 0, cells = 0;
    for (const end = Date.now() + 30000; Date.now() < end; await page.waitForTimeout(1000)) {
      const shot = decodePng(await page.screenshot({ clip: box }));
      ref = ref || desktopScreenshot(shot.width, shot.height);
      const a = cellMeans(shot, 13, 28), b = cellMeans(ref, 13, 28);
      close = a.filter((c, i) => c.every((v, k) => Math.abs(v - b[i][k]) < 20)).length;
      cells = a.length;
      if (close / cells > 0.85) break;
    }
    assert.ok(close / cells > 0.85, `only ${close} of ${cells} cells look like the desktop's house`);
    await context.close();
  } finally {
    release.close();
  }
});
