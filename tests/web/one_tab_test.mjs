// One game, one tab: a second tab of the site does not start the game but shows a panel whose
// button moves the game to it; the first tab then saves, stops and shows the same panel, and
// the second plays on with everything the first had saved. The game can go back the same way.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { serve, launch, phone, open, state, waitForScene, tap, until } from './support.mjs';

let server, browser;
before(async () => { server = await serve(); browser = await launch(); });
after(async () => { await browser?.close(); server?.close(); });

// Whether the page shows the other-tab panel (and runs no game frames of its own).
function panelShown(page) {
  return page.evaluate(() => {
    const p = document.getElementById('elsewhere');
    return getComputedStyle(p).display !== 'none' && window.quibElsewhere === true;
  });
}

// Buys one bread in the shop; returns the state after it.
async function buyBread(page) {
  await tap(page, 'ButtonShop');
  await page.waitForFunction(() => window.quibTest.state().controller.panels.shop === true);
  await page.waitForTimeout(400);
  const before = await state(page);
  await tap(page, 'ButtonBuy(4)');
  await page.waitForFunction((n) => window.quibTest.state().food.Bread === n,
    before.food.Bread + 1, { timeout: 5000 });
  return state(page);
}

// Waits for the game's home scene after the page loads afresh on its own (a stopped game's
// page still answers with its last state, behind its panel).
async function homeAfterLoad(page) {
  await until(page, () => {
    const t = window.quibTest;
    if (!t || window.quibElsewhere !== false) return false;
    const st = t.state();
    return st.scene === 'Home' && st.loading === false;
  }, null, 40000);
}

test('a second tab shows the panel, takes the game with its button, and loses nothing', async () => {
  const context = await phone(browser);
  const first = await open(context, server.url);
  await waitForScene(first, 'Home');
  const bought = await buyBread(first);

  const second = await open(context, server.url);
  await until(second, () => window.quibElsewhere === true);
  assert.ok(await panelShown(second));
  assert.equal(await second.textContent('#elsewhere h1'), 'Quib is open in another tab');
  assert.equal(await second.evaluate(() => !!(window.Module && window.Module.calledRun)), false,
    'the second tab does not start the game (it would read and write the same profile)');
  assert.equal(await panelShown(first), false, 'the first tab plays on');

  // The first keeps earning until the very moment the game moves.
  const before = await state(first);
  await first.evaluate(() => window.quibTest.pref({ op: 'pref', key: 'Coin', int: 1234 }));
  await second.click('#elsewhere-play');
  await until(first, () => window.quibElsewhere === true);
  await waitForScene(second, 'Home', 40000);
  assert.equal(await panelShown(second), false);
  let st = await state(second);
  assert.equal(st.coins, 1234, 'the coins the first tab had');
  assert.equal(st.food.Bread, bought.food.Bread, 'and what it bought');
  assert.equal(st.needs.Feeling.current, before.needs.Feeling.current);

  // The first tab's game is stopped: no frame runs there any more.
  const frame = (await state(first)).frame;
  await first.waitForTimeout(500);
  assert.equal((await state(first)).frame, frame, 'the first tab stopped its game');

  // And back: the first takes the game again (its page starts afresh) with the second's saves.
  const back = await buyBread(second);
  await first.click('#elsewhere-play');
  await until(second, () => window.quibElsewhere === true);
  await homeAfterLoad(first);
  st = await state(first);
  assert.equal(st.coins, back.coins);
  assert.equal(st.food.Bread, back.food.Bread);
  await context.close();
});
