#!/usr/bin/env node
// The browser test: headless Chromium plays the browser build at a phone's size (390x844 points, pixel
// ratio 3) through the DevTools protocol. The page's bot names each tap (?autoplay=driver) and this driver
// performs it as a touch (Input.dispatchTouchEvent), so every tap takes the browser's whole way in.
//   1. plays levels 1 and 2, checks the page's log for their level-complete lines and that the saves
//      reached the browser's storage; screenshots of play and of the tally go to the site folder;
//   2. reloads the page, hides it and shows it again (the notifications file must be written and reach the
//      browser's storage), and plays on: the level after the saved progress must be 3;
//   3. damages the saved preferences in the browser's storage and reloads: the game keeps the damaged
//      store aside (as on the desktop) and starts again from level 1 instead of failing.
// Prints the figures (load to first frame, frame times, download size) and writes them to web-test.json.
//   node tests/web/play.js SITE-DIR [--chromium PATH]
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { spawn } = require('child_process');
const WebSocket = require('ws');

const site = path.resolve(process.argv[2] || 'build-web');
const chromiumArg = process.argv.indexOf('--chromium');
const chromium = chromiumArg > 0 ? process.argv[chromiumArg + 1] : 'chromium';
const phone = { width: 390, height: 844, deviceScaleFactor: 3, mobile: true };
const levelTimeoutMs = Number(process.env.GLEAM_WEB_LEVEL_TIMEOUT_MS || 240000);

function fail(message) {
  console.error('web test: FAILED: ' + message);
  process.exitCode = 1;
  throw new Error(message);
}
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A static server of the site folder on 127.0.0.1, on a free port.
function serve(root) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                  '.data': 'application/octet-stream', '.png': 'image/png' };
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(root, name === '/' ? 'index.html' : name);
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                         'Cache-Control': 'no-store' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// Starts headless Chromium with a fresh profile; resolves to its DevTools address and process.
function launch(profile) {
  const args = ['--headless=new', '--no-sandbox', '--remote-debugging-address=127.0.0.1', '--remote-debugging-port=0',
                `--user-data-dir=${profile}`, '--no-first-run', '--no-default-browser-check', '--mute-audio',
                '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
                '--disable-backgrounding-occluded-windows', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                '--window-size=390,844', 'about:blank'];
  const browser = spawn(chromium, args, { stdio: ['ignore', 'ignore', 'pipe'] });
  return new Promise((resolve, reject) => {
    let text = '';
    const timer = setTimeout(() => reject(new Error('chromium did not open its DevTools port: ' + text)), 30000);
    browser.on('error', (e) => { clearTimeout(timer); reject(e); });
    browser.on('exit', (code) => { clearTimeout(timer); reject(new Error(`chromium exited (${code}): ${text}`)); });
    browser.stderr.on('data', (chunk) => {
      text += chunk;
      const m = /DevTools listening on (ws:\/\/\S+)/.exec(text);
      if (m) { clearTimeout(timer); resolve({ browser, endpoint: m[1] }); }
    });
  });
}

