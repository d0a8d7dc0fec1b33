// The browser's download stays within its budget: the whole site, gzipped, at most 3 MB.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

const BUDGET = 3e6;
const site = process.env.QUIB_WEB_RELEASE_SITE;

test('the whole download is at most 3 MB gzipped', { skip: !site }, () => {
  const sizes = JSON.parse(readFileSync(join(site, 'sizes.json'), 'utf8'));
  const mb = (n) => (n / 1e6).toFixed(2) + ' MB';
  const parts = Object.entries(sizes.parts).map(([k, v]) => `${k} ${mb(v)}`).join(', ');
  assert.ok(sizes.gzip_total <= BUDGET, `the download is ${mb(sizes.gzip_total)} (${parts})`);
  // What the page needs before the loading screen draws stays small.
  assert.ok(sizes.boot_gzip < 2e6, `the boot takes ${mb(sizes.boot_gzip)}`);
});
