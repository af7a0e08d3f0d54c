// Railslide in a real browser, as a phone: the menu, level 1 solved by finger swipes, the next
// level, progress kept over a reload, an offline start, and a picture of the board.
'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');

const b = require('./browser.js');
const { servedGame, until } = require('./support.js');

const game = servedGame();

// How many distinct colours (to 5 bits a channel) the picture has, and the share of the
// commonest one.
async function colourSpread(page, png) {
  return page.evaluate(async (base64) => {
    const image = new Image();
    image.src = `data:image/png;base64,${base64}`;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const counts = new Map();
    for (let i = 0; i < pixels.length; i += 4) {
      const key = ((pixels[i] >> 3) << 10) | ((pixels[i + 1] >> 3) << 5) | (pixels[i + 2] >> 3);
      counts.set(key, (counts.get(key) || 0) + 1);
    }
    let top = 0;
    for (const n of counts.values()) top = Math.max(top, n);
    return { colours: counts.size, topShare: top / (pixels.length / 4) };
  }, png.toString('base64'));
}

test('a phone plays level 1 by finger, keeps its progress and starts offline', async (t) => {
  const page = await b.phonePage(game.browser);
  t.after(() => page.close());
  await b.openGame(page, game.server.url);
  await page.evaluate(() => navigator.serviceWorker.ready);
  // The menu's buttons take presses once its opening has played.
  await b.frames(page, 30);

  const menu = await b.state(page);
  assert.equal(menu.scene, 'Menu');

  const play = await b.where(page, 'playButton');
  assert.ok(play.w > 50 && play.h > 20 && play.x >= 0 && play.y >= 0 && play.x + play.w <= b.Phone.width,
            `the play button is on the screen: ${JSON.stringify(play)}`);
  await b.touchElement(page, 'playButton');
  await until(page, (s) => s.active.includes('level 1'), 'the level page');
  await b.touchElement(page, 'level 1');
  await until(page, (s) => s.scene === 'Game' && s.level === 1 && s.active.includes('menuPanel'), 'level 1');
  await b.touchElement(page, 'menuPanel');
  await until(page, (s) => s.input === true, 'level 1 taking swipes');

  const picture = await page.screenshot({ type: 'png' });
  const spread = await colourSpread(page, picture);
  assert.ok(spread.colours >= 12 && spread.topShare < 0.6,
            `the board shows many colours: ${JSON.stringify(spread)}`);

  // The answer the solver gives for level 1, swiped across the board by a finger.
  const centre = { x: b.Phone.width / 2, y: b.Phone.height / 2 };
  const moves = { left: [-90, 0], right: [90, 0], up: [0, -90], down: [0, 90] };
  for (const direction of ['left', 'down', 'right']) {
    await until(page, (s) => s.input === true, `ready for ${direction}`);
    const before = await b.state(page);
    await b.swipe(page, centre.x, centre.y, ...moves[direction]);
    await until(page, (s) => JSON.stringify(s.cells) !== JSON.stringify(before.cells) || s.complete,
                `the swipe ${direction} moved a tile`);
  }
  await until(page, (s) => s.complete === true && s.active.includes('nextLevelButton'), 'level 1 complete');
  await b.touchElement(page, 'nextLevelButton');
  await until(page, (s) => s.scene === 'Game' && s.level === 2, 'level 2');
  // The touches started the sound, played by a worklet off the main thread.
  await page.waitForFunction(() => window.railslideSound.playing(), { timeout: 10000 });

  await page.reload({ waitUntil: 'load' });
  await page.evaluate(() => window.railslide.ready);
  const reloaded = await b.state(page);
  assert.equal(reloaded.settings['current level'], 2, `progress survives a reload: ${JSON.stringify(reloaded.settings)}`);

  await page.setOfflineMode(true);
  try {
    await page.reload({ waitUntil: 'load' });
    await page.evaluate(() => window.railslide.ready);
    const offline = await b.state(page);
    assert.equal(offline.scene, 'Menu');
    assert.equal(offline.settings['current level'], 2);
  } finally {
    await page.setOfflineMode(false);
  }
  assert.deepEqual(page.logLines.filter((l) => l.startsWith('pageerror')), []);
  assert.deepEqual(page.logLines.filter((l) => l.includes('ScriptProcessorNode')), []);
  // The game's own lines are plain log lines.
  assert.ok(page.logLines.includes('log: LAST LEVEL: 1'), page.logLines.join('\n'));
  assert.deepEqual(page.logLines.filter((l) => l.startsWith('warn') && l.includes('LAST LEVEL')), []);
});

test('without WebGL 2 the page says so instead of staying blank', async (t) => {
  // Switched off: the game's own request for a context is refused. Missing: the page knows
  // before the game loads.
  for (const missing of [false, true]) {
    const page = await b.phonePage(game.browser, { fresh: true });
    t.after(() => page.close());
    await page.evaluateOnNewDocument((gone) => {
      const original = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === 'webgl2' ? null : original.call(this, kind, ...rest);
      };
      if (gone) delete window.WebGL2RenderingContext;
    }, missing);
    await page.goto(game.server.url, { waitUntil: 'load' });
    await page.waitForFunction(() => !document.getElementById('error').hidden, { timeout: 20000 });
    const shown = await page.evaluate(() => ({
      text: document.getElementById('error-text').textContent,
      game: !!document.querySelector('script[src="railslide.js"]'),
    }));
    assert.match(shown.text, /it has no WebGL 2\. A current Chrome/);
    if (missing) assert.equal(shown.game, false, 'the game is not even fetched');
  }
});

test('without WebAssembly tail calls the page says so before the game loads', async (t) => {
  const page = await b.phonePage(game.browser, { fresh: true });
  t.after(() => page.close());
  await page.evaluateOnNewDocument(() => {
    const validate = WebAssembly.validate;
    // Safari before 18.2: every module that makes a tail call is refused.
    WebAssembly.validate = (bytes) => !new Uint8Array(bytes).includes(0x12) && validate(bytes);
  });
  await page.goto(game.server.url, { waitUntil: 'load' });
  const shown = await page.evaluate(() => ({
    hidden: document.getElementById('error').hidden,
    text: document.getElementById('error-text').textContent,
    game: !!document.querySelector('script[src="railslide.js"]'),
  }));
  assert.equal(shown.hidden, false);
  assert.match(shown.text, /tail calls/);
  assert.equal(shown.game, false, 'the game is not even fetched');
});

test('a missing game file gives the error page', async (t) => {
  const page = await b.phonePage(game.browser, { fresh: true });
  t.after(() => page.close());
  // The worker's own fetches are out of the page's reach: the page fetches for itself here.
  await page.setBypassServiceWorker(true);
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    if (request.url().endsWith('.data')) request.respond({ status: 404, body: 'gone' });
    else request.continue();
  });
  await page.goto(game.server.url, { waitUntil: 'load' });
  await page.waitForFunction(() => !document.getElementById('error').hidden, { timeout: 30000 });
  const text = await page.evaluate(() => document.getElementById('error-text').textContent);
  assert.match(text, /could not be loaded|stopped/);
});
