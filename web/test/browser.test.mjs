// The web build in a real browser: Debian's Chromium, headless, driven by playwright-core, against
// the built site served on 127.0.0.1. It asserts what a player would see and what the page prints
// (the game's own lines: scenes, keys, sounds), as the headless tests do.
//   node web/test/browser.test.mjs SITE     (PIZZA_WEB_SHOTS=DIR keeps the whole game's screenshots)
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync } from 'node:fs';
import { basename, dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from '../serve.mjs';

const site = process.argv[2];
if (!site) {
  console.error('usage: node web/test/browser.test.mjs SITE');
  process.exit(2);
}
if (!existsSync(join(site, 'site.json'))) {
  console.log(`browser test skipped: no web site in ${site} (scripts/web build makes it; scripts/test does when emscripten is installed)`);
  process.exit(77);
}
const { openBrowser, findChromium } = await import('../chromium.mjs');
if (!findChromium()) {
  console.error('browser test: chromium is not on PATH (run scripts/setup)');
  process.exit(1);
}

const kTimeout = 60000;

function watch(page) {
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push(`page error: ${e.message}`));
  /// Resolves with the first line (from `from` on) that matches; rejects after `timeout`.
  const waitFor = async (pattern, { from = 0, timeout = kTimeout } = {}) => {
    const start = Date.now();
    for (;;) {
      const found = lines.slice(from).find((l) => (typeof pattern === 'string' ? l === pattern : pattern.test(l)));
      if (found) return found;
      const error = lines.find((l) => l.startsWith('page error'));
      if (error) throw new Error(error);
      if (Date.now() - start > timeout) throw new Error(`no line ${pattern} within ${timeout} ms; last lines:\n  ${lines.slice(-12).join('\n  ')}`);
      await new Promise((r) => setTimeout(r, 50));
    }
  };
  return { lines, waitFor };
}

/// A design point of the game (1024 x 768, origin bottom-left) in the page's CSS pixels, through
/// the 4:3 letterbox of the viewport.
function pagePoint(viewport, x, y) {
  const scale = Math.min(viewport.width / 1024, viewport.height / 768);
  const left = (viewport.width - 1024 * scale) / 2, top = (viewport.height - 768 * scale) / 2;
  return { x: left + x * scale, y: top + (768 - y) * scale };
}

async function tap(page, viewport, x, y) {
  const p = pagePoint(viewport, x, y);
  await page.mouse.move(p.x, p.y);
  await page.mouse.down();
  await page.waitForTimeout(50);
  await page.mouse.up();
}

async function drag(page, viewport, [x0, y0], [x1, y1]) {
  const a = pagePoint(viewport, x0, y0), b = pagePoint(viewport, x1, y1);
  await page.mouse.move(a.x, a.y);
  await page.mouse.down();
  for (let i = 1; i <= 12; ++i) {
    await page.mouse.move(a.x + ((b.x - a.x) * i) / 12, a.y + ((b.y - a.y) * i) / 12);
    await page.waitForTimeout(25);
  }
  await page.mouse.up();
}

/// A screenshot of the page, decoded inside the page and measured there (its pixels stay in the
/// browser): `colours` counts distinct colours in 4-bit steps (a blank or a one-colour frame has a
/// handful, the main screen hundreds); `steep` counts steep steps across the rows (neighbours apart
/// by more than 192 in red, green and blue together: the sharper the drawing, the more).
async function measureScreenshot(page, measure) {
  const png = (await page.screenshot()).toString('base64');
  return page.evaluate(async ({ data, measure }) => {
    const img = new Image();
    img.src = `data:image/png;base64,${data}`;
    await img.decode();
    const c = new OffscreenCanvas(img.width, img.height);
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, img.width, img.height).data;
    if (measure === 'colours') {
      const seen = new Set();
      for (let i = 0; i < px.length; i += 4 * 7) seen.add(((px[i] >> 4) << 8) | ((px[i + 1] >> 4) << 4) | (px[i + 2] >> 4));
      return seen.size;
    }
    let steep = 0;
    for (let i = 0; i + 4 < px.length; i += 4) {
      if ((i / 4 + 1) % img.width === 0) continue; // a row's last pixel has no right neighbour
      const d = Math.abs(px[i] - px[i + 4]) + Math.abs(px[i + 1] - px[i + 5]) + Math.abs(px[i + 2] - px[i + 6]);
      if (d > 192) ++steep;
    }
    return steep;
  }, { data: png, measure });
}
const colours = (page) => measureScreenshot(page, 'colours');
const steepEdges = (page) => measureScreenshot(page, 'steep');