// A DevTools session on one page: send(method, params) and console/exception lines.
class Page {
  constructor(ws) {
    this.ws = ws;
    this.next = 1;
    this.waiting = new Map();
    this.lines = [];
    this.errors = [];
    ws.on('message', (data) => {
      const msg = JSON.parse(data);
      if (msg.id && this.waiting.has(msg.id)) {
        const { resolve, reject, method } = this.waiting.get(msg.id);
        this.waiting.delete(msg.id);
        if (msg.error) reject(new Error(`${method}: ${msg.error.message}`));
        else resolve(msg.result);
      } else if (msg.method === 'Runtime.consoleAPICalled') {
        const text = msg.params.args.map((a) => (a.value !== undefined ? String(a.value) : a.description || '')).join(' ');
        this.lines.push(text);
        if (process.env.GLEAM_WEB_VERBOSE) console.log('  page: ' + text);
      } else if (msg.method === 'Runtime.exceptionThrown') {
        const d = msg.params.exceptionDetails;
        this.errors.push((d.exception && d.exception.description) || d.text);
      }
    });
  }
  static async open(endpoint) {
    const version = new URL(endpoint);
    const list = await new Promise((resolve, reject) => {
      http.get(`http://${version.host}/json/list`, (res) => {
        let body = '';
        res.on('data', (c) => (body += c));
        res.on('end', () => resolve(JSON.parse(body)));
      }).on('error', reject);
    });
    const target = list.find((t) => t.type === 'page');
    if (!target) throw new Error('chromium has no page to drive');
    const ws = new WebSocket(target.webSocketDebuggerUrl, { perMessageDeflate: false });
    await new Promise((resolve, reject) => { ws.once('open', resolve); ws.once('error', reject); });
    return new Page(ws);
  }
  send(method, params = {}) {
    const id = this.next++;
    this.ws.send(JSON.stringify({ id, method, params }));
    return new Promise((resolve, reject) => this.waiting.set(id, { resolve, reject, method }));
  }
  async eval(expression) {
    const r = await this.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) throw new Error(`page: ${expression}: ${r.exceptionDetails.text}`);
    return r.result.value;
  }
  // Saves a PNG of the page; fails when it is one flat colour (a game that drew nothing).
  async screenshot(file) {
    const shot = await this.send('Page.captureScreenshot', { format: 'png' });
    const png = Buffer.from(shot.data, 'base64');
    fs.writeFileSync(file, png);
    const colours = distinctColours(png);
    if (colours < 50) fail(`${path.basename(file)} shows ${colours} colours: the game drew nothing`);
  }
  async touch(x, y) {
    await this.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 1 }] });
    await this.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }
  close() { this.ws.close(); }
}

// How many colours a PNG of 8-bit RGB or RGBA pixels shows, counted on every 16th row (enough to tell a
// drawn frame from an empty one).
function distinctColours(png) {
  const width = png.readUInt32BE(16);
  const colourType = png[25];
  const channels = colourType === 6 ? 4 : colourType === 2 ? 3 : 0;
  if (png[24] !== 8 || !channels) return 0;
  const chunks = [];
  for (let at = 8; at < png.length;) {
    const length = png.readUInt32BE(at);
    if (png.toString('latin1', at + 4, at + 8) === 'IDAT') chunks.push(png.subarray(at + 8, at + 8 + length));
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(chunks));
  const stride = width * channels;
  const seen = new Set();
  let previous = Buffer.alloc(stride);
  for (let row = 0, at = 0; at + 1 + stride <= raw.length; row++, at += 1 + stride) {
    const filter = raw[at];
    const line = Buffer.from(raw.subarray(at + 1, at + 1 + stride));
    for (let i = 0; i < stride; i++) {  // undo the row's PNG filter
      const a = i >= channels ? line[i - channels] : 0;
      const b = previous[i];
      const c = i >= channels ? previous[i - channels] : 0;
      const p = a + b - c;
      const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predictor = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      line[i] = (line[i] + predictor) & 255;
    }
    if (row % 16 === 0)
      for (let i = 0; i < stride; i += channels) seen.add(line.readUIntBE(i, 3));
    previous = line;
  }
  return seen.size;
}

// Loads the page and waits for the game's first frame.
async function load(page, query) {
  page.lines.length = 0;
  await page.send('Page.navigate', { url: `${page.base}/index.html?${query}` });
  const start = Date.now();
  for (;;) {
    const state = await page.eval('window.gleam ? [gleam.frames, gleam.loadToFirstFrameMs] : null').catch(() => null);
    if (state && state[0] > 0) return state[1];
    if (Date.now() - start > 60000) fail('the game drew no frame within 60 s; its log:\n' + page.lines.join('\n'));
    await sleep(50);
  }
}

