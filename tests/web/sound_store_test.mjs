// The sound the page renders from its recipes is kept in the browser's storage (IndexedDB
// "quib-sound"), so that only a device's first start renders it: the second start reads every
// effect and a track back, sample for sample what the first rendered and what the build
// synthesised; a damaged entry and a storage that refuses cost a warning and a rendering, never
// the sound.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { serve, launch, phone, open, waitForScene, state, until } from './support.mjs';

const HOST = process.env.QUIB_HOST_BUILD || 'build-web/host';
const EFFECTS = readdirSync(join(HOST, 'sound', 'sfx')).filter((f) => f.endsWith('.wav')).length;
let server, browser;
before(async () => { server = await serve(); browser = await launch(); });
after(async () => { await browser?.close(); server?.close(); });

// The 16-bit samples of a WAV the build's synthesiser wrote (mono, its data after 44 bytes).
function wavSamples(path) {
  const b = readFileSync(path);
  const n = b.readUInt32LE(40) / 2;
  return Int16Array.from({ length: n }, (_, i) => b.readInt16LE(44 + 2 * i));
}

// What the page's origin keeps: [{key, size}] of the database's entries.
function keptEntries(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const req = indexedDB.open('quib-sound', 1);
    req.onerror = () => reject(req.error);
    req.onsuccess = () => {
      const db = req.result, out = [];
      const cursor = db.transaction(['clips']).objectStore('clips').openCursor();
      cursor.onsuccess = () => {
        const c = cursor.result;
        if (!c) { db.close(); resolve(out); return; }
        out.push({ key: String(c.key), size: c.value.byteLength });
        c.continue();
      };
      cursor.onerror = () => reject(cursor.error);
    };
  }));
}

// The samples of the kept entry `key` (after its 24-byte header).
function keptSamples(page, key) {
  return page.evaluate((k) => new Promise((resolve, reject) => {
    const req = indexedDB.open('quib-sound', 1);
    req.onerror = () => reject(req.error);
    req.onsuccess = () => {
      const db = req.result, get = db.transaction(['clips']).objectStore('clips').get(k);
      get.onsuccess = () => { db.close(); resolve(Array.from(new Int16Array(get.result.slice(24)))); };
      get.onerror = () => reject(get.error);
    };
  }), key);
}

// Changes the kept entries in place: `how` maps each key (in order) to 'flip', 'cut' or null.
function damage(page, how) {
  return page.evaluate((h) => new Promise((resolve, reject) => {
    const req = indexedDB.open('quib-sound', 1);
    req.onsuccess = () => {
      const db = req.result, tx = db.transaction(['clips'], 'readwrite'), store = tx.objectStore('clips');
      for (const [key, what] of Object.entries(h)) {
        const get = store.get(key);
        get.onsuccess = () => {
          const b = new Uint8Array(get.result.slice(0));
          if (what === 'flip') { b[b.length >> 1] ^= 0x40; store.put(b.buffer, key); }
          else store.put(b.slice(0, b.length - 101).buffer, key);
        };
      }
      tx.oncomplete = () => { db.close(); resolve(); };
      tx.onerror = () => reject(tx.error);
    };
    req.onerror = () => reject(req.error);
  }), how);
}

// A track through the hook: its 16-bit samples as the game loads them.
function sound(page, path) {
  return page.evaluate((p) => window.quibTest.sound(p).pcm, path);
}

// The number of entries the page's origin keeps.
function keptCount(page) {
  return page.evaluate(() => new Promise((resolve) => {
    const q = indexedDB.open('quib-sound', 1);
    q.onerror = () => resolve(-1);
    q.onsuccess = () => {
      const c = q.result.transaction(['clips']).objectStore('clips').count();
      c.onsuccess = () => { q.result.close(); resolve(c.result); };
    };
  }));
}

// The first start of a context: the house, the effects rendered (and the house's track when it
// plays), Whack rendered through the hook, every rendering stored. Returns the page and Whack's
// samples.
async function firstStart(context) {
  const page = await open(context, server.url);
  await waitForScene(page, 'Home');
  let st = (await state(page)).sound;
  assert.equal(st.fromStore, 0, 'nothing kept before the first start');
  assert.ok(st.rendered >= EFFECTS, `every effect rendered: ${JSON.stringify(st)}`);
  const whack = await sound(page, 'audio/music/Whack.ogg');
  for (let waited = 0; ; waited += 250) {
    st = (await state(page)).sound;
    if (await keptCount(page) === st.rendered) break;
    assert.ok(waited < 30000, `every rendering stored: ${await keptCount(page)} of ${st.rendered}`);
    await page.waitForTimeout(250);
  }
  return { page, whack };
}

