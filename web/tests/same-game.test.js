// One script, played in the page and by the desktop program headless: the state lines must
// match, line for line. The page is opened held (?held), so only the script moves its game.
'use strict';

const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { test } = require('node:test');

const b = require('./browser.js');
const { root, servedGame } = require('./support.js');

const program = process.env.RAILSLIDE_PROGRAM || path.join(root, 'build', 'debug', 'src', 'app', 'railslide');

const Script = `
frames 30
state
tap playButton
wait 1
tap level 1
wait 1.5
state
tap menuPanel
wait 0.5
touch-swipe left
wait 0.6
state
swipe down
wait 0.6
touch-swipe right
wait 3
state
tap nextLevelButton
wait 2
tap menuPanel
wait 0.5
swipe up
wait 0.6
state
`;

const game = servedGame();

test('the page and the desktop program play the same game from the same script', async (t) => {
  assert.ok(fs.existsSync(program), `the desktop program is built: ${program}`);
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'railslide-same-'));
  t.after(() => fs.rmSync(data, { recursive: true, force: true }));
  const page = await b.phonePage(game.browser, { fresh: true });
  t.after(() => page.close());
  await b.openGame(page, `${game.server.url}?held&seed=0`);
  // The layout follows the screen's shape, so the desktop program plays on a screen of the
  // page's size (reading the state moves no frame).
  const [width, height] = (await b.state(page)).screen;

  const desktop = spawnSync(program, ['--headless', '--seed', '0', '--data-dir', data,
                                      '--window', `${width}x${height}`, '--script', '-'],
                            { input: Script, encoding: 'utf8', timeout: 60000 });
  assert.equal(desktop.status, 0, desktop.stderr);
  const desktopStates = desktop.stdout.split('\n').filter((l) => l.startsWith('{'));

  const output = await b.script(page, Script);
  const pageStates = output.split('\n').filter((l) => l.startsWith('{'));

  assert.equal(pageStates.length, 5);
  assert.equal(desktopStates.length, pageStates.length);
  for (let i = 0; i < pageStates.length; ++i) {
    assert.deepEqual(JSON.parse(pageStates[i]), JSON.parse(desktopStates[i]), `state line ${i + 1}`);
  }
  assert.equal(JSON.parse(pageStates[3]).complete, true, 'level 1 was solved on the way');
});
