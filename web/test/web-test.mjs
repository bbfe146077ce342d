// The browser build proven in headless Chromium, driven through its DevTools protocol.
//
//   node web-test.mjs URL OUT-FOLDER
//
// URL is the served page (scripts/web-test starts the server). Writes its screenshots, the
// reports and figures.json into OUT-FOLDER. Environment:
//   FATEROLL_CHROMIUM   the browser (default: chromium-headless-shell or chromium on PATH)
//   FATEROLL_BIN        the desktop program whose report the browser's is compared with
//   FATEROLL_WEB_BOT    the query of the bot run (default headless=1&bot=1&seed=11&until=title)
//   FATEROLL_WEB_TIMEOUT  seconds a bot run may take (default 1500)
//   FATEROLL_WEB_ONLY   comma-separated stages to run (bot,again,desktop,screens,touch,reload,figures)
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';
import { checkRules, compareReports, withoutTimes, reportHash } from './report-rules.mjs';

const [url, outArg] = process.argv.slice(2);
if (!url || !outArg) {
  console.error('usage: node web-test.mjs URL OUT-FOLDER');
  process.exit(2);
}
const out = path.resolve(outArg);
fs.mkdirSync(out, { recursive: true });
const pageDir = process.env.FATEROLL_WEB_DIR || '';
// Fixed 1/60 s frames (headless), so that the run is the same at any frame rate the page gets.
const botQuery = process.env.FATEROLL_WEB_BOT || 'headless=1&bot=1&seed=11&until=title';
const timeoutMs = 1000 * Number(process.env.FATEROLL_WEB_TIMEOUT || 1500);
const only = process.env.FATEROLL_WEB_ONLY ? new Set(process.env.FATEROLL_WEB_ONLY.split(',')) : null;
const stage = (name) => !only || only.has(name);
// reportHash of the default bot run's report (seed 11, English).
const PINNED_REPORT = '255fcfc3bf0b6c6e';
const FLAGS = new Set(['bot', 'bot-continue', 'mute', 'log', 'fullscreen']);

let failures = 0;
let passes = 0;
function pass(what) {
  passes++;
  console.log('ok      ' + what);
}
function fail(what, detail) {
  failures++;
  console.log('FAILED  ' + what + (detail ? '\n        ' + String(detail).replace(/\n/g, '\n        ') : ''));
}
function check(cond, what, detail) {
  if (cond) pass(what);
  else fail(what, detail);
  return cond;
}

function findChromium() {
  if (process.env.FATEROLL_CHROMIUM) return process.env.FATEROLL_CHROMIUM;
  for (const name of ['chromium-headless-shell', 'chromium']) {
    for (const dir of (process.env.PATH || '').split(':')) {
      const p = path.join(dir, name);
      try {
        fs.accessSync(p, fs.constants.X_OK);
        return p;
      } catch {}
    }
  }
  return null;
}

const chromium = findChromium();
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'fateroll-web-test-'));
const browser = await puppeteer.launch({
  executablePath: chromium,
  protocolTimeout: 120000,
  headless: path.basename(chromium).includes('headless-shell') ? 'shell' : true,
  userDataDir: path.join(scratch, 'profile'),
  args: [
    // Chromium refuses to start as root without it; a user's run keeps the sandbox.
    ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []),
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
    '--disable-quic', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio',
    '--autoplay-policy=no-user-gesture-required',
  ],
});
const figures = {};

// A fresh page in a context of its own (its own storage) unless `context` is given.
// `scale` is the screen's pixels per CSS pixel (a phone has three).
async function open(query, { context, viewport = { width: 1280, height: 720 }, touch = false, scale = 1 } = {}) {
  const ctx = context || (await browser.createBrowserContext());
  const page = await ctx.newPage();
  await page.setViewport({ ...viewport, hasTouch: touch, isMobile: touch, deviceScaleFactor: scale });
  page.fatelog = [];
  page.on('console', (m) => page.fatelog.push(m.text()));
  page.on('pageerror', (e) => page.fatelog.push('page error: ' + e.message));
  await page.goto(url + '?' + query, { waitUntil: 'load' });
  return { page, ctx };
}

// Polled from here rather than waited for inside the page: a bot run outlasts one call of the
// DevTools protocol.
async function waitFor(page, predicate, ms, what) {
  const until = Date.now() + ms;
  let last = null;
  while (Date.now() < until) {
    try {
      if (await page.evaluate(predicate)) return true;
    } catch (e) {
      last = e;  // the page between loads
    }
    await new Promise((r) => setTimeout(r, 250));
  }
  fail(what, `not within ${ms / 1000} s${last ? ' (' + last.message + ')' : ''}\n` + page.fatelog.slice(-8).join('\n'));
  return false;
}

