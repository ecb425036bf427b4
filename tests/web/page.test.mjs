// The page as a phone opens it: it loads without a single error, fills the screen at the
// device's pixel ratio, can be added to a home screen, and plays again offline.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { Fingers, frames, gameShown, landscape, openGame, portrait, startBrowser } from './phone.mjs';

describe('the page on a phone', () => {
  let b;
  before(async () => { b = await startBrowser(); });
  after(async () => { await b.close(); });

  for (const [name, viewport] of [['landscape at 3x', landscape], ['portrait at 2x', { ...portrait, deviceScaleFactor: 2 }]]) {
    it(`loads with no error and fills the screen at the pixel ratio (${name})`, async () => {
      const { page, problems } = await openGame(b.browser, b.url, viewport);
      await frames(page, 30);
      assert.deepEqual(problems, []);
      const shown = await page.evaluate(() => {
        const canvas = document.getElementById('canvas');
        const box = canvas.getBoundingClientRect();
        return {
          backing: [canvas.width, canvas.height],
          box: [box.left, box.top, box.width, box.height],
          scrolls: document.scrollingElement.scrollHeight > innerHeight || document.scrollingElement.scrollWidth > innerWidth,
          loadingLeft: document.getElementById('loading') !== null,
        };
      });
      const r = viewport.deviceScaleFactor;
      assert.deepEqual(shown.backing, [viewport.width * r, viewport.height * r]);
      assert.deepEqual(shown.box, [0, 0, viewport.width, viewport.height]);
      assert.equal(shown.scrolls, false, 'the page itself never scrolls');
      assert.equal(shown.loadingLeft, false, 'the loading screen goes with the first frame');
      await page.close();
    });
  }

  it('shows its progress while loading', async () => {
    const page = await b.browser.newPage();
    await page.setViewport(landscape);
    // Each width the bar takes, from the first script on, until the game shows.
    await page.evaluateOnNewDocument(() => {
      window.barWidths = [];
      new MutationObserver(() => {
        const fill = document.getElementById('fill');
        if (fill && window.barWidths.at(-1) !== fill.style.width) window.barWidths.push(fill.style.width);
      }).observe(document, { subtree: true, attributes: true, attributeFilter: ['style'] });
    });
    await page.goto(b.url);
    await gameShown(page);
    const widths = await page.evaluate(() => window.barWidths.map(parseFloat));
    assert.ok(widths.length >= 1, `the bar moved: ${widths}`);
    assert.equal(widths.at(-1), 100);
    assert.deepEqual(widths, [...widths].sort((x, y) => x - y), 'the bar only grows');
    await page.close();
  });

  it('goes fullscreen on the first tap', async () => {
    const { page, problems } = await openGame(b.browser, b.url);
    assert.equal(await page.evaluate(() => document.fullscreenElement), null);
    const fingers = await Fingers.of(page);
    await fingers.down([{ id: 0, x: landscape.width * 0.7, y: landscape.height * 0.5 }]);
    await fingers.up();
    await frames(page, 5);
    assert.equal(await page.evaluate(() => document.fullscreenElement?.tagName), 'HTML');
    assert.deepEqual(problems, []);
    await page.close();
  });

  it('can be added to a home screen: a manifest with real icons of its sizes', async () => {
    const { page } = await openGame(b.browser, b.url);
    const icons = await page.evaluate(async () => {
      const link = document.querySelector('link[rel=manifest]');
      const manifest = await (await fetch(link.href)).json();
      const base = new URL(link.href);
      return Promise.all(manifest.icons.map((icon) => new Promise((done) => {
        const img = new Image();
        img.onload = () => done({ sizes: icon.sizes, got: `${img.naturalWidth}x${img.naturalHeight}`, display: manifest.display });
        img.onerror = () => done({ sizes: icon.sizes, got: 'missing' });
        img.src = new URL(icon.src, base).href;
      })));
    });
    assert.ok(icons.some((i) => i.sizes === '192x192') && icons.some((i) => i.sizes === '512x512'), JSON.stringify(icons));
    for (const icon of icons) assert.equal(icon.got, icon.sizes);
    assert.equal(icons[0].display, 'fullscreen');
    await page.close();
  });

  it('plays offline once it has been loaded', async () => {
    const { page, problems } = await openGame(b.browser, b.url);
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      // The worker takes the page over once it has cached every file.
      if (!navigator.serviceWorker.controller)
        await new Promise((done) => navigator.serviceWorker.addEventListener('controllerchange', done, { once: true }));
    });
    await page.setOfflineMode(true);
    problems.length = 0;
    await page.reload();
    await gameShown(page, problems);
    await frames(page, 10);
    const scene = await page.evaluate(() => JSON.parse(window.knockabout.dump()).scene);
    assert.equal(scene, 'MainMenu');
    assert.deepEqual(problems, []);
    await page.setOfflineMode(false);
    await page.close();
  });
});
