// The settings' "Record my play" in the browser: off at first; on, the visit is recorded
// into the browser's storage and the switch is saved like the others, so the next visit (a
// reload) records on; "Report a problem" still downloads its five minutes; off, the
// recording of both visits comes as a download that the desktop game replays, restart and
// all. Both languages name the switch.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve, launch, phone, open, state, waitForScene, tap, pref, replayOnDesktop } from './support.mjs';

let server, browser;
before(async () => { server = await serve(); browser = await launch(); });
after(async () => { await browser?.close(); server?.close(); });


const text = (page, name) => page.evaluate((n) => window.quibTest.find(n).text, name);

async function openSettings(page) {
  await tap(page, 'ButtonSettings');
  await page.waitForTimeout(1200);
}

async function aLittleOfTheHouse(page) {
  for (const name of ['SwitchRoom(1)', 'SwitchRoom(2)', 'SwitchRoom(0)']) {
    await tap(page, name);
    await page.waitForTimeout(1200);
  }
}

test('Record my play records every visit into the browser and hands the recording over', async () => {
  const context = await phone(browser, { dpr: 2, acceptDownloads: true });
  const page = await open(context, server.url);
  await waitForScene(page, 'Home');
  await openSettings(page);
  assert.deepEqual(await pref(page, 'Record_Play'), { ok: true, absent: true }, 'off at first');
  assert.equal(await text(page, 'ButtonRecordPlay/label'), 'Record my play');
  await tap(page, 'SetLanguage_Vietnamese');
  await page.waitForTimeout(300);
  assert.equal(await text(page, 'ButtonRecordPlay/label'), 'Ghi lại lượt chơi');
  await tap(page, 'SetLanguage_English');
  await page.waitForTimeout(300);

  await tap(page, 'ButtonRecordPlay');
  await page.waitForTimeout(300);
  assert.equal(await text(page, 'reportSaved'), 'Recording every visit in this browser');
  assert.deepEqual(await pref(page, 'Record_Play'), { ok: true, int: 1 });
  await tap(page, 'ButtonClose');
  await page.waitForTimeout(800);
  await aLittleOfTheHouse(page);
  const firstVisit = (await state(page)).frame;

  // The next visit: the switch is still on, and this visit follows the last in the recording.
  await page.reload();
  await waitForScene(page, 'Home');
  assert.deepEqual(await pref(page, 'Record_Play'), { ok: true, int: 1 }, 'saved on');
  await aLittleOfTheHouse(page);
  await openSettings(page);

  const dir = mkdtempSync(join(tmpdir(), 'quib-web-recording-'));
  try {
    // Report a problem works with the switch on: its own download.
    const [report] = await Promise.all([page.waitForEvent('download'),
      tap(page, 'ButtonReportProblem')]);
    assert.equal(report.suggestedFilename(), 'quib-report.quibrec');
    await page.waitForTimeout(500);

    const [download] = await Promise.all([page.waitForEvent('download'),
      tap(page, 'ButtonRecordPlay')]);
    assert.equal(download.suggestedFilename(), 'quib-session.quibrec');
    assert.equal(await text(page, 'reportSaved'), 'Recording off. Saved: quib-session.quibrec');
    assert.deepEqual(await pref(page, 'Record_Play'), { ok: true, int: 0 });
    const file = join(dir, 'session.quibrec');
    await download.saveAs(file);
    assert.ok(statSync(file).size > 1000, 'the recording holds the visits');

    const r = replayOnDesktop(file);
    assert.ok(r.code === 0 || r.code === 1, `replay refused the recording: ${r.err}`);
    console.log(`browser recording on the desktop: ${r.out.trim().split('\n').join(' | ')}`);
    const m = r.out.match(/replayed (\d+) frames(, identical|; frame (\d+) differs)/);
    assert.ok(m, `no verdict in: ${r.out}`);
    assert.ok(Number(m[1]) > firstVisit, `${m[1]} frames: the second visit follows the first`);
    assert.equal(m[2], ', identical', r.out);
  } finally {
    rmSync(dir, { recursive: true, force: true });
    await context.close();
  }
});
