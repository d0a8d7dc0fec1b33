// Saved data in the browser: the profile outlives a reload and a closed tab, a damaged stored
// profile is set aside as on the desktop, and a browser that refuses to store it leaves the
// game playing, after one warning.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { serve, launch, phone, open, state, waitForScene, tap, pref } from './support.mjs';

let server, browser;
before(async () => { server = await serve(); browser = await launch(); });
after(async () => { await browser?.close(); server?.close(); });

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

// Waits until every save so far is in the browser's storage.
async function settled(page) {
  await page.waitForFunction(() => {
    const w = window.quibTest.state().web;
    return w.syncs > 0 && !w.copying;
  }, null, { timeout: 10000 });
}

test('coins, food and settings survive a reload and a closed tab', async () => {
  const context = await phone(browser);
  let page = await open(context, server.url);
  await waitForScene(page, 'Home');
  const bought = await buyBread(page);
  assert.ok(bought.coins < 500, 'the bread cost coins');
  // A switch of the settings panel is saved as it changes.
  await tap(page, 'ButtonBackShop');
  await page.waitForTimeout(400);
  await tap(page, 'ButtonSettings');
  await page.waitForTimeout(400);
  const soundBefore = await pref(page, 'KEY_SOUND');
  await tap(page, 'ButtonSound');
  await page.waitForFunction((was) => JSON.stringify(window.quibTest.pref({ op: 'pref', key: 'KEY_SOUND' })) !== was,
    JSON.stringify(soundBefore), { timeout: 5000 });
  await settled(page);
  assert.equal((await state(page)).web.unsaved, 0, 'the switch is saved as it changes');

  await page.reload();
  await waitForScene(page, 'Home');
  let st = await state(page);
  assert.equal(st.coins, bought.coins);
  assert.equal(st.food.Bread, bought.food.Bread);
  const soundAfter = await pref(page, 'KEY_SOUND');
  assert.notDeepEqual(soundAfter, soundBefore, 'the sound switch kept its new place');
  assert.deepEqual(soundAfter, { ok: true, int: 0 });

  // A closed tab, then a new one.
  await settled(page);
  await page.close();
  page = await open(context, server.url);
  await waitForScene(page, 'Home');
  st = await state(page);
  assert.equal(st.coins, bought.coins);
  assert.equal(st.food.Bread, bought.food.Bread);
  assert.equal(st.web.inMemoryOnly, false);
  await context.close();
});

test('a damaged stored profile is kept aside and the game starts afresh', async () => {
  const context = await phone(browser);
  let page = await open(context, server.url);
  await waitForScene(page, 'Home');
  await buyBread(page);
  await settled(page);
  // Damage the stored database from a page of the same site that is not the game.
  await page.goto(server.url + 'manifest.webmanifest');
  const keys = await page.evaluate(() => new Promise((ok, fail) => {
    const req = indexedDB.open('/persist');
    req.onerror = () => fail(req.error);
    req.onsuccess = () => {
      const db = req.result, tx = db.transaction('FILE_DATA', 'readwrite'), store = tx.objectStore('FILE_DATA');
      // The database and its write-ahead log, both overwritten with junk.
      for (const name of ['/persist/profile.db', '/persist/profile.db-wal']) {
        const get = store.get(name);
        get.onsuccess = () => {
          const e = get.result;
          if (!e) return;
          e.contents = new Uint8Array(8192).fill(0x5a);
          e.timestamp = new Date();
          store.put(e, name);
        };
      }
      tx.oncomplete = () => {
        const k = db.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
        k.onsuccess = () => { db.close(); ok(k.result); };
      };
    };
  }));
  assert.ok(keys.includes('/persist/profile.db'), keys.join(' '));
  page = await open(context, server.url, page);
  await waitForScene(page, 'Home');
  const st = await state(page);
  assert.equal(st.coins, 500, 'a fresh profile');
  assert.ok(page.lines.some((l) => /profile\.db is damaged .* kept as .*corrupt/.test(l.text)),
    'one line says what happened');
  await settled(page);
  const after = await page.evaluate(() => new Promise((ok) => {
    const req = indexedDB.open('/persist');
    req.onsuccess = () => {
      const k = req.result.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
      k.onsuccess = () => ok(k.result);
    };
  }));
  assert.ok(after.some((k) => /profile\.db\.corrupt-/.test(k)), 'the damaged file is kept: ' + after.join(' '));
  await context.close();
});

test('a browser that will not store the profile leaves the game playing, with one warning', async () => {
  const cases = [
    { what: 'every write refused (no quota)', script: () => {
      IDBObjectStore.prototype.put = function () {
        throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      };
    }, says: /refused to store the profile/ },
    { what: 'no IndexedDB at all', script: () => {
      Object.defineProperty(window, 'indexedDB', { value: undefined, configurable: true });
    }, says: /storage is not available/ },
  ];
  for (const c of cases) {
    const context = await phone(browser);
    await context.addInitScript(c.script);
    const page = await open(context, server.url);
    await waitForScene(page, 'Home');
    const bought = await buyBread(page);  // saves, each refused
    await tap(page, 'ButtonBackShop');
    await page.waitForTimeout(400);
    await tap(page, 'ButtonGym');
    await waitForScene(page, 'Gym');
    const st = await state(page);
    assert.equal(st.coins, bought.coins, c.what + ': the game keeps the profile in memory');
    const warnings = page.lines.filter((l) => c.says.test(l.text));
    assert.equal(warnings.length, 1, c.what + ': ' + JSON.stringify(warnings));
    assert.equal(warnings[0].type, 'warning', c.what);
    assert.deepEqual(page.lines.filter((l) => l.type === 'pageerror'), [], c.what);
    await context.close();
  }
});
