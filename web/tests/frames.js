// Frame figures in headless chromium on this machine, side by side in one run. Prints; never
// fails.
//   level 64 during its ending (the cart driving) at 390 x 844, pixel ratio 2 and 3, against a
//   bare WebGL 2 page with a canvas of the size the game chose, drawing one textured quad a
//   frame (goal <= 1.1x)
//   GL draw calls of a still level over 2 s (goal 0)
//   Lighthouse's performance, accessibility and best-practices scores, mobile, first visit
//   (goals 90, 100, 100)
//   RAILSLIDE_SHOTS=DIR saves a screenshot of each ending there
'use strict';

const path = require('node:path');

const b = require('./browser.js');
const { serve } = require('./server.js');

const dist = process.env.RAILSLIDE_DIST || path.join(__dirname, '..', '..', 'build', 'web', 'dist');
const shots = process.env.RAILSLIDE_SHOTS || '';
const Answer64 = 'up up right up up right up up left left down right down down down right down down'.split(' ');
const Samples = 120;

// Counts every draw call the page's WebGL makes, from before the page's own script runs.
function countDraws() {
  window.glDraws = 0;
  const proto = WebGL2RenderingContext.prototype;
  for (const name of ['drawArrays', 'drawElements', 'drawArraysInstanced', 'drawElementsInstanced', 'drawRangeElements']) {
    const original = proto[name];
    proto[name] = function (...args) { window.glDraws += 1; return original.apply(this, args); };
  }
}

function intervals(page, count) {
  return page.evaluate((n) => new Promise((resolve) => {
    const gaps = [];
    let last = 0;
    function tick(now) {
      if (last) gaps.push(now - last);
      last = now;
      if (gaps.length < n) requestAnimationFrame(tick);
      else resolve(gaps);
    }
    requestAnimationFrame(tick);
  }), count);
}

function summary(gaps) {
  const sorted = [...gaps].sort((x, y) => x - y);
  const mean = gaps.reduce((s, v) => s + v, 0) / gaps.length;
  const late = gaps.filter((g) => g > 1000 / 60 * 1.5).length;
  return { mean, p95: sorted[Math.floor(sorted.length * 0.95)], late };
}

const BarePage = `<!doctype html><html><head><meta name="viewport" content="width=device-width, initial-scale=1">
<style>html,body{margin:0;height:100%;overflow:hidden}canvas{display:block;width:100%;height:100%}</style></head>
<body><canvas id="c"></canvas><script>
const c = document.getElementById('c');
c.width = Math.round(c.clientWidth * devicePixelRatio);
c.height = Math.round(c.clientHeight * devicePixelRatio);
const gl = c.getContext('webgl2', { antialias: false, alpha: false });
function shader(type, text) { const s = gl.createShader(type); gl.shaderSource(s, text); gl.compileShader(s); return s; }
const p = gl.createProgram();
gl.attachShader(p, shader(gl.VERTEX_SHADER, '#version 300 es\\nin vec2 a; out vec2 uv; void main() { uv = a * 0.5 + 0.5; gl_Position = vec4(a, 0, 1); }'));
gl.attachShader(p, shader(gl.FRAGMENT_SHADER, '#version 300 es\\nprecision mediump float; in vec2 uv; uniform sampler2D t; uniform float k; out vec4 o; void main() { o = texture(t, uv + k); }'));
gl.linkProgram(p); gl.useProgram(p);
const b = gl.createBuffer(); gl.bindBuffer(gl.ARRAY_BUFFER, b);
gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1,-1, 1,-1, -1,1, 1,1]), gl.STATIC_DRAW);
gl.enableVertexAttribArray(0); gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
const t = gl.createTexture(); gl.bindTexture(gl.TEXTURE_2D, t);
const px = new Uint8Array(256 * 256 * 4); for (let i = 0; i < px.length; ++i) px[i] = (i * 37) & 255;
gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, 256, 256, 0, gl.RGBA, gl.UNSIGNED_BYTE, px);
gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
const k = gl.getUniformLocation(p, 'k');
function frame(now) { gl.viewport(0, 0, c.width, c.height); gl.uniform1f(k, now * 0.0001); gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4); requestAnimationFrame(frame); }
requestAnimationFrame(frame);
</script></body></html>`;

// The bare page's canvas is as large as the game's was.
async function bare(browser, scale, canvasSize) {
  const page = await b.phonePage(browser, { fresh: true, scale });
  await page.setContent(BarePage.replace('c.width = Math.round(c.clientWidth * devicePixelRatio);', `c.width = ${canvasSize[0]};`)
    .replace('c.height = Math.round(c.clientHeight * devicePixelRatio);', `c.height = ${canvasSize[1]};`));
  await intervals(page, 30);
  const size = await page.evaluate(() => [document.getElementById('c').width, document.getElementById('c').height]);
  const result = summary(await intervals(page, Samples));
  await page.close();
  return { size, ...result };
}

