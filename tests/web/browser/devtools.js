// Drives a headless Chromium through its DevTools protocol (over the WebSocket node 20 has
// with --experimental-websocket): the site served from a folder on a free local port, a
// phone's screen, touch events, the page's console, pictures of the screen. Shared by the
// page's tests (page_test.js) and the figures script (bench/web_figures.js).
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');

// The browser Debian packages; CHROMIUM names another.
function findChromium() {
  const wanted = process.env.CHROMIUM;
  if (wanted) return fs.existsSync(wanted) ? wanted : null;
  for (const name of ['/usr/bin/chromium', '/usr/bin/chromium-browser']) if (fs.existsSync(name)) return name;
  return null;
}

// The site's folder over HTTP on 127.0.0.1 at a port the system picks. `gzip` answers with
// compressed bodies where the browser accepts them, as a web server in front of the game would.
// `alter(name, body)` may change a file as it is sent (name as '/paintball.data'): it answers
// with the body to send, or null for a 404.
function serve(folder, { gzip = false, alter = null } = {}) {
  const types = {
    '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
    '.data': 'application/octet-stream', '.png': 'image/png',
  };
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://localhost');
    const name = path.normalize(decodeURIComponent(url.pathname)).replace(/^(\.\.[/\\])+/, '');
    let file = path.join(folder, name);
    if (!file.startsWith(folder)) file = '';
    if (file && fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
    if (!file || !fs.existsSync(file)) {
      res.writeHead(404);
      res.end();
      return;
    }
    let body = fs.readFileSync(file);
    if (alter) body = alter(path.join('/', path.relative(folder, file)), body);
    if (!body) {
      res.writeHead(404);
      res.end();
      return;
    }
    const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' };
    if (gzip && /\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
      body = zlib.gzipSync(body, { level: 6 });
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    res.end(body);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({
    server,
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((done) => server.close(done)),
  })));
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// One DevTools session on a page: send(method, params) answers with the result; on(method, f)
// hears events.
class Session {
  constructor(socket) {
    this.socket = socket;
    this.next = 1;
    this.waiting = new Map();
    this.listeners = new Map();
    socket.addEventListener('message', (event) => {
      const message = JSON.parse(event.data);
      if (message.id && this.waiting.has(message.id)) {
        const { resolve, reject, method } = this.waiting.get(message.id);
        this.waiting.delete(message.id);
        if (message.error) reject(new Error(`${method}: ${message.error.message}`));
        else resolve(message.result);
      } else if (message.method) {
        for (const listener of this.listeners.get(message.method) || []) listener(message.params);
      }
    });
  }
  send(method, params = {}) {
    const id = this.next++;
    return new Promise((resolve, reject) => {
      this.waiting.set(id, { resolve, reject, method });
      this.socket.send(JSON.stringify({ id, method, params }));
    });
  }
  on(method, listener) {
    if (!this.listeners.has(method)) this.listeners.set(method, []);
    this.listeners.get(method).push(listener);
  }
}

// A headless Chromium with a profile of its own (kept across reloads of one Browser; gone when
// it closes). `flags` are added to the command line.
class Browser {
  static async launch({ flags = [], profile = null } = {}) {
    const binary = findChromium();
    if (!binary) throw new Error('no chromium');
    const dir = profile || fs.mkdtempSync(path.join(os.tmpdir(), 'paintball-chromium-'));
    const args = [
      '--headless=new', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
      '--mute-audio', '--autoplay-policy=no-user-gesture-required', `--user-data-dir=${dir}`,
      '--remote-debugging-port=0', ...flags, 'about:blank',
    ];
    // Chromium's sandbox refuses to start as root.
    if (process.getuid && process.getuid() === 0) args.unshift('--no-sandbox');
    const child = childProcess.spawn(binary, args, { stdio: ['ignore', 'ignore', 'pipe'] });
    let stderr = '';
    child.stderr.on('data', (d) => { stderr += d; });
    const browser = new Browser(child, dir, !profile);
    // Whatever way the driver ends, its browser ends with it.
    process.on('exit', () => browser.close());
    for (const signal of ['SIGINT', 'SIGTERM'])
      process.once(signal, () => {
        browser.close();
        process.exit(128 + (signal === 'SIGINT' ? 2 : 15));
      });
    // The browser writes the port it chose into the profile.
    const portFile = path.join(dir, 'DevToolsActivePort');
    for (let i = 0; !fs.existsSync(portFile) || fs.readFileSync(portFile, 'utf8').split('\n').length < 2; ++i) {
      if (child.exitCode !== null || i > 300) {
        browser.close();
        throw new Error(`chromium did not start: ${stderr.slice(-800)}`);
      }
      await sleep(50);
    }
    browser.port = Number(fs.readFileSync(portFile, 'utf8').split('\n')[0]);
    return browser;
  }
  constructor(child, dir, ownProfile) {
    this.child = child;
    this.dir = dir;
    this.ownProfile = ownProfile;
  }
  // The browser's first tab as a Page, its console heard from the start.
  async page() {
    const list = await (await fetch(`http://127.0.0.1:${this.port}/json/list`)).json();
    const target = list.find((t) => t.type === 'page');
    const socket = new WebSocket(target.webSocketDebuggerUrl);
    await new Promise((resolve, reject) => {
      socket.addEventListener('open', resolve);
      socket.addEventListener('error', () => reject(new Error('cannot reach the page over DevTools')));
    });
    const page = new Page(new Session(socket));
    await page.start();
    return page;
  }
  close() {
    if (this.closed) return;
    this.closed = true;
    if (this.child.exitCode === null) this.child.kill('SIGKILL');
    // The profile goes once the browser has quite gone (it writes there to the last), by a
    // small job of its own, so that a driver that ends at once leaves nothing behind either.
    if (this.ownProfile) {
      childProcess.spawn('sh', ['-c', 'while kill -0 "$0" 2>/dev/null; do sleep 0.1; done; rm -rf "$1"', String(this.child.pid), this.dir],
                         { detached: true, stdio: 'ignore' }).unref();
    }
  }
}

// One page: what its console said (`lines`, each {type, text, time}), uncaught exceptions
// (`exceptions`), the game's latest `state:` line (`state`) and its history (`states`).
class Page {
  constructor(session) {
    this.cdp = session;
    this.lines = [];
    this.exceptions = [];
    this.states = [];
    this.state = null;
    this.waiters = [];
  }
  async start() {
    this.cdp.on('Runtime.consoleAPICalled', (e) => {
      const text = e.args.map((a) => (a.value !== undefined ? String(a.value) : a.description || '')).join(' ');
      this.heard({ type: e.type, text, time: e.timestamp });
    });
    this.cdp.on('Runtime.exceptionThrown', (e) => {
      const d = e.exceptionDetails;
      this.exceptions.push((d.exception && d.exception.description) || d.text);
      this.heard({ type: 'exception', text: this.exceptions[this.exceptions.length - 1], time: e.timestamp });
    });
    this.cdp.on('Log.entryAdded', (e) => {
      if (e.entry.level === 'error') this.heard({ type: 'log-error', text: `${e.entry.text} ${e.entry.url || ''}`, time: e.entry.timestamp });
    });
    await this.cdp.send('Runtime.enable');
    await this.cdp.send('Log.enable');
    await this.cdp.send('Page.enable');
  }
  heard(line) {
    this.lines.push(line);
    const m = line.text.match(/^state: (\{.*\})$/);
    if (m) {
      this.state = JSON.parse(m[1]);
      this.state.time = line.time;
      this.states.push(this.state);
    }
    if (process.env.PAINTBALL_BROWSER_VERBOSE) console.log(`  [${line.type}] ${line.text}`);
    for (const w of [...this.waiters]) w();
  }
  // A phone held sideways: `width` × `height` CSS pixels at `scale` device pixels each, touch
  // (held upright where `height` is the larger). The page's scripts are added once per page.
  async phone({ width = 844, height = 390, scale = 3 } = {}) {
    await this.cdp.send('Emulation.setDeviceMetricsOverride', {
      width, height, deviceScaleFactor: scale, mobile: true,
      screenOrientation: width >= height ? { type: 'landscapePrimary', angle: 90 } : { type: 'portraitPrimary', angle: 0 },
    });
    await this.cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    // Headless Chromium's full screen is its own 800 × 600 screen, not the phone's: fingers
    // beyond x = 800 then reach the page late, their touchstart no longer cancelable. The full
    // screen is refused, as many phones' browsers refuse it.
    if (!this.refusesFullscreen) await this.cdp.send('Page.addScriptToEvaluateOnNewDocument', {
      source: "Element.prototype.requestFullscreen = function () { return Promise.reject(new TypeError('Permissions check failed')); };",
    });
    this.refusesFullscreen = true;
    this.size = { width, height, scale };
  }
  async open(url) {
    await this.cdp.send('Page.navigate', { url });
  }
  async reload() {
    this.state = null;
    await this.cdp.send('Page.reload', { ignoreCache: true });
  }
  // Waits until `test()` answers something truthy, or a promise of it (checked whenever the
  // console speaks and every 100 ms), and answers that; throws after `seconds` naming `what`.
  until(what, test, seconds = 20) {
    return new Promise((resolve, reject) => {
      let timer = null, poll = null, asking = false, done = false;
      // `test` may answer a promise (a question to the page): one question at a time.
      const check = async () => {
        if (asking || done) return;
        asking = true;
        let value;
        try {
          value = await test();
        } catch (e) {
          value = undefined;
        }
        asking = false;
        if (!value || done) return;
        finish();
        resolve(value);
      };
      const finish = () => {
        done = true;
        clearTimeout(timer);
        clearInterval(poll);
        this.waiters = this.waiters.filter((w) => w !== check);
      };
      timer = setTimeout(() => {
        finish();
        const last = this.lines.slice(-12).map((l) => `    [${l.type}] ${l.text}`).join('\n');
        reject(new Error(`waited ${seconds} s for ${what}; the console last said:\n${last}`));
      }, seconds * 1000);
      poll = setInterval(check, 100);
      this.waiters.push(check);
      check();
    });
  }
  // The value of a JavaScript expression in the page (promises awaited).
  async evaluate(expression) {
    const r = await this.cdp.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.exception ? r.exceptionDetails.exception.description : r.exceptionDetails.text}`);
    return r.result.value;
  }
  // CSS pixels per canvas pixel, from the game's own report of its canvas.
  cssPerPixel() {
    return this.size.width / this.state.pixels[0];
  }
  // A point the game gives (canvas pixels, origin lower-left) in CSS pixels (origin top-left).
  toCss([x, y]) {
    const k = this.cssPerPixel();
    return { x: x * k, y: this.size.height - y * k };
  }
  async touch(type, points) {
    await this.cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: p.id || 0, radiusX: 4, radiusY: 4, force: 1 })),
    });
  }
  // A left click of the mouse at a point the game gives (canvas pixels, origin lower-left), for
  // a page without touch emulation.
  async click(point) {
    const width = await this.evaluate('innerWidth'), height = await this.evaluate('innerHeight');
    const k = width / this.state.pixels[0];
    const at = { x: point[0] * k, y: height - point[1] * k, button: 'left', clickCount: 1 };
    await this.cdp.send('Input.dispatchMouseEvent', { type: 'mouseMoved', ...at, button: 'none' });
    await this.cdp.send('Input.dispatchMouseEvent', { type: 'mousePressed', ...at });
    await sleep(50);
    await this.cdp.send('Input.dispatchMouseEvent', { type: 'mouseReleased', ...at });
  }
  // A finger down and up at `point` (CSS pixels).
  async tap(point) {
    await this.touch('touchStart', [point]);
    await sleep(60);
    await this.touch('touchEnd', []);
  }
  // Fingers that go down at once at their `from` points, move together to their `to` points
  // over `ms`, rest there until `holdMs` has passed, and lift together.
  async drag(fingers, ms, holdMs = ms) {
    const steps = Math.max(2, Math.round(ms / 50));
    const at = (t) => fingers.map((f, i) => ({ id: i + 1, x: f.from.x + (f.to.x - f.from.x) * t, y: f.from.y + (f.to.y - f.from.y) * t }));
    await this.touch('touchStart', at(0));
    for (let s = 1; s <= steps; ++s) {
      await sleep(ms / steps);
      await this.touch('touchMove', at(s / steps));
    }
    for (let left = holdMs - ms; left > 0; left -= 100) {
      await sleep(100);
      await this.touch('touchMove', at(1));
    }
    await this.touch('touchEnd', []);
  }
  // A picture of the screen as {width, height, pixels (RGBA bytes)}.
  async picture() {
    const shot = await this.cdp.send('Page.captureScreenshot', { format: 'png' });
    const png = Buffer.from(shot.data, 'base64');
    return { png, ...decodePng(png) };
  }
  // The console's errors and uncaught exceptions, but for those `allowed` matches.
  errors(allowed = /$^/) {
    return this.lines.filter((l) => (l.type === 'error' || l.type === 'exception' || l.type === 'log-error') && !allowed.test(l.text));
  }
}

// An 8-bit RGB or RGBA PNG without interlacing (what Chromium's screenshots are) as RGBA bytes.
function decodePng(png) {
  if (png.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG');
  let offset = 8, width = 0, height = 0, channels = 0;
  const data = [];
  while (offset < png.length) {
    const length = png.readUInt32BE(offset);
    const type = png.toString('latin1', offset + 4, offset + 8);
    const body = png.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const depth = body[8], colour = body[9], interlace = body[12];
      channels = { 2: 3, 6: 4 }[colour];
      if (depth !== 8 || !channels || interlace) throw new Error(`a PNG of a kind not read here (depth ${depth}, colour ${colour})`);
    } else if (type === 'IDAT') {
      data.push(body);
    }
    offset += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = rows.subarray(y * stride, (y + 1) * stride);
    const up = y > 0 ? rows.subarray((y - 1) * stride, y * stride) : Buffer.alloc(stride);
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? out[i - channels] : 0, b = up[i], c = i >= channels ? up[i - channels] : 0;
      let v = line[i];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      out[i] = v & 255;
    }
  }
  const pixels = Buffer.alloc(width * height * 4);
  for (let i = 0, j = 0; i < width * height; ++i, j += channels) {
    pixels[i * 4] = rows[j];
    pixels[i * 4 + 1] = rows[j + 1];
    pixels[i * 4 + 2] = rows[j + 2];
    pixels[i * 4 + 3] = channels === 4 ? rows[j + 3] : 255;
  }
  return { width, height, pixels };
}

// How much of a picture is not its most common colour, and how many colours it has (a blank
// or one-colour screen has ~0 and 1).
function variety({ width, height, pixels }) {
  const counts = new Map();
  for (let i = 0; i < width * height; ++i) {
    // Colours to 5 bits a channel, so the noise of scaling does not count.
    const key = ((pixels[i * 4] >> 3) << 10) | ((pixels[i * 4 + 1] >> 3) << 5) | (pixels[i * 4 + 2] >> 3);
    counts.set(key, (counts.get(key) || 0) + 1);
  }
  const most = Math.max(...counts.values());
  return { other: 1 - most / (width * height), colours: counts.size };
}

module.exports = { Browser, Page, serve, sleep, findChromium, decodePng, variety };
