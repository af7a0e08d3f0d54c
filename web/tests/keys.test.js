// The browser build by keyboard, wheel and a hidden tab: the page's own key events play the
// game as the desktop window's do, the script's `key` presses the same keys, and a hidden page
// stands still until it shows again.
'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');

const b = require('./browser.js');
const { servedGame, until } = require('./support.js');

const game = servedGame();

// The page as the browser shows it or hides it (another tab, a phone's home screen).
async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { value: h, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

test('the keyboard plays the page and a hidden page waits', async (t) => {
  const page = await b.phonePage(game.browser);
  t.after(() => page.close());
  await b.openGame(page, game.server.url);
  await b.frames(page, 30);

  // The page's own key events: Enter is PLAY, then the furthest level.
  await page.keyboard.press('Enter');
  await until(page, (s) => s.active.includes('levelsPanel'), 'the level page by Enter');
  // The wheel over the grid scrolls it.
  const top = await b.where(page, 'level 1');
  const grid = await b.where(page, 'levelsViewport');
  await page.mouse.move(grid.x + grid.w / 2, grid.y + grid.h / 2);
  // One notch (100 pixels of the page's wheel; the driver gives device pixels, three to a CSS pixel
  // on this phone) is 120 of the game's reference pixels.
  await page.mouse.wheel({ deltaY: 300 });
  await b.frames(page, 3);
  const scrolled = await b.where(page, 'level 1');
  const notch = (120 / 1080) * grid.w;
  assert.ok(Math.abs(top.y - scrolled.y - notch) < 1, `one notch scrolled the grid: ${top.y} -> ${scrolled.y}`);
  await page.mouse.wheel({ deltaY: -300 });
  await b.frames(page, 3);
  assert.equal((await b.where(page, 'level 1')).y, top.y);

  await page.keyboard.press('Enter');
  // Keys wait for the fade between scenes, as presses do: Space goes in once the sign takes a finger.
  await until(page, (s) => s.scene === 'Game' && s.level === 1 && s.tappable.includes('menuPanel'), 'level 1 by Enter');
  await page.keyboard.press('Space');
  await until(page, (s) => !s.active.includes('menuPanel') && s.input === true, 'tap to play by Space');
  const start = await b.state(page);
  await page.keyboard.press('ArrowLeft');
  const slid = await until(page, (s) => s.moves === 1 && s.input === true, 'a tile slid by the left arrow');
  assert.notDeepEqual(slid.cells, start.cells);

  // The script's keys take the same way: R reloads.
  assert.equal(await b.script(page, 'key r\n'), '');
  await until(page, (s) => s.moves === 0 && s.active.includes('menuPanel'), 'reloaded by key r');
  await b.script(page, 'key space\n');
  await page.keyboard.press('ArrowLeft');
  await b.frames(page, 2);

  // Hidden mid-slide, the tile waits where it is; shown again it arrives.
  await setHidden(page, true);
  const hidden = await b.state(page);
  await b.frames(page, 40);
  const later = await b.state(page);
  assert.equal(later.input, hidden.input, 'no slide ends while hidden');
  assert.deepEqual(later.cart, hidden.cart);
  await setHidden(page, false);
  await until(page, (s) => s.input === true && s.moves === 1, 'the slide goes on once shown');
  assert.ok(page.logLines.some((l) => l.includes('Paused')), page.logLines.join('\n'));
  assert.ok(page.logLines.some((l) => l.includes('Resumed')), page.logLines.join('\n'));
  assert.deepEqual(page.logLines.filter((l) => l.startsWith('pageerror')), []);
});