/// Whether any file of the store's IndexedDB copy holds `text` (SQLite keeps keys as plain text).
function storedHas(page, text) {
  return page.evaluate((needle) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/store');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const all = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').getAll();
      all.onerror = () => reject(all.error);
      all.onsuccess = () => {
        const bytes = new TextEncoder().encode(needle);
        resolve(all.result.some((entry) => {
          const c = entry.contents;
          if (!c) return false;
          outer: for (let i = 0; i + bytes.length <= c.length; ++i) {
            for (let j = 0; j < bytes.length; ++j) if (c[i + j] !== bytes[j]) continue outer;
            return true;
          }
          return false;
        }));
      };
    };
  }), text);
}

// ---- the headless scripts' plays, with a pointer, on the game's own clock -------------------------

/// The lines of the desktop's play scripts (tests/e2e/lib), as the headless whole-game test plays them.
function playScript(...functions) {
  const lib = join(dirname(fileURLToPath(import.meta.url)), '../../tests/e2e/lib');
  const sources = ['stages_1_to_4', 'stages_5_to_8'].map((f) => `source '${lib}/${f}.bash'`).join('; ');
  return execFileSync('bash', ['-c', `${sources}; ${functions.join('; ')}`],
    { env: { ...process.env, shots: '' }, encoding: 'utf8' });
}


/// Plays script lines (tap, drag, wait; screenshot into PIZZA_WEB_SHOTS when it is set; keys) with
/// real pointer events, on the game's clock: each line starts when the game has run the waits
/// before it since the line before ended, and a touch's down, moves and up each come in a frame of
/// their own, as the headless runs give them. The page's own waits (its loading bar) do not count.
async function play(game, script) {
  const { page, viewport } = game;
  const shots = process.env.PIZZA_WEB_SHOTS;
  if (shots) mkdirSync(shots, { recursive: true });
  const point = (x, y) => pagePoint(viewport, Number(x), Number(y));
  /// Waits for the next frame (or `seconds` of game time), from the game's clock now: in the page,
  /// one look at the clock an animation frame (a round trip to the page costs several frames).
  const after = (seconds = 0) => page.evaluate((s) => new Promise((resolve) => {
    const until = Module._pizza_game_time() + Math.max(s, 1e-6);
    const look = () => (Module._pizza_game_time() >= until ? resolve() : requestAnimationFrame(look));
    requestAnimationFrame(look);
  }), seconds);
  let wait = 0;
  for (const line of script.split('\n')) {
    const [command, ...args] = line.trim().split(/\s+/);
    if (!command || command.startsWith('#')) continue;
    if (command === 'wait') {
      wait += Number(args[0]);
      continue;
    }
    await page.waitForFunction(() => document.getElementById('loading').hidden, null, { timeout: kTimeout });
    if (wait > 0) await after(wait);
    wait = 0;
    if (command === 'tap') {
      const p = point(...args);
      await page.mouse.move(p.x, p.y);
      await page.mouse.down();
      await after();
      await page.mouse.up();
      await after();
    } else if (command === 'drag') {
      const [a, b, seconds] = [point(args[0], args[1]), point(args[2], args[3]), Number(args[4])];
      const moves = 6;
      await page.mouse.move(a.x, a.y);
      await page.mouse.down();
      await after();
      for (let i = 1; i <= moves; ++i) {
        await page.mouse.move(a.x + ((b.x - a.x) * i) / moves, a.y + ((b.y - a.y) * i) / moves);
        await after(seconds / moves);
      }
      await page.mouse.up();
      await after();
    } else if (command === 'screenshot') {
      if (shots) await page.screenshot({ path: join(shots, basename(args[0])) });
    } else if (command === 'keys') {
      await page.evaluate(() => Module._pizza_print_keys());
    } else if (command !== 'tree') {
      throw new Error(`the browser plays no script line "${line}"`);
    }
  }
  if (wait > 0) await after(wait);
}

