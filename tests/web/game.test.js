// The browser build in Debian's chromium (SwiftShader's WebGL2), served from 127.0.0.1.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const {SITE, PHONE, serve, launch, openPage, waitForGame, decodePng, countPixels, boundingBox, touch,
       frames} = require('./support');

const SHOTS = process.env.ARCHERY_WEB_SHOTS;  // a folder to keep the screenshots in, for a person to look at
const SUMMARY = /^level (\d+), won (\d+), lost (\d+)/;

async function screenshot(page, name) {
  const png = await page.screenshot();
  if (SHOTS) fs.writeFileSync(path.join(SHOTS, name + '.png'), png);
  return decodePng(png);
}

const isSky = ({r, g, b}) => b > 180 && b > r + 20 && g > r;
const isLane = ({r, g, b}) => b > r + 15 && r > 70 && r < 175 && b < 215;
const isRunner = ({r, g, b}) => b > r + 70 && b > g + 40;  // the runner's blue clothes
const isText = ({r, g, b}) => r > 235 && g > 235 && b > 235;
const isPageBackground = ({r, g, b}) => r < 30 && g < 30 && b < 40;  // page.css's #10141c
const isButton = ({r, g, b}) => Math.abs(r - 121) < 10 && Math.abs(g - 131) < 10 && Math.abs(b - 151) < 10;

