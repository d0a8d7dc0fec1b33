// Installable and offline: the page carries a web app manifest, its service worker keeps the
// game, a second visit without a connection plays (profile included), and a new version is
// taken when the server has one.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { SITE, serve, launch, phone, open, state, waitForScene, tap, until } from './support.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

// Waits until the service worker controls the page and has kept every file of this version.
async function keptForOffline(page) {
  await until(page, async () => {
    if (!navigator.serviceWorker.controller) return false;
    const names = await caches.keys();
    const name = names.find((n) => n === 'quib-' + window.QUIB_BUILD);
    if (!name) return false;
    const keys = await (await caches.open(name)).keys();
    return keys.some((r) => r.url.endsWith('/rest.data')) && keys.some((r) => r.url.endsWith('/quib.wasm'));
  });
}

test('the manifest says how to install the game', async () => {
  const server = await serve();
  try {
    const context = await phone(browser);
    const page = await open(context, server.url);
    const href = await page.evaluate(() => document.querySelector('link[rel=manifest]').href);
    const res = await page.request.get(href);
    assert.equal(res.headers()['content-type'], 'application/manifest+json');
    const m = await res.json();
    assert.equal(m.name, 'Quib');
    assert.equal(m.display, 'standalone');
    assert.equal(m.orientation, 'portrait');
    assert.match(m.theme_color, /^#[0-9A-F]{6}$/i);
    assert.match(m.background_color, /^#[0-9A-F]{6}$/i);
    assert.equal(m.id, './');
    const sizes = m.icons.map((i) => i.sizes);
    assert.ok(sizes.includes('192x192') && sizes.includes('512x512'), sizes.join(' '));
    // A launcher that cuts icons to its own shape gets one made for it, at both sizes.
    const maskable = m.icons.filter((i) => i.purpose === 'maskable').map((i) => i.sizes);
    assert.deepEqual(maskable.sort(), ['192x192', '512x512']);
    for (const icon of m.icons) {
      const r = await page.request.get(new URL(icon.src, href).href);
      assert.equal(r.status(), 200, icon.src);
      assert.equal(r.headers()['content-type'], 'image/png');
    }
    await context.close();
  } finally {
    server.close();
  }
});

test('a second visit plays without a connection, with its profile', async () => {
  const server = await serve();
  try {
    const context = await phone(browser);
    let page = await open(context, server.url);
    await waitForScene(page, 'Home');
    await keptForOffline(page);
    await tap(page, 'ButtonShop');
    await page.waitForTimeout(500);
    await tap(page, 'ButtonBuy(4)');
    await page.waitForFunction(() => window.quibTest.state().food.Bread === 4, null, { timeout: 5000 });
    const coins = (await state(page)).coins;
    await page.close();

    await context.setOffline(true);
    server.close();  // and the server is gone too
    page = await open(context, server.url);
    await waitForScene(page, 'Home');
    const st = await state(page);
    assert.equal(st.coins, coins);
    assert.equal(st.food.Bread, 4);
    await tap(page, 'ButtonGym');
    await waitForScene(page, 'Gym');
    await context.close();
  } finally {
    server.close();
  }
});

test('a new version on the server replaces the kept one', async () => {
  const dir = mkdtempSync(join(tmpdir(), 'quib-web-site-'));
  try {
    cpSync(SITE, dir, { recursive: true });
    const server = await serve(dir);
    const context = await phone(browser);
    let page = await open(context, server.url);
    await waitForScene(page, 'Home');
    await keptForOffline(page);
    const first = await page.evaluate(() => window.QUIB_BUILD);

    // The server now has another build: its page and its worker name a new version.
    const next = 'next' + first.slice(4);
    for (const name of ['index.html', 'sw.js']) {
      const path = join(dir, name);
      writeFileSync(path, readFileSync(path, 'utf8').replaceAll(first, next));
      rmSync(path + '.gz', { force: true });
    }
    await page.reload();
    await waitForScene(page, 'Home');
    // The page looks for a new version on every visit; the browser's check may come a little
    // later, so ask now rather than wait for it.
    await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
    // The new worker keeps the new version, then drops the old one.
    await until(page, async (f) => !(await caches.keys()).includes('quib-' + f), first);
    assert.deepEqual(await page.evaluate(() => caches.keys()), ['quib-' + next]);
    await page.reload();
    await waitForScene(page, 'Home');
    assert.equal(await page.evaluate(() => window.QUIB_BUILD), next);
    await context.close();
    server.close();
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});
