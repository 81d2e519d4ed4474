// The web build's figures in headless Chromium (scripts/bench prints them): the sizes a player
// downloads, the time to the first drawn frame, the bytes before the main screen is playable, and
// the page's frame pacing over a play from the main screen through the map into stage 1.
// Prints "name value" lines.
//   node web/bench/figures.mjs SITE
import { readFileSync, readdirSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { join } from 'node:path';
import { openBrowser } from '../chromium.mjs';
import { serve } from '../serve.mjs';

const site = process.argv[2];
const mib = (bytes) => (bytes / (1 << 20)).toFixed(2);
const gz = (name) => gzipSync(readFileSync(join(site, name)), { level: 9 }).length;

const info = JSON.parse(readFileSync(join(site, 'site.json'), 'utf8'));
const total = readdirSync(site).reduce((sum, n) => sum + readFileSync(join(site, n)).length, 0);
console.log(`wasm_mib ${mib(readFileSync(join(site, 'pizza.wasm')).length)}`);
console.log(`wasm_js_gzip_mib ${mib(gz('pizza.wasm') + gz('pizza.js'))}`);
console.log(`first_part_mib ${mib(info.sets['1'][0].bytes)}`);
for (const [set, parts] of Object.entries(info.sets)) {
  for (const part of parts) console.log(`part_${set}x_${part.name}_mib ${mib(part.bytes)}`);
  console.log(`assets_${set}x_mib ${mib(parts.reduce((sum, p) => sum + p.bytes, 0))}`);
}
console.log(`site_mib ${mib(total)}`);

const server = await serve(site);
const { context, close } = await openBrowser();
try {
  const page = await context.newPage();
  const lines = [];
  page.on('console', (m) => lines.push([Date.now(), m.text()]));
  // Every animation frame's time, from the first one on.
  await page.addInitScript(() => {
    window.frameTimes = [];
    const tick = (t) => { window.frameTimes.push(t); requestAnimationFrame(tick); };
    requestAnimationFrame(tick);
  });
  const started = Date.now();
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  const waitFor = async (text) => {
    while (!lines.some(([, l]) => l === text)) await page.waitForTimeout(20);
    return lines.find(([, l]) => l === text)[0];
  };
  const mainAt = await waitFor('scene MainScreen');
  console.log(`first_frame_ms ${mainAt - started}`);
  // What the main screen needed: the page, the game and the first part (the map's and the stages'
  // parts start streaming once it plays).
  const before = await page.evaluate(() => performance.getEntriesByType('resource')
    .concat(performance.getEntriesByType('navigation'))
    .filter((e) => e.responseEnd > 0 && !/assets-(?!first)/.test(e.name))
    .reduce((sum, e) => sum + (e.encodedBodySize || 0), 0));
  console.log(`bytes_before_playable_mib ${mib(before)}`);
  await page.waitForTimeout(2500);
  const tap = async (x, y) => { await page.mouse.click(x, 768 - y); };
  const from = await page.evaluate(() => window.frameTimes.length);
  await tap(695, 225);
  await waitFor('assets complete');
  await page.waitForTimeout(1500);
  await tap(495, 400);
  await waitFor('scene Shopping_masala');
  await page.waitForTimeout(4000);
  const times = await page.evaluate((n) => window.frameTimes.slice(n), from);
  const deltas = times.slice(1).map((t, i) => t - times[i]).sort((a, b) => a - b);
  console.log(`frames ${deltas.length}`);
  console.log(`median_frame_ms ${deltas[Math.floor(deltas.length / 2)].toFixed(1)}`);
  console.log(`p99_frame_ms ${deltas[Math.floor(deltas.length * 0.99)].toFixed(1)}`);
  console.log(`worst_frame_ms ${deltas[deltas.length - 1].toFixed(1)}`);
  console.log(`frames_blocked_on_decodes ${lines.filter(([, l]) => l.startsWith('frame blocked on')).length}`);
} finally {
  await close();
}

// A page at 2 device pixels a point takes the 2x set: what it downloads before the main screen.
try {
  const tablet = await openBrowser({ width: 1024, height: 768 }, { deviceScaleFactor: 2 });
  try {
    const page = await tablet.context.newPage();
    let mainAt = 0;
    page.on('console', (m) => { if (m.text() === 'scene MainScreen') mainAt = Date.now(); });
    const started = Date.now();
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    while (!mainAt) await page.waitForTimeout(20);
    console.log(`first_frame_2x_ms ${mainAt - started}`);
    const before = await page.evaluate(() => performance.getEntriesByType('resource')
      .concat(performance.getEntriesByType('navigation'))
      .filter((e) => e.responseEnd > 0 && !/assets-(?!first)/.test(e.name))
      .reduce((sum, e) => sum + (e.encodedBodySize || 0), 0));
    console.log(`bytes_before_playable_2x_mib ${mib(before)}`);
  } finally {
    await tablet.close();
  }
} finally {
  server.close();
}
