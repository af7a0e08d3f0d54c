// Debian's chromium, headless, as a phone: 390 x 844 CSS pixels, device pixel ratio 3, touch,
// a mobile user agent. Fingers are real touch events through the DevTools protocol.
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const Phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const PhoneAgent = 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
                   'Chrome/130.0.0.0 Mobile Safari/537.36';

function chromiumPath() {
  for (const candidate of [process.env.CHROMIUM, '/usr/bin/chromium', '/usr/bin/chromium-browser']) {
    if (candidate && fs.existsSync(candidate)) return candidate;
  }
  throw new Error('chromium is not installed (Debian package "chromium")');
}

async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'railslide-chromium-'));
  const args = [
    '--headless=new',
    '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader',
    '--ignore-gpu-blocklist',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--no-first-run',
    '--no-default-browser-check',
    '--disable-quic',
    '--disable-features=Translate,MediaRouter,OptimizationHints',
    '--mute-audio',
    `--user-data-dir=${profile}`,
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(),
    headless: true,
    args,
    userDataDir: profile,
    defaultViewport: null,
    protocolTimeout: 120000,
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close().catch(() => {});
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// `fresh`: a context of its own, with no storage, cache or service worker from other pages.
async function phonePage(browser, { scale = Phone.deviceScaleFactor, fresh = false } = {}) {
  const context = fresh ? await browser.createBrowserContext() : browser.defaultBrowserContext();
  const page = await context.newPage();
  if (fresh) {
    const close = page.close.bind(page);
    page.close = async () => { await close().catch(() => {}); await context.close().catch(() => {}); };
  }
  await page.setUserAgent(PhoneAgent);
  await page.setViewport({ ...Phone, deviceScaleFactor: scale });
  page.logLines = [];
  page.on('console', (message) => page.logLines.push(`${message.type()}: ${message.text()}`));
  page.on('pageerror', (error) => page.logLines.push(`pageerror: ${error.message}`));
  page.cdp = await page.createCDPSession();
  return page;
}

async function openGame(page, url) {
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.railslide !== undefined);
  await page.evaluate(() => window.railslide.ready);
}

async function script(page, text) {
  return page.evaluate((t) => window.railslide.script(t), text);
}

async function where(page, name) {
  const out = await script(page, `where ${name}\n`);
  return JSON.parse(out.trim());
}

async function state(page) {
  const out = await script(page, 'state\n');
  return JSON.parse(out.trim());
}

function point(x, y, id = 1) {
  return { x, y, id, radiusX: 4, radiusY: 4, force: 1 };
}

function frames(page, count = 1) {
  return page.evaluate((n) => new Promise((resolve) => {
    let left = n;
    const tick = () => (--left <= 0 ? resolve() : requestAnimationFrame(tick));
    requestAnimationFrame(tick);
  }), count);
}

// A finger down and up at the centre of a named element.
async function touchElement(page, name) {
  const box = await where(page, name);
  const x = box.x + box.w / 2;
  const y = box.y + box.h / 2;
  await page.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point(x, y)] });
  await frames(page, 2);
  await page.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await frames(page, 2);
  return box;
}

// A finger swipe from (x, y) by (dx, dy) CSS pixels over a few frames.
async function swipe(page, x, y, dx, dy, steps = 6) {
  await page.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point(x, y)] });
  await frames(page, 1);
  for (let i = 1; i <= steps; ++i) {
    await page.cdp.send('Input.dispatchTouchEvent', {
      type: 'touchMove', touchPoints: [point(x + (dx * i) / steps, y + (dy * i) / steps)],
    });
    await frames(page, 1);
  }
  await page.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await frames(page, 2);
}

module.exports = { Phone, launch, phonePage, openGame, script, where, state, touchElement, swipe, frames };
