// The web build in a real browser: Debian's Chromium, headless, with software WebGL.
//   node web_test.mjs WEB_DIR NATIVE_REPORT SCREEN_DIR
// Serves WEB_DIR on a loopback port and checks that
//  1. the autoplay fight of the page (?autoplay=1&maps=1&seed=7, a fresh browser profile) prints
//     the same JSON report lines, stateHash included, as the native program (NATIVE_REPORT);
//  2. a reload finds the fight's progress kept in the browser's database (the next run plays
//     the next map);
//  3. the home screen and a fight are drawn (screenshots checked by measuring them, and written to
//     SCREEN_DIR), and prints the page's figures: time to the first frame, the fight's frame times
//     over 600 frames, memory.
// Exits 1 with the reason on the first failure.
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';
import { execFileSync } from 'node:child_process';
import { chromium } from 'playwright-core';

const [webDir, nativeReport, screenDir] = process.argv.slice(2);
const kinds = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream' };

function fail(why) {
  console.error(`web-test: ${why}`);
  process.exit(1);
}

// Only the files of the folder, and only to this machine.
const server = createServer((req, res) => {
  const path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname));
  const file = join(webDir, path === '/' ? 'index.html' : path);
  if (!file.startsWith(normalize(webDir))) { res.writeHead(403).end(); return; }
  try {
    const body = readFileSync(file);
    res.writeHead(200, { 'Content-Type': kinds[extname(file)] || 'application/octet-stream' });
    res.end(body);
  } catch { res.writeHead(404).end(); }
});
await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
const base = `http://127.0.0.1:${server.address().port}/index.html`;

function browserPath() {
  if (process.env.GRIMWARD_CHROMIUM) return process.env.GRIMWARD_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try { return execFileSync('which', [name]).toString().trim(); } catch { /* next */ }
  }
  fail('no chromium on PATH (set GRIMWARD_CHROMIUM)');
}

const profiles = [];
async function openBrowser(options = {}) {
  const dir = mkdtempSync(join(tmpdir(), 'grimward-web-'));
  profiles.push(dir);
  // A profile of its own: a fresh browser database. No background traffic: the machine may
  // have no network.
  const context = await chromium.launchPersistentContext(dir, {
    executablePath: browserPath(), headless: true, viewport: { width: 1280, height: 720 },
    ...options,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
           '--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--no-first-run', '--disable-quic'],
  });
  // Screenshots are measured in the page: it decodes PNG by itself.
  await context.addInitScript(() => {
    window.decodePng = async (b64) => {
      const img = new Image();
      img.src = `data:image/png;base64,${b64}`;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = img.width; c.height = img.height;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      return g.getImageData(0, 0, c.width, c.height);
    };
  });
  return context;
}

async function openPage(context, query, log) {
  const page = await context.newPage();
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push(`page error: ${e.message}`));
  await page.goto(`${base}${query}`);
  return page;
}

async function autoplayLines(page, log) {
  await page.waitForFunction(() => window.grimwardDone || window.grimwardExit !== undefined,
                             null, { timeout: 300000 });
  // Every save made during the run has reached the browser's database.
  await page.waitForFunction(() => window.grimwardSaved > 0, null, { timeout: 30000 })
    .catch(() => fail('the page never copied its save into the browser database'));
  const text = await page.$eval('#report', (e) => e.textContent);
  const errors = log.filter((l) => l.startsWith('page error') || l.includes('Aborted('));
  if (errors.length) fail(`the page failed: ${errors.join(' / ')}`);
  return text.split('\n').filter((l) => l.includes('"stateHash"'));
}

// Measures a screenshot in the page itself: how many distinct colours, the share of the most
// common one, and the share of bright pixels (text, bars).
async function measure(page, png) {
  return page.evaluate(async (b64) => {
    const c = await decodePng(b64);
    const d = c.data;
    const counts = new Map();
    let bright = 0;
    for (let i = 0; i < d.length; i += 4) {
      const key = (d[i] << 16) | (d[i + 1] << 8) | d[i + 2];
      counts.set(key, (counts.get(key) || 0) + 1);
      if (d[i] > 200 && d[i + 1] > 200 && d[i + 2] > 200) bright++;
    }
    const n = d.length / 4;
    return { width: c.width, height: c.height, colours: counts.size,
             topShare: Math.max(...counts.values()) / n, brightShare: bright / n };
  }, png.toString('base64'));
}

// The share of pixels that differ clearly between two screenshots of the same size.
async function changedShare(page, a, b) {
  return page.evaluate(async ([pa, pb]) => {
    const [da, db] = [(await decodePng(pa)).data, (await decodePng(pb)).data];
    let changed = 0;
    for (let i = 0; i < da.length; i += 4) {
      const d = Math.abs(da[i] - db[i]) + Math.abs(da[i + 1] - db[i + 1]) + Math.abs(da[i + 2] - db[i + 2]);
      if (d > 40) changed++;
    }
    return changed / (da.length / 4);
  }, [a.toString('base64'), b.toString('base64')]);
}

// The left end (plus a little) of the first run of the menu buttons' blue in the lower tenth.
async function findPlay(page, png) {
  return page.evaluate(async (b64) => {
    const c = await decodePng(b64);
    for (let y = Math.floor(c.height * 0.97); y > c.height * 0.85; y -= 4) {
      let run = 0;
      for (let x = 0; x < c.width; x++) {
        const at = 4 * (y * c.width + x);
        const [r, gr, b] = [c.data[at], c.data[at + 1], c.data[at + 2]];
        run = b > r + 40 && b > gr + 20 ? run + 1 : 0;
        if (run === 12) return [x + 20, y];
      }
    }
    return null;
  }, png.toString('base64'));
}

