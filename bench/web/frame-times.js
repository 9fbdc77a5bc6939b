// Measures the browser build in headless chromium at 390 x 844 x 3 (SwiftShader's WebGL2):
// time from navigation to the first drawn frame, then frames per second and the 95th
// percentile frame time while the autopilot plays one level. A measurement, not a test:
//   NODE_PATH=build/web/test-modules/node_modules node bench/web/frame-times.js
const {serve, launch, openPage, waitForGame} = require('../../tests/web/support');

(async () => {
  const site = await serve();
  const browser = await launch();
  try {
    const page = await openPage(browser);
    const navigated = Date.now();
    await page.goto(site.url + '?level=1&autoplay=1&levels=1');
    await waitForGame(page);
    const firstFrame = Date.now() - navigated;
    await page.evaluate(() => {
      window.frameTimes = [];
      let last = performance.now();
      const tick = now => { window.frameTimes.push(now - last); last = now; requestAnimationFrame(tick); };
      requestAnimationFrame(tick);
    });
    await page.waitForLine(/^level \d+, won/, 600000);
    const times = (await page.evaluate(() => window.frameTimes)).slice(1).sort((a, b) => a - b);
    const seconds = times.reduce((sum, t) => sum + t, 0) / 1000;
    console.log(`first frame ${firstFrame} ms after navigation; ${times.length} frames in ${seconds.toFixed(1)} s: ` +
                `${(times.length / seconds).toFixed(1)} fps, p95 frame ${times[Math.floor(times.length * 0.95)].toFixed(1)} ms`);
  } finally {
    await browser.close();
    await site.close();
  }
})();
