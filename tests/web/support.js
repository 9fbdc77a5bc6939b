// What the browser tests share: the built site served from 127.0.0.1, Debian's chromium
// driven by puppeteer-core, and waiting on the game's own console lines.
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const zlib = require('node:zlib');
const puppeteer = require('puppeteer-core');

const SITE = path.resolve(__dirname, '../../build/web');
const TYPES = {'.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
               '.data': 'application/octet-stream', '.png': 'image/png', '.webmanifest': 'application/manifest+json'};

// Serves the site's files, and nothing outside it. Resolves to {url, close}.
function serve() {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    const file = path.join(SITE, name.endsWith('/') ? name + 'index.html' : name);
    if (!file.startsWith(SITE + path.sep)) { response.writeHead(403).end(); return; }
    fs.readFile(file, (error, body) => {
      if (error) { response.writeHead(404).end(); return; }
      response.writeHead(200, {'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                               'Cache-Control': 'no-cache'});
      response.end(body);
    });
  });
  return new Promise(resolve => server.listen(0, '127.0.0.1', () => resolve({
    url: `http://127.0.0.1:${server.address().port}/`,
    // The browser's keep-alive connections would hold the server, and the test process, open.
    close: () => new Promise(done => { server.close(done); server.closeAllConnections(); }),
  })));
}

function launch() {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
                '--autoplay-policy=user-gesture-required'];
  // Chromium's sandbox refuses to start as root; an ordinary user keeps it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: 'new', args});
}

const PHONE = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};

// A page whose console lines are kept; waitForLine(pattern) resolves with the first line that
// matches, seen before or after the call.
async function openPage(browser, viewport = PHONE) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  const lines = [];
  const waiting = [];
  page.on('console', message => {
    const line = message.text();
    lines.push(line);
    for (const waiter of waiting.slice()) {
      if (waiter.pattern.test(line)) {
        waiting.splice(waiting.indexOf(waiter), 1);
        clearTimeout(waiter.timer);
        waiter.resolve(line);
      }
    }
  });
  page.on('pageerror', error => lines.push('page error: ' + error.message));
  page.lines = lines;
  page.waitForLine = (pattern, timeout = 120000) => {
    const seen = lines.find(line => pattern.test(line));
    if (seen) return Promise.resolve(seen);
    return new Promise((resolve, reject) => {
      const waiter = {pattern, resolve};
      waiting.push(waiter);
      waiter.timer = setTimeout(() => {
        if (!waiting.includes(waiter)) return;
        waiting.splice(waiting.indexOf(waiter), 1);
        reject(new Error(`no console line matched ${pattern}; the page said:\n${lines.join('\n')}`));
      }, timeout);
    });
  };
  page.forgetLines = () => { lines.length = 0; };
  return page;
}

// The game draws its first frame once its canvas has the page's size at the device pixel ratio.
async function waitForGame(page) {
  await page.waitForFunction(() => {
    const canvas = document.getElementById('canvas');
    return window.Module && Module.calledRun && canvas.width === Math.round(canvas.clientWidth * devicePixelRatio);
  }, {timeout: 120000, polling: 100});
  // Two animation frames later the game has drawn into it.
  await page.evaluate(() => new Promise(done => requestAnimationFrame(() => requestAnimationFrame(done))));
}

// The RGBA pixels of a PNG screenshot (8-bit RGB or RGBA, not interlaced, as Chromium writes).
function decodePng(buffer) {
  let at = 8, width = 0, height = 0, channels = 0;
  const data = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString('ascii', at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0 || (body[9] !== 2 && body[9] !== 6)) throw new Error('unexpected PNG format');
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(width * height * 4);
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const row = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const left = i >= channels ? row[i - channels] : 0, up = previous[i];
      const corner = i >= channels ? previous[i - channels] : 0;
      let predictor = 0;
      if (filter === 1) predictor = left;
      else if (filter === 2) predictor = up;
      else if (filter === 3) predictor = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - corner, pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - corner);
        predictor = pa <= pb && pa <= pc ? left : pb <= pc ? up : corner;
      }
      row[i] = (row[i] + predictor) & 0xff;
    }
    for (let x = 0; x < width; ++x) {
      for (let c = 0; c < 4; ++c) pixels[(y * width + x) * 4 + c] = c < channels ? row[x * channels + c] : 255;
    }
    previous = row;
  }
  return {width, height, at: (x, y) => {
    const i = (Math.floor(y) * width + Math.floor(x)) * 4;
    return {r: pixels[i], g: pixels[i + 1], b: pixels[i + 2]};
  }};
}

// How many pixels of a region (fractions of the picture) pass a test, and out of how many; every
// step-th pixel each way (by default some 200 across), fewer for small things.
function countPixels(picture, region, test, step = Math.max(1, Math.floor(picture.width / 200))) {
  let count = 0, total = 0;
  for (let y = Math.floor(region.top * picture.height); y < region.bottom * picture.height; y += step) {
    for (let x = Math.floor(region.left * picture.width); x < region.right * picture.width; x += step) {
      ++total;
      if (test(picture.at(x, y))) ++count;
    }
  }
  return {count, total};
}

// The smallest box (in pixels, edges included) around the pixels of a region (fractions of the
// picture) that pass a test, looking at every step-th pixel each way; null when none does.
function boundingBox(picture, region, test, step = 2) {
  let box = null;
  for (let y = Math.floor(region.top * picture.height); y < region.bottom * picture.height; y += step) {
    for (let x = Math.floor(region.left * picture.width); x < region.right * picture.width; x += step) {
      if (!test(picture.at(x, y))) continue;
      if (!box) box = {left: x, top: y, right: x, bottom: y};
      box = {left: Math.min(box.left, x), top: Math.min(box.top, y), right: Math.max(box.right, x),
             bottom: Math.max(box.bottom, y)};
    }
  }
  return box;
}

// Touches through the devtools protocol, as a phone's finger reaches the page.
async function touch(page, type, points) {
  page.touchSession = page.touchSession || await page.target().createCDPSession();
  await page.touchSession.send('Input.dispatchTouchEvent', {type, touchPoints: points.map(([x, y], id) => ({x, y, id}))});
}

// Waits for the page to draw `count` more frames.
function frames(page, count) {
  return page.evaluate(n => new Promise(done => {
    const next = () => (--n <= 0 ? done() : requestAnimationFrame(next));
    requestAnimationFrame(next);
  }), count);
}

module.exports = {SITE, PHONE, serve, launch, openPage, waitForGame, decodePng, countPixels, boundingBox, touch, frames};
