// Headless Chromium as a touch phone on the browser build, for the tests and the benchmark.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { serve } from '../../scripts/web-serve.mjs';

export const repo = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
export const webDir = process.env.KNOCKABOUT_WEB_DIR || join(repo, 'build', 'web');

export const landscape = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };
export const portrait = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: false };

// The browser: $CHROMIUM, else the first chromium on PATH.
function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch { /* the next name */ }
  }
  throw new Error('no chromium on PATH (Debian: apt-get install chromium), nor in $CHROMIUM');
}

// One server and one browser with a profile of its own; close() ends both and removes the profile.
export async function startBrowser() {
  const { server, url } = await serve(webDir);
  const profile = mkdtempSync(join(tmpdir(), 'knockabout-chromium-'));
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required',
                // A page in the background still gets its animation frames.
                '--disable-background-timer-throttling', '--disable-renderer-backgrounding'];
  // Chromium refuses to start as root unless its sandbox is off; players are never root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, userDataDir: profile, args });
  return {
    browser,
    url,
    async close() {
      await browser.close();
      server.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Opens the game in a new tab of the phone's size, in a browser context of its own (no storage
// shared with other tabs), and waits for its first frame. `problems` collects every console
// error, uncaught exception and failed request from the start. Closing the page ends its context.
export async function openGame(browser, url, viewport = landscape, scene = null) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.once('close', () => context.close().catch(() => {}));
  const problems = [];
  page.on('console', (m) => { if (m.type() === 'error') problems.push(`console: ${m.text()}`); });
  page.on('pageerror', (e) => problems.push(`page: ${e.message}`));
  page.on('requestfailed', (r) => problems.push(`request: ${r.url()} ${r.failure()?.errorText}`));
  await page.setViewport(viewport);
  await page.goto(url);
  await gameShown(page, problems);
  // A fresh browser is a first run, and the video guide would open over the play screen: the
  // tests play as a returning player. The game opens on its main menu; a test that plays names
  // the map to go to (as --scene does).
  const steps = [{ load: 'MainMenu' }, { call: 'Settings', component: 'Settings', method: 'SetIsFirstTimePlay', argument: false }];
  if (scene) steps.push({ load: scene });
  steps.push({ wait: 20 });
  const started = await page.evaluate((s) => window.knockabout.runScenario({ steps: s }), steps);
  if (!started.ok) throw new Error(`the game did not start${scene ? ` in ${scene}` : ''}: ${started.error}`);
  return { page, problems };
}

// Waits for the first frame of the game in the page (after a load or a reload).
export async function gameShown(page, problems = []) {
  try {
    await page.waitForFunction(() => window.knockabout && window.knockabout.firstFrameAt !== null, { timeout: 60000 });
  } catch (e) {
    throw new Error(`the game showed no frame: ${e.message}\n${problems.join('\n')}`);
  }
}

export async function dump(page) {
  return JSON.parse(await page.evaluate(() => window.knockabout.dump()));
}

// Waits for n more animation frames of the page.
export function frames(page, n) {
  return page.evaluate((count) => new Promise((done) => {
    const next = (left) => (left === 0 ? done() : requestAnimationFrame(() => next(left - 1)));
    next(count);
  }), n);
}

// Real touch events through the browser's input pipeline, as a finger on a phone's screen makes
// them. Each finger is {id, x, y} in CSS pixels.
export class Fingers {
  constructor(session) {
    this.session = session;
  }
  static async of(page) {
    return new Fingers(await page.createCDPSession());
  }
  send(type, touchPoints) {
    return this.session.send('Input.dispatchTouchEvent', {
      type,
      touchPoints: touchPoints.map(({ id, x, y }) => ({ id, x, y, radiusX: 4, radiusY: 4, force: 1 })),
    });
  }
  down(points) { return this.send('touchStart', points); }
  move(points) { return this.send('touchMove', points); }
  up() { return this.send('touchEnd', []); }
}

// The objects of a dump made from the named template.
export function made(state, template) {
  const found = [];
  const walk = (objects) => {
    for (const o of objects || []) {
      if (o.template === template) found.push(o);
      walk(o.children);
    }
  };
  walk(state.objects || state);
  return found;
}
