// What the sound costs a first and a second start in headless Chromium, served locally:
//   node bench/web/web_sound_starts.mjs    (after ./web.sh build --test)
// Each round is a fresh browser profile started twice (the second start finds what the first
// kept in the browser's storage): the effects' line of the log ("Sound: 31 effects ... in N
// ms"), the house's time after the navigation's start (its loading screen gone), then the
// mini-game Whack entered from the game list and its track's line ("Sound: music Whack ... in
// N ms"). --rounds=N (3); --against=SITE interleaves another built site's rounds (an older
// build, say). A timing harness, not a test: it asserts nothing.
import { serve, launch, phone, open, waitForScene, tap, SITE } from '../../tests/web/support.mjs';

const option = (name) => process.argv.slice(2).find((a) => a === name || a.startsWith(name + '='));
const rounds = Math.max(1, parseInt((option('--rounds') || '=3').split('=')[1], 10) || 3);
const against = option('--against') ? option('--against').split('=')[1] : null;
const sites = [{ name: SITE, server: await serve() }];
if (against) sites.push({ name: against, server: await serve(against) });
const browser = await launch();

const ms = (page, re) => {
  const l = page.lines.find((x) => re.test(x.text));
  return l ? Number(re.exec(l.text)[1]) : NaN;
};

async function start(context, url) {
  const page = await open(context, url);
  await waitForScene(page, 'Home', 60000);
  const home = await page.evaluate(() => performance.now());
  const effects = ms(page, /Sound: \d+ effects .* in (\d+) ms/);
  await page.waitForTimeout(1000);
  await tap(page, 'ButtonPlay');
  await page.waitForTimeout(800);
  await tap(page, 'ButtonGame(0)');
  await waitForScene(page, 'Whack', 60000);
  const re = /Sound: music Whack \(\d+ s\) \w+ in (\d+) ms/;
  for (let waited = 0; waited < 30000 && Number.isNaN(ms(page, re)); waited += 250) await page.waitForTimeout(250);
  const track = ms(page, re);
  await page.close();
  return { effects, home: Math.round(home), track };
}

for (let r = 0; r < rounds; ++r) {
  for (const site of sites) {
    const context = await phone(browser, { dpr: 1 });
    const first = await start(context, site.server.url);
    const second = await start(context, site.server.url);
    await context.close();
    console.log(`${site.name} round ${r + 1}: first start effects ${first.effects} ms, house at ` +
      `${first.home} ms, Whack ${first.track} ms; second start effects ${second.effects} ms, ` +
      `house at ${second.home} ms, Whack ${second.track} ms`);
  }
}
await browser.close();
for (const site of sites) site.server.close();
