// The web build's figures, measured in headless Chromium (software WebGL, SwiftShader) - a
// measurement, never a test:
//   download  the site's files compressed with gzip -9, as a web server would send them
//   start     page load (the navigation's start) to the game's first menu frame, median of RUNS
//   frames    the main loop's work per frame (the browser's call into the game, timed around it)
//             over the first SECONDS of the bot playing from a fresh profile (index.html?autoplay),
//             at the canvas of an 844 x 390 phone at scale 3 (1688 x 780 pixels)
//   memory    the page's heap (the wasm memory and the JavaScript heap) once the bot has played
//             MATCHES matches
//   runner    the game's work without drawing: the 480-second idle match (bench/web/idle_match.txt)
//             played headless by the native program and by the WebAssembly one under node, one
//             after the other RUNS times, so both see the same load; the median wall times
//   node --experimental-websocket bench/web_figures.js SITE_FOLDER [download|start|frames|memory|runner]...
// Environment: RUNS (default 5), SECONDS (default 40), MATCHES (default 10), NATIVE (the native
// program; default build/default/app/paintball).
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { spawnSync } = require('child_process');
const { Browser, serve, sleep } = require('../tests/web/browser/devtools.js');

const [site, ...wanted] = process.argv.slice(2);
const figures = wanted.length ? wanted : ['download', 'start', 'frames', 'memory'];
const runs = Number(process.env.RUNS || 5);
const seconds = Number(process.env.SECONDS || 40);
const matches = Number(process.env.MATCHES || 10);
const mb = (bytes) => `${(bytes / 1048576).toFixed(2)} MiB`;

function download() {
  let plain = 0, packed = 0;
  for (const name of ['index.html', 'paintball.js', 'paintball.wasm', 'paintball.data']) {
    const bytes = fs.readFileSync(path.join(site, name));
    const gz = zlib.gzipSync(bytes, { level: 9 }).length;
    plain += bytes.length;
    packed += gz;
    console.log(`download: ${name} ${bytes.length} bytes, ${gz} with gzip -9`);
  }
  console.log(`download: in all ${plain} bytes (${mb(plain)}), ${packed} with gzip -9 (${mb(packed)})`);
}

// The page's own clock at the first menu frame: its console line is timed in the page, as the
// page's load is.
const menuClock = `(() => {
  for (const kind of ['log', 'warn']) {
    const said = console[kind];
    console[kind] = function (text) {
      if (window.paintballMenuAt === undefined && /^state: \{"scene":"Menu"/.test(String(text))) window.paintballMenuAt = performance.now();
      return said.apply(this, arguments);
    };
  }
})()`;

async function phonePage(url) {
  const browser = await Browser.launch({ flags: ['--enable-precise-memory-info'] });
  const page = await browser.page();
  await page.phone();
  await page.cdp.send('Page.addScriptToEvaluateOnNewDocument', { source: menuClock });
  await page.open(url);
  return { browser, page };
}

async function start(url) {
  const times = [];
  for (let i = 0; i < runs; ++i) {
    const { browser, page } = await phonePage(url);
    try {
      await page.until('the menu', () => page.states.find((s) => s.scene === 'Menu'), 40);
      times.push(await page.evaluate('window.paintballMenuAt'));
    } finally {
      browser.close();
    }
  }
  times.sort((a, b) => a - b);
  console.log(`start: page load to the first menu frame ${times.map((t) => t.toFixed(0)).join(', ')} ms; median ${times[Math.floor(times.length / 2)].toFixed(0)} ms`);
}

// Times every call the browser makes into the game's main loop.
const frameClock = `(() => {
  const t = { frames: 0, work: 0, begun: 0, longest: 0 };
  const before = Module.preMainLoop;
  Module.preMainLoop = function () { t.begun = performance.now(); return before ? before.apply(this, arguments) : undefined; };
  Module.postMainLoop = function () { const w = performance.now() - t.begun; t.frames++; t.work += w; t.longest = Math.max(t.longest, w); };
  window.paintballFrames = t;
  return true;
})()`;

