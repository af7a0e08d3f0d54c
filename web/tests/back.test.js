// The phone's Back: one step back through the game, as Escape is, and off the page from the
// menu.
'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');

const b = require('./browser.js');
const { servedGame, until } = require('./support.js');

const game = servedGame();

async function back(page) {
  await page.goBack({ waitUntil: 'load', timeout: 10000 }).catch(() => {});
}

test('Back steps back from a level, the level page and the store, and leaves from the menu', async () => {
  const page = await b.phonePage(game.browser, { fresh: true });
  try {
    await page.goto('about:blank');
    await b.openGame(page, `${game.server.url}?seed=1`);
    const url = page.url();
    const onMenu = (s) => s.scene === 'Menu' && s.tappable.includes('playButton');

    await b.script(page, 'wait-until playButton\ntap playButton\nwait-until level 1\n');
    await page.waitForFunction(() => history.state && history.state.railslideStep === 1);
    await back(page);
    await until(page, onMenu, 'the level page goes back to the menu');
    assert.equal(page.url(), url);

    await b.script(page, 'wait-until storeButton\ntap storeButton\nwait-until closeStoreButton\n');
    await page.waitForFunction(() => history.state && history.state.railslideStep === 1);
    await back(page);
    await until(page, onMenu, 'the store closes');

    await b.script(page, 'wait-until playButton\ntap playButton\nwait-until level 1\ntap level 1\nwait-until menuPanel\ntap menuPanel\n');
    await until(page, (s) => s.scene === 'Game', 'the level opens');
    await page.waitForFunction(() => history.state && history.state.railslideStep === 1);
    await back(page);
    await until(page, onMenu, 'the level goes back to the menu');
    assert.equal(page.url(), url, 'still on the game');

    // The game's own menu button takes the page's step back with it: Back then leaves.
    await b.script(page, 'wait-until playButton\ntap playButton\nwait-until backButton\n');
    await page.waitForFunction(() => history.state && history.state.railslideStep === 1);
    await b.script(page, 'wait 0.3\ntap backButton\n');
    await until(page, onMenu, 'the level page closes by its own button');
    await page.waitForFunction(() => !history.state || !history.state.railslideStep);
    await back(page);
    assert.equal(page.url(), 'about:blank', 'Back on the menu leaves the page');
  } finally {
    await page.close();
  }
});
