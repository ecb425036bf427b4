// The game's own behaviour in the page: a changed setting is still there after a reload, and a
// scenario runs to exactly the same state in the browser as on the desktop.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { dump, frames, gameShown, landscape, openGame, repo, startBrowser } from './phone.mjs';

const nativeGame = process.env.KNOCKABOUT_EXE || join(repo, 'build', 'release', 'knockabout');

function settings(state) {
  return state.objects.find((o) => o.name === 'Settings').components.find((c) => c.type === 'Settings');
}

describe('the game in the page', () => {
  let b;
  before(async () => { b = await startBrowser(); });
  after(async () => { await b.close(); });

  it('keeps a changed volume across a reload', async () => {
    const { page, problems } = await openGame(b.browser, b.url);
    assert.equal(settings(await dump(page))._cachedSound, 1);
    const result = await page.evaluate(() => window.knockabout.runScenario({
      steps: [{ load: 'Play' }, { wait: 2 }, { call: 'Settings', component: 'Settings', method: 'SetSound', argument: 0.25 }],
    }));
    assert.deepEqual(result, { ok: true });
    await page.evaluate(() => window.knockabout.persisted());
    await page.reload();
    await gameShown(page, problems);
    await frames(page, 5);
    assert.equal(settings(await dump(page))._cachedSound, 0.25);
    assert.deepEqual(problems, []);
    await page.close();
  });

  it('runs a scenario to the same state as the desktop build, byte for byte', async () => {
    const scenarioFile = join(repo, 'tests', 'web', 'scenarios', 'shared.json');
    const work = mkdtempSync(join(tmpdir(), 'knockabout-shared-'));
    try {
      execFileSync(nativeGame, ['--headless', '--scenario', scenarioFile], {
        cwd: work,
        env: { ...process.env, KNOCKABOUT_DATA_DIR: join(work, 'data'), SDL_AUDIODRIVER: 'dummy', SDL_VIDEODRIVER: 'dummy' },
        stdio: ['ignore', 'ignore', 'inherit'],
      });
      const desktop = readFileSync(join(work, 'out', 'web', 'shared.json'), 'utf8');
      // The scenario's screen points are on the desktop's 1280x720 screen: the same drawable here.
      const { page } = await openGame(b.browser, b.url, { ...landscape, width: 640, height: 360, deviceScaleFactor: 2 });
      // One evaluation: no animation frame may run between the scenario's end and the dump.
      const browser = await page.evaluate((text) => {
        const result = window.knockabout.runScenario(text);
        return { result, state: window.knockabout.dump() };
      }, readFileSync(scenarioFile, 'utf8'));
      assert.deepEqual(browser.result, { ok: true });
      assert.ok(desktop.length > 1000 && JSON.parse(desktop).frame > 200, 'the scenario ran for a while');
      assert.ok(browser.state === desktop, firstDifference(desktop, browser.state));
      await page.close();
    } finally {
      rmSync(work, { recursive: true, force: true });
    }
  });
});

function firstDifference(a, b) {
  const left = a.split('\n');
  const right = b.split('\n');
  for (let i = 0; i < Math.max(left.length, right.length); ++i)
    if (left[i] !== right[i]) return `line ${i + 1}: desktop ${JSON.stringify(left[i])}, browser ${JSON.stringify(right[i])}`;
  return 'the same';
}
