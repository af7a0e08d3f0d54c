// How making a daily level past the shipped ones weighs on the page's frames: the main
// thread's time in each frame from the tap on DAILY until the level is in play, while the
// generator and the solver run a slice a frame. Prints figures and the goal; it never fails.
//   longest frame while the level is made       goal <= 16 ms
'use strict';

const path = require('node:path');

const b = require('./browser.js');
const { serve } = require('./server.js');

const dist = process.env.RAILSLIDE_DIST || path.join(__dirname, '..', '..', 'build', 'web', 'dist');

async function measure(browser, url, date) {
  const page = await b.phonePage(browser, { fresh: true, scale: 2 });
  try {
    await page.evaluateOnNewDocument(() => {
      window.railslideFrameMs = [];
      const request = window.requestAnimationFrame.bind(window);
      window.requestAnimationFrame = (callback) => request((time) => {
        const began = performance.now();
        callback(time);
        window.railslideFrameMs.push(performance.now() - began);
      });
    });
    await b.openGame(page, `${url}?date=${date}`);
    await b.script(page, 'wait-until dailyButton\nwait 0.5\n');
    // The menu alone, for comparison: its cart turns whether or not a level is made.
    const idleMark = await page.evaluate(() => window.railslideFrameMs.length);
    await b.frames(page, 120);
    const idle = (await page.evaluate((m) => window.railslideFrameMs.slice(m), idleMark)).sort((x, y) => x - y);
    const mark = await page.evaluate(() => window.railslideFrameMs.length);
    const began = Date.now();
    await b.touchElement(page, 'dailyButton');
    let state = await b.state(page);
    const making = state.making;
    while ((state.mode !== 'daily' || state.fewest === null) && Date.now() - began < 60000) {
      await b.frames(page, 10);
      state = await b.state(page);
    }
    const took = Date.now() - began;
    const times = await page.evaluate((m) => window.railslideFrameMs.slice(m), mark);
    const sorted = [...times].sort((x, y) => x - y);
    const longest = sorted[sorted.length - 1] || 0;
    const p95 = sorted[Math.floor(sorted.length * 0.95)] || 0;
    const over = times.filter((t) => t > 16).length;
    console.log(`budget: daily ${date} made in the page (${making ? `making ${making}` : 'not making'}): ` +
                `${state.mode === 'daily' ? `in play, fewest ${state.fewest}` : 'not in play'} after ${took} ms ` +
                `over ${times.length} frames; main thread per frame p95 ${p95.toFixed(1)} ms, longest ` +
                `${longest.toFixed(1)} ms, ${over} over 16 ms, goal <= 16 ms (the menu alone: p95 ` +
                `${idle[Math.floor(idle.length * 0.95)].toFixed(1)} ms, longest ${idle[idle.length - 1].toFixed(1)} ms)`);
  } finally {
    await page.close();
  }
}

async function main() {
  const server = await serve(dist);
  const browser = await b.launch();
  try {
    for (const date of ['2037-01-10', '2040-06-15']) await measure(browser, server.url, date);
  } finally {
    await browser.close();
    await server.close();
  }
}

main().catch((err) => {
  console.log(`budget: the making's frames could not be measured (${err.message})`);
});
