// The game without the picture: axe-core finds nothing wrong on any screen, and level 1 is
// played from the menu to "Level complete" through the page's own buttons and the keys alone,
// with the live region saying what happened.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const { test } = require('node:test');

const b = require('./browser.js');
const { servedGame } = require('./support.js');

const game = servedGame();
const axeSource = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');

const button = (name) => `#a11y-buttons button[aria-label="${name}"]`;

async function violations(page) {
  const found = await page.evaluate(async (source) => {
    if (!window.axe) (0, eval)(source);
    const result = await window.axe.run(document);
    return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  }, axeSource);
  return found;
}

async function heard(page, words) {
  try {
    await page.waitForFunction((w) => document.getElementById('a11y-live').textContent.includes(w), { timeout: 30000 }, words);
  } catch (err) {
    const said = await page.$eval('#a11y-live', (l) => l.textContent);
    throw new Error(`the live region never said "${words}"; it says "${said}"; state ${JSON.stringify(await b.state(page))}`);
  }
}

test('axe-core finds no violation on any screen', async () => {
  const page = await b.phonePage(game.browser, { fresh: true });
  try {
    await b.openGame(page, `${game.server.url}?seed=1`);
    const found = {};
    const screens = [
      ['menu', 'wait-until playButton\n'],
      ['settings', 'tap settingsButton\nwait-until closeSettingsButton\nwait 0.3\n'],
      ['store', 'tap closeSettingsButton\nwait-until storeButton\ntap storeButton\nwait-until closeStoreButton\nwait 0.3\n'],
      ['level page', 'tap closeStoreButton\nwait-until playButton\ntap playButton\nwait-until level 1\nwait 0.3\n'],
      ['tap to play', 'tap level 1\nwait-until menuPanel\n'],
      ['level 1', 'tap menuPanel\nwait 0.3\n'],
      ['level complete', 'swipe left\nwait 0.5\nswipe down\nwait 0.5\nswipe right\nwait-until nextLevelButton 20\nwait 0.5\n'],
    ];
    for (const [screen, script] of screens) {
      await b.script(page, script);
      await b.frames(page, 10);
      const v = await violations(page);
      if (v.length) found[screen] = v;
    }
    assert.deepEqual(found, {});
  } finally {
    await page.close();
  }
});

test('level 1 is played through the accessibility layer alone: focus, press, arrow keys', async () => {
  const page = await b.phonePage(game.browser, { fresh: true });
  try {
    await b.openGame(page, `${game.server.url}?seed=1`);
    await page.waitForSelector(button('Play'));
    assert.equal(await page.$eval('#canvas', (c) => c.getAttribute('role')), 'img');
    await page.focus(button('Play'));
    await page.keyboard.press('Enter');

    await page.waitForSelector(button('Level 1'));
    assert.ok(await page.$(button('Level 3, locked')), 'a locked level says so');
    const order = await page.$$eval('#a11y-buttons button', (all) => all.map((x) => x.getAttribute('aria-label')));
    assert.ok(order.indexOf('Level 1') >= 0 && order.indexOf('Level 1') < order.indexOf('Level 2, locked'),
              `reading order: ${order.join(' | ')}`);
    await page.focus(button('Level 1'));
    await page.keyboard.press(' ');

    await page.waitForSelector(button('Tap to play'));
    await heard(page, 'Level 1');
    await page.focus(button('Tap to play'));
    await page.keyboard.press('Enter');
    await page.waitForSelector(button('Undo'));
    await page.waitForSelector('#describe-board:not([hidden])');
    await page.focus('#describe-board');
    await page.keyboard.press('Enter');
    await heard(page, 'Row 1, top:');
    assert.match(await page.$eval('#board-words', (p) => p.textContent), /^The board, 3 columns by 3 rows\. Row 1, top: .*Row 3, bottom: .*road/);

    // The hint's direction is said, as the arrow shows it.
    await page.focus(button('Hint'));
    await page.keyboard.press('Enter');
    await heard(page, 'Hint: slide left');

    for (const key of ['ArrowLeft', 'ArrowDown', 'ArrowRight']) {
      await page.keyboard.press(key);
      await b.frames(page, 40);
    }
    await heard(page, 'Road complete');
    await heard(page, 'Level complete');
    await page.waitForSelector(button('Next level'));
    const state = await b.state(page);
    assert.equal(state.complete, true);
    assert.equal(state.moves, 3);
  } finally {
    await page.close();
  }
});