// Performs the bot's taps as touches until `done()` holds; a tap at the tally's next-level button first
// calls onTally (the tally is whole then).
async function play(page, done, what, onTap) {
  const start = Date.now();
  let taps = 0;
  while (!done()) {
    const pending = await page.eval('JSON.stringify(gleam.taps.splice(0))');
    for (const [x, y, kind] of JSON.parse(pending)) {
      if (onTap) await onTap(kind, taps);
      if (process.env.GLEAM_WEB_VERBOSE) console.log(`  touch ${kind} at ${x.toFixed(1)},${y.toFixed(1)}`);
      await page.touch(x, y);
      taps++;
    }
    const aborted = page.lines.find((l) => /Aborted|autoplay stops|RuntimeError/.test(l));
    if (aborted || page.errors.length) fail(`${what}: the page failed: ${aborted || page.errors[0]}`);
    if (Date.now() - start > levelTimeoutMs) {
      const state = await page.eval('JSON.stringify([gleam.frames, document.visibilityState, document.hasFocus(), !!Browser.mainLoop.func, ABORT])');
      fail(`${what}: not done in ${levelTimeoutMs / 1000} s (frames, visibility, focus: ${state}); log:\n` +
           page.lines.slice(-30).join('\n'));
    }
    await sleep(10);
  }
  return taps;
}

const completed = (page) => page.lines.map((l) => /^level (\d+) complete/.exec(l)).filter(Boolean).map((m) => Number(m[1]));

async function storageIdle(page) {
  for (let i = 0; i < 500; i++) {
    if (await page.eval('gleam.storage().idle()')) return;
    await sleep(20);
  }
  fail('the saves did not reach the browser storage within 10 s');
}

function stats(list) {
  const sorted = [...list].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  return { frames: sorted.length, median: at(0.5), p99: at(0.99) };
}