// Plays the bot run in a fresh context and returns { report, state }.
async function botRun(what) {
  const { page, ctx } = await open(botQuery + '&mute=1&lang=en');
  const started = Date.now();
  if (!(await waitFor(page, () => window.fateroll && window.fateroll.done, timeoutMs, what + ': the run ends'))) {
    await ctx.close();
    return null;
  }
  const state = await page.evaluate(() => ({ ...window.fateroll, frames: window.fateroll.frames.length }));
  state.wallSeconds = (Date.now() - started) / 1000;
  await ctx.close();
  check(state.exitCode === 0 && !state.error, what + ': the program ends well',
        `exit ${state.exitCode} ${state.error || ''}\n` + page.fatelog.slice(-8).join('\n'));
  let report = null;
  try {
    report = JSON.parse(state.report);
  } catch (e) {
    fail(what + ': the page hands out the report', e.message);
    return null;
  }
  pass(what + ': the page hands out the report (' + state.wallSeconds.toFixed(1) + ' s)');
  return { report, state };
}

// The two runs of the seed play side by side, each in a context (and storage) of its own.
let first = null;
if (stage('bot')) {
  const [a, b] = await Promise.all([botRun('bot run'), stage('again') ? botRun('second bot run') : null]);
  first = a;
  if (first) {
    fs.writeFileSync(path.join(out, 'report-browser.json'), JSON.stringify(first.report, null, 2));
    const problems = checkRules(first.report);
    check(problems.length === 0, 'bot run: the report keeps the run\'s rules (' + first.report.outcome + ', ' +
          first.report.steps.length + ' steps, ' + first.report.frames + ' frames)', problems.slice(0, 10).join('\n'));
    figures.report_hash = reportHash(first.report);
    // The browser's own run of the seed, pinned as the desktop's are: any change of how the page
    // plays shows. A change of the game on purpose moves the pin and says why.
    if (!process.env.FATEROLL_WEB_BOT)
      check(figures.report_hash === PINNED_REPORT, `bot run: the report is the pinned one (${figures.report_hash})`,
            'pinned ' + PINNED_REPORT);
    figures.bot_run_wall_seconds = first.state.wallSeconds;
  }
  if (first && b) {
    const diff = compareReports(withoutTimes(first.report), withoutTimes(b.report), ['outcome', 'maps', 'steps', 'frames', 'game_seconds']);
    check(diff === null, 'two browser runs of the seed give the same report but for times', diff);
  }
}

