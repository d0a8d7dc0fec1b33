// The microphone in the browser: the browser's prompt answers the engine's permission request
// (granted / denied / never) and its capture reaches the game's microphone clip. The speech
// is espeak-ng's, played by Chromium's fake capture device.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve, launch, phone, open, waitForScene, until } from './support.mjs';

let server, dir, speech;
before(async () => {
  server = await serve();
  dir = mkdtempSync(join(tmpdir(), 'quib-web-mic-'));
  speech = join(dir, 'speech.wav');
  execFileSync('espeak-ng', ['-w', join(dir, 'raw.wav'), 'hello kitty, I am talking to you, can you hear me']);
  execFileSync('sox', [join(dir, 'raw.wav'), '-r', '48000', '-b', '16', speech]);
});
after(() => { server?.close(); if (dir) rmSync(dir, { recursive: true, force: true }); });

// The root mean square of a 16-bit PCM WAV file's samples.
function wavRms(path) {
  const b = readFileSync(path);
  let at = 12, data = null;
  while (at < b.length) {
    const id = b.toString('ascii', at, at + 4), len = b.readUInt32LE(at + 4);
    if (id === 'data') data = b.subarray(at + 8, at + 8 + len);
    at += 8 + len + (len & 1);
  }
  let sum = 0;
  for (let i = 0; i + 1 < data.length; i += 2) sum += (data.readInt16LE(i) / 32768) ** 2;
  return Math.sqrt(sum / (data.length / 2));
}

// Opens the game in a browser started with `args` (and `setup` run on it), asks for the
// microphone through the test hook, records for a while; returns what the game heard.
async function record(args, setup = async () => {}) {
  const browser = await launch(args);
  try {
    const context = await phone(browser);
    await setup(browser, context);
    const page = await open(context, server.url);
    await waitForScene(page, 'Home');
    await page.evaluate(() => window.quibTest.micStart(16000));
    await until(page, () => window.quibTest.micHeard().permission !== 'asked', null, 10000);
    const answer = (await page.evaluate(() => window.quibTest.micHeard())).permission;
    if (answer === 'granted') {
      await until(page, () => window.quibTest.micHeard().position > 16000 * 4, null, 15000);
    } else {
      await page.waitForTimeout(500);
    }
    const heard = await page.evaluate(() => window.quibTest.micHeard());
    heard.flags = (await page.evaluate(() => window.quibTest.state())).flags;
    heard.lines = page.lines;
    return heard;
  } finally {
    await browser.close();
  }
}

test('with the permission granted the game hears the speech the microphone picks up', async () => {
  const heard = await record(['--use-fake-ui-for-media-stream', '--use-fake-device-for-media-stream',
    '--use-file-for-fake-audio-capture=' + speech]);
  assert.equal(heard.permission, 'granted');
  assert.equal(heard.flags.IsMicrophonePermission, true, 'the game asked too, and was granted');
  assert.equal(heard.devices.length, 1);
  // Four seconds of the looping speech: as loud as the file, peaks of real speech.
  const want = wavRms(speech);
  assert.ok(heard.rms > want * 0.6 && heard.rms < want * 1.6, `heard ${heard.rms}, the file ${want}`);
  assert.ok(heard.peak > 0.3, `peak ${heard.peak}`);
});

test("the browser's answers map onto granted, denied and never", async () => {
  const fake = ['--use-fake-device-for-media-stream', '--use-file-for-fake-audio-capture=' + speech];
  // Stubs of the browser's capture for outcomes a headless browser cannot click through.
  const stub = (name, state) => async (browser, context) => {
    await context.addInitScript(([n, s]) => {
      navigator.mediaDevices.getUserMedia = () => Promise.reject(new DOMException('stub', n));
      navigator.permissions.query = () => Promise.resolve({ state: s });
    }, [name, state]);
  };
  const cases = [
    { what: 'the prompt dismissed', args: fake, setup: stub('NotAllowedError', 'prompt'),
      want: 'denied', game: "Permission Denied " },
    { what: 'blocked for the site', args: fake, want: 'never', game: "Don't Ask Again",
      setup: async (browser) => {
        const cdp = await browser.newBrowserCDPSession();
        await cdp.send('Browser.setPermission', { permission: { name: 'microphone' },
          setting: 'denied', origin: server.url.replace(/\/$/, '') });
      } },
    { what: 'no capture in this page', args: fake, want: 'never', game: "Don't Ask Again",
      setup: async (browser, context) => context.addInitScript(() => {
        Object.defineProperty(navigator, 'mediaDevices', { value: undefined });
      }) },
    { what: 'allowed, but no microphone', args: fake, setup: stub('NotFoundError', 'granted'),
      want: 'granted', game: 'Permission Granted', silent: true },
  ];
  for (const c of cases) {
    const heard = await record(c.args, c.setup);
    assert.equal(heard.permission, c.want, c.what);
    assert.ok(heard.lines.some((l) => l.text.includes(c.game)), c.what + ': the game got ' + c.game);
    assert.equal(heard.flags.IsMicrophonePermission, c.want === 'granted', c.what);
    if (c.silent) {
      assert.deepEqual(heard.devices, [], c.what);
      assert.equal(heard.peak, 0, c.what + ': records silence');
      assert.ok(heard.lines.some((l) => /no capture device; recording silence/.test(l.text)), c.what);
    }
  }
});
