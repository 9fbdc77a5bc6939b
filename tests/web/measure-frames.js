// Figures of the browser build, measured by hand (not a test: it asserts nothing and the numbers
// depend on the machine): the time from navigation to the first drawn frame, and the frame rate
// and 95th-percentile frame time while the autopilot plays level 1 at 390 x 844 x 3.
//   NODE_PATH=build/web/test-modules/node_modules node tests/web/measure-frames.js [--desktop] [--runs N]
// By default in headless chromium with SwiftShader, as the tests run; --desktop runs a windowed
// chromium on an Xvfb display of its own, drawing through ANGLE on the X server's OpenGL (Mesa's
// llvmpipe there).
const {spawn} = require('node:child_process');
const fs = require('node:fs');
const puppeteer = require('puppeteer-core');
const {PHONE, serve, openPage} = require('./support');

const desktop = process.argv.includes('--desktop');
const runsAt = process.argv.indexOf('--runs');
const runs = runsAt > 0 ? Number(process.argv[runsAt + 1]) : 3;

// An X display of our own: the first free number from 90.
async function startXvfb() {
  let display = 90;
  while (fs.existsSync(`/tmp/.X11-unix/X${display}`) || fs.existsSync(`/tmp/.X${display}-lock`)) ++display;
  const server = spawn('Xvfb', [`:${display}`, '-screen', '0', '1600x1200x24', '-nolisten', 'tcp'], {stdio: 'ignore'});
  for (let tries = 0; !fs.existsSync(`/tmp/.X11-unix/X${display}`); ++tries) {
    if (tries > 100 || server.exitCode !== null) throw new Error('Xvfb did not start');
    await new Promise(done => setTimeout(done, 50));
  }
  return {display: `:${display}`, stop: () => server.kill()};
}

function launch(display) {
  const args = desktop ? ['--use-gl=angle', '--use-angle=gl', '--ignore-gpu-blocklist', '--window-size=1280,1000']
                       : ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: desktop ? false : 'new',
                           args, env: display ? {...process.env, DISPLAY: display} : process.env});
}

// Before the page's own scripts: note when WebGL first draws, and the start of every frame after it.
function watchFrames() {
  window.frameWatch = {firstDraw: null, frames: []};
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function(...args) {
    const context = getContext.apply(this, args);
    if (context && !context.watched && /webgl/.test(args[0])) {
      context.watched = true;
      for (const name of ['drawElements', 'drawArrays']) {
        const draw = context[name].bind(context);
        context[name] = (...drawArgs) => {
          if (frameWatch.firstDraw === null) frameWatch.firstDraw = performance.now();
          return draw(...drawArgs);
        };
      }
    }
    return context;
  };
  // A frame's time is when it began: the first that begins after the first draw shows it.
  const tick = time => {
    if (frameWatch.firstDraw !== null && time > frameWatch.firstDraw) frameWatch.frames.push(time);
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
}

async function measure(browser, site) {
  const page = await openPage(browser, PHONE);
  await page.evaluateOnNewDocument(watchFrames);
  await page.goto(site.url + '?level=1&autoplay=1&levels=1');
  await page.waitForFunction(() => frameWatch.frames.length > 1, {timeout: 120000, polling: 50});
  const renderer = await page.evaluate(() => {
    const gl = document.createElement('canvas').getContext('webgl2');
    const info = gl.getExtension('WEBGL_debug_renderer_info');
    return info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER);
  });
  await page.waitForLine(/^level \d+, won/, 600000);
  const {firstDraw, frames} = await page.evaluate(() => frameWatch);
  await page.close();
  const firstFrame = frames[0];
  const intervals = frames.slice(1).map((time, i) => time - frames[i]).sort((a, b) => a - b);
  const seconds = (frames[frames.length - 1] - frames[0]) / 1000;
  return {renderer, firstDraw, firstFrame, fps: intervals.length / seconds,
          p95: intervals[Math.min(intervals.length - 1, Math.floor(intervals.length * 0.95))], frames: frames.length};
}

(async () => {
  const xvfb = desktop ? await startXvfb() : null;
  const site = await serve();
  const browser = await launch(xvfb && xvfb.display);
  try {
    for (let run = 1; run <= runs; ++run) {
      const figures = await measure(browser, site);
      console.log(`run ${run} (${figures.renderer}): first draw ${figures.firstDraw.toFixed(0)} ms, first frame ` +
                  `${figures.firstFrame.toFixed(0)} ms from navigation; ${figures.frames} frames at ` +
                  `${figures.fps.toFixed(1)} fps, p95 frame ${figures.p95.toFixed(1)} ms`);
    }
  } finally {
    await browser.close();
    await site.close();
    if (xvfb) xvfb.stop();
  }
})().catch(error => { console.error(error); process.exitCode = 1; });