test('the browser build', async t => {
  const site = await serve();
  const browser = await launch();
  t.after(async () => { await browser.close(); await site.close(); });

  await t.test('draws the start screen at phone and tablet sizes, to the device pixel ratio', async () => {
    const sizes = [
      {name: 'phone', viewport: PHONE},
      {name: 'tablet', viewport: {width: 768, height: 1024, deviceScaleFactor: 2, isMobile: true, hasTouch: true}},
      {name: 'landscape', viewport: {width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true}},
    ];
    for (const {name, viewport} of sizes) {
      const page = await openPage(browser, viewport);
      await page.goto(site.url);
      await waitForGame(page);
      const canvas = await page.evaluate(() => ({width: canvas.width, height: canvas.height}));
      assert.deepEqual(canvas, {width: viewport.width * viewport.deviceScaleFactor,
                                height: viewport.height * viewport.deviceScaleFactor}, name);
      const picture = await screenshot(page, 'start-' + name);
      const share = (region, test, step) => {
        const {count, total} = countPixels(picture, region, test, step);
        return count / total;
      };
      assert.ok(share({left: 0.3, right: 0.7, top: 0, bottom: 0.03}, isSky) > 0.9, `${name}: sky along the top`);
      assert.ok(share({left: 0.45, right: 0.55, top: 0.4, bottom: 0.5}, isLane) > 0.5, `${name}: a lane in the middle`);
      assert.ok(share({left: 0.35, right: 0.65, top: 0.45, bottom: 0.7}, isRunner, 2) > 0.0005, `${name}: the runner`);
      // The title is centred, and narrower than the window where the window is wider than the panel.
      assert.ok(share({left: 0.3, right: 0.7, top: 0.15, bottom: 0.45}, isText) > 0.01, `${name}: the title`);
      assert.deepEqual(page.lines.filter(line => /error/i.test(line)), [], name);
      await page.close();
    }
  });

  await t.test('keeps the game and its start panel inside the safe area of a phone with a notch', async () => {
    // Chromium takes the insets a phone reports through the devtools protocol, as the page's
    // env(safe-area-inset-*) values.
    const phones = [
      {name: 'notch-portrait', viewport: PHONE, insets: {top: 47, right: 0, bottom: 34, left: 0}},
      {name: 'notch-landscape', viewport: {width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true},
       insets: {top: 0, right: 47, bottom: 21, left: 47}},
    ];
    for (const {name, viewport, insets} of phones) {
      const page = await openPage(browser, viewport);
      const session = await page.target().createCDPSession();
      await session.send('Emulation.setSafeAreaInsetsOverride', {insets});
      await page.goto(site.url);
      await waitForGame(page);
      const safe = {left: insets.left, top: insets.top, width: viewport.width - insets.left - insets.right,
                    height: viewport.height - insets.top - insets.bottom};
      const canvas = await page.evaluate(() => {
        const {left, top, width, height} = canvas.getBoundingClientRect();
        return {left, top, width, height, pixels: [canvas.width, canvas.height]};
      });
      const scale = viewport.deviceScaleFactor;
      assert.deepEqual(canvas, {...safe, pixels: [safe.width * scale, safe.height * scale]}, `${name}: the canvas`);

      const picture = await screenshot(page, 'start-' + name);
      const fraction = {left: safe.left / viewport.width, right: (safe.left + safe.width) / viewport.width,
                        top: safe.top / viewport.height, bottom: (safe.top + safe.height) / viewport.height};
      // Nothing of the game under the notch or the corners: the strips outside are the page's.
      const strips = [{left: 0, right: fraction.left, top: 0, bottom: 1}, {left: fraction.right, right: 1, top: 0, bottom: 1},
                      {left: 0, right: 1, top: 0, bottom: fraction.top}, {left: 0, right: 1, top: fraction.bottom, bottom: 1}];
      for (const strip of strips.filter(({left, right, top, bottom}) => right > left && bottom > top)) {
        const {count, total} = countPixels(picture, strip, isPageBackground, 3);
        assert.equal(count, total, `${name}: only the page's background in ${JSON.stringify(strip)}`);
      }
      // The title and the tap prompt are drawn inside it.
      const band = (top, bottom) => ({left: fraction.left, right: fraction.right,
                                      top: fraction.top + top * (fraction.bottom - fraction.top),
                                      bottom: fraction.top + bottom * (fraction.bottom - fraction.top)});
      assert.ok(countPixels(picture, band(0.15, 0.35), isText).count > 0, `${name}: the title`);
      assert.ok(countPixels(picture, band(0.55, 0.75), isText).count > 0, `${name}: the tap prompt`);
      // The panel's two buttons sit whole in the safe area's bottom corners, labelled, with room
      // to their edges.
      const inPixels = {left: safe.left * scale, right: (safe.left + safe.width) * scale,
                        top: safe.top * scale, bottom: (safe.top + safe.height) * scale};
      const corners = [{side: 'left', left: 0, right: 0.5}, {side: 'right', left: 0.5, right: 1}];
      for (const {side, left, right} of corners) {
        const box = boundingBox(picture, {left, right, top: band(0.8, 1).top, bottom: 1}, isButton);
        assert.ok(box, `${name}: a button at the bottom ${side}`);
        assert.ok(box.left > inPixels.left && box.right < inPixels.right - 1 && box.bottom < inPixels.bottom - 1,
                  `${name}: the bottom ${side} button ${JSON.stringify(box)} inside ${JSON.stringify(inPixels)}`);
        const label = {left: box.left / picture.width, right: box.right / picture.width, top: box.top / picture.height,
                       bottom: box.bottom / picture.height};
        assert.ok(countPixels(picture, label, isText, 1).count > 0, `${name}: the bottom ${side} button's label`);
      }
      await page.close();
    }
  });

  await t.test('plays level 1 with touches: a tap starts it, drags shoot, and it ends won or lost', async () => {
    const page = await openPage(browser);
    await page.goto(site.url + '?level=1&levels=1');
    await waitForGame(page);
    const isTitle = picture => countPixels(picture, {left: 0.05, right: 0.95, top: 0.2, bottom: 0.35}, isText).count;
    const before = isTitle(await screenshot(page, 'touch-before'));
    await touch(page, 'touchStart', [[195, 620]]);
    await frames(page, 2);
    await touch(page, 'touchEnd', []);
    await frames(page, 30);
    const after = isTitle(await screenshot(page, 'touch-after-tap'));
    assert.ok(after < before / 4, `the tap took the start panel away (${before} title pixels, then ${after})`);
    // Pull back from the runner (the aim's dots show) and let go, again until the level is over:
    // its win or lose panel goes on through the button at the bottom, which ends this run.
    let summary = null;
    page.waitForLine(SUMMARY, 600000).then(line => { summary = line; }, () => {});
    const aim = async () => {
      await touch(page, 'touchStart', [[195, 700]]);
      for (let step = 1; step <= 6; ++step) {
        await frames(page, 1);
        await touch(page, 'touchMove', [[195 - step * 4, 700 + step * 15]]);
      }
      await frames(page, 2);
    };
    await aim();
    const aiming = await screenshot(page, 'touch-aiming');
    const dots = countPixels(aiming, {left: 0.4, right: 0.6, top: 0.4, bottom: 0.55}, isText).count;
    assert.ok(dots > 0, 'the aim shows its path');
    await touch(page, 'touchEnd', []);
    // An arrow that hits a button turns it green as its gate opens.
    const isPressed = ({r, g, b}) => g > 200 && r < 120 && b < 150;
    let pressed = false;
    for (let shot = 0; !summary && shot < 40; ++shot) {
      await frames(page, 30);
      if (!pressed && !summary) {
        const picture = await screenshot(page, 'touch-after-shot');
        pressed = countPixels(picture, {left: 0.1, right: 0.9, top: 0.2, bottom: 1}, isPressed, 4).count > 0;
      }
      await touch(page, 'touchStart', [[195, 640]]);
      await frames(page, 2);
      await touch(page, 'touchEnd', []);
      await frames(page, 10);
      if (summary) break;
      await aim();
      await touch(page, 'touchEnd', []);
    }
    assert.ok(pressed, 'a shot pressed a button');
    const [, level, won, lost] = SUMMARY.exec(await page.waitForLine(SUMMARY));
    assert.equal(Number(won) + Number(lost), 1, 'one level played');
    assert.equal(Number(level), 1 + Number(won));
    await page.close();
  });

  await t.test('the autopilot wins two levels, a reload goes on from the stored level, and so does an offline one',
               async () => {
    const page = await openPage(browser);
    await page.goto(site.url + '?level=1&autoplay=1&levels=2');
    assert.match(await page.waitForLine(SUMMARY), /^level 3, won 2, lost 0/);
    await page.waitForLine(/Stored settings kept by the browser/);
    await page.evaluate(() => navigator.serviceWorker.ready);

    page.forgetLines();
    await page.goto(site.url + '?autoplay=1&levels=1');
    assert.match(await page.waitForLine(SUMMARY), /^level 4, won 1, lost 0/, 'started at the stored level 3');
    await page.waitForLine(/Stored settings kept by the browser/);

    page.forgetLines();
    await page.setOfflineMode(true);
    await page.goto(site.url + '?autoplay=1&levels=1');
    assert.match(await page.waitForLine(SUMMARY), /^level 5, won 1, lost 0/, 'started offline at level 4');
    await page.setOfflineMode(false);
    await page.close();
  });

  await t.test('the playable ad is one file of at most 5 MB whose call to action goes through mraid', async () => {
    const file = path.join(SITE, 'playable.html');
    assert.ok(fs.statSync(file).size <= 5 * 1000 * 1000, `playable.html has ${fs.statSync(file).size} bytes`);
    const page = await openPage(browser);
    const outside = [];
    page.on('request', request => { if (!request.url().startsWith('data:')) outside.push(request.url()); });
    // A host that shows the ad a moment after it loads.
    await page.evaluateOnNewDocument(() => {
      const listeners = {};
      window.mraidOpened = [];
      window.mraid = {
        state: 'loading', viewable: false,
        getState() { return this.state; },
        isViewable() { return this.viewable; },
        addEventListener(name, listener) { (listeners[name] = listeners[name] || []).push(listener); },
        open(url) { window.mraidOpened.push(url); },
        fire(name, value) { for (const listener of listeners[name] || []) listener(value); },
      };
    });
    await page.goto(site.url + 'playable.html?autoplay=1');
    await page.evaluate(() => { mraid.state = 'default'; mraid.fire('ready'); });
    await frames(page, 10);
    assert.equal(await page.evaluate(() => document.body.dataset.started), undefined, 'waits until viewable');
    await page.evaluate(() => { mraid.viewable = true; mraid.fire('viewableChange', true); });
    assert.match(await page.waitForLine(SUMMARY), /^level 3, won 2, lost 0/);
    await page.waitForSelector('#end-card', {visible: true});
    await screenshot(page, 'playable-end-card');
    await page.click('#call-to-action');
    const opened = await page.evaluate(() => window.mraidOpened);
    assert.equal(opened.length, 1);
    assert.match(opened[0], /^https:\/\//);
    assert.deepEqual(outside.filter(url => !url.endsWith('/playable.html?autoplay=1')), [], 'nothing loaded besides the page');
    await page.close();
  });
});
