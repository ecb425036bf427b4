// The browser build's speed in headless Chromium, as a phone in landscape at 3x (make web-bench):
//   main-thread milliseconds per frame with 100 and 400 items in the scene (median, 95th percentile)
//   milliseconds from navigation to the first frame, on loopback
//   bytes transferred for one load, gzipped as the server sends them
// Headless Chromium draws with a software GPU, so these are the main thread's own milliseconds
// (the game's frame, its WebGL calls included), never frames per second.
import { dump, frames, gameShown, landscape, openGame, startBrowser } from '../../tests/web/phone.mjs';

const items = ['Crate', 'Barrel', 'Ball', 'Brick', 'Tyre', 'Plank', 'Weight', 'CrateBig'];
const measuredFrames = 240;
const loads = 5;

function percentile(sorted, p) {
  return sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];
}

// Fills the scene with `count` items in a grid over the ground, lets them fall for a second of
// fixed frames, then measures real frames as they tumble and settle.
async function frameTimes(page, count) {
  const steps = [{ load: 'Play' }];
  const columns = 20;
  for (let i = 0; i < count; ++i) {
    const x = -14 + (i % columns) * 1.5;
    const y = 2 + Math.floor(i / columns) * 1.5;
    steps.push({ spawn: items[i % items.length], at: [x, y], rotation: (i * 37) % 360 });
  }
  steps.push({ wait: 60 });
  const result = await page.evaluate((s) => window.knockabout.runScenario({ steps: s }), steps);
  if (!result.ok) throw new Error(result.error);
  await frames(page, 30);
  await frames(page, measuredFrames);
  const times = (await page.evaluate(() => window.knockabout.frameTimes())).slice(-measuredFrames).sort((a, b) => a - b);
  const state = await dump(page);
  return { count, objects: state.objects.length, median: percentile(times, 0.5), p95: percentile(times, 0.95) };
}

async function firstFrame(browser, url) {
  const context = await browser.createBrowserContext();  // nothing cached from the loads before
  const page = await context.newPage();
  await page.setViewport(landscape);
  const session = await page.createCDPSession();
  await session.send('Network.enable');
  let bytes = 0;
  session.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; });
  await page.goto(url);
  await gameShown(page);
  const ms = await page.evaluate(() => window.knockabout.firstFrameAt);
  await context.close();
  return { ms, bytes };
}

const b = await startBrowser();
try {
  const starts = [];
  for (let i = 0; i < loads; ++i) starts.push(await firstFrame(b.browser, b.url));
  const { page } = await openGame(b.browser, b.url, landscape, 'Play');
  const rows = [];
  for (const count of [100, 400]) rows.push(await frameTimes(page, count));
  const ms = starts.map((s) => s.ms).sort((a, b) => a - b);
  console.log('main-thread ms per frame (landscape 844x390 at 3x, headless Chromium, software GPU)');
  for (const r of rows) console.log(`  ${String(r.count).padStart(3)} items: median ${r.median.toFixed(2)} ms, p95 ${r.p95.toFixed(2)} ms`);
  console.log(`navigation to first frame: median ${percentile(ms, 0.5).toFixed(0)} ms over ${loads} loads (${ms.map((m) => m.toFixed(0)).join(', ')})`);
  console.log(`transferred for one load: ${(starts[0].bytes / 1048576).toFixed(2)} MiB gzipped`);
} finally {
  await b.close();
}
