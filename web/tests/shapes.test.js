// Every screen on six phone and tablet shapes, upright and on their side: the page fills the
// screen (no bands), every element a finger can press is at least 44 x 44 CSS pixels, apart
// from the others and clear of the page's storage note, and every text at least 12 CSS pixels
// high, measured with `where` and the interface the page mirrors.
'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');

const b = require('./browser.js');
const { servedGame } = require('./support.js');

const game = servedGame();
// A phone on its side (844 x 390, and the narrowest Android phones' 800 x 360) has the
// side-by-side layout: the board on the left, the buttons and captions in a column on the right.
const Shapes = [[320, 568], [360, 640], [390, 844], [844, 390], [800, 360], [820, 1180], [1180, 820]];
const MinTarget = 44;
const MinText = 12;

function overlap(a, b) {
  // Boxes that only touch do not overlap.
  const slack = 0.5;
  return a.x + slack < b.x + b.w && b.x + slack < a.x + a.w && a.y + slack < b.y + b.h && b.y + slack < a.y + a.h;
}

async function look(page, screen, problems) {
  const state = await b.state(page);
  const view = JSON.parse(await page.evaluate(() => Module.ccall('railslide_interface', 'string', [], [])));
  const size = await page.evaluate(() => ({ w: innerWidth, h: innerHeight }));
  const boxes = [];
  for (const name of state.tappable) {
    // Scenes and canvases take swipes over the whole screen.
    if (name === 'gameInterface' || name.includes('/')) continue;
    const box = await b.where(page, name);
    if (box.w < MinTarget - 0.05 || box.h < MinTarget - 0.05) {
      problems.push(`${screen}: '${name}' is ${box.w.toFixed(1)} x ${box.h.toFixed(1)}`);
    }
    // An overlay a tap anywhere answers lies under everything by design.
    if (!(box.w >= size.w * 0.9 && box.h >= size.h * 0.5)) boxes.push({ name, ...box });
  }
  // A list holds its entries: it is no target of its own.
  const inside = (a, b) => a.x >= b.x && a.y >= b.y && a.x + a.w <= b.x + b.w && a.y + a.h <= b.y + b.h;
  const targets = boxes.filter((box) => !boxes.some((other) => other !== box && inside(other, box)));
  for (let i = 0; i < targets.length; ++i) {
    for (let j = i + 1; j < targets.length; ++j) {
      if (overlap(targets[i], targets[j])) problems.push(`${screen}: '${targets[i].name}' overlaps '${targets[j].name}'`);
    }
  }
  // The page's note that the browser may clear the progress shows over the game for its first
  // seconds; it hears where the buttons went a few frames after the interface changed.
  let covered = [];
  for (let tries = 0; tries < 30; ++tries) {
    const note = await page.evaluate(() => {
      const shown = document.getElementById('storage-note');
      if (!shown) return null;
      const r = shown.getBoundingClientRect();
      return { x: r.x, y: r.y, w: r.width, h: r.height };
    });
    covered = note ? targets.filter((box) => overlap(note, box)) : [];
    if (covered.length === 0) break;
    await b.frames(page, 3);
  }
  for (const box of covered) problems.push(`${screen}: the storage note covers '${box.name}'`);
  for (const text of view.texts) {
    if (text.size < MinText - 0.05) problems.push(`${screen}: "${text.text}" is ${text.size.toFixed(1)} px high`);
  }
  return state;
}

for (const [width, height] of Shapes) {
  test(`${width} x ${height}: the page fills the screen, targets are 44 px, apart and uncovered, texts 12 px at least`, async () => {
    const page = await b.phonePage(game.browser, { fresh: true, scale: 2 });
    try {
      await page.setViewport({ width, height, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
      await b.openGame(page, `${game.server.url}?seed=1`);
      const canvas = await page.evaluate(() => {
        const r = document.getElementById('canvas').getBoundingClientRect();
        return { w: r.width, h: r.height };
      });
      assert.equal(Math.round(canvas.w), width, 'the canvas is as wide as the page');
      assert.equal(Math.round(canvas.h), height, 'and as high');

      const problems = [];
      await b.script(page, 'wait-until playButton\n');
      await look(page, 'menu', problems);
      await b.script(page, 'tap settingsButton\nwait-until closeSettingsButton\nwait 0.3\n');
      await look(page, 'settings', problems);
      await b.script(page, 'tap closeSettingsButton\nwait-until dailyDaysButton\ntap dailyDaysButton\nwait-until closeDailyButton\nwait 0.3\n');
      await look(page, 'daily page', problems);
      await b.script(page, 'tap closeDailyButton\nwait-until storeButton\ntap storeButton\nwait-until closeStoreButton\nwait 0.3\n');
      await look(page, 'store', problems);
      await b.script(page, 'tap hintButton\nwait-until closeHintPanelButton\nwait 0.3\n');
      await look(page, 'how the store works', problems);
      await b.script(page, 'tap closeHintPanelButton\nwait 0.3\ntap closeStoreButton\nwait-until playButton\ntap playButton\nwait-until level 1\nwait 0.3\n');
      await look(page, 'level page', problems);
      await b.script(page, 'tap level 1\nwait-until menuPanel\n');
      await look(page, 'tap to play', problems);
      await b.script(page, 'tap menuPanel\nwait 0.3\n');
      await look(page, 'level 1', problems);
      await b.script(page, 'swipe left\nwait 0.5\nswipe down\nwait 0.5\nswipe right\nwait-until nextLevelButton 20\nwait 0.5\n');
      await look(page, 'level complete', problems);
      assert.deepEqual(problems, []);
    } finally {
      await page.close();
    }
  });
}
