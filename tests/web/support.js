// What the browser tests share: the built site served from 127.0.0.1, Debian's chromium
// driven by puppeteer-core, and waiting on the game's own console lines.
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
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
    close: () => new Promise(done => server.close(done)),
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
      if (waiter.pattern.test(line)) { waiting.splice(waiting.indexOf(waiter), 1); waiter.resolve(line); }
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
      setTimeout(() => {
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
  }, {timeout: 20000, polling: 100});
  // Two animation frames later the game has drawn into it.
  await page.evaluate(() => new Promise(done => requestAnimationFrame(() => requestAnimationFrame(done))));
}

module.exports = {SITE, PHONE, serve, launch, openPage, waitForGame};
