// The player's storage in a real browser: tabs of one origin keep each other's progress and
// settings, and a storage that refuses a save (full, or silent) is told and tried again.
'use strict';

const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { test } = require('node:test');

const b = require('./browser.js');
const { root, servedGame, until } = require('./support.js');

const program = process.env.RAILSLIDE_PROGRAM || path.join(root, 'build', 'debug', 'src', 'app', 'railslide');

const game = servedGame();

// The solver's answers for the first levels.
const Answers = { 1: ['left', 'down', 'right'], 2: ['down', 'left', 'left'], 3: ['up', 'left', 'down', 'right'] };

// From the menu to level `first`, then every level up to `last` solved and moved on from.
function playScript(first, last, fromMenu) {
  const lines = fromMenu ? ['frames 30', 'tap playButton', 'wait 1', `tap level ${first}`, 'wait 1.5'] : [];
  for (let n = first; n <= last; ++n) {
    lines.push('wait-until menuPanel 10', 'tap menuPanel', 'frames 30');
    for (const move of Answers[n]) lines.push(`swipe ${move}`, 'frames 20');
    lines.push('wait-until nextLevelButton 10', 'tap nextLevelButton', 'frames 10');
  }
  return lines.join('\n') + '\n';
}

// A tab of the game in `context`, which its other tabs share (and so their storage).
async function tab(context) {
  const page = await context.newPage();
  await page.setViewport(b.Phone);
  page.logLines = [];
  page.on('console', (message) => page.logLines.push(`${message.type()}: ${message.text()}`));
  page.on('pageerror', (error) => page.logLines.push(`pageerror: ${error.message}`));
  await b.openGame(page, game.server.url);
  return page;
}

function storageStatus(page) {
  return page.evaluate(() => ({ ...window.railslideStorage.status }));
}

