// What the browser tests share: the site's server, Debian's Chromium driven by playwright-core
// (no browser download), a phone-sized touch context, the page's test hook, taps on the game's
// objects, and PNG decoding for checks on the canvas pixels.
import { createRequire } from 'node:module';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, delimiter, resolve } from 'node:path';
import { inflateSync } from 'node:zlib';
import { startServer } from '../../web/serve.mjs';

export const SITE = process.env.QUIB_WEB_SITE || 'build-web/wasm/site-test';
const TOOLS = process.env.QUIB_WEB_TOOLS || 'build-web/tools';
const { chromium } = createRequire(resolve(TOOLS, 'package.json'))('playwright-core');

// The phone the tests hold: 390 x 844 CSS pixels, upright, touch.
// The desktop build the browser's tests compare with.
export const HOST_BUILD = process.env.QUIB_HOST_BUILD || 'build';
export const PHONE = { width: 390, height: 844 };

// The system's Chromium: QUIB_CHROMIUM, else the first chromium on PATH.
export function chromiumPath() {
  if (process.env.QUIB_CHROMIUM) return process.env.QUIB_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      if (dir && existsSync(join(dir, name))) return join(dir, name);
    }
  }
  throw new Error('no chromium on PATH (apt-get install chromium)');
}

// Serves `root` on a free loopback port; returns {url, close}.
export async function serve(root = SITE) {
  const server = await startServer({ root, port: 0, host: '127.0.0.1', quiet: true });
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() };
}

// Starts the browser headless, without the background traffic a closed network refuses.
export function launch(extraArgs = []) {
  return chromium.launch({
    executablePath: chromiumPath(),
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', ...extraArgs],
  });
}

// The settings that keep the ad network's screens out of a test's way (as the desktop driver's
// tests pass them): test ads that grant at once, no app-open screen.
export const NO_ADS = ['root.isTestAD=true', 'root.isTestVideoReward=true', 'ads.appopen.fill=nofill'];

// Hands `sets` to every page of `context` before the game starts (window.quibSets).
export async function withSettings(context, sets = NO_ADS) {
  await context.addInitScript((s) => { window.quibSets = s; }, sets);
  return context;
}

// A phone context: `dpr` device pixels per CSS pixel, touch, a mobile viewport; the ad screens
// off unless `ads`.
export async function phone(browser, { dpr = 3, ads = false, ...more } = {}) {
  const context = await browser.newContext({ viewport: PHONE, deviceScaleFactor: dpr,
    hasTouch: true, isMobile: true, ...more });
  return ads ? context : withSettings(context);
}

// Opens the game; the page's console lines collect in page.lines ({type, text}).
export async function open(context, url, page = null) {
  page = page || await context.newPage();
  page.lines = page.lines || [];
  if (!page.listening) {
    page.on('console', (m) => page.lines.push({ type: m.type(), text: m.text() }));
    page.on('pageerror', (e) => page.lines.push({ type: 'pageerror', text: e.message }));
    page.listening = true;
  }
  await page.goto(url);
  return page;
}

// Listens to what the page plays: every node connected to an audio context's speakers is also
// connected to a tap that notes the loudness of each block ({t, rms}) in window.quibOutput.
export function tapOutput() {
  const blocks = window.quibOutput = [];
  const connect = AudioNode.prototype.connect;
  const taps = new WeakMap();
  AudioNode.prototype.connect = function (target, ...more) {
    if (target instanceof AudioDestinationNode && !(this instanceof ScriptProcessorNode && this.quibTap)) {
      let t = taps.get(target.context);
      if (!t) {
        t = target.context.createScriptProcessor(2048, 2, 1);
        t.quibTap = true;
        t.onaudioprocess = (e) => {
          let sum = 0, n = 0;
          for (let c = 0; c < e.inputBuffer.numberOfChannels; ++c) {
            const d = e.inputBuffer.getChannelData(c);
            for (let i = 0; i < d.length; ++i) sum += d[i] * d[i];
            n += d.length;
          }
          blocks.push({ t: performance.now(), rms: Math.sqrt(sum / n) });
        };
        connect.call(t, target);
        taps.set(target.context, t);
      }
      connect.call(this, t);
    }
    return connect.call(this, target, ...more);
  };
}

// The driver's `state` snapshot through the page's test hook.
export function state(page) {
  return page.evaluate(() => window.quibTest ? window.quibTest.state() : null);
}

// Waits until the game shows `scene` with the loading screen gone.
export async function waitForScene(page, scene, timeout = 30000) {
  await page.waitForFunction((s) => {
    const t = window.quibTest;
    if (!t) return false;
    const st = t.state();
    return st.scene === s && st.loading === false;
  }, scene, { timeout, polling: 100 });
}

// Polls `fn(arg)` in the page (it may be async) until it is truthy; fails after `timeout` ms.
export async function until(page, fn, arg, timeout = 30000) {
  const end = Date.now() + timeout;
  for (;;) {
    if (await page.evaluate(fn, arg)) return;
    if (Date.now() > end) throw new Error('timed out waiting for ' + fn.toString().slice(0, 80));
    await new Promise((r) => setTimeout(r, 250));
  }
}