async function ending(browser, url, scale) {
  const page = await b.phonePage(browser, { fresh: true, scale });
  await page.evaluateOnNewDocument(countDraws);
  // RAILSLIDE_QUERY adds page options, such as "&samples=0&scale=0.5" to hold the world's drawing.
  await b.openGame(page, `${url}?level=64&seed=1${process.env.RAILSLIDE_QUERY || ''}`);
  await b.script(page, 'wait-until menuPanel 10\ntap menuPanel\nwait 0.5\n');
  let text = '';
  for (const direction of Answer64.slice(0, -1)) text += `swipe ${direction}\nframes 16\n`;
  await b.script(page, text);
  await b.script(page, `swipe ${Answer64[Answer64.length - 1]}\n`);
  // The road is complete; the cart sets off.
  await intervals(page, 20);
  const size = await page.evaluate(() => [canvas.width, canvas.height]);
  const drawsBefore = await page.evaluate(() => window.glDraws);
  const result = summary(await intervals(page, Samples));
  result.drawsPerFrame = ((await page.evaluate(() => window.glDraws)) - drawsBefore) / Samples;
  const driving = (await b.state(page)).complete;
  if (shots) await page.screenshot({ path: path.join(shots, `ending-ratio-${scale}.png`) });
  const chosen = (page.logLines.filter((line) => line.includes('The world is drawn at')).pop() || 'the finest step')
    .replace(/^\w+: /, '');
  await page.close();
  return { size, driving, chosen, ...result };
}

async function stillDraws(browser, url) {
  const page = await b.phonePage(browser, { fresh: true, scale: 2 });
  await page.evaluateOnNewDocument(countDraws);
  await b.openGame(page, `${url}?level=2&seed=1`);
  await b.script(page, 'wait-until menuPanel 10\ntap menuPanel\nswipe down\nwait 2\n');
  await intervals(page, 30);
  const before = await page.evaluate(() => window.glDraws);
  await new Promise((resolve) => setTimeout(resolve, 2000));
  const after = await page.evaluate(() => window.glDraws);
  await page.close();
  return after - before;
}

async function lighthouseScores(browser, url) {
  const { default: lighthouse } = await import('lighthouse');
  const port = Number(new URL(browser.wsEndpoint()).port);
  const result = await lighthouse(url, {
    port, output: 'json', logLevel: 'error',
    onlyCategories: ['performance', 'accessibility', 'best-practices'],
  });
  const c = result.lhr.categories;
  const score = (x) => Math.round(x.score * 100);
  const failed = ['accessibility', 'best-practices'].flatMap((name) => c[name].auditRefs
    .filter((ref) => ref.weight > 0 && result.lhr.audits[ref.id].score !== null && result.lhr.audits[ref.id].score < 1)
    .map((ref) => ref.id));
  return `performance ${score(c.performance)}, accessibility ${score(c.accessibility)}, ` +
         `best practices ${score(c['best-practices'])}${failed.length ? ` (short of: ${failed.join(', ')})` : ''}`;
}

async function main() {
  const server = await serve(dist);
  const browser = await b.launch();
  try {
    for (const scale of [2, 3]) {
      const game = await ending(browser, server.url, scale);
      const base = await bare(browser, scale, game.size);
      const ratio = game.mean / base.mean;
      console.log(`frames: pixel ratio ${scale}: bare WebGL 2 page ${base.size.join('x')} mean ${base.mean.toFixed(1)} ms ` +
                  `(p95 ${base.p95.toFixed(1)}, ${base.late} late); level 64 ending ${game.size.join('x')} ` +
                  `mean ${game.mean.toFixed(1)} ms (p95 ${game.p95.toFixed(1)}, ${game.late} late of ${Samples}` +
                  `${game.driving ? '' : ', road not complete'}, ${game.drawsPerFrame.toFixed(1)} draw calls a frame): ${ratio.toFixed(2)}x, goal <= 1.1x; ${game.chosen}`);
    }
    console.log(`frames: GL draw calls of a still level over 2 s: ${await stillDraws(browser, server.url)}, goal 0`);
    console.log(`frames: Lighthouse (mobile): ${await lighthouseScores(browser, server.url).catch((e) => `not measured (${e.message})`)}, ` +
                'goals 90, 100, 100');
  } finally {
    await browser.close();
    await server.close();
  }
}

main().catch((err) => {
  console.log(`frames: could not measure (${err.message})`);
});