test('the second start reads the sound the first rendered, the same samples', async () => {
  const context = await phone(browser, { dpr: 1 });
  const first = await firstStart(context);
  const entries = await keptEntries(first.page);
  assert.ok(entries.length >= EFFECTS + 1, `the effects and the track: ${entries.length}`);
  const boot1 = first.page.lines.find((l) => /Sound: \d+ effects .* synthesised in \d+ ms/.test(l.text)).text;
  await first.page.close();

  const page = await open(context, server.url);
  await waitForScene(page, 'Home');
  assert.ok(page.lines.some((l) => l.text.endsWith(`Sound: ${entries.length} renderings kept by the browser`)),
    page.lines.map((l) => l.text).filter((t) => /Sound/.test(t)).join('\n'));
  let st = (await state(page)).sound;
  assert.ok(st.fromStore >= EFFECTS, `every effect read back: ${JSON.stringify(st)}`);
  assert.equal(st.rendered, 0, 'nothing rendered at the second start');
  assert.equal(st.damaged, 0);
  const atHome = st.fromStore;
  const whack = await sound(page, 'audio/music/Whack.ogg');
  st = (await state(page)).sound;
  assert.ok(st.fromStore > atHome, 'the track read back');
  assert.equal(st.rendered, 0, 'the track not rendered again');
  assert.equal(whack.length, first.whack.length);
  assert.ok(whack.every((v, i) => v === first.whack[i]), 'the track is what the first start rendered');

  // Every kept effect holds the samples of the build's WAV, to the page's one 16-bit step.
  const wavs = readdirSync(join(HOST, 'sound', 'sfx')).filter((f) => f.endsWith('.wav'))
    .map((f) => ({ name: f, pcm: wavSamples(join(HOST, 'sound', 'sfx', f)) }));
  const unmatched = new Set(wavs.map((w) => w.name));
  for (const { key } of entries) {
    const kept = await keptSamples(page, key);
    const match = wavs.find((w) => unmatched.has(w.name) && w.pcm.length === kept.length &&
      w.pcm.every((v, i) => Math.abs(v - kept[i]) <= 1));
    if (match) unmatched.delete(match.name);
  }
  assert.deepEqual([...unmatched], [], 'an effect whose kept samples are not the build\'s');
  const boot2 = page.lines.find((l) => /Sound: \d+ effects .* synthesised in \d+ ms/.test(l.text)).text;
  console.log(`first start: ${boot1}; second start: ${boot2}`);
  assert.deepEqual(page.lines.filter((l) => l.type === 'pageerror' ||
    (l.type === 'warning' && /Sound/.test(l.text))), []);
  await context.close();
});

test('a damaged kept entry is rendered again, with one warning each, and kept whole', async () => {
  const context = await phone(browser, { dpr: 1 });
  const first = await firstStart(context);
  const before = await keptEntries(first.page);
  // Two effects (a track is longer than eleven seconds: more than 1 MB).
  const [flipped, cut] = before.filter((e) => e.size < 1000000).map((e) => e.key).slice(1, 3);
  await first.page.close();
  const side = await context.newPage();
  await side.goto(server.url + 'sizes.json');  // the site's origin, without the game
  await damage(side, { [flipped]: 'flip', [cut]: 'cut' });
  await side.close();

  const page = await open(context, server.url);
  await waitForScene(page, 'Home');
  const st = (await state(page)).sound;
  assert.equal(st.damaged, 2, JSON.stringify(st));
  assert.equal(st.rendered, 2, 'the two damaged ones rendered again');
  assert.ok(st.fromStore >= EFFECTS - 2, JSON.stringify(st));
  const warnings = page.lines.filter((l) => /kept rendering of .* is damaged/.test(l.text));
  assert.equal(warnings.length, 2, JSON.stringify(warnings));
  assert.ok(warnings.every((w) => w.type === 'warning'));
  assert.ok(warnings.some((w) => /checksum/.test(w.text)) && warnings.some((w) => /cut short/.test(w.text)),
    JSON.stringify(warnings));
  // Written again whole: the same size as before the damage.
  const sizes = Object.fromEntries(before.map((e) => [e.key, e.size]));
  await until(page, async ([a, b, sa, sb]) => {
    const q = await new Promise((res) => {
      const r = indexedDB.open('quib-sound', 1);
      r.onsuccess = () => {
        const s = r.result.transaction(['clips']).objectStore('clips');
        const ga = s.get(a), gb = s.get(b);
        gb.onsuccess = () => { r.result.close(); res([ga.result.byteLength, gb.result.byteLength]); };
      };
    });
    return q[0] === sa && q[1] === sb;
  }, [flipped, cut, sizes[flipped], sizes[cut]]);
  assert.deepEqual(page.lines.filter((l) => l.type === 'pageerror'), []);
  await context.close();
});

test('a storage that refuses or is missing leaves the sound rendered, with one warning', async () => {
  const cases = [
    { what: 'every write refused (no quota)', script: () => {
      IDBObjectStore.prototype.put = function () {
        throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      };
    }, says: /refused to keep rendered sound/ },
    { what: 'the database will not open', script: () => {
      const open = IDBFactory.prototype.open;
      IDBFactory.prototype.open = function (name, ...more) {
        if (name === 'quib-sound') throw new DOMException('The operation is insecure.', 'SecurityError');
        return open.call(this, name, ...more);
      };
    }, says: /cannot keep rendered sound/ },
  ];
  for (const c of cases) {
    const context = await phone(browser, { dpr: 1 });
    await context.addInitScript(c.script);
    for (const start of ['first', 'second']) {
      const page = await open(context, server.url);
      await waitForScene(page, 'Home');
      const st = (await state(page)).sound;
      assert.equal(st.fromStore, 0, `${c.what}, ${start} start`);
      assert.ok(st.rendered >= EFFECTS, `${c.what}, ${start} start: ${JSON.stringify(st)}`);
      const whack = await sound(page, 'audio/music/Whack.ogg');
      assert.ok(whack.some((v) => Math.abs(v) > 1000), `${c.what}: the track is not silence`);
      const warnings = page.lines.filter((l) => c.says.test(l.text));
      assert.equal(warnings.length, 1, `${c.what}: ${JSON.stringify(warnings)}`);
      assert.equal(warnings[0].type, 'warning');
      assert.deepEqual(page.lines.filter((l) => l.type === 'pageerror'), [], c.what);
      await page.close();
    }
    await context.close();
  }
});
