// How a hint on a board far from its start weighs on the page's frames: the main thread's time
// in each frame while the search runs a slice a frame. Prints figures and the goal; it never
// fails.
//   longest frame while a hint is searched       goal <= 16 ms
'use strict';

const path = require('node:path');

const b = require('./browser.js');
const { serve } = require('./server.js');

const dist = process.env.RAILSLIDE_DIST || path.join(__dirname, '..', '..', 'build', 'web', 'dist');

async function main() {
  const server = await serve(dist);
  const browser = await b.launch();
  try {
    const page = await b.phonePage(browser, { fresh: true, scale: 2 });
    // Every frame's own time on the main thread, from before the game's first frame.
    await page.evaluateOnNewDocument(() => {
      window.railslideFrameMs = [];
      const request = window.requestAnimationFrame.bind(window);
      window.requestAnimationFrame = (callback) => request((time) => {
        const began = performance.now();
        callback(time);
        window.railslideFrameMs.push(performance.now() - began);
      });
    });
    await b.openGame(page, server.url);
    await page.evaluate(() => new Promise((resolve) => {
      FS.writeFile('/data/prefs.json', JSON.stringify({ 'settings_current level': '64', 'settings_last level': '64' }));
      FS.syncfs(false, () => resolve());
    }));
    await page.reload({ waitUntil: 'load' });
    await page.evaluate(() => window.railslide.ready);
    await b.script(page, 'wait-until playButton\ntap playButton\nwait-until level 1\n');
    for (let i = 0; i < 30 && !(await b.state(page)).tappable.includes('level 64'); ++i) {
      await b.script(page, 'swipe up from levelsPanel\nwait 0.3\n');
    }
    await b.script(page, 'wait-until level 64\ntap level 64\nwait-until menuPanel\ntap menuPanel\nwait 0.5\n');

    // Lost: a few hundred random swipes from the start, the same every run.
    let seed = 7;
    const keys = ['left', 'right', 'up', 'down'];
    let lines = '';
    for (let i = 0; i < 400; ++i) {
      seed = (seed * 1103515245 + 12345) % 2147483648;
      lines += `key ${keys[seed % 4]}\nframes 12\n`;
    }
    await b.script(page, lines);
    const before = await b.state(page);
    if (before.complete) throw new Error('the random swipes completed the road');

    const mark = await page.evaluate(() => window.railslideFrameMs.length);
    const began = Date.now();
    await b.touchElement(page, 'nextMoveButton');
    let hint = null;
    while (!hint && Date.now() - began < 20000) {
      await b.frames(page, 5);
      hint = (await b.state(page)).hint;
    }
    const took = Date.now() - began;
    const times = await page.evaluate((m) => window.railslideFrameMs.slice(m), mark);
    const sorted = [...times].sort((x, y) => x - y);
    const longest = sorted[sorted.length - 1] || 0;
    const p95 = sorted[Math.floor(sorted.length * 0.95)] || 0;
    console.log(`budget: hint on level 64 after 400 random keys: ${hint ? `"${hint}"` : 'no arrow'} after ${took} ms ` +
                `over ${times.length} frames; main thread per frame p95 ${p95.toFixed(1)} ms, longest ` +
                `${longest.toFixed(1)} ms, goal <= 16 ms`);
    await page.close();
  } finally {
    await browser.close();
    await server.close();
  }
}

main().catch((err) => {
  console.log(`budget: hint frames could not be measured (${err.message})`);
});
