// The browser tab's memory on a tour of the game's scenes (after ./web.sh build --test): the
// page's JavaScript heap (performance.memory, precise in this Chromium with the flag below;
// the game's WebAssembly memory is part of it) and the bytes of the textures the game's
// drawing device holds in WebGL, after each stop.
//
//   node bench/web/web_memory.mjs [--dpr=3] [--width=390 --height=844]
//
// The tour: the house, the four rooms, the shop, the gym's hub, back to the house, then each
// mini-game, leaving it by its own home button where it has one (the tab reloads to go on
// otherwise: the figures after a reload say so). Figures only: nothing passes or fails.
import { serve, launch, open, waitForScene, tap, state, withSettings } from '../../tests/web/support.mjs';

const arg = (name, fallback) => {
  const a = process.argv.find((x) => x.startsWith(`--${name}=`));
  return a ? Number(a.slice(name.length + 3)) : fallback;
};
const dpr = arg('dpr', 3), width = arg('width', 390), height = arg('height', 844);

const server = await serve();
const browser = await launch(['--enable-precise-memory-info']);
const context = await withSettings(await browser.newContext({
  viewport: { width, height }, deviceScaleFactor: dpr, hasTouch: true, isMobile: true }));
const page = await open(context, server.url);
const mb = (n) => (n / 1048576).toFixed(1);
console.log(`web_memory: ${width} x ${height} CSS px at a pixel ratio of ${dpr}`);
console.log('stop                 scene        JS heap MB  wasm MB  textures  texture MB');
let most = 0;

async function report(stop) {
  await page.waitForTimeout(1500);
  const m = await page.evaluate(() => ({
    heap: performance.memory ? performance.memory.usedJSHeapSize : 0,
    wasm: Module.HEAP8 ? Module.HEAP8.length : 0,
    st: window.quibTest.state(),
  }));
  most = Math.max(most, m.st.textures.bytes);
  console.log(`${stop.padEnd(20)} ${m.st.scene.padEnd(12)} ${mb(m.heap).padStart(10)} ${mb(m.wasm).padStart(8)}`
    + ` ${String(m.st.textures.count).padStart(9)} ${mb(m.st.textures.bytes).padStart(11)}`);
}

async function go(stop, taps, scene) {
  for (const t of taps) {
    await tap(page, t);
    await page.waitForTimeout(800);
  }
  await waitForScene(page, scene);
  await report(stop);
}

await waitForScene(page, 'Home');
await report('house at rest');
await go('kitchen', ['SwitchRoom(1)'], 'Home');
await go('bathroom', ['SwitchRoom(2)'], 'Home');
await go('bedroom', ['SwitchRoom(3)'], 'Home');
await go('living room', ['SwitchRoom(0)'], 'Home');
await go('shop', ['ButtonShop'], 'Home');
await page.reload();
await waitForScene(page, 'Home');
await go('gym hub', ['ButtonGym'], 'Gym');
await go('house again', ['ButtonBackHome'], 'Home');
for (const [name, i, scene] of [['whack', 0, 'Whack'], ['crazyarrow', 1, 'CrazyArrow'], ['hungry', 2, 'Hungry']]) {
  await go(name, ['ButtonPlay', `ButtonGame(${i})`], scene);
  await page.reload();
  await waitForScene(page, 'Home');
  await report('house (reloaded)');
}
console.log(`web_memory: the most texture bytes at a stop: ${mb(most)} MB`);
await browser.close();
server.close();