async function waitFor(page, accept, what, seconds = 10) {
  let last;
  for (let i = 0; i < seconds * 10; ++i) {
    last = await storageStatus(page);
    if (accept(last)) return last;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  assert.fail(`${what}: never; storage ${JSON.stringify(last)}`);
}

test('a tab open since before keeps what another tab finished, and a third tab sees both', async (t) => {
  const context = await game.browser.createBrowserContext();
  t.after(() => context.close());
  const a = await tab(context);
  const bTab = await tab(context);

  await a.bringToFront();
  await b.script(a, playScript(1, 3, true));
  const finished = await b.state(a);
  assert.equal(finished.settings['last level'], 4, JSON.stringify(finished.settings));
  await waitFor(a, (s) => s.saves > 0, 'tab A saves');

  // Tab B hears of the save and takes it in before it writes anything itself.
  await bTab.bringToFront();
  await until(bTab, (s) => s.settings['last level'] === 4 && s.settings['current level'] === 4,
              'tab B takes in tab A\'s levels');
  const savesBefore = (await storageStatus(bTab)).saves;
  await b.script(bTab, 'frames 30\ntap settingsButton\nwait-until soundToggle 10\ntap soundToggle\nframes 5\n');
  await waitFor(bTab, (s) => s.saves > savesBefore, 'tab B saves');
  await a.bringToFront();
  await until(a, (s) => s.settings.volume === 0, 'tab A takes in tab B\'s sound');

  const c = await tab(context);
  const third = await b.state(c);
  assert.equal(third.settings['last level'], 4, JSON.stringify(third.settings));
  assert.equal(third.settings['current level'], 4);
  assert.equal(third.settings.volume, 0);
  for (const page of [a, bTab, c]) {
    assert.deepEqual(page.logLines.filter((l) => l.startsWith('pageerror')), []);
  }
});

test('a full or silent storage is told once, nothing stays stuck, and the next save is kept', async (t) => {
  const page = await b.phonePage(game.browser, { fresh: true });
  t.after(() => page.close());
  // The storage as the page finds it: working, full (every write refused), or silent (never
  // answering, as a full origin's storage is seen to be).
  await page.evaluateOnNewDocument(() => {
    window.storageMode = 'ok';
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (...args) {
      if (window.storageMode === 'full') throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      return put.apply(this, args);
    };
    const transaction = IDBDatabase.prototype.transaction;
    IDBDatabase.prototype.transaction = function (...args) {
      if (window.storageMode !== 'silent') return transaction.apply(this, args);
      const request = () => ({});
      const store = { put: request, get: request, delete: request, index: () => ({ openKeyCursor: request }) };
      return { objectStore: () => store };
    };
  });
  await b.openGame(page, game.server.url);

  await page.evaluate(() => { window.storageMode = 'full'; });
  await b.script(page, playScript(1, 1, true));
  const full = await waitFor(page, (s) => s.refusals >= 1, 'the full storage refuses');
  assert.equal(full.problem, 'the browser\'s storage is full');
  const told = await b.state(page);
  assert.ok(told.active.includes('noticeBar'), `the notice shows: ${JSON.stringify(told.active)}`);

  await page.evaluate(() => { window.storageMode = 'silent'; });
  await b.script(page, playScript(2, 2, false));
  const silent = await waitFor(page, (s) => s.problem === 'the browser\'s storage did not answer',
                               'the silent storage is given up');
  assert.ok(silent.refusals > full.refusals);

  await page.evaluate(() => { window.storageMode = 'ok'; });
  const saves = silent.saves;
  await b.script(page, playScript(3, 3, false));
  await waitFor(page, (s) => s.saves > saves, 'the next save, once the storage is back');

  await page.reload({ waitUntil: 'load' });
  await page.evaluate(() => window.railslide.ready);
  const reloaded = await b.state(page);
  assert.equal(reloaded.settings['last level'], 4, `every finish is kept: ${JSON.stringify(reloaded.settings)}`);
  assert.equal(reloaded.settings['current level'], 4);
  assert.deepEqual(page.logLines.filter((l) => l.startsWith('pageerror')), []);
});

test('with the storage blocked the game plays and says its progress cannot be saved', async (t) => {
  const page = await b.phonePage(game.browser, { fresh: true });
  t.after(() => page.close());
  await page.evaluateOnNewDocument(() => {
    IDBFactory.prototype.open = function () { throw new DOMException('Access is denied.', 'SecurityError'); };
  });
  await b.openGame(page, game.server.url);
  const status = await storageStatus(page);
  assert.equal(status.problem, 'the browser\'s storage is blocked');
  const menu = await until(page, (s) => s.active.includes('noticeBar'), 'the notice');
  assert.equal(menu.scene, 'Menu');
  await b.script(page, playScript(1, 1, true));
  assert.equal((await b.state(page)).settings['last level'], 2, 'the game plays on from memory');
  assert.deepEqual(page.logLines.filter((l) => l.startsWith('pageerror')), []);
});

test('a progress code made on the desktop pastes into the page, and the page\'s code back', async (t) => {
  const folders = fs.mkdtempSync(path.join(os.tmpdir(), 'railslide-code-'));
  t.after(() => fs.rmSync(folders, { recursive: true, force: true }));
  const desktop = (data, ...args) => spawnSync(program, ['--data-dir', path.join(folders, data), ...args],
                                               { encoding: 'utf8', env: { ...process.env, DISPLAY: '' } });
  fs.mkdirSync(path.join(folders, 'home'));
  const bests = { 1: '3', 2: '3', 3: '4', 4: '6', 6: '9' };
  const stored = { 'settings_last level': '7', 'settings_current level': '7' };
  for (const [level, swipes] of Object.entries(bests)) stored[`settings_best-swipes-${level}`] = swipes;
  fs.writeFileSync(path.join(folders, 'home', 'prefs.json'), JSON.stringify(stored));
  const exported = desktop('home', '--export-progress');
  assert.equal(exported.status, 0, exported.stderr);
  const code = exported.stdout.trim();

  const page = await b.phonePage(game.browser, { fresh: true });
  t.after(() => page.close());
  await page.browserContext().overridePermissions(game.server.url, ['clipboard-read', 'clipboard-write',
                                                                   'clipboard-sanitized-write']);
  let answer = `${code.slice(0, 5)}${code[5] === '7' ? '8' : '7'}${code.slice(6)}`;
  const asked = [];
  page.on('dialog', (dialog) => { asked.push(dialog.message()); dialog.accept(answer); });
  await b.openGame(page, game.server.url);
  await b.script(page, 'frames 30\ntap settingsButton\nwait-until pasteProgressButton 10\ntap pasteProgressButton\nframes 10\n');
  assert.deepEqual(asked, ['Paste your progress code:']);
  assert.equal((await b.state(page)).settings['last level'], 1, 'a damaged code changes nothing');
  answer = code;
  await b.script(page, 'tap pasteProgressButton\nframes 10\n');
  const merged = await b.state(page);
  assert.equal(merged.settings['last level'], 7, JSON.stringify(merged.settings));
  assert.equal(merged.settings['current level'], 7);

  await b.script(page, 'tap copyProgressButton\nframes 10\n');
  const copied = await page.evaluate(() => navigator.clipboard.readText());
  const imported = desktop('elsewhere', '--import-progress', copied);
  assert.equal(imported.status, 0, imported.stderr);
  assert.equal(imported.stdout, 'Added levels up to 7 and 5 best counts\n');
  const back = JSON.parse(fs.readFileSync(path.join(folders, 'elsewhere', 'prefs.json'), 'utf8'));
  for (const [level, swipes] of Object.entries(bests)) assert.equal(back[`settings_best-swipes-${level}`], swipes);
  assert.equal(back['settings_last level'], '7');
  assert.deepEqual(page.logLines.filter((l) => l.startsWith('pageerror')), []);
});
