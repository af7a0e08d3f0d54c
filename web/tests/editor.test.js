// The editor on a phone: ?edit opens it on a draft of the browser's storage; a level painted
// by touch, solved and saved is there again after a reload and in the drafts list; SHARE gives
// a link that opens the level in a new page; #edit=CODE opens a link's level to change it.
'use strict';

const assert = require('node:assert/strict');
const path = require('node:path');
const { test } = require('node:test');

const b = require('./browser.js');
const { root, servedGame, until } = require('./support.js');

const game = servedGame();

async function openEditor(page, url) {
  await b.openGame(page, url);
  await until(page, (s) => s.scene === 'Editor' && s.editor !== null, 'the editor');
  // The scene's fade holds the buttons back for a moment.
  await b.script(page, 'wait-until saveButton\n');
  return b.state(page);
}

// A finger drag from the centre of one named element to another's, painting what it crosses.
async function drag(page, from, to) {
  const a = await b.where(page, from);
  const z = await b.where(page, to);
  await b.swipe(page, a.x + a.w / 2, a.y + a.h / 2, z.x + z.w / 2 - (a.x + a.w / 2), z.y + z.h / 2 - (a.y + a.h / 2), 12);
}

test('a phone paints, solves, saves and shares a level in the editor', async (t) => {
  const page = await b.phonePage(game.browser, { fresh: true });
  t.after(() => page.close());
  await page.evaluateOnNewDocument(() => {
    navigator.share = (data) => { window.sharedText = data.text; return Promise.resolve(); };
  });
  const first = await openEditor(page, `${game.server.url}?edit`);
  assert.equal(first.editor.file, '/data/drafts/draft-1.json');

  // A road up the second column, by one drag of the road brush.
  await b.touchElement(page, 'roadBrush');
  await drag(page, 'cell 1 0', 'cell 1 4');
  const painted = await until(page, (s) => s.editor.correct, 'a whole level');
  assert.deepEqual(painted.editor.picture, ['oFoo', 'o=oo', 'o=oo', 'o=oo', '.Soo']);

  await b.touchElement(page, 'solveButton');
  const solved = await until(page, (s) => s.editor.solve === 'solved', 'the answer');
  assert.ok(solved.editor.fewest >= 1);
  await b.touchElement(page, 'startToggleButton');
  assert.equal((await b.state(page)).editor.showingStart, true);
  await page.screenshot({ path: path.join(root, 'build', 'web', 'editor-portrait.png') });
  await b.touchElement(page, 'saveButton');
  await until(page, (s) => s.editor.modified === false, 'the save');

  await page.reload({ waitUntil: 'load' });
  await page.evaluate(() => window.railslide.ready);
  const again = await until(page, (s) => s.scene === 'Editor' && s.editor !== null, 'the editor again');
  assert.deepEqual(again.editor.picture, painted.editor.picture);
  assert.equal(again.editor.start.join('\n'), solved.editor.start.join('\n'), 'the start is kept');
  await page.click('#drafts-button');
  const listed = await page.$$eval('#drafts li span', (spans) => spans.map((s) => s.textContent));
  assert.deepEqual(listed, ['draft-1']);
  await page.click('#drafts button[data-name="duplicate draft-1"]');
  assert.deepEqual(await page.$$eval('#drafts li span', (spans) => spans.map((s) => s.textContent)),
                   ['draft-1', 'draft-1-1']);
  page.once('dialog', (dialog) => dialog.accept());
  await page.click('#drafts button[data-name="delete draft-1-1"]');
  await page.waitForFunction(() => document.querySelectorAll('#drafts li').length === 1);
  assert.deepEqual(await page.evaluate(() => window.railslideDrafts.names()), ['draft-1']);
  await page.click('#drafts button[data-name="close"]');

  await b.touchElement(page, 'shareLevelButton');
  await until(page, (s) => s.editor.status === 'shared its link', 'the share');
  const link = await page.evaluate(() => window.sharedText);
  assert.match(link, /^http:\/\/127\.0\.0\.1:\d+\/#level=[A-Za-z0-9_-]+$/);

  const player = await b.phonePage(game.browser, { fresh: true });
  t.after(() => player.close());
  await b.openGame(player, link);
  const played = await until(player, (s) => s.scene === 'Game' && s.cells !== null, 'the shared level');
  assert.deepEqual(played.size, [4, 5]);
  assert.deepEqual(page.logLines.filter((l) => l.startsWith('pageerror')), []);

  // The same link, as #edit=, opens the level in the editor to change it.
  const designer = await b.phonePage(game.browser, { fresh: true });
  t.after(() => designer.close());
  const opened = await openEditor(designer, link.replace('#level=', '?edit#edit='));
  assert.deepEqual(opened.editor.picture, painted.editor.picture);
  assert.equal(opened.editor.start.join('\n'), solved.editor.start.join('\n'));
});

test('the editor fits a phone held sideways', async (t) => {
  const page = await b.phonePage(game.browser, { fresh: true });
  t.after(() => page.close());
  await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true });
  await openEditor(page, `${game.server.url}?edit`);
  await b.frames(page, 20);
  await page.screenshot({ path: path.join(root, 'build', 'web', 'editor-landscape.png') });
  const save = await b.where(page, 'saveButton');
  assert.ok(save.x >= 0 && save.y >= 0 && save.x + save.w <= 844 && save.y + save.h <= 390,
            `SAVE is on the screen: ${JSON.stringify(save)}`);
});

test('the editor takes a picture pasted into the page\'s question and hands its own on', async (t) => {
  const page = await b.phonePage(game.browser, { fresh: true });
  t.after(() => page.close());
  await page.evaluateOnNewDocument(() => {
    navigator.share = (data) => { window.sharedText = data.text; return Promise.resolve(); };
  });
  await openEditor(page, `${game.server.url}?edit&draft=pasted`);
  const asked = [];
  page.on('dialog', async (dialog) => {
    asked.push(dialog.message());
    await dialog.accept('oFoo / oGoo / o=oo / o=oo / .Soo');
  });
  await b.touchElement(page, 'pastePictureButton');
  const pasted = await until(page, (s) => s.editor.status === 'pasted a picture', 'the pasted picture');
  assert.deepEqual(pasted.editor.picture, ['oFoo', 'oGoo', 'o=oo', 'o=oo', '.Soo']);
  assert.match(asked[0], /level picture/);
  await b.touchElement(page, 'copyPictureButton');
  assert.equal(await page.evaluate(() => window.sharedText), 'oFoo\noGoo\no=oo\no=oo\n.Soo\n');
});
