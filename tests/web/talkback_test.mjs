// The living room's talk-back in the browser: Chromium's fake capture plays espeak-ng speech
// as the microphone; a tap on the record switch makes Quib listen, the speech starts a take,
// and Quib says it back through the page's Web Audio output (started by that tap), then listens
// again. On a later visit (the permission remembered, no prompt) the talk-back works the same.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve, launch, phone, open, waitForScene, until, tap, state, tapOutput } from './support.mjs';

let server, dir, speech;
before(async () => {
  server = await serve();
  dir = mkdtempSync(join(tmpdir(), 'quib-web-talk-'));
  speech = join(dir, 'speech.wav');
  execFileSync('espeak-ng', ['-w', join(dir, 'raw.wav'), 'hello kitty, how are you today']);
  // Three seconds of silence, the speech at -1 dB, five of silence; the fake device loops it.
  execFileSync('sox', [join(dir, 'raw.wav'), '-r', '48000', '-b', '16', '-c', '1', speech,
    'pad', '3', '5', 'gain', '-n', '-1']);
});
after(() => { server?.close(); if (dir) rmSync(dir, { recursive: true, force: true }); });

// The recorder's report and Quib's animation.
async function recorder(page) {
  const s = await state(page);
  return { ...s.controller.rooms.audioRecorder, animation: s.controller.animation,
    switchText: s.controller.rooms.livingRoom.btnRecordText, flags: s.flags };
}

// Waits until the recorder is in `want`; returns its report then.
async function untilState(page, want, timeout) {
  await until(page, (w) => window.quibTest.state().controller.rooms.audioRecorder.state === w,
    want, timeout);
  return recorder(page);
}

// The loudest block the page played between two moments (performance.now() times).
function loudest(blocks, from, to) {
  return blocks.filter((b) => b.t >= from && b.t <= to).reduce((m, b) => Math.max(m, b.rms), 0);
}

// One talk-back round in an open house: the switch on, the speech heard, the take, Quib's
// play-back heard on the page's output, then listening again.
async function talkBack(page, what) {
  let r = await recorder(page);
  assert.equal(r.flags.IsMicrophonePermission, true, what + ': the permission is granted');
  assert.equal(r.state, 'None', what);
  await tap(page, 'ButtonRecord');
  await until(page, () => window.quibTest.state().controller.rooms.livingRoom.btnRecordText === 'On',
    null, 3000);
  r = await recorder(page);
  assert.equal(r.state, 'Listen', what + ': listening after the tap');
  // The speech comes round within the file's ten seconds.
  r = await untilState(page, 'Recording', 15000);
  assert.equal(r.animation, 'nghe', what + ': Quib listens');
  const heardAt = await page.evaluate(() => performance.now());
  r = await untilState(page, 'Playing', 8000);
  const playAt = await page.evaluate(() => performance.now());
  assert.equal(r.animation, 'noi', what + ': Quib speaks');
  assert.equal(r.playing, true, what);
  assert.equal(r.playerClip, 'Voice', what);
  assert.ok(Math.abs(r.voice.seconds - 5) < 1e-3, what + ': a five-second take');
  const takeLoudness = Math.max(...r.voice.rms);
  assert.ok(takeLoudness > 0.02, `${what}: the take holds the speech (rms ${takeLoudness})`);
  r = await untilState(page, 'Reload', 8000);
  const endAt = await page.evaluate(() => performance.now());
  assert.equal(r.playing, false, what);
  assert.equal(r.animation, 'idle', what);
  await untilState(page, 'Listen', 3000);
  // What the speakers got: Quib's voice while he speaks, far louder than while he listened.
  const blocks = await page.evaluate(() => window.quibOutput);
  const during = loudest(blocks, playAt, endAt);
  const listening = loudest(blocks, heardAt + 300, playAt - 300);
  assert.ok(during > 0.02, `${what}: the play-back is heard (output rms ${during})`);
  assert.ok(during > listening * 4, `${what}: louder than the room (${during} against ${listening})`);
  await tap(page, 'ButtonRecord');
  await untilState(page, 'None', 3000);
  assert.equal((await recorder(page)).switchText, 'Off', what + ': off again');
}

test("the living room's talk-back records the microphone and Quib says it back, on a first and a later visit", async () => {
  const browser = await launch(['--use-fake-ui-for-media-stream', '--use-fake-device-for-media-stream',
    '--use-file-for-fake-audio-capture=' + speech]);
  try {
    const context = await phone(browser, { dpr: 1 });
    await context.addInitScript(tapOutput);
    const page = await open(context, server.url);
    await waitForScene(page, 'Home');
    // The game asks for the microphone as the house opens; the fake prompt allows it.
    await until(page, () => window.quibTest.state().flags.IsMicrophonePermission === true, null, 10000);
    await talkBack(page, 'after the prompt');
    assert.ok(page.lines.some((l) => l.text.includes('Microphone connected!')), 'the recorder found the microphone');

    // A later visit: the game remembers the permission and asks no more.
    await page.close();
    const later = await open(context, server.url);
    await waitForScene(later, 'Home');
    await talkBack(later, 'a later visit');
    assert.ok(!later.lines.some((l) => l.text.includes('Microphone not connected!')), 'no missing microphone');
  } finally {
    await browser.close();
  }
});