if (stage('desktop') && first) {
  const bin = process.env.FATEROLL_BIN;
  if (!bin || !fs.existsSync(bin)) {
    console.log('skipped desktop comparison: no desktop program (FATEROLL_BIN)');
  } else {
    const dir = path.join(scratch, 'desktop');
    fs.mkdirSync(path.join(dir, 'save'), { recursive: true });
    const query = new URLSearchParams(botQuery);
    const args = ['--headless', '--mute', '--lang', 'en', '--save-dir', path.join(dir, 'save'),
                  '--report', path.join(dir, 'report.json')];
    // The page's query as the program's options; its flags (value 1) stand alone.
    for (const [k, v] of query) if (k !== 'headless') args.push(...(v === '1' && FLAGS.has(k) ? ['--' + k] : ['--' + k, v]));
    execFileSync(bin, args, { stdio: ['ignore', 'ignore', 'inherit'],
                              env: { ...process.env, HOME: dir, XDG_CONFIG_HOME: path.join(dir, 'config'),
                                     XDG_DATA_HOME: path.join(dir, 'data'), XDG_CACHE_HOME: path.join(dir, 'cache'),
                                     SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' } });
    const desktop = JSON.parse(fs.readFileSync(path.join(dir, 'report.json'), 'utf8'));
    fs.writeFileSync(path.join(out, 'report-desktop.json'), JSON.stringify(desktop, null, 2));
    const problems = checkRules(desktop);
    check(problems.length === 0, 'the desktop report keeps the same rules (the checks hold on a known run)', problems.join('\n'));
    const diff = compareReports(desktop, first.report, ['steps', 'maps', 'outcome']);
    figures.same_as_desktop = diff === null;
    figures.desktop_difference = diff;
    // Both builds bring the engine's own float math, so the same seed plays the same run.
    check(diff === null, 'the browser\'s report equals the desktop\'s (outcome, maps, steps)', diff || '');
  }
}

// --- The page played by hand: mouse at 1280x720, a phone's touch at 844x390 landscape. -----
// Places are fractions of the game's 16:9 picture, which the page letterboxes into the window.
const PLACES = {
  newGame: [0.5, 0.736], continueRun: [0.5, 0.433], card: [0.5, 0.5], firstDie: [0.113, 0.083],
  flickTo: [0.5, 0.6], rollDice: [0.127, 0.58], endTurn: [0.127, 0.70],
};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function placer(viewport) {
  const pw = Math.min(viewport.width, viewport.height * 16 / 9), ph = pw * 9 / 16;
  const ox = (viewport.width - pw) / 2, oy = (viewport.height - ph) / 2;
  return ([fx, fy]) => [ox + fx * pw, oy + fy * ph];
}

async function press(page, touch, at) {
  const [x, y] = at;
  if (touch) await page.touchscreen.tap(x, y);
  else await page.mouse.click(x, y);
}

// A die dragged and let go while moving: the flick that throws it.
async function flick(page, touch, from, to) {
  const [x, y] = from, [x2, y2] = to;
  if (touch) await page.touchscreen.touchStart(x, y);
  else { await page.mouse.move(x, y); await page.mouse.down(); }
  for (let i = 1; i <= 6; i++) {
    await sleep(16);
    const px = x + (x2 - x) * i / 6, py = y + (y2 - y) * i / 6;
    if (touch) await page.touchscreen.touchMove(px, py);
    else await page.mouse.move(px, py);
  }
  if (touch) await page.touchscreen.touchEnd();
  else await page.mouse.up();
}

// Frames the page ran over `ms`: how many a second, and the main loop's time per frame.
async function frameFigures(page, ms) {
  const from = await page.evaluate(() => performance.now());
  await sleep(ms);
  const frames = await page.evaluate((t) => window.fateroll.frames.filter((f) => f[0] >= t), from);
  const lengths = frames.map((f) => f[1]).sort((a, b) => a - b);
  const at = (q) => lengths[Math.min(lengths.length - 1, Math.floor(q * lengths.length))] || 0;
  return { fps: +(frames.length / (ms / 1000)).toFixed(1), median_ms: +at(0.5).toFixed(2),
           p95_ms: +at(0.95).toFixed(2), max_ms: +at(1).toFixed(2) };
}

async function shot(page, name) {
  await page.screenshot({ path: path.join(out, name + '.png') });
}

// Title, new game, the map's card, a die flicked into the first battle, its cards, a turn of
// rolled dice and its end. Returns the page, still open, for the reload.
async function playByHand(viewport, touch, tag, scale = 1) {
  const { page, ctx } = await open('seed=11&mute=1&lang=en', { viewport, touch, scale });
  const at = placer(viewport);
  const what = `${tag}: `;
  if (!(await waitFor(page, () => window.fateroll.firstFrameMs !== null, 30000, what + 'the first frame is drawn'))) return null;
  const firstFrame = await page.evaluate(() => window.fateroll.firstFrameMs);
  await sleep(1500);
  await shot(page, tag + '-title');
  // The canvas has the screen's own pixels, so text is drawn sharp on a phone.
  const canvas = await page.evaluate(() => [document.getElementById('canvas').width, innerWidth * devicePixelRatio]);
  check(canvas[0] === canvas[1], what + `the canvas is ${canvas[1]} pixels wide, the screen's own`, `it is ${canvas[0]}`);
  if (!touch) {
    // Nothing to quit to in a page: Escape on the title leaves the game running.
    await page.keyboard.press('Escape');
    await sleep(1000);
    const still = await page.evaluate(() => [window.fateroll.done, window.fateroll.frames.length ? window.fateroll.frames.at(-1)[0] : 0, performance.now()]);
    check(!still[0] && still[2] - still[1] < 500, what + 'Escape on the title does not end the game in a page');
  }
  // The fullscreen button sits in a bar the letterbox leaves, never over the picture, and only
  // where there is such a bar.
  const button = await page.evaluate(() => {
    const b = document.getElementById('fullscreen');
    if (!b || getComputedStyle(b).display === 'none') return null;
    const r = b.getBoundingClientRect();
    return { left: r.left, right: r.right, top: r.top, bottom: r.bottom };
  });
  const [pictureLeft, pictureTop] = at([0, 0]), [pictureRight, pictureBottom] = at([1, 1]);
  const bars = pictureLeft >= 60 || pictureTop >= 60;
  check(bars ? button !== null : button === null,
        what + (bars ? 'the fullscreen button shows in the letterbox' : 'no fullscreen button without a letterbox bar'));
  if (button) {
    const outside = button.left >= pictureRight || button.right <= pictureLeft ||
                    button.top >= pictureBottom || button.bottom <= pictureTop;
    check(outside, what + 'the fullscreen button is outside the game\'s picture', JSON.stringify(button));
  }
  await press(page, touch, at(PLACES.newGame));
  // The opening's words play out, then the map's card.
  await sleep(14000);
  await shot(page, tag + '-map-card');
  await press(page, touch, at(PLACES.card));
  await sleep(1500);
  await shot(page, tag + '-map');
  const onMap = await frameFigures(page, 3000);
  const saved = await page.evaluate(() => { try { return FS.readFile('/save/SaveFile.json', { encoding: 'utf8' }); } catch { return null; } });
  check(saved !== null, what + 'the new run is saved');
  await flick(page, touch, at(PLACES.firstDie), at(PLACES.flickTo));
  await sleep(9000);
  await shot(page, tag + '-battle-card');
  await press(page, touch, at(PLACES.card));
  await sleep(1000);
  await press(page, touch, at(PLACES.card));
  await sleep(1500);
  const inBattle = await frameFigures(page, 3000);
  await shot(page, tag + '-battle');
  await press(page, touch, at(PLACES.rollDice));
  await sleep(5000);
  await shot(page, tag + '-battle-rolled');
  await press(page, touch, at(PLACES.endTurn));
  await sleep(6000);
  await shot(page, tag + '-battle-next-turn');
  const errors = page.fatelog.filter((l) => /error|abort|exception/i.test(l) && !/GL Driver Message/.test(l));
  check(errors.length === 0, what + 'played by ' + (touch ? 'taps' : 'clicks') + ' without an error on the page', errors.join('\n'));
  figures[tag] = { first_frame_ms: +firstFrame.toFixed(0), map: onMap, battle: inBattle };
  return { page, ctx, at };
}

if (stage('screens')) {
  const played = await playByHand({ width: 1280, height: 720 }, false, 'desktop-1280x720');
  if (played) await played.ctx.close();
}

if (stage('touch')) {
  // Held upright the picture is small: the page shows the turning phone under it, and only then.
  const hint = async (page) => page.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none');
  const upright = await open('seed=11&mute=1&lang=en', { viewport: { width: 390, height: 844 }, touch: true, scale: 3 });
  if (await waitFor(upright.page, () => window.fateroll.firstFrameMs !== null, 30000, 'phone upright: the first frame is drawn')) {
    await sleep(1000);
    await shot(upright.page, 'phone-390x844-upright');
    check(await hint(upright.page), 'phone upright: the page says to turn the phone');
    await upright.page.setViewport({ width: 844, height: 390, hasTouch: true, isMobile: true, deviceScaleFactor: 3 });
    await sleep(500);
    check(!(await hint(upright.page)), 'phone turned: the hint goes');
  }
  await upright.ctx.close();
  const played = await playByHand({ width: 844, height: 390 }, true, 'phone-844x390', 3);
  if (played && stage('reload')) {
    const { page, ctx, at } = played;
    // Mid-map the page asks before it is left; the reload goes ahead once answered.
    let asked = false;
    page.on('dialog', async (d) => { asked = asked || d.type() === 'beforeunload'; await d.accept(); });
    const before = await page.evaluate(() => FS.readFile('/save/SaveFile.json', { encoding: 'utf8' }));
    await page.reload({ waitUntil: 'load' });
    check(asked, 'reload: leaving a run under way asks first');
    if (await waitFor(page, () => window.fateroll && window.fateroll.firstFrameMs !== null, 30000, 'reload: the page starts again')) {
      const after = await page.evaluate(() => { try { return FS.readFile('/save/SaveFile.json', { encoding: 'utf8' }); } catch { return null; } });
      check(after === before, 'reload: the saved run comes back from the browser\'s storage',
            after === null ? 'no save after the reload' : 'the save changed');
      await sleep(1500);
      await shot(page, 'phone-844x390-reload-title');
      await press(page, true, at(PLACES.continueRun));
      await sleep(4000);
      await shot(page, 'phone-844x390-reload-continued');
      const level = (text) => { try { return JSON.parse(text).mapLevel; } catch { return undefined; } };
      const now = await page.evaluate(() => { try { return FS.readFile('/save/SaveFile.json', { encoding: 'utf8' }); } catch { return null; } });
      check(now !== null && level(now) === level(before), 'reload: Continue plays on the saved run (map ' + level(now) + ')');
    }
    await ctx.close();
  } else if (played) {
    await played.ctx.close();
  }
}

// Download sizes: what a first visit fetches, compressed as a server would send it.
if (stage('figures') && pageDir) {
  let gz = 0, raw = 0;
  for (const f of ['index.html', 'page.js', 'fateroll.js', 'fateroll.wasm', 'fateroll.data']) {
    const bytes = fs.readFileSync(path.join(pageDir, f));
    raw += bytes.length;
    const z = zlib.gzipSync(bytes, { level: 9 }).length;
    gz += z;
    figures['gzip_' + f] = z;
  }
  figures.download_bytes = raw;
  figures.download_gzip_bytes = gz;
  check(gz <= 10 * 1024 * 1024, 'the download is at most 10 MB compressed (' + (gz / 1048576).toFixed(2) + ' MB)');
}

fs.writeFileSync(path.join(out, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
await browser.close();
fs.rmSync(scratch, { recursive: true, force: true });
console.log(`web-test: ${passes} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);
