// A level link in the browser: the page at #level=CODE plays the level the code carries, the
// same cells as the desktop program's; a bad code leaves the player in the menu with a notice;
// going back leaves the player's own progress as it was.
'use strict';

const assert = require('node:assert/strict');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const { test } = require('node:test');

const b = require('./browser.js');
const { root, servedGame, until } = require('./support.js');

const game = servedGame();
const tool = process.env.RAILSLIDE_LEVELS_TOOL || path.join(root, 'build', 'debug', 'tools', 'railslide-levels');
const level = path.join(root, 'assets', 'levels', 'level_060.json');

function codeOf(file) {
  const run = spawnSync(tool, ['link', file], { encoding: 'utf8' });
  assert.equal(run.status, 0, run.stderr);
  return run.stdout.trim().split('#level=')[1];
}

test('the page at #level=CODE plays that level, and going back finds the player\'s own game', async (t) => {
  const code = codeOf(level);
  const stored = JSON.parse(require('node:fs').readFileSync(level, 'utf8'));
  const page = await b.phonePage(game.browser, { fresh: true });
  t.after(() => page.close());

  await b.openGame(page, game.server.url);
  const own = await b.state(page);
  assert.equal(own.scene, 'Menu');

  await page.evaluate((c) => { location.hash = `level=${c}`; }, code);
  await page.waitForNavigation({ waitUntil: 'load' });
  await page.waitForFunction(() => window.railslide !== undefined);
  await page.evaluate(() => window.railslide.ready);
  const linked = await until(page, (s) => s.scene === 'Game' && s.cells !== null, 'the linked level');
  assert.deepEqual(linked.cells, stored.itemsShuffled.map((column) => column.ints));
  assert.deepEqual(linked.size, [stored.size.x, stored.size.y]);
  await page.screenshot({ path: path.join(root, 'build', 'web', 'linked-level.png') });

  await page.goBack({ waitUntil: 'load' });
  await page.waitForFunction(() => window.railslide !== undefined);
  await page.evaluate(() => window.railslide.ready);
  const back = await until(page, (s) => s.scene === 'Menu', 'the menu again');
  assert.deepEqual(back.settings, own.settings, 'the player\'s own progress is as it was');
  assert.deepEqual(page.logLines.filter((l) => l.startsWith('pageerror')), []);
});

test('a page at a bad #level= shows the menu with a notice', async (t) => {
  const code = codeOf(level);
  const wrong = code.slice(0, -1) + (code.endsWith('A') ? 'B' : 'A');
  for (const bad of [code.slice(0, -3), `${code}==`, wrong, 'A'.repeat(5000)]) {
    const page = await b.phonePage(game.browser, { fresh: true });
    await b.openGame(page, `${game.server.url}#level=${bad}`);
    const menu = await until(page, (s) => s.active.includes('noticeBar'), 'the notice');
    assert.equal(menu.scene, 'Menu', bad);
    assert.ok(page.logLines.some((l) => l.includes('railslide: ') && l.includes('level code')),
              `the reason is told: ${page.logLines.join(' | ')}`);
    if (bad === wrong) await page.screenshot({ path: path.join(root, 'build', 'web', 'bad-link.png') });
    await page.close();
  }
  t.diagnostic('four bad codes refused');
});
