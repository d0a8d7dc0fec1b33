// The page makes its sound from the recipes the download carries, with the same synthesiser the
// build runs: every effect and two music tracks, rendered in the page, hold the samples of the
// WAV the build made from the same recipe (the source of the desktop's Ogg files, checked
// against the mix's targets at build time) to within one 16-bit step, so they keep its
// loudness, true peak and seamless loop. Each mini-game's music starts in its scene and reaches
// the speakers.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { serve, launch, phone, open, waitForScene, tap, tapOutput } from './support.mjs';

const HOST = process.env.QUIB_HOST_BUILD || 'build-web/host';
let server, browser;
before(async () => { server = await serve(); browser = await launch(); });
after(async () => { await browser?.close(); server?.close(); });

// The 16-bit samples of a WAV the build's synthesiser wrote (mono, its data after 44 bytes).
function wavSamples(path) {
  const b = readFileSync(path);
  assert.equal(b.toString('latin1', 36, 40), 'data', path);
  const n = b.readUInt32LE(40) / 2;
  return Int16Array.from({ length: n }, (_, i) => b.readInt16LE(44 + 2 * i));
}

// Every effect the build synthesised, as "folder/Name" (the music is too long to pass whole
// through the hook: two tracks stand for it).
function effects() {
  const out = [];
  for (const dir of readdirSync(join(HOST, 'sound'))) {
    if (dir === 'music') continue;
    for (const f of readdirSync(join(HOST, 'sound', dir))) if (f.endsWith('.wav')) out.push(`${dir}/${f.slice(0, -4)}`);
  }
  return out.sort();
}

test("the page's synthesised sound is the build's, to one 16-bit step", async () => {
  const page = await open(await phone(browser, { dpr: 1 }), server.url);
  await waitForScene(page, 'Home');
  const line = page.lines.find((l) => /Sound: 31 effects .* synthesised in \d+ ms/.test(l.text));
  assert.ok(line, 'the effects were synthesised at boot: ' + page.lines.map((l) => l.text).filter((t) => /Sound/.test(t)));
  const sounds = [...effects(), 'music/Whack', 'music/GymShow4'];
  assert.ok(sounds.length >= 35, `every effect: ${sounds.length}`);
  const report = [];
  for (const stem of sounds) {
    const got = await page.evaluate((p) => {
      const s = window.quibTest.sound(p);
      return { name: s.name, rate: s.rate, channels: s.channels, ms: s.ms, pcm: s.pcm };
    }, `audio/${stem}.ogg`);
    const want = wavSamples(join(HOST, 'sound', stem + '.wav'));
    assert.equal(got.rate, 44100, stem);
    assert.equal(got.channels, 1, stem);
    assert.equal(got.pcm.length, want.length, `${stem}: every sample, no more`);
    let most = 0, differ = 0;
    for (let i = 0; i < want.length; ++i) {
      const d = Math.abs(got.pcm[i] - want[i]);
      if (d > most) most = d;
      if (d) ++differ;
    }
    assert.ok(most <= 1, `${stem}: a sample ${most} steps off the build's`);
    report.push(`${stem} ${Math.round(got.ms)} ms${differ ? `, ${differ} samples a step off` : ''}`);
  }
  console.log('rendered in the page: ' + report.join('; '));
});

test("each mini-game's music is synthesised as its scene loads and plays", async () => {
  for (const [button, scene, track] of [['ButtonGame(0)', 'Whack', 'Whack'],
    ['ButtonGame(1)', 'CrazyArrow', 'Hit'], ['ButtonGame(2)', 'Hungry', 'Hungry']]) {
    const context = await phone(browser, { dpr: 1 });
    await context.addInitScript(tapOutput);
    const page = await open(context, server.url);
    await waitForScene(page, 'Home');
    await page.waitForTimeout(1000);
    await tap(page, 'ButtonPlay');
    await page.waitForTimeout(800);
    await tap(page, button);  // the touch also lets the page's sound start
    await waitForScene(page, scene);
    const made = new RegExp(`Sound: music ${track} \\(\\d+ s\\) synthesised in \\d+ ms`);
    for (let waited = 0; waited < 30000 && !page.lines.some((l) => made.test(l.text)); waited += 250)
      await page.waitForTimeout(250);
    assert.ok(page.lines.some((l) => made.test(l.text)), `${scene}: ${track} synthesised`);
    await page.waitForTimeout(3000);
    const loud = await page.evaluate(() => {
      const now = performance.now();
      return window.quibOutput.filter((b) => b.t > now - 2000).reduce((m, b) => Math.max(m, b.rms), 0);
    });
    // The music sits at -25 LUFS: an RMS near 0.05 at full volume; silence is 0.
    assert.ok(loud > 0.01, `${scene}: the speakers got ${loud.toFixed(4)} RMS`);
    console.log(`${scene}: ${page.lines.find((l) => made.test(l.text)).text}, output ${loud.toFixed(3)} RMS`);
    await context.close();
  }
});