const results = [];
async function check(name, body) {
  const started = Date.now();
  try {
    await body();
    results.push(true);
    console.log(`ok - ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (e) {
    results.push(false);
    console.log(`not ok - ${name}: ${e.message}`);
  }
}
const expect = (ok, what) => { if (!ok) throw new Error(what); };

/// Opens the site and waits for the main screen: GL ES drawing, no blocked frame, a real picture.
async function openGame(context, url, viewport) {
  const page = await context.newPage();
  const w = watch(page);
  await page.goto(url);
  await w.waitFor('scene MainScreen');
  const renderer = await w.waitFor(/^renderer /);
  expect(renderer === 'renderer opengles2', `the game draws with "${renderer}", not GL ES 2 (WebGL)`);
  await page.waitForTimeout(1500); // the main screen's images decode between frames
  return { page, ...w, viewport };
}

/// Waits until the game's own clock has run `seconds` (a slow machine's frames are steps of at most
/// 0.1 s, so game time may run slower than the wall's).
function gameSeconds(page, seconds) {
  return page.evaluate((s) => new Promise((resolve) => {
    const until = Module._pizza_game_time() + s;
    const look = () => (Module._pizza_game_time() >= until ? resolve() : requestAnimationFrame(look));
    requestAnimationFrame(look);
  }), seconds);
}

/// Where the level map's strip of tiles stands (its x), from the running scene's node tree as the
/// automation's `tree` prints it; null when the scene has none.
async function stripX(g) {
  const from = g.lines.length;
  await g.page.evaluate(() => { Module._pizza_print_tree(); console.log('tree end'); });
  await g.waitFor('tree end', { from, timeout: 5000 });
  const m = g.lines.slice(from).map((l) => /^\s+ColorLayer pos=([-+\d.e]+),/.exec(l)).find(Boolean);
  return m ? Number(m[1]) : null;
}

/// Waits until the map's strip shows page `page` (tile page + 1 in the middle).
async function mapAtPage(g, page) {
  const start = Date.now();
  for (let x = await stripX(g); x === null || Math.abs(x + 1024 * page) > 1; x = await stripX(g)) {
    if (Date.now() - start > kTimeout) throw new Error(`the map's strip stands at ${x}, not at page ${page}`);
    await g.page.waitForTimeout(250);
  }
}

const barShown = (page) => page.evaluate(() => !document.getElementById('loading').hidden);

/// Saves a screenshot of the page into PIZZA_WEB_SHOTS when it is set.
async function keepShot(page, name) {
  const shots = process.env.PIZZA_WEB_SHOTS;
  if (!shots) return;
  mkdirSync(shots, { recursive: true });
  await page.screenshot({ path: join(shots, name) });
}

function noFaults(lines) {
  const bad = lines.filter((l) => /^frame blocked on|^log missing image|^page error|^log broken image/.test(l));
  expect(bad.length === 0, `faults in the page's lines: ${bad.slice(0, 5).join('; ')}`);
}

// The plain server holds stage 1's part back until the test lets it go: the first game's map opens
// before it, and stage 1 waits for it.
let releaseStage1;
const stage1Held = new Promise((resolve) => { releaseStage1 = resolve; });
const plain = await serve(site, { delay: (path) => (/^\/assets-stage-1(-2x)?\.data$/.test(path) ? stage1Held : null) });
const isolated = await serve(site, { isolated: true });
const address = (server) => `http://127.0.0.1:${server.address().port}/`;

const { context, close } = await openBrowser();
try {
  let game;
  await check('the main screen draws with GL ES 2, on plain static hosting', async () => {
    game = await openGame(context, address(plain), { width: 1024, height: 768 });
    const isolatedHere = await game.page.evaluate(() => self.crossOriginIsolated);
    expect(!isolatedHere, 'the plain server should not isolate the page');
    const n = await colours(game.page);
    expect(n > 150, `the main screen looks blank (${n} colours)`);
    noFaults(game.lines);
    // The scale poll of every frame is said once, not every frame.
    const polls = game.lines.filter((l) => l === 'host getScaleLevel').length;
    expect(polls === 1, `the scale poll was printed ${polls} times`);
  });

  await check('a tap on Play sounds and opens the map before the stages\' parts are in', async () => {
    const from = game.lines.length;
    await tap(game.page, game.viewport, 695, 225);
    // The browser plays it for real; the line says so, as a headless run's does.
    await game.waitFor('sound play_btn.mp3', { from });
    await game.waitFor('scene LevelScreen', { from });
    await mapAtPage(game, 0);
    expect(!(await barShown(game.page)), 'the map waits with the bar');
    expect(await colours(game.page) > 150, 'the map looks blank');
    expect(!game.lines.includes('assets stage-1 in'), 'stage 1\'s part is in although it is held');
    noFaults(game.lines);
  });

  // Stage 1's part is still held: stage 1 waits with the bar; the back key leaves the wait as it
  // leaves the stage (the map comes back at the page of the tile after it); stage 1 opens once its
  // part is in.
  await check('a stage whose part is not in waits with the bar, then opens', async () => {
    let from = game.lines.length;
    await tap(game.page, game.viewport, 495, 400);
    await game.waitFor('scene StageWait', { from });
    await gameSeconds(game.page, 1.1); // the fade into the wait
    expect(await barShown(game.page), 'stage 1 waits without the bar');
    await keepShot(game.page, 'stage-wait.png');
    from = game.lines.length;
    await game.page.keyboard.press('Escape');
    await game.waitFor('scene LevelScreen', { from });
    await mapAtPage(game, 1);
    expect(!(await barShown(game.page)), 'the bar stayed over the map');
    expect(!game.lines.slice(from).some((l) => /^scene (?!LevelScreen)/.test(l)), 'the back key opened more than the map');
    await tap(game.page, game.viewport, 100, 400); // the previous page
    await mapAtPage(game, 0);
    from = game.lines.length;
    await tap(game.page, game.viewport, 495, 400);
    await game.waitFor('scene StageWait', { from });
    await gameSeconds(game.page, 1.1);
    expect(!game.lines.includes('assets stage-1 in'), 'stage 1\'s part is in although it is held');
    releaseStage1();
    await game.waitFor('assets stage-1 in', { from });
    await game.waitFor('scene Shopping_masala', { from });
    expect(!(await barShown(game.page)), 'the bar stayed over stage 1');
    noFaults(game.lines);
  });

  await check('stage 1 is played through with a pointer: six spices into the trolley', async () => {
    const from = game.lines.length;
    await game.page.waitForTimeout(1500);
    expect(await colours(game.page) > 150, 'stage 1 looks blank');
    // The first copy of each listed spice on its shelf, dragged onto the trolley's drop zone.
    const shelves = [[990, 198], [66, 77], [982, 76], [40, 524], [56, 201], [56, 357]];
    for (const [x, y] of shelves) {
      await drag(game.page, game.viewport, [x, y], [565, 259]);
      await game.page.waitForTimeout(400);
    }
    // The stage is done: its completion raised the saved level, and that commit was saved.
    await game.waitFor(/^store saved \(commit\)$/, { from, timeout: 10000 });
    const keysFrom = game.lines.length;
    await game.page.evaluate(() => Module._pizza_print_keys());
    await game.waitFor('key pizza_level 2', { from: keysFrom, timeout: 5000 });
    noFaults(game.lines);
  });

  // The map's part does not arrive (the server fails it): the page says so once and tries again,
  // the map waits saying that it waits for the network, and opens as soon as the network is back.
  await check('a part that does not arrive is tried again; the map opens once it does', async () => {
    let up = false;
    const flaky = await serve(site, { delay: (path) => (/^\/assets-map(-2x)?\.data$/.test(path) && !up ? Promise.resolve(503) : null) });
    const viewport = { width: 512, height: 384 };
    const own = await openBrowser(viewport);
    try {
      const g = await openGame(own.context, address(flaky), viewport);
      await g.waitFor('pizza: assets map did not arrive (503 Service Unavailable); trying again');
      await tap(g.page, viewport, 695, 225);
      await g.waitFor('scene MapWait');
      await gameSeconds(g.page, 1.1); // the fade into the wait
      expect(await barShown(g.page), 'the map waits without the bar');
      const said = await g.page.evaluate(() => document.getElementById('message').textContent);
      expect(said === 'Waiting for the network…', `the map waits saying "${said}"`);
      await keepShot(g.page, 'map-wait-network.png');
      const from = g.lines.length;
      up = true;
      // The browser says it is online again: the page tries at once.
      await own.context.setOffline(true);
      await own.context.setOffline(false);
      await g.waitFor('assets map in', { from, timeout: 5000 });
      await g.waitFor('scene LevelScreen', { from });
      expect(!(await barShown(g.page)), 'the bar stayed over the map');
      expect(g.lines.filter((l) => l.includes('did not arrive')).length === 1, 'the failure was said more than once');
      noFaults(g.lines);
    } finally {
      await own.close();
      flaky.close();
    }
  });

  // The desktop's whole-game play, from a fresh store, offline: once the service worker holds
  // every part, the network goes away and the page reloads from its copy; each stage finished with
  // the pointer (none waits for its part), pizza 4 made and baked, back on the map with every stage
  // done. The game's clock runs three times the wall's (each step at most a slow device's).
  await check('offline, the whole game is played to the baked pizza with a pointer', async () => {
    releaseStage1(); // whatever became of the wait above
    const own = await openBrowser({ width: 640, height: 480 });
    try {
      let g = await openGame(own.context, address(plain), { width: 640, height: 480 });
      await g.page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        if (!navigator.serviceWorker.controller)
          await new Promise((r) => navigator.serviceWorker.addEventListener('controllerchange', r, { once: true }));
      });
      await own.context.setOffline(true);
      await g.page.close();
      g = await openGame(own.context, address(plain), { width: 640, height: 480 });
      await g.waitFor('assets complete');
      await g.page.evaluate(() => Module._pizza_set_clock_rate(3));
      const from = g.lines.length;
      await play(g, playScript('stages_1_to_4_script', 'stages_5_to_8_script'));
      const scenes = g.lines.slice(from).filter((l) => l.startsWith('scene ')).map((l) => l.slice(6));
      const expected = ['LevelScreen', 'Shopping_masala', 'LevelScreen', 'Shopping_vagetable', 'LevelScreen',
        'Cutting_view', 'LevelScreen', 'making_view', 'LevelScreen', 'LevelScreen_2', 'pizza_base', 'LevelScreen',
        'dress_up', 'LevelScreen', 'Oven_view', 'LevelScreen'];
      expect(scenes.join(' ') === expected.join(' '), `the scenes were: ${scenes.join(' ')}`);
      // Stage 8 as the headless whole game hears it: five taps and the Next button click, one burst
      // and the fanfare.
      const baking = g.lines.slice(g.lines.lastIndexOf('scene Oven_view'));
      for (const [sound, n] of [['click.mp3', 6], ['Particle_sound.mp3', 1], ['done.mp3', 1]]) {
        const heard = baking.filter((l) => l === `sound ${sound}`).length;
        expect(heard === n, `stage 8 played ${sound} ${heard} times, not ${n}`);
      }
      const keysFrom = g.lines.length;
      await g.page.evaluate(() => Module._pizza_print_keys());
      await g.waitFor('key pizza_level 8', { from: keysFrom, timeout: 5000 });
      await g.waitFor('key pizza_no 4', { from: keysFrom, timeout: 5000 });
      noFaults(g.lines);
    } finally {
      await own.context.setOffline(false);
      await own.close();
    }
  });

  await check('the browser\'s Back is the game\'s back key', async () => {
    const from = game.lines.length;
    await game.page.goBack({ waitUntil: 'commit' }).catch(() => {});
    await game.waitFor(/^scene (LevelScreen|MainScreen)$/, { from });
  });

  await check('a second tab says it saves nothing while the first owns the store', async () => {
    const page = await context.newPage();
    const w = watch(page);
    await page.goto(address(plain));
    await w.waitFor(/open in another tab/);
    await w.waitFor('scene MainScreen');
    await page.close();
  });

  await check('a chosen language reaches IndexedDB at its commit and survives a reload', async () => {
    const own = await openBrowser();
    try {
      const page = await own.context.newPage();
      const w = watch(page);
      await page.goto(address(plain));
      await w.waitFor('scene MainScreen');
      await page.waitForTimeout(2500); // the main screen's buttons take touches once they are in
      const viewport = { width: 1024, height: 768 };
      await tap(page, viewport, 955, 700); // the language button
      await gameSeconds(page, 1.2); // the board's buttons show after a second
      const from = w.lines.length;
      await tap(page, viewport, 310, 340); // language 7
      await w.waitFor('log lang_id6', { from, timeout: 5000 });
      await w.waitFor(/^store saved \(commit\)$/, { from, timeout: 10000 });
      // In the browser's storage now, before any pagehide could have saved it.
      expect(await storedHas(page, 'set_language'), 'the commit did not reach IndexedDB');
      const reloaded = w.lines.length;
      await page.reload();
      await w.waitFor('scene MainScreen', { from: reloaded });
      const after = w.lines.length;
      await page.evaluate(() => Module._pizza_print_keys());
      await w.waitFor('key set_language 7', { from: after, timeout: 5000 });
    } finally {
      await own.close();
    }
  });

  await check('blocked storage plays on from memory and says so once', async () => {
    const page = await context.newPage();
    await page.addInitScript(() => {
      Object.defineProperty(window, 'indexedDB', { get() { throw new DOMException('blocked', 'SecurityError'); } });
    });
    const w = watch(page);
    await page.goto(address(plain));
    await w.waitFor(/^pizza: the browser keeps no storage here .*progress lives in memory only$/);
    await w.waitFor('scene MainScreen');
    expect(w.lines.filter((l) => l.includes('keeps no storage')).length === 1, 'the storage line came more than once');
    await page.close();
  });

  await check('the page plays cross-origin isolated too (COOP/COEP headers)', async () => {
    const g = await openGame(context, address(isolated), { width: 1024, height: 768 });
    expect(await g.page.evaluate(() => self.crossOriginIsolated), 'the page is not cross-origin isolated');
    expect(await colours(g.page) > 150, 'the main screen looks blank');
    noFaults(g.lines);
    await g.page.close();
  });

  await check('the service worker serves the game offline', async () => {
    const page = game.page;
    await page.evaluate(async () => {
      const reg = await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller)
        await new Promise((r) => navigator.serviceWorker.addEventListener('controllerchange', r, { once: true }));
      return reg.active.state;
    });
    await context.setOffline(true);
    const w = watch(page);
    await page.reload();
    await w.waitFor('scene MainScreen');
    await page.waitForTimeout(1000);
    expect(await colours(page) > 150, 'the offline main screen looks blank');
    await context.setOffline(false);
  });

  // A phone held upright: the picture keeps its shape between bars, at the device's pixels, and a
  // finger on Play (through the bars' offset) opens the map.
  await check('a phone in portrait: the 2x set, letterboxed at 3 device pixels a point, a touch opens the map', async () => {
    const viewport = { width: 390, height: 844 };
    const phone = await openBrowser(viewport, { deviceScaleFactor: 3, hasTouch: true, isMobile: true });
    try {
      const g = await openGame(phone.context, address(plain), viewport);
      // Full screen in landscape the picture gets 1.52 device pixels a point: the 2x set, alone.
      await g.waitFor('log images: the 2x set (the only one here)');
      const sets = await g.page.evaluate(() => performance.getEntriesByType('resource').map((e) => e.name)
        .filter((n) => /assets-.*\.data$/.test(n)).map((n) => (/-2x\.data$/.test(n) ? '2x' : '1x')));
      expect(sets.length > 0 && sets.every((k) => k === '2x'), `the phone downloaded the sets ${[...new Set(sets)]}`);
      const size = await g.page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
      expect(size[0] === 390 * 3 && size[1] === 844 * 3, `the canvas has ${size} pixels, not the page's at 3x`);
      await g.page.waitForTimeout(1000);
      const from = g.lines.length;
      const p = pagePoint(viewport, 695, 225);
      await g.page.touchscreen.tap(p.x, p.y);
      await g.waitFor('scene LevelScreen', { from });
      noFaults(g.lines);
    } finally {
      await phone.close();
    }
  });

  // A tablet at 2 device pixels a point downloads the 2x set alone and draws from it, at 1.5 device
  // pixels a point in its window: sharper than the same window given the design-size set (on a
  // screen too small for the 2x set, at the same density).
  await check('a tablet at 2 device pixels a point draws the 2x set, sharper than the design size', async () => {
    const viewport = { width: 768, height: 576 };
    const edges = {};
    for (const [set, screen] of [['2x', viewport], ['1x', { width: 512, height: 384 }]]) {
      const tablet = await openBrowser(viewport, { deviceScaleFactor: 2, screen });
      try {
        const page = await tablet.context.newPage();
        const w = watch(page);
        await page.goto(address(plain));
        await w.waitFor('scene MainScreen');
        await page.waitForTimeout(1500); // the main screen's images decode between frames
        const downloaded = await page.evaluate(() => performance.getEntriesByType('resource').map((e) => e.name)
          .filter((n) => /assets-.*\.data$/.test(n)).map((n) => (/-2x\.data$/.test(n) ? '2x' : '1x')));
        expect(downloaded.length > 0 && downloaded.every((k) => k === set), `the ${set} page downloaded ${downloaded}`);
        expect(w.lines.includes('log images: the 2x set (the only one here)') === (set === '2x'),
          `the ${set} page said ${w.lines.filter((l) => l.startsWith('log images:'))}`);
        edges[set] = await steepEdges(page);
        await keepShot(page, `tablet-${set}.png`);
        noFaults(w.lines);
      } finally {
        await tablet.close();
      }
    }
    expect(edges['2x'] > 1.5 * edges['1x'], `the 2x page has ${edges['2x']} steep edges, the 1x page ${edges['1x']}`);
  });
} finally {
  releaseStage1();
  await close();
  plain.close();
  isolated.close();
}

const passed = results.filter(Boolean).length;
console.log(`${passed} passed, ${results.length - passed} failed`);
process.exit(passed === results.length ? 0 : 1);
