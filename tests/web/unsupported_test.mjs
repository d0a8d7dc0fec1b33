// A browser that cannot run the game gets a page that says what it lacks, not a blank canvas.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { serve, launch, phone, open } from './support.mjs';

let server, browser;
before(async () => { server = await serve(); browser = await launch(); });
after(async () => { await browser?.close(); server?.close(); });

test('without WebAssembly, its exception handling or WebGL 2 the page says what is missing', async () => {
  const noWasm = () => { delete window.WebAssembly; };
  const noGl2 = () => {
    const get = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind === 'webgl2' ? null : get.call(this, kind, ...rest);
    };
  };
  // A WebAssembly that refuses modules with exception handling (older browsers).
  const noWasmExceptions = () => { WebAssembly.validate = () => false; };
  const cases = [
    { what: 'no exception handling', scripts: [noWasmExceptions], says: ['exception handling'], not: ['WebGL'] },
    { what: 'no WebAssembly', scripts: [noWasm], says: ['WebAssembly'], not: ['WebGL'] },
    { what: 'no WebGL 2', scripts: [noGl2], says: ['WebGL 2'], not: ['WebAssembly'] },
    { what: 'neither', scripts: [noWasm, noGl2], says: ['WebAssembly', 'WebGL 2'], not: [] },
  ];
  for (const c of cases) {
    const context = await phone(browser);
    for (const s of c.scripts) await context.addInitScript(s);
    const page = await open(context, server.url);
    await page.waitForSelector('#problem', { state: 'visible', timeout: 10000 });
    const text = await page.locator('#problem').innerText();
    assert.match(text, /cannot play Quib/, c.what);
    for (const w of c.says) assert.ok(text.includes(w), `${c.what}: says ${w}: ${text}`);
    for (const w of c.not) assert.ok(!text.includes(w), `${c.what}: does not blame ${w}`);
    assert.equal(await page.locator('#canvas').isVisible(), false, c.what);
    // Nothing of the game was fetched or started.
    await page.waitForTimeout(500);
    assert.equal(await page.evaluate(() => typeof window.Module), 'undefined', c.what);
    await context.close();
  }
});