// The canvas's box in CSS pixels.
export function canvasBox(page) {
  return page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.left, y: r.top, width: r.width, height: r.height };
  });
}

// Where the centre of the game object `name` is on the page, in CSS pixels.
export async function whereIs(page, name) {
  const found = await page.evaluate((n) => window.quibTest.find(n), name);
  if (!found.found || !found.screen) throw new Error(`no object ${name} on screen`);
  const box = await canvasBox(page);
  // The driver's reference canvas: 1080 x 1920 over the whole screen, origin top-left.
  const [x, y, w, h] = found.screen;
  return { x: box.x + (x + w / 2) * box.width / 1080, y: box.y + (y + h / 2) * box.height / 1920 };
}

// A finger's tap on the game object `name`.
export async function tap(page, name) {
  const p = await whereIs(page, name);
  await page.touchscreen.tap(p.x, p.y);
}

// The driver's saved value of `key` ({int} / {string} / {absent}).
export function pref(page, key) {
  return page.evaluate((k) => window.quibTest.pref({ op: 'pref', key: k }), key);
}

// Decodes an 8-bit RGB or RGBA PNG (what screenshots are) into {width, height, rgba}.
export function decodePng(buf) {
  if (buf.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG');
  let at = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (at < buf.length) {
    const len = buf.readUInt32BE(at), type = buf.toString('ascii', at + 4, at + 8);
    const data = buf.subarray(at + 8, at + 8 + len);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0); height = data.readUInt32BE(4);
      if (data[8] !== 8 || data[12] !== 0) throw new Error('only 8-bit, non-interlaced PNGs');
      channels = { 2: 3, 6: 4 }[data[9]];
      if (!channels) throw new Error('only RGB or RGBA PNGs');
    } else if (type === 'IDAT') idat.push(data);
    else if (type === 'IEND') break;
    at += 12 + len;
  }
  const raw = inflateSync(Buffer.concat(idat));
  const stride = width * channels, out = new Uint8Array(width * height * 4);
  let prev = new Uint8Array(stride), line = new Uint8Array(stride);
  for (let y = 0; y < height; ++y) {
    const f = raw[y * (stride + 1)], src = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? line[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
      let v = src[i];
      if (f === 1) v += a;
      else if (f === 2) v += b;
      else if (f === 3) v += (a + b) >> 1;
      else if (f === 4) { const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c; }
      line[i] = v & 255;
    }
    for (let x = 0; x < width; ++x) {
      for (let k = 0; k < 3; ++k) out[(y * width + x) * 4 + k] = line[x * channels + k];
      out[(y * width + x) * 4 + 3] = channels === 4 ? line[x * channels + 3] : 255;
    }
    [prev, line] = [line, prev];
  }
  return { width, height, rgba: out };
}

// The mean colour of each cell of a cols x rows grid over the image.
export function cellMeans(img, cols, rows) {
  const out = [];
  for (let r = 0; r < rows; ++r) {
    for (let c = 0; c < cols; ++c) {
      const x0 = Math.floor(c * img.width / cols), x1 = Math.floor((c + 1) * img.width / cols);
      const y0 = Math.floor(r * img.height / rows), y1 = Math.floor((r + 1) * img.height / rows);
      const sum = [0, 0, 0];
      for (let y = y0; y < y1; ++y) {
        for (let x = x0; x < x1; ++x) {
          for (let k = 0; k < 3; ++k) sum[k] += img.rgba[(y * img.width + x) * 4 + k];
        }
      }
      const n = (x1 - x0) * (y1 - y0);
      out.push(sum.map((s) => s / n));
    }
  }
  return out;
}

// A screenshot of the game as the desktop build's headless driver draws it at this size,
// after the same boot and with the same settings (the reference the browser's canvas is
// compared with).
export function desktopScreenshot(width, height, sets = NO_ADS) {
  const host = HOST_BUILD;
  const dir = mkdtempSync(join(tmpdir(), 'quib-web-ref-'));
  try {
    const shot = join(dir, 'home.png');
    const script = [{ op: 'wait', seconds: 7 }, { op: 'screenshot', path: shot }, { op: 'quit' }]
      .map((c) => JSON.stringify(c)).join('\n') + '\n';
    execFileSync(join(host, 'quib'), ['--headless', '--size', `${width}x${height}`, '--seed', '1',
      '--data-dir', join(dir, 'data'), ...sets.flatMap((s) => ['--set', s])],
      { input: script, stdio: ['pipe', 'ignore', 'ignore'] });
    return decodePng(readFileSync(shot));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// The desktop game's headless replay of a record `file`: its exit code and what it printed.
export function replayOnDesktop(file) {
  try {
    const out = execFileSync(join(HOST_BUILD, 'quib'), ['replay', file, '--headless'],
      { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
    return { code: 0, out };
  } catch (e) {
    return { code: e.status, out: String(e.stdout || ''), err: String(e.stderr || '') };
  }
}
