// What the browser tests share: the built page served on a free port and one chromium for a
// test file, there from before its first test to after its last, and a wait on the game's state.
'use strict';

const assert = require('node:assert/strict');
const path = require('node:path');
const { before, after } = require('node:test');

const b = require('./browser.js');
const { serve } = require('./server.js');

const root = path.join(__dirname, '..', '..');
const dist = process.env.RAILSLIDE_DIST || path.join(root, 'build', 'web', 'dist');

// The test file's `server` and `browser`, set before its tests run and closed after them.
function servedGame() {
  const game = { server: null, browser: null };
  before(async () => {
    game.server = await serve(dist);
    game.browser = await b.launch();
  });
  after(async () => {
    if (game.browser) await game.browser.close();
    if (game.server) await game.server.close();
  });
  return game;
}

// Waits until a state says what `accept` wants, checking every few frames.
async function until(page, accept, what, tries = 120) {
  let last;
  for (let i = 0; i < tries; ++i) {
    last = await b.state(page);
    if (accept(last)) return last;
    await b.frames(page, 5);
  }
  assert.fail(`${what}: the game never got there; last state ${JSON.stringify(last)}`);
}

module.exports = { root, dist, servedGame, until };
