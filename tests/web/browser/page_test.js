// The game's page in a real browser (headless Chromium), played as a phone player plays it:
// touch events only, on an 844 × 390 screen at three device pixels per CSS pixel. Each step is
// checked against the game's own `state:` console lines (the scene, the saved tutorial steps,
// the buttons and the on-screen controls in canvas pixels, origin lower-left).
//
//   node --experimental-websocket page_test.js SITE_FOLDER CASE
//
// Exits 77 (CTest's skip) when there is no chromium to drive.
'use strict';

const fs = require('fs');
const path = require('path');
const { Browser, serve, sleep, findChromium, variety } = require('./devtools.js');

const [site, which] = process.argv.slice(2);
const pictures = process.env.PAINTBALL_BROWSER_PICTURES || path.join(process.cwd(), 'browser-pictures');

function check(condition, what) {
  if (!condition) throw new Error(what);
}

// The page's own lines that a sound run prints as errors: none.
function noErrors(page, allowed) {
  const errors = page.errors(allowed);
  check(errors.length === 0, `the console shows errors:\n${errors.map((e) => `    ${e.text}`).join('\n')}`);
}

// The page is up: the download done, the game's first menu frame drawn behind the cover.
async function openPage(page, url) {
  await page.open(url);
  await page.until('the page to be ready', () => page.lines.some((l) => l.text === 'page: ready'), 40);
  await page.until('the menu', () => page.state && page.state.scene === 'Menu' && page.state.buttons.Play, 20);
}

// Taps the cover away (its middle lies over a menu button, which must not take the tap).
async function tapCover(page) {
  await page.tap({ x: page.size.width / 2, y: page.size.height / 2 });
  await page.until('the cover to go', () => page.evaluate("getComputedStyle(document.getElementById('cover')).display == 'none'"), 5);
  await sleep(300);
  check(page.state.scene === 'Menu' && !page.state.advert_close, `the tap on the cover reached the game: ${JSON.stringify(page.state)}`);
  // A refused full screen is no failure: the page says so on its console and plays on.
  check(page.lines.some((l) => /^page: the full screen was refused/.test(l.text)), 'the refused full screen went unremarked');
}

// From the menu to the tutorial: Play, then the interstitial that Play brings up, closed.
async function playToTutorial(page) {
  await page.tap(page.toCss(page.state.buttons.Play));
  await page.until('the interstitial', () => page.state.advert_close, 10);
  await page.tap(page.toCss(page.state.advert_close));
  await page.until('the tutorial with its stick', () => page.state.scene === 'tutorial' && page.state.controls.Joystick, 20);
}

function middle([x0, y0, x1, y1]) {
  return [(x0 + x1) / 2, (y0 + y1) / 2];
}

// The picture shows the game, not a blank or one-colour screen.
async function pictureShowsGame(page, name) {
  const picture = await page.picture();
  fs.mkdirSync(pictures, { recursive: true });
  fs.writeFileSync(path.join(pictures, `${name}.png`), picture.png);
  const v = variety(picture);
  check(picture.width === page.size.width * page.size.scale, `the picture is ${picture.width} pixels wide`);
  check(v.other > 0.2 && v.colours > 40, `the picture ${name}.png looks blank: ${JSON.stringify(v)}`);
  return picture;
}

// The share of pixels that differ by more than `tolerance` in some channel.
function differing(a, b, tolerance = 24) {
  let n = 0;
  for (let i = 0; i < a.pixels.length; i += 4)
    if (Math.abs(a.pixels[i] - b.pixels[i]) > tolerance || Math.abs(a.pixels[i + 1] - b.pixels[i + 1]) > tolerance ||
        Math.abs(a.pixels[i + 2] - b.pixels[i + 2]) > tolerance)
      ++n;
  return n / (a.width * a.height);
}

