// One download: a first visit fetches each of the game's large files once, and keeps them for
// offline play; the server sends what it serves gzip-compressed to a browser that takes it.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const zlib = require('node:zlib');
const { test } = require('node:test');

const b = require('./browser.js');
const { dist, servedGame } = require('./support.js');

const game = servedGame();

function get(url, headers) {
  return new Promise((resolve, reject) => {
    http.get(url, { headers }, (response) => {
      const chunks = [];
      response.on('data', (c) => chunks.push(c));
      response.on('end', () => resolve({ headers: response.headers, body: Buffer.concat(chunks) }));
    }).on('error', reject);
  });
}

test('a first visit fetches railslide.wasm, .data and .js once and keeps them', async () => {
  const page = await b.phonePage(game.browser, { fresh: true });
  try {
    const before = game.server.sent.length;
    await b.openGame(page, game.server.url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    const kept = await page.evaluate(async () => {
      const names = await caches.keys();
      const cache = await caches.open(names.find((n) => n.startsWith('railslide-')));
      return Promise.all(['railslide.wasm', 'railslide.data', 'railslide.js', 'index.html'].map(async (f) => !!(await cache.match(f))));
    });
    assert.deepEqual(kept, [true, true, true, true], 'every file is kept for offline play');
    const visit = game.server.sent.slice(before).map((s) => s.file);
    for (const file of ['railslide.wasm', 'railslide.data', 'railslide.js']) {
      assert.equal(visit.filter((f) => f === file).length, 1, `${file} in ${visit.join(', ')}`);
    }
  } finally {
    await page.close();
  }
});

test('the server answers Accept-Encoding: gzip with the file compressed, and others plain', async () => {
  const raw = fs.readFileSync(path.join(dist, 'railslide.wasm'));
  const packed = await get(`${game.server.url}railslide.wasm`, { 'Accept-Encoding': 'gzip, br' });
  assert.equal(packed.headers['content-encoding'], 'gzip');
  assert.ok(packed.body.length < raw.length * 0.7, `${packed.body.length} of ${raw.length} bytes`);
  assert.ok(zlib.gunzipSync(packed.body).equals(raw));
  assert.ok(fs.existsSync(path.join(dist, 'railslide.wasm.gz')), 'the build carries it precompressed');
  const plain = await get(`${game.server.url}railslide.wasm`, {});
  assert.equal(plain.headers['content-encoding'], undefined);
  assert.ok(plain.body.equals(raw));
});
