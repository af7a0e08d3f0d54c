// The daily level of a date in the page (?date=) and in the desktop program (--date): the same
// cells, the same fewest swipes, for a shipped day and for one the device makes itself.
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
wait-until dailyButton
tap dailyButton
wait-until menuPanel 120
state
`;

const game = servedGame();

for (const date of ['2027-01-04', '2030-01-07', '2037-01-10']) {
  test(`the page and the desktop program show the same daily level for ${date}`, async (t) => {
    assert.ok(fs.existsSync(program), `the desktop program is built: ${program}`);
    const data = fs.mkdtempSync(path.join(os.tmpdir(), 'railslide-daily-'));
    t.after(() => fs.rmSync(data, { recursive: true, force: true }));
    const page = await b.phonePage(game.browser, { fresh: true });
    t.after(() => page.close());
    await b.openGame(page, `${game.server.url}?held&seed=0&date=${date}`);
    const [width, height] = (await b.state(page)).screen;

    const desktop = spawnSync(program, ['--headless', '--seed', '0', '--data-dir', data, '--date', date,
                                        '--window', `${width}x${height}`, '--script', '-'],
                              { input: Script, encoding: 'utf8', timeout: 120000 });
    assert.equal(desktop.status, 0, desktop.stderr);
    const mine = JSON.parse(desktop.stdout.split('\n').find((l) => l.startsWith('{')));

    const theirs = JSON.parse((await b.script(page, Script)).split('\n').find((l) => l.startsWith('{')));
    assert.equal(theirs.mode, 'daily');
    assert.equal(theirs.date, date);
    assert.deepEqual(theirs.cells, mine.cells);
    assert.equal(theirs.fewest, mine.fewest);
    assert.deepEqual(theirs.streak, [0, 0]);
  });
}
