// Railslide's browser budgets, measured in headless chromium on this machine. Prints figures
// and goals; it never fails.
//   first visit, gzip-compressed bytes     goal <= 500 KB
//   navigation to the first drawn frame    goal < 1 s
//   frame time on the largest level at 390 x 844, device pixel ratio 2
//   wasm and JS heap level after level (goal: no growth)
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');

const b = require('./browser.js');
const { serve } = require('./server.js');

const dist = process.env.RAILSLIDE_DIST || path.join(__dirname, '..', '..', 'build', 'web', 'dist');
const kb = (n) => `${(n / 1024).toFixed(1)} KB`;

async function main() {
  const server = await serve(dist);
  const browser = await b.launch();
  try {
    // First visit: everything the page fetched, as a server that compresses would send it.
    const page = await b.phonePage(browser, { fresh: true });
    await b.openGame(page, server.url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await b.frames(page, 10);
    const firstFrame = await page.evaluate(() => window.railslide.firstFrameMs);
    const seen = new Set();
    let raw = 0;
    let gzip = 0;
    const rows = [];
    for (const { file } of server.sent) {
      if (seen.has(file)) continue;
      seen.add(file);
      const body = fs.readFileSync(path.join(dist, file));
      const packed = zlib.gzipSync(body, { level: 9 }).length;
      raw += body.length;
      gzip += packed;
      rows.push(`    ${file.padEnd(24)} ${kb(body.length).padStart(10)} ${kb(packed).padStart(10)} gzip`);
    }
    console.log(`budget: first visit ${kb(gzip)} gzip (${kb(raw)} raw), goal <= 500 KB`);
    console.log(rows.join('\n'));
    console.log(`budget: navigation to first drawn frame ${Math.round(firstFrame)} ms, goal < 1000 ms`);

    // A warm start: the same page again, from the service worker's cache.
    await page.reload({ waitUntil: 'load' });
    await page.evaluate(() => window.railslide.ready);
    await b.frames(page, 5);
    const warm = await page.evaluate(() => window.railslide.firstFrameMs);
    console.log(`budget: second visit (cached) to first drawn frame ${Math.round(warm)} ms`);
    await page.close();

    // Frame time on the largest shipped level, and the heaps level after level.
    const phone = await b.phonePage(browser, { fresh: true, scale: 2 });
    await b.openGame(phone, server.url);
    await phone.evaluate(() => new Promise((resolve) => {
      FS.writeFile('/data/prefs.json', JSON.stringify({ 'settings_current level': '64', 'settings_last level': '64' }));
      FS.syncfs(false, () => resolve());
    }));
    await phone.reload({ waitUntil: 'load' });
    await phone.evaluate(() => window.railslide.ready);
    // Taps are honest: each waits until a finger could press its element, and a level below
    // the visible rows is scrolled into view first.
    async function openLevel(level, fromGame) {
      await b.script(phone, `${fromGame ? 'wait-until menuButton\ntap menuButton\n' : ''}` +
                            'wait-until playButton\ntap playButton\nwait-until level 1\n');
      for (let i = 0; i < 30 && !(await b.state(phone)).tappable.includes(`level ${level}`); ++i) {
        await b.script(phone, 'swipe up from levelsPanel\nwait 0.3\n');
      }
      await b.script(phone, `wait-until level ${level}\ntap level ${level}\nwait-until menuPanel\ntap menuPanel\nwait 0.5\n`);
    }

    const heaps = [];
    for (let level = 1; level <= 10; ++level) {
      await openLevel(level, level > 1);
      await b.script(phone, 'swipe left\nwait 0.5\nswipe up\nwait 0.5\n');
      heaps.push(await phone.evaluate(() => ({
        wasm: HEAPU8.length,
        js: performance.memory ? performance.memory.usedJSHeapSize : 0,
      })));
    }
    console.log('budget: heaps after each of levels 1-10 (wasm / JS):');
    console.log(heaps.map((h, i) => `    level ${i + 1}: ${kb(h.wasm)} / ${kb(h.js)}`).join('\n'));

    await openLevel(64, true);
    const size = await phone.evaluate(() => [canvas.width, canvas.height]);
    const timing = await phone.evaluate(() => new Promise((resolve) => {
      const gaps = [];
      let last = performance.now();
      function tick(now) {
        gaps.push(now - last);
        last = now;
        if (gaps.length < 180) requestAnimationFrame(tick);
        else resolve(gaps);
      }
      requestAnimationFrame(tick);
    }));
    timing.sort((x, y) => x - y);
    const mean = timing.reduce((s, v) => s + v, 0) / timing.length;
    const p95 = timing[Math.floor(timing.length * 0.95)];
    const t0 = Date.now();
    await b.script(phone, 'frames 120\n');
    const stepMs = (Date.now() - t0) / 120;
    console.log(`budget: level 64 (6x7) at 390x844, pixel ratio 2 (${size[0]}x${size[1]} drawn): ` +
                `frame interval mean ${mean.toFixed(1)} ms, p95 ${p95.toFixed(1)} ms; game step alone ${stepMs.toFixed(2)} ms`);
    await phone.close();

    // The daily level as a tap on DAILY makes it: a shipped day, made again from its record,
    // and days past the shipped ones, generated and proven in the page, Monday to Sunday.
    const made = [];
    for (const date of ['2027-01-10', '2037-01-05', '2037-01-06', '2037-01-07', '2037-01-08', '2037-01-09',
                        '2037-01-10', '2037-01-11']) {
      const day = await b.phonePage(browser, { fresh: true });
      await b.openGame(day, `${server.url}?held&date=${date}`);
      await b.script(day, 'wait-until dailyButton\n');
      const start = Date.now();
      // Past the shipped days the level is made over frames, a fixed share each in a held page.
      await b.script(day, 'tap dailyButton\nwait-until menuPanel 300\n');
      made.push(`${date} ${Date.now() - start} ms`);
      await day.close();
    }
    console.log(`budget: a tap on DAILY to its level made: ${made.join(', ')}`);
  } finally {
    await browser.close();
    await server.close();
  }
}

main().catch((err) => {
  console.log(`budget: could not measure (${err.message})`);
});