const cases = {
  // Cover, Play, the interstitial closed, the stick held until the move lesson passes, and a
  // reload at once: the lesson is still learnt, the page having saved it as it went.
  async touch_play_and_reload(page, url) {
    await page.phone();
    await openPage(page, url);
    check(page.state.keyboard === false, 'a phone shows keyboard keys on its buttons');
    await tapCover(page);
    await playToTutorial(page);
    // The copy a commit asks for is put off past the reload: only the page's going away can
    // save the lesson.
    await page.evaluate('paintballSave.delay = 120000; true');
    const stick = page.toCss(middle(page.state.controls.Joystick));
    await page.drag([{ from: stick, to: { x: stick.x, y: stick.y - 50 } }], 400, 2600);
    await page.until('the move lesson', () => page.state.tutorial.includes('joyStickTouched'), 5);
    await page.reload();
    await openPage(page, url);
    check(page.state.tutorial.includes('joyStickTouched'), `the reload lost the move lesson: ${JSON.stringify(page.state)}`);
    await tapCover(page);
    await playToTutorial(page);
    await pictureShowsGame(page, 'tutorial_after_reload');
    noErrors(page);
  },

  // Two fingers at once: one holds the stick, the other pans the look pad. Both lessons pass.
  async two_fingers(page, url) {
    await page.phone();
    await openPage(page, url);
    await tapCover(page);
    await playToTutorial(page);
    const stick = page.toCss(middle(page.state.controls.Joystick));
    const pad = page.toCss([page.state.pixels[0] * 0.75, page.state.pixels[1] * 0.5]);
    check(page.state.controls.LookPad, 'the tutorial has no look pad');
    await page.drag([
      { from: stick, to: { x: stick.x + 10, y: stick.y - 50 } },
      { from: pad, to: { x: pad.x - 120, y: pad.y + 20 } },
    ], 800, 2600);
    await page.until('the move and look lessons', () =>
      page.state.tutorial.includes('joyStickTouched') && page.state.tutorial.includes('touchPadTouched'), 5);
    noErrors(page);
  },

  // The browser takes the WebGL context away in the middle of the tutorial and gives it back:
  // the game says so, makes its GPU objects again, draws the same picture and plays on.
  async context_lost(page, url) {
    await page.phone();
    await openPage(page, url);
    await tapCover(page);
    await playToTutorial(page);
    await sleep(500);
    const before = await pictureShowsGame(page, 'context_before');
    await page.evaluate("window.loseContext = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context'); loseContext.loseContext(); true");
    await page.until('the game to hear the loss', () => page.lines.some((l) => /took the graphics context away/.test(l.text)), 5);
    // The notice stays while the graphics are away (past the page's once-a-second notice line).
    await sleep(1500);
    check(/graphics were lost/.test(await page.evaluate("document.getElementById('notice').textContent")), 'no notice of the lost graphics');
    await page.evaluate('loseContext.restoreContext(); true');
    await page.until('the graphics to be made again', () => page.lines.some((l) => /graphics context is back/.test(l.text)), 5);
    await sleep(800);
    const after = await pictureShowsGame(page, 'context_after');
    const changed = differing(before, after);
    check(changed < 0.05, `after the restore ${(changed * 100).toFixed(1)}% of the picture differs from before the loss`);
    check(await page.evaluate("document.getElementById('notice').style.display") === 'none', 'the notice stayed after the restore');
    const stick = page.toCss(middle(page.state.controls.Joystick));
    await page.drag([{ from: stick, to: { x: stick.x, y: stick.y - 50 } }], 400, 2600);
    await page.until('the move lesson after the restore', () => page.state.tutorial.includes('joyStickTouched'), 5);
    noErrors(page, /WebGL: CONTEXT_LOST_WEBGL/);
  },

  // A data package that is missing or arrives cut short: one clear message, the game not
  // started on it, and the progress saved before is there once the package downloads whole.
  async bad_data(page, url, served) {
    await page.phone();
    await openPage(page, url);
    await tapCover(page);
    await playToTutorial(page);
    const stick = page.toCss(middle(page.state.controls.Joystick));
    await page.drag([{ from: stick, to: { x: stick.x, y: stick.y - 50 } }], 400, 2600);
    await page.until('the move lesson', () => page.state.tutorial.includes('joyStickTouched'), 5);
    const data = (name) => name === '/paintball.data';
    const ways = [
      { name: 'missing', alter: (name, body) => (data(name) ? null : body), says: /could not be downloaded \(paintball\.data: HTTP 404\)/ },
      { name: 'cut short', alter: (name, body) => (data(name) ? body.subarray(0, body.length >> 1) : body), says: /arrived damaged \(paintball\.data: (\d+) of (\d+) bytes\)/ },
      { name: 'one byte short', alter: (name, body) => (data(name) ? body.subarray(0, body.length - 1) : body), says: /arrived damaged/ },
    ];
    for (const way of ways) {
      served.alter = way.alter;
      const from = page.lines.length, thrown = page.exceptions.length;
      await page.reload();
      const why = await page.until(`the message (${way.name})`, () => page.evaluate(
        "getComputedStyle(document.getElementById('problem')).display != 'none' && document.getElementById('why').textContent"), 20);
      check(way.says.test(why) && /saved progress is kept/.test(why), `${way.name}: the message says ${why}`);
      const m = why.match(way.says);
      if (m[2]) check(Number(m[1]) < Number(m[2]), `${way.name}: the sizes in the message: ${why}`);
      await sleep(1000);
      const since = page.lines.slice(from);
      check(!since.some((l) => /^state: |^page: ready$/.test(l.text)), `${way.name}: the game started on the bad data`);
      check(since.filter((l) => /^page: /.test(l.text) && l.type === 'error').length === 1, `${way.name}: not one message`);
      check(await page.evaluate("getComputedStyle(document.getElementById('cover')).display") === 'none', `${way.name}: the cover is still up`);
      check(page.exceptions.length === thrown, `${way.name}: exceptions: ${page.exceptions.slice(thrown).join('; ')}`);
    }
    served.alter = null;
    await page.reload();
    await openPage(page, url);
    check(page.state.tutorial.includes('joyStickTouched'), `the bad downloads lost the move lesson: ${JSON.stringify(page.state)}`);
    noErrors(page, /^page: The game(\'s data)? (could not be downloaded|arrived damaged)|status of 404/);
  },

  // A phone held upright whose browser will not lock landscape: the refusal is remarked, the
  // player is asked to turn the phone until it is sideways, and the game plays on.
  async landscape_refused(page, url) {
    await page.cdp.send('Page.addScriptToEvaluateOnNewDocument', {
      source: "ScreenOrientation.prototype.lock = function () { return Promise.reject(new DOMException('screen.orientation.lock() is not available on this device.', 'NotSupportedError')); };",
    });
    await page.phone({ width: 390, height: 844 });
    await openPage(page, url);
    await tapCover(page);
    await page.until('the refusal remarked', () => page.lines.some((l) => /^page: landscape was not locked \(.*not available/.test(l.text)), 5);
    const notice = () => page.evaluate("getComputedStyle(document.getElementById('notice')).display != 'none' && document.getElementById('notice').textContent");
    const asked = await page.until('the notice to turn the phone', notice, 5);
    check(/sideways/.test(asked), `the notice says ${asked}`);
    await page.phone();
    await page.until('the notice to go once sideways', async () => !(await notice()), 5);
    await page.until('the landscape canvas', () => page.state.pixels[0] > page.state.pixels[1], 10);
    await playToTutorial(page);
    noErrors(page);
  },

  // A browser without WebGL 2: one clear message, and the game is not started at all.
  async no_webgl2(page, url) {
    await page.phone();
    await page.open(url);
    await page.until('the message', () => page.evaluate("getComputedStyle(document.getElementById('problem')).display != 'none'"), 20);
    const why = await page.evaluate("document.getElementById('why').textContent");
    check(/WebGL 2/.test(why), `the message does not name WebGL 2: ${why}`);
    check(await page.evaluate("getComputedStyle(document.getElementById('cover')).display") === 'none', 'the cover is still up');
    await sleep(500);
    check(page.exceptions.length === 0, `exceptions: ${page.exceptions.join('; ')}`);
    check(!page.state, 'the game ran without WebGL 2');
    noErrors(page, /^page: This browser cannot draw the game/);
  },

  // Storage the browser refuses - IndexedDB that cannot be opened (private browsing), or no
  // room for the game's folder (quota) - on a desktop browser: one notice, the game plays on,
  // and the buttons show their keys (the desktop has a keyboard).
  async store_refused(page, url) {
    const ways = [
      {
        name: 'IndexedDB cannot be opened',
        before: (p) => p.cdp.send('Page.addScriptToEvaluateOnNewDocument', {
          source: "IDBFactory.prototype.open = function () { throw new DOMException('The user denied permission to access the database.', 'SecurityError'); };",
        }),
      },
      {
        name: 'no room in the quota',
        before: (p) => p.cdp.send('Storage.overrideQuotaForOrigin', { origin: new URL(url).origin, quotaSize: 1 }),
      },
    ];
    for (const way of ways) {
      const fresh = await page.freshProfile();
      await way.before(fresh);
      await fresh.open(url);
      await fresh.until(`the game to start (${way.name})`, () => fresh.state && fresh.state.scene === 'Menu' && fresh.state.buttons.Play, 40);
      check(fresh.state.keyboard === true, `${way.name}: a desktop browser hides the keyboard keys`);
      // The game plays on: the cover goes, Play brings its interstitial, and its close button
      // the tutorial, whose start writes to the store.
      await fresh.evaluate("document.getElementById('cover').click(); true");
      await fresh.click(fresh.state.buttons.Play);
      await fresh.until(`the interstitial (${way.name})`, () => fresh.state.advert_close, 10);
      await fresh.click(fresh.state.advert_close);
      await fresh.until(`the tutorial (${way.name})`, () => fresh.state.scene === 'tutorial', 20);
      const notice = await fresh.until(`the notice (${way.name})`, () => fresh.evaluate(
        "getComputedStyle(document.getElementById('notice')).display != 'none' && document.getElementById('notice').textContent"), 10);
      check(/kept for this visit only/.test(notice), `${way.name}: the notice says ${notice}`);
      check(fresh.exceptions.length === 0, `${way.name}: exceptions: ${fresh.exceptions.join('; ')}`);
      noErrors(fresh);
    }
  },
};

// Each case in a browser of its own, with a fresh profile; the WebGL 2 case with WebGL 2 off.
(async () => {
  if (!cases[which]) {
    console.error(`page_test.js: no case "${which}" (${Object.keys(cases).join(', ')})`);
    process.exit(2);
  }
  if (!findChromium()) {
    console.log('skipped: no chromium (Debian\'s chromium package; scripts/web installs it)');
    process.exit(77);
  }
  const started = Date.now();
  // What the site sends may be changed by a case (a damaged download).
  const served = { alter: null };
  const server = await serve(path.resolve(site), { alter: (name, body) => (served.alter ? served.alter(name, body) : body) });
  const flags = which === 'no_webgl2' ? ['--disable-webgl2'] : [];
  let browser = await Browser.launch({ flags });
  let page = await browser.page();
  // A second browser with a profile of its own, for a case that needs its storage untouched.
  page.freshProfile = async () => {
    browser.close();
    browser = await Browser.launch({ flags });
    page = await browser.page();
    return page;
  };
  try {
    await cases[which](page, server.url, served);
    console.log(`${which}: passed in ${((Date.now() - started) / 1000).toFixed(1)} s`);
  } catch (e) {
    console.error(`${which}: ${e.message}`);
    process.exitCode = 1;
  } finally {
    browser.close();
    await server.close();
  }
})();