function checkPicture(name, m) {
  console.log(`${name}: ${m.width}x${m.height}, ${m.colours} colours, most common ` +
              `${(m.topShare * 100).toFixed(1)} %, bright ${(m.brightShare * 100).toFixed(2)} %`);
  if (m.colours < 200) fail(`${name}: only ${m.colours} colours: the scene is not drawn`);
  if (m.topShare > 0.85) fail(`${name}: one colour covers ${(m.topShare * 100).toFixed(0)} %`);
  if (m.brightShare < 0.001) fail(`${name}: no text or bright widget drawn`);
}

try {
  // 1. The same fight as the native program, bit for bit.
  const expected = readFileSync(nativeReport, 'utf8').split('\n').filter((l) => l.includes('"stateHash"'));
  let context = await openBrowser();
  let log = [];
  let page = await openPage(context, '?autoplay=1&maps=1&seed=7', log);
  const got = await autoplayLines(page, log);
  console.log(`native:  ${expected.join(' ')}`);
  console.log(`browser: ${got.join(' ')}`);
  if (got.length === 0 || got.join('\n') !== expected.join('\n'))
    fail('the browser fight differs from the native one');

  // 2. The progress survives a reload: the next run starts where the first one left off.
  log = [];
  await page.reload();
  const next = await autoplayLines(page, log);
  const mapOf = (l) => JSON.parse(l).map;
  console.log(`after a reload: ${next.join(' ')}`);
  if (next.length === 0 || mapOf(next[0]) !== mapOf(got[got.length - 1]) + 1)
    fail('after a reload the page did not find the fight it had won');
  await context.close();

  // 3. The home screen and a fight in the canvas, with the page's figures.
  context = await openBrowser();
  log = [];
  page = await openPage(context, '', log);
  const firstFrame = await (async () => {
    for (let i = 0; i < 300; i++) {
      const l = log.find((x) => x.includes('first frame after'));
      if (l) return l.match(/first frame after (\d+) ms/)[1];
      await page.waitForTimeout(100);
    }
    fail('the game never drew its first frame');
  })();
  await page.waitForTimeout(1500);
  const home = await page.screenshot();
  writeFileSync(join(screenDir, 'web-home.png'), home);
  checkPicture('home screen', await measure(page, home));
  await page.close();

  log = [];
  page = await openPage(context, '?benchFrames=600&seed=7', log);
  await page.waitForTimeout(6000);
  const fight = await page.screenshot();
  writeFileSync(join(screenDir, 'web-fight.png'), fight);
  checkPicture('fight', await measure(page, fight));
  let bench;
  for (let i = 0; i < 1200 && !bench; i++) {
    bench = log.find((x) => x.startsWith('bench:'));
    if (!bench) await page.waitForTimeout(100);
  }
  if (!bench) fail('the timed fight never finished');
  const memory = await page.evaluate(() => ({
    wasm: Module.HEAPU8 ? Module.HEAPU8.length : 0,
    js: performance.memory ? performance.memory.usedJSHeapSize : 0,
  }));
  console.log(`time to the first frame: ${firstFrame} ms after the program started`);
  console.log(bench);
  console.log(`memory: wasm heap ${(memory.wasm / 1048576).toFixed(0)} MB, ` +
              `JS heap ${(memory.js / 1048576).toFixed(0)} MB`);
  await context.close();

  // 4. A phone held sideways: the canvas fills the screen and a finger on Play starts a fight
  // (the camera leaves the home plaza, so most of the picture changes).
  context = await openBrowser({ viewport: { width: 844, height: 390 }, deviceScaleFactor: 2,
                                isMobile: true, hasTouch: true });
  // A returning player's save: the autoplay plays the first start's tutorial through, so Play
  // is on the menu bar.
  log = [];
  page = await openPage(context, '?autoplay=1&maps=1&seed=7', log);
  await autoplayLines(page, log);
  await page.close();
  log = [];
  page = await openPage(context, '', log);
  await page.waitForFunction(() => document.querySelector('canvas').width > 0);
  for (let i = 0; i < 300 && !log.some((x) => x.includes('first frame after')); i++)
    await page.waitForTimeout(100);
  await page.waitForTimeout(1500);
  const size = await page.evaluate(() => [innerWidth, innerHeight,
                                           document.querySelector('canvas').clientWidth,
                                           document.querySelector('canvas').clientHeight]);
  if (size[2] !== size[0] || size[3] !== size[1])
    fail(`the canvas (${size[2]}x${size[3]}) does not fill the phone's screen (${size[0]}x${size[1]})`);
  const before = await page.screenshot();
  writeFileSync(join(screenDir, 'web-phone-home.png'), before);
  // Play is the first button of the menu bar: the leftmost button-blue run along the bottom.
  const play = await findPlay(page, before);
  if (!play) fail('no menu bar on the phone screen');
  await page.touchscreen.tap(play[0] / 2, play[1] / 2);  // device pixels to CSS pixels
  await page.waitForTimeout(3000);
  const after = await page.screenshot();
  writeFileSync(join(screenDir, 'web-phone-fight.png'), after);
  const changed = await changedShare(page, before, after);
  console.log(`phone: ${size[0]}x${size[1]}, a tap on Play changed ${(changed * 100).toFixed(0)} % of the picture`);
  if (changed < 0.3) fail('a finger on Play did not start a fight');
  await context.close();
  console.log('web-test: the browser fight matches the native one, the save survives a ' +
              'reload, the home screen and a fight are drawn, a finger starts a fight');
} finally {
  server.close();
  for (const dir of profiles) rmSync(dir, { recursive: true, force: true });
}
process.exit(0);
