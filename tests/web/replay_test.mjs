// A session played in the browser, saved with "Report a problem" (a download), replays in
// the desktop game to the identical state: the record is whole, the desktop reads it, and
// every check holds (see docs/replay.md for how far wasm and native agree).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve, launch, phone, open, state, waitForScene, tap, replayOnDesktop } from './support.mjs';

let server, browser;
before(async () => { server = await serve(); browser = await launch(); });
after(async () => { await browser?.close(); server?.close(); });


test('a browser session saved with Report a problem replays on the desktop', async () => {
  const context = await phone(browser, { dpr: 2, acceptDownloads: true });
  const page = await open(context, server.url);
  await waitForScene(page, 'Home');
  // A little of the house: the rooms, the shop, the game list.
  for (const [name, ms] of [['SwitchRoom(1)', 1500], ['SwitchRoom(2)', 1500],
    ['SwitchRoom(0)', 1500], ['ButtonShop', 1500], ['ButtonBackShop', 1500]]) {
    await tap(page, name);
    await page.waitForTimeout(ms);
  }
  await tap(page, 'ButtonSettings');
  await page.waitForTimeout(1500);
  const [download] = await Promise.all([page.waitForEvent('download'),
    tap(page, 'ButtonReportProblem')]);
  assert.equal(download.suggestedFilename(), 'quib-report.quibrec');
  const dir = mkdtempSync(join(tmpdir(), 'quib-web-replay-'));
  try {
    const file = join(dir, 'report.quibrec');
    await download.saveAs(file);
    const frames = (await state(page)).frame;
    assert.ok(statSync(file).size > 1000, 'the report holds the session');

    const r = replayOnDesktop(file);
    // The record is whole and of this format: it is played (0 identical, 1 a difference),
    // never refused (2).
    assert.ok(r.code === 0 || r.code === 1, `replay refused the record: ${r.err}`);
    const m = r.out.match(/replayed (\d+) frames(, identical|; frame (\d+) differs)/);
    assert.ok(m, `no verdict in: ${r.out}`);
    const played = Number(m[1]);
    assert.ok(played > 0 && played <= frames, `${played} frames of the ${frames} played`);
    console.log(`browser record on the desktop: ${r.out.trim().split('\n').join(' | ')}`);
    // The house's frames come out the same in wasm and natively (the game's own arithmetic
    // and the recorded clock, steps and file arrival decide them); a difference names its
    // fields above.
    assert.ok(m[2] === ', identical', r.out);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});
