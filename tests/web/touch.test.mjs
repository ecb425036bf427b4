// The game played with fingers on a touch phone's screen, through the browser's own touch events:
// a crate dragged out of the inventory lands in the scene, two fingers spread zoom the camera, and
// turning the phone lays the screen out anew where fingers still find everything.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { Fingers, dump, frames, landscape, made, openGame, portrait, startBrowser } from './phone.mjs';

const crateButton = 'PlayScreen/Inventory/Scroll/Pages/Props/Crate';

function centre(rect) {
  return { x: rect.x + rect.width / 2, y: rect.y + rect.height / 2 };
}

async function rect(page, path) {
  const r = await page.evaluate((p) => window.knockabout.elementRect(p), path);
  assert.ok(r, `${path} is on screen`);
  return r;
}

// A point of the game's screen, as fractions of its width and height from the top-left corner.
async function screenPoint(page, fx, fy) {
  const r = await rect(page, 'PlayScreen');
  return { x: r.x + r.width * fx, y: r.y + r.height * fy };
}

// Drags one finger from the centre of the crate's button to a point of the page, a few frames a step.
async function dragCrateTo(page, to) {
  const fingers = await Fingers.of(page);
  const from = centre(await rect(page, crateButton));
  await fingers.down([{ id: 0, ...from }]);
  await frames(page, 3);
  for (let i = 1; i <= 8; ++i) {
    await fingers.move([{ id: 0, x: from.x + ((to.x - from.x) * i) / 8, y: from.y + ((to.y - from.y) * i) / 8 }]);
    await frames(page, 2);
  }
  await fingers.up();
}

function crateComponent(crate, type) {
  return crate.components.find((c) => c.type === type);
}

// Waits until the newest crate lies still; returns it.
async function settledNewCrate(page, before) {
  let last = null;
  for (let tries = 0; tries < 40; ++tries) {
    await frames(page, 10);
    const crates = made(await dump(page), 'Crate');
    assert.equal(crates.length, before + 1, 'one crate more than before');
    const crate = crates.at(-1);
    if (last && Math.abs(crate.position[0] - last.position[0]) < 1e-3 && Math.abs(crate.position[1] - last.position[1]) < 1e-3)
      return crate;
    last = crate;
  }
  assert.fail('the crate never came to rest');
}

function assertLanded(crate) {
  assert.equal(crateComponent(crate, 'RigidBody').Simulated, true, 'the physics has it');
  // A one-unit crate at rest on the ground (its top at height 0), or on something there, has its
  // centre at least half a unit up.
  assert.ok(crate.position[1] > 0.45, `resting on the ground or on something on it, at ${crate.position}`);
}

describe('fingers on the game', () => {
  let b;
  before(async () => { b = await startBrowser(); });
  after(async () => { await b.close(); });

  it('drags a crate out of the inventory into the scene, where it falls and lands', async () => {
    const { page, problems } = await openGame(b.browser, b.url, landscape, 'Play');
    await frames(page, 10);
    const before = made(await dump(page), 'Crate').length;
    await dragCrateTo(page, await screenPoint(page, 0.62, 0.3));
    await frames(page, 2);
    const dropped = made(await dump(page), 'Crate').at(-1);
    const crate = await settledNewCrate(page, before);
    assertLanded(crate);
    assert.ok(crate.position[1] < dropped.position[1] - 1, `it fell from ${dropped.position[1]} to ${crate.position[1]}`);
    assert.deepEqual(problems, []);
    await page.close();
  });

  it('zooms the camera in when two fingers spread apart, and the page itself does not zoom', async () => {
    const { page } = await openGame(b.browser, b.url, landscape, 'Play');
    const close = await rect(page, 'PlayScreen/Inventory/Close');
    const fingers = await Fingers.of(page);
    await fingers.down([{ id: 0, ...centre(close) }]);
    await fingers.up();
    await frames(page, 30);
    const size = async () => (await dump(page)).objects.find((o) => o.name === 'Main Camera')
      .components.find((c) => c.type === 'Camera').OrthographicSize;
    const before = await size();
    const left = await screenPoint(page, 0.45, 0.5);
    const right = await screenPoint(page, 0.55, 0.5);
    await fingers.down([{ id: 0, ...left }]);
    await fingers.down([{ id: 0, ...left }, { id: 1, ...right }]);
    await frames(page, 2);
    for (let i = 1; i <= 6; ++i) {
      await fingers.move([{ id: 0, x: left.x - 12 * i, y: left.y }, { id: 1, x: right.x + 12 * i, y: right.y }]);
      await frames(page, 2);
    }
    await fingers.up();
    await frames(page, 10);
    const after = await size();
    assert.ok(after < before * 0.9, `the view narrowed from ${before} to ${after}`);
    const view = await page.evaluate(() => ({ scale: visualViewport.scale, x: scrollX, y: scrollY }));
    assert.deepEqual(view, { scale: 1, x: 0, y: 0 });
    await page.close();
  });

  it('lays the screen out anew when the phone turns, and fingers still find the inventory', async () => {
    const { page, problems } = await openGame(b.browser, b.url, landscape, 'Play');
    await frames(page, 10);
    const corner = 'PlayScreen/OpenConnections';  // held at the top-right corner
    const wide = { corner: await rect(page, corner), panel: await rect(page, 'PlayScreen/Inventory') };
    await page.setViewport(portrait);
    await frames(page, 10);
    const canvas = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    assert.deepEqual(canvas, [portrait.width * portrait.deviceScaleFactor, portrait.height * portrait.deviceScaleFactor]);
    const tall = { corner: await rect(page, corner), panel: await rect(page, 'PlayScreen/Inventory') };
    const fromRight = (r, width) => width - (r.x + r.width);
    assert.ok(Math.abs(fromRight(tall.corner, portrait.width) - fromRight(wide.corner, landscape.width)) < 1,
              `the corner button followed the right edge: ${JSON.stringify(wide.corner)} -> ${JSON.stringify(tall.corner)}`);
    assert.ok(tall.panel.height > wide.panel.height * 1.8, 'the inventory runs down the taller screen');
    for (const path of [crateButton, 'PlayScreen/Inventory/Close', corner]) {
      const r = await rect(page, path);
      assert.ok(r.x >= 0 && r.y >= 0 && r.x + r.width <= portrait.width && r.y + r.height <= portrait.height,
                `${path} is inside the turned screen: ${JSON.stringify(r)}`);
    }
    const before = made(await dump(page), 'Crate').length;
    await dragCrateTo(page, await screenPoint(page, 0.7, 0.3));
    assertLanded(await settledNewCrate(page, before));
    assert.deepEqual(problems, []);
    await page.close();
  });
});