async function main() {
  for (const f of ['index.html', 'gleam.js', 'gleam.wasm', 'gleam.data'])
    if (!fs.existsSync(path.join(site, f))) fail(`${path.join(site, f)} is missing: run scripts/web first`);
  const server = await serve(site);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'gleam-chromium-'));
  let browser;
  let page;
  const figures = {};
  try {
    const launched = await launch(profile);
    browser = launched.browser;
    page = await Page.open(launched.endpoint);
    page.base = `http://127.0.0.1:${server.address().port}`;
    await page.send('Runtime.enable');
    await page.send('Page.enable');
    await page.send('Emulation.setDeviceMetricsOverride', phone);
    await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });

    // 1. A new player: levels 1 and 2.
    figures.loadToFirstFrameMs = Math.round(await load(page, 'autoplay=driver&levels=2&safe-area=47,0,34,0'));
    const size = await page.eval('[document.getElementById("canvas").width, document.getElementById("canvas").height]');
    if (size[0] !== phone.width * 3 || size[1] !== phone.height * 3)
      fail(`the canvas is ${size[0]}x${size[1]} pixels, not the page's ${phone.width * 3}x${phone.height * 3}`);
    let shotPlay = false;
    let shotTally = false;
    await play(page, () => completed(page).includes(2), 'levels 1 and 2', async (kind, taps) => {
      if (!shotPlay && taps === 2) {
        await sleep(400);  // the tiles' jump settles
        await page.screenshot(path.join(site, 'web-play.png'));
        shotPlay = true;
      }
      if (kind === 'next' && !shotTally) {
        await page.screenshot(path.join(site, 'web-tally.png'));
        shotTally = true;
      }
    });
    const first = completed(page);
    if (first[0] !== 1 || first[1] !== 2) fail(`a new player completed levels ${first.join(', ')}, not 1 and 2`);
    if (!page.lines.some((l) => /Safe area 0,102 1170x2289 of 1170x2532 pixels/.test(l)))
      fail('the page\'s insets did not become the safe area: ' + page.lines.filter((l) => /Safe area/.test(l)).join('; '));
    const audio = await page.eval('gleam.audioState()');
    if (audio !== 'running') fail(`the sound did not start with the first tap (its state is '${audio}')`);
    const frames = await page.eval('JSON.stringify({ step: gleam.stepMs, interval: gleam.intervalMs })');
    const f = JSON.parse(frames);
    figures.frameMs = stats(f.step);
    figures.frameIntervalMs = stats(f.interval);
    await storageIdle(page);
    if (!(await page.eval('gleam.storage().flushes > 0'))) fail('no save reached the browser storage');
    console.log(`web test: levels 1 and 2 played with touches (first frame after ${figures.loadToFirstFrameMs} ms)`);

    // 2. Back after a reload: the saved progress holds, the next level is 3. First the page goes out of
    //    sight and back (as a phone does when another app comes up): the pending notifications file is
    //    written on the way out and reaches the browser's storage.
    await load(page, 'autoplay=driver&levels=1');
    const hidden = await page.eval(`(async function () {
      var s = Module.gleamStorage;
      try { FS.unlink(s.dir + '/notifications.bin'); } catch (e) {}
      var flushes = s.flushes;
      function show(hidden) {
        Object.defineProperty(document, 'hidden', { configurable: true, get: function () { return hidden; } });
        Object.defineProperty(document, 'visibilityState', { configurable: true,
                                                             get: function () { return hidden ? 'hidden' : 'visible'; } });
        document.dispatchEvent(new Event('visibilitychange'));
      }
      show(true);
      var written = s.read('notifications.bin') !== null;
      for (var i = 0; i < 200 && !(s.idle() && s.flushes > flushes); i++) await new Promise(function (r) { setTimeout(r, 20); });
      show(false);
      return { written: written, flushed: s.flushes > flushes };
    })()`);
    if (!hidden.written) fail('hiding the page did not write the pending notifications file (notifications.bin)');
    if (!hidden.flushed) fail('the notifications file written on hiding did not reach the browser storage');
    console.log('web test: hiding the page wrote the notifications file to the browser storage');
    await play(page, () => completed(page).length > 0, 'the level after a reload');
    if (completed(page)[0] !== 3) fail(`after a reload the next level was ${completed(page)[0]}, not 3`);
    await storageIdle(page);
    console.log('web test: after a reload the game went on at level 3');

    // 3. A damaged store in the browser's storage: kept aside, and the game starts again.
    await page.eval(`(function () {
      var dir = Module.gleamStorage.dir;
      FS.writeFile(dir + '/prefs.sqlite', 'this is not a preferences store');
      Module.gleamStorage.flush();
    })()`).catch(() => fail('the page does not let the test reach its files (FS)'));
    await storageIdle(page);
    await load(page, 'autoplay=driver&levels=1');
    await play(page, () => completed(page).length > 0, 'the level after a damaged save');
    if (completed(page)[0] !== 1) fail(`after a damaged save the game played level ${completed(page)[0]}, not 1`);
    if (!page.lines.some((l) => /prefs\.sqlite/.test(l) && /damaged/.test(l)))
      fail('the damaged store was not reported: ' + page.lines.slice(0, 20).join('\n'));
    const kept = await page.eval(`FS.readdir(Module.gleamStorage.dir).filter(function (n) {
      return n.indexOf('prefs.sqlite.damaged-') === 0; }).length`);
    if (kept !== 1) fail(`the damaged store was not kept aside (${kept} copies)`);
    console.log('web test: a damaged save was kept aside and the game started again at level 1');

    let raw = 0;
    let gzipped = 0;
    for (const name of ['index.html', 'gleam.js', 'gleam.wasm', 'gleam.data']) {
      const bytes = fs.readFileSync(path.join(site, name));
      raw += bytes.length;
      gzipped += zlib.gzipSync(bytes, { level: 9 }).length;
    }
    figures.downloadBytes = raw;
    figures.downloadGzipBytes = gzipped;
    fs.writeFileSync(path.join(site, 'web-test.json'), JSON.stringify(figures, null, 2) + '\n');
    console.log(`web test: download ${(raw / 1048576).toFixed(1)} MiB (${(gzipped / 1048576).toFixed(1)} MiB gzipped); ` +
                `first frame ${figures.loadToFirstFrameMs} ms; frame ${figures.frameMs.median.toFixed(2)} ms median, ` +
                `${figures.frameMs.p99.toFixed(2)} ms p99; between frames ${figures.frameIntervalMs.median.toFixed(1)} ms median`);
    console.log('web test: 4 passed, 0 failed');
  } finally {
    if (page) page.close();
    if (browser) browser.kill('SIGTERM');
    server.close();
    await sleep(200);
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((e) => {
  if (!process.exitCode) console.error('web test: FAILED: ' + (e.stack || e));
  process.exitCode = 1;
});