async function frames(url) {
  const { browser, page } = await phonePage(`${url}?autoplay`);
  try {
    await page.until('the page to be ready', () => page.lines.some((l) => l.text === 'page: ready'), 40);
    await page.evaluate(frameClock);
    await sleep(seconds * 1000);
    const t = await page.evaluate('paintballFrames');
    const scenes = [...new Set(page.states.map((s) => s.scene))].join(', ');
    console.log(`frames: ${t.frames} frames in ${seconds} s (${(t.frames / seconds).toFixed(1)} per second), ` +
                `${(t.work / t.frames).toFixed(2)} ms of work per frame, the longest ${t.longest.toFixed(0)} ms; ` +
                `canvas ${page.state.pixels.join(' x ')}; scenes ${scenes}`);
  } finally {
    browser.close();
  }
}

async function memory(url) {
  const { browser, page } = await phonePage(`${url}?autoplay`);
  try {
    const heap = () => page.evaluate('JSON.stringify({ wasm: wasmMemory.buffer.byteLength, js: performance.memory.usedJSHeapSize, jsTotal: performance.memory.totalJSHeapSize })');
    await page.until('the page to be ready', () => page.lines.some((l) => l.text === 'page: ready'), 40);
    await sleep(2000);
    console.log(`memory: at the menu ${await heap()}`);
    // Each match's line goes to the console twice (the program's output and its log): the output's.
    const played = () => page.lines.filter((l) => l.type === 'log' && /^autoplay: match /.test(l.text)).length;
    const started = Date.now();
    await page.until(`${matches} matches`, () => played() >= matches, matches * 180);
    const h = JSON.parse(await heap());
    console.log(`memory: after ${played()} matches (${((Date.now() - started) / 60000).toFixed(1)} min) the wasm memory ` +
                `${h.wasm} bytes (${mb(h.wasm)}), the JavaScript heap ${h.js} bytes used (${mb(h.js)}) of ${h.jsTotal}`);
  } finally {
    browser.close();
  }
}

// Wall seconds of one headless run, which must pass.
function timedRun(command, args) {
  const begun = process.hrtime.bigint();
  const run = spawnSync(command, args, { encoding: 'utf8', env: { ...process.env, NODE_PATH: '/usr/share/nodejs' } });
  const seconds = Number(process.hrtime.bigint() - begun) / 1e9;
  if (run.status !== 0 || !/1 passed, 0 failed/.test(run.stdout)) throw new Error(`${command} ${args.join(' ')} failed:\n${run.stdout}${run.stderr}`);
  return seconds;
}

function runner() {
  const native = process.env.NATIVE || path.resolve(__dirname, '../build/default/app/paintball');
  const script = path.resolve(__dirname, 'web/idle_match.txt');
  const times = { native: [], node: [] };
  for (let i = 0; i < runs; ++i) {
    times.native.push(timedRun(native, ['--headless', '--script', script]));
    times.node.push(timedRun(process.execPath, [path.resolve(site, 'paintball.js'), '--headless', '--script', script]));
  }
  const median = (t) => [...t].sort((a, b) => a - b)[Math.floor(t.length / 2)];
  const shown = (t) => t.map((x) => x.toFixed(2)).join(', ');
  console.log(`runner: the idle match natively ${shown(times.native)} s, median ${median(times.native).toFixed(2)} s; ` +
              `under node ${shown(times.node)} s, median ${median(times.node).toFixed(2)} s: ` +
              `${(median(times.node) / median(times.native)).toFixed(2)} times the native`);
}

(async () => {
  if (figures.length === 1 && figures[0] === 'runner') return runner();
  const server = await serve(path.resolve(site));
  try {
    for (const figure of figures) {
      if (figure === 'download') download();
      else if (figure === 'start') await start(server.url);
      else if (figure === 'frames') await frames(server.url);
      else if (figure === 'memory') await memory(server.url);
      else if (figure === 'runner') runner();
      else throw new Error(`no figure "${figure}"`);
    }
  } finally {
    await server.close();
  }
})().catch((e) => {
  console.error(`web_figures.js: ${e.message}`);
  process.exit(1);
});
