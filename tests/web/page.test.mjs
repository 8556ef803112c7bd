// The game's page in headless Chromium, as a player uses it: the layout of
// the title and a level, clicks in real time, GAME OVER, the three ways to
// end, bad addresses, and, for the clicks a player made, the very state the
// native simulator reaches. Then the stacked page of the benchmark (a won
// level under the next), a counter past a million and the win screen. The
// title, a level, GAME OVER and the win screen pass axe-core's rules with no
// serious or critical violation.
//
//   OSTRAVEL_NATIVE_SIM=build/release/app/ostravel-sim OSTRAVEL_WEB_SITE=build/web/site \
//   OSTRAVEL_WEB_STACKED_SITE=build/web/bench-site \
//   OSTRAVEL_WEB_COUNTER_SITE=build/web/tests/web/counter-site \
//   OSTRAVEL_WEB_WIN_SITE=build/web/tests/web/win-site node --test tests/web/page.test.mjs
//
// The page's hooks for tests are in session.mjs.

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { collectErrors, consoleLines, launchChromium, serveDirectory } from './browser.mjs';
import { builtPaths, controlOf, dumpTime, freshWindowMs, liveLastState, scriptWithDumps, simulate, windowOf } from './session.mjs';

const env = builtPaths(['OSTRAVEL_NATIVE_SIM', 'OSTRAVEL_WEB_SITE', 'OSTRAVEL_WEB_STACKED_SITE', 'OSTRAVEL_WEB_COUNTER_SITE',
  'OSTRAVEL_WEB_WIN_SITE']);
const pictures = fileURLToPath(new URL('../../data/pictures/', import.meta.url));
const axeSource = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

// Long enough that only a hang runs into it.
const hang = 10000;

let browser;
const servers = {};
before(async () => {
  servers.site = await serveDirectory(env.OSTRAVEL_WEB_SITE);
  servers.stacked = await serveDirectory(env.OSTRAVEL_WEB_STACKED_SITE);
  servers.counter = await serveDirectory(env.OSTRAVEL_WEB_COUNTER_SITE);
  servers.win = await serveDirectory(env.OSTRAVEL_WEB_WIN_SITE);
  browser = await launchChromium();
});
after(async () => {
  await browser?.close();
  for (const server of Object.values(servers))
    await server.close();
});

// Opens `path` on `server` in a new tab and runs `body({ page, errors,
// warnings })`; then checks that the page raised no error, and closes it.
async function withPage(server, path, body, { beforeLoad, context = browser.context } = {}) {
  const page = await context.newPage();
  page.setDefaultTimeout(hang);
  if (beforeLoad)
    await beforeLoad(page);
  const errors = collectErrors(page);
  const warnings = consoleLines(page, 'warning');
  try {
    await page.goto(server.origin + path);
    await body({ page, errors, warnings });
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
}

// The player's page, once the game has started.
function withGame(query, body) {
  return withPage(servers.site, `/index.html${query}`, async (opened) => {
    await opened.page.waitForFunction(() => window.ostravel !== undefined);
    await opened.page.locator(windowOf('Form1')).waitFor();
    await body(opened);
  });
}

// Not an assertion: a window just shown ignores clicks for a moment.
function pastFreshWindow(page) {
  return page.waitForTimeout(freshWindowMs + 100);
}

async function chooseLevel(page, level) {
  await pastFreshWindow(page);
  await page.click(controlOf('Form1', `Command${level}`));
  await page.locator(windowOf(`LEVEL${level}`)).waitFor();
}

async function rectOf(page, selector) {
  const box = await page.locator(selector).boundingBox();
  assert.ok(box, `${selector} is displayed`);
  return [box.x, box.y, box.width, box.height];
}

function script(page) {
  return page.evaluate(() => window.ostravel.script());
}

// The next dump that shows a whole millisecond, with the wall time it was
// read at.
async function settledDump(page) {
  const handle = await page.waitForFunction(() => {
    const dump = window.ostravel.dump();
    return dump && { dump, wall: performance.now() };
  });
  return handle.jsonValue();
}

// A CSS colour as the page computes it, for comparing system colours.
function computedColour(page, css) {
  return page.evaluate((value) => {
    const probe = document.createElement('i');
    probe.style.color = value;
    document.body.append(probe);
    const colour = getComputedStyle(probe).color;
    probe.remove();
    return colour;
  }, css);
}

// axe-core's rules on the page as it shows now: every violation as serious
// or critical, with where it was found.
async function seriousAccessibilityFaults(page) {
  if (!(await page.evaluate(() => 'axe' in window)))
    await page.addScriptTag({ path: axeSource });
  const violations = await page.evaluate(() => window.axe.run(document, { resultTypes: ['violations'] })
    .then((results) => results.violations.map(({ id, impact, nodes }) => ({ id, impact, where: nodes.map((n) => n.target.join(' ')) }))));
  return violations.filter(({ impact }) => impact === 'serious' || impact === 'critical');
}

const sansFamily = '"MS Sans Serif", "Liberation Sans", Arimo, "DejaVu Sans", sans-serif';

test('the title screen: its controls at their pixel places, its picture unscaled, its caption and icon on the tab', async () => {
  await withGame('', async ({ page }) => {
    assert.deepEqual(await page.$$eval('[data-window]', (layers) => layers.map((l) => l.dataset.window)), ['Form1']);
    assert.equal(await page.title(), 'Ostravel');

    for (const [control, text, rect] of [
      ['Command8', 'Close', [16, 16, 121, 41]],
      ['Command1', '1', [80, 400, 57, 33]],
      ['Command2', '2', [152, 400, 57, 33]],
      ['Command3', '3', [224, 400, 57, 33]],
      ['Command4', '4', [296, 400, 57, 33]],
      ['Command5', '5', [368, 400, 57, 33]],
      ['Command6', '6', [440, 400, 57, 33]],
      ['Command7', '7', [512, 400, 57, 33]],
    ]) {
      const selector = controlOf('Form1', control);
      assert.deepEqual(await rectOf(page, selector), rect, control);
      assert.deepEqual(await page.$eval(selector, (b) => [b.tagName, b.textContent, b.disabled]), ['BUTTON', text, false], control);
    }
    const label = controlOf('Form1', 'Label1');
    assert.deepEqual(await rectOf(page, label), [8, 408, 49, 17]);
    assert.deepEqual(
      await page.$eval(label, (l) => {
        const style = getComputedStyle(l);
        return [l.textContent, style.fontSize, style.fontFamily, style.textAlign, style.backgroundColor, style.color];
      }),
      ['Level', '16px', sansFamily, 'left', 'rgb(0, 0, 0)', await computedColour(page, 'HighlightText')],
    );

    // The layer fills the page, black, with the title art at its top-left.
    const layer = windowOf('Form1');
    const viewport = page.viewportSize();
    assert.deepEqual(await rectOf(page, layer), [0, 0, viewport.width, viewport.height]);
    assert.deepEqual(
      await page.$eval(layer, (l) => {
        const style = getComputedStyle(l);
        return [style.backgroundColor, l.dataset.picture, style.backgroundImage.startsWith('url("blob:'),
          style.backgroundRepeat, style.backgroundPosition, style.backgroundSize, style.imageRendering];
      }),
      ['rgb(0, 0, 0)', 'pictures/title-art.webp', true, 'no-repeat', '0px 0px', '607px 392px', 'pixelated'],
    );
    // Pixel for pixel: a stretch of the screen free of controls is the PNG's.
    const clip = { x: 150, y: 70, width: 440, height: 300 };
    const shot = (await page.screenshot({ clip })).toString('base64');
    const differing = await page.evaluate(async ({ shot, clip }) => {
      const pixels = async (source, x, y) => {
        const image = await createImageBitmap(await (await fetch(source)).blob());
        const canvas = new OffscreenCanvas(clip.width, clip.height);
        const context = canvas.getContext('2d');
        context.drawImage(image, -x, -y);
        return context.getImageData(0, 0, clip.width, clip.height).data;
      };
      const screen = await pixels(`data:image/png;base64,${shot}`, 0, 0);
      const art = await pixels('pictures/title-art.png', clip.x, clip.y);
      let count = 0;
      for (let i = 0; i < art.length; ++i)
        count += art[i] !== screen[i];
      return count;
    }, { shot, clip });
    assert.equal(differing, 0);

    assert.deepEqual(await seriousAccessibilityFaults(page), [], 'the title screen');

    const icon = await page.$eval('link[rel="icon"]', (link) => link.href);
    const served = Buffer.from(await (await page.request.get(icon)).body());
    assert.deepEqual(served, readFileSync(join(pictures, 'hero.png')));
  });
});

test('choosing LEVEL4 hides the title for good and shows LEVEL4 in its layout, front to back', async () => {
  await withGame('', async ({ page }) => {
    await chooseLevel(page, 4);
    assert.equal(await page.locator(windowOf('Form1')).isHidden(), true);
    assert.equal(await page.title(), 'LEVEL4');

    for (const [control, rect] of [
      ['Picture1', [16, 288, 64, 64]],   // the hero
      ['Picture2', [16, 352, 601, 81]],  // the floor
      ['Picture4', [80, 16, 126, 17]],   // the energy bar
      ['Command4', [480, 352, 41, 33]],  // Jump
      ['Command3', [480, 392, 41, 33]],  // Stop
      ['Command2', [528, 392, 57, 33]],  // Right
      ['Command1', [416, 392, 57, 33]],  // Left
      ['Command5', [32, 376, 89, 25]],   // Quit, inside the floor
      ['Label1', [24, 16, 49, 17]],
      ['Label2', [456, 24, 121, 33]],
    ])
      assert.deepEqual(await rectOf(page, controlOf('LEVEL4', control)), rect, control);
    assert.deepEqual((await rectOf(page, controlOf('LEVEL4', 'Picture3'))).slice(2), [64, 64]);
    assert.equal(await page.locator(controlOf('LEVEL4', 'Label3')).isHidden(), true);

    const look = (control) =>
      page.$eval(controlOf('LEVEL4', control), (e) => {
        const style = getComputedStyle(e);
        return [style.backgroundColor, e.dataset.picture ?? 'none', e.style.backgroundSize || 'auto', style.imageRendering];
      });
    assert.deepEqual(await look('Picture1'), [await computedColour(page, 'Canvas'), 'pictures/hero.webp', '64px 64px', 'pixelated']);
    assert.deepEqual(await look('Picture3'),
      [await computedColour(page, 'Canvas'), 'pictures/small-robot.webp', '64px 64px', 'pixelated']);
    assert.deepEqual(await look('Picture2'), ['rgb(255, 128, 128)', 'none', 'auto', 'pixelated']);
    assert.deepEqual(await look('Picture4'), ['rgb(255, 0, 255)', 'none', 'auto', 'pixelated']);
    assert.deepEqual(
      await page.$eval(controlOf('LEVEL4', 'Label2'), (l) => {
        const style = getComputedStyle(l);
        return [/^\d+$/.test(l.textContent), style.fontSize, style.fontFamily, style.textAlign, style.backgroundColor, style.color];
      }),
      [true, '32px', sansFamily, 'right', await computedColour(page, 'ButtonFace'), await computedColour(page, 'ButtonText')],
    );

    // Back to front as the page paints them: labels first, then the boxes
    // and buttons in the reverse of the model's front-to-back order, the
    // Quit button inside the floor. No control sets its own z-index.
    const order = await page.$eval(windowOf('LEVEL4'), (layer) => {
      const names = (element) => [...element.children].map((child) =>
        child.children.length > 0 ? [child.dataset.control, names(child)] : child.dataset.control);
      return [names(layer), [...layer.querySelectorAll('[data-control]')].map((e) => getComputedStyle(e).zIndex)];
    });
    assert.deepEqual(order[0], ['Label3', 'Label2', 'Label1', 'Picture3', 'Picture1', ['Picture2', ['Command5']],
      'Command1', 'Command2', 'Command3', 'Command4', 'Picture4']);
    assert.ok(order[1].every((z) => z === 'auto'), order[1].join());
    // What is hit where they overlap: Jump stands on the floor.
    assert.equal(await page.evaluate(() => document.elementFromPoint(500, 360).dataset.control), 'Command4');
    assert.deepEqual(await seriousAccessibilityFaults(page), [], 'LEVEL4');
  });
});

test('a double click on the title\'s "1" does not quit on LEVEL1, whose Quit lies under it; Quit ends the game', async () => {
  await withGame('?seed=5', async ({ page }) => {
    // A point on both the title's "1" and LEVEL1's Quit.
    const [x, y] = [92, 418];
    await pastFreshWindow(page);
    await page.mouse.dblclick(x, y);
    await page.locator(windowOf('LEVEL1')).waitFor();
    assert.equal(await page.evaluate(([x, y]) => document.elementFromPoint(x, y).dataset.control, [x, y]), 'Command5');
    assert.match(await script(page), /^seed 5\n\d+ click Form1 Command1\n$/);
    assert.equal(await page.locator('.ended').count(), 0);

    // LEVEL1 carries its Quit on the window, in front of the floor.
    assert.deepEqual(await rectOf(page, controlOf('LEVEL1', 'Command5')), [24, 408, 81, 21]);
    assert.deepEqual((await rectOf(page, controlOf('LEVEL1', 'Picture3'))).slice(2), [93, 182]);
    const right = await page.$(controlOf('LEVEL1', 'Command2'));
    await pastFreshWindow(page);
    await page.click(controlOf('LEVEL1', 'Command5'));

    await page.locator('.ended').waitFor();
    assert.equal(await page.locator('[data-window]').count(), 0);
    assert.match(await page.locator('.ended').textContent(), /^The game has ended\. Play again · Download replay/);
    assert.equal(await page.$eval('.ended a', (a) => a.getAttribute('href')), '/index.html?seed=5');
    assert.equal(await page.title(), 'Ostravel');
    const ended = await script(page);
    assert.match(ended, /^seed 5\n\d+ click Form1 Command1\n\d+ click LEVEL1 Command5\n$/);

    // Nothing reaches the game any more: not a button kept from before the
    // end, not a click where the buttons were.
    await right.evaluate((button) => button.click());
    await page.mouse.click(x, y);
    await page.mouse.click(550, 408);
    assert.equal(await script(page), ended);
    assert.equal(await page.evaluate(() => window.ostravel.dump()), null);

    await page.click('.ended a');
    await page.locator(windowOf('Form1')).waitFor();
    await page.waitForFunction(() => window.ostravel !== undefined);
    assert.equal(await script(page), 'seed 5\n');
  });
});

test('Close on the title screen and Quit inside the floor end the game too', async () => {
  for (const { level, window, control } of [
    { level: null, window: 'Form1', control: 'Command8' },
    { level: 4, window: 'LEVEL4', control: 'Command5' },
  ]) {
    await withGame('', async ({ page }) => {
      if (level !== null)
        await chooseLevel(page, level);
      await pastFreshWindow(page);
      await page.click(controlOf(window, control));
      await page.locator('.ended').waitFor();
      assert.equal(await page.locator('[data-window]').count(), 0, `${window} ${control}`);
      assert.match(await script(page), new RegExp(`\\d+ click ${window} ${control}\\n$`));
    });
  }
});

test('Right moves the hero frame by frame in real time, with nothing more than the one click', async () => {
  await withGame('', async ({ page }) => {
    await chooseLevel(page, 4);
    await pastFreshWindow(page);
    const hero = controlOf('LEVEL4', 'Picture1');
    const [startX] = await rectOf(page, hero);
    const before = await settledDump(page);
    await page.click(controlOf('LEVEL4', 'Command2'));
    // The hero's place at each display frame until he has walked 40 pixels.
    const places = await page.evaluate(
      (selector) =>
        new Promise((done) => {
          const hero = document.querySelector(selector);
          const seen = [];
          const look = () => {
            seen.push(hero.getBoundingClientRect().x);
            if (seen.at(-1) >= seen[0] + 40)
              done(seen);
            else
              requestAnimationFrame(look);
          };
          requestAnimationFrame(look);
        }),
      hero,
    );
    const later = await settledDump(page);
    assert.ok(places[0] >= startX);
    assert.deepEqual(places, [...places].sort((a, b) => a - b), 'he only goes right');
    assert.ok(new Set(places).size >= 3, `he walks in steps, not in one jump: ${places.join(' ')}`);
    assert.ok(dumpTime(later.dump) > dumpTime(before.dump));
    assert.match(await script(page), /^seed \d+\n\d+ click Form1 Command4\n\d+ click LEVEL4 Command2\n$/);
  });
});

test('standing still on LEVEL4 ends in GAME OVER: the hero gone, the four movement buttons disabled, Quit not', async () => {
  await withGame('', async ({ page }) => {
    await chooseLevel(page, 4);
    await page.locator(controlOf('LEVEL4', 'Label3')).waitFor({ timeout: 60000 });
    assert.equal(await page.locator(controlOf('LEVEL4', 'Label3')).textContent(), 'GAME OVER');
    for (const control of ['Command1', 'Command2', 'Command3', 'Command4'])
      assert.equal(await page.locator(controlOf('LEVEL4', control)).isDisabled(), true, control);
    assert.equal(await page.locator(controlOf('LEVEL4', 'Command5')).isEnabled(), true);
    assert.equal(await page.locator(controlOf('LEVEL4', 'Picture1')).isHidden(), true);
    const { dump } = await settledDump(page);
    assert.match(dump, / L3=1 .* B=-\n$/);
    assert.deepEqual(await seriousAccessibilityFaults(page), [], 'GAME OVER');

    const before = await script(page);
    await page.click(controlOf('LEVEL4', 'Command2'), { force: true });
    assert.equal(await script(page), before);
  });
});

// Moves the page's stopped clock on, 50 ms at a time, until `predicate`
// holds in the page.
async function runUntil(page, predicate, arg) {
  while (!await page.evaluate(predicate, arg))
    await page.clock.runFor(50);
}

// Clicks 150 ms of page time apart, then the session's script, with a dump
// after each click: the native simulator, given that script, prints those
// very dumps. The page's clock moves only when the test moves it: on a busy
// machine, wall time between clicks let LEVEL7's robot end the game before
// the later clicks, and the record rightly held none of them.
for (const { name, query, level, clicks } of [
  { name: 'LEVEL3, seed from the address', query: '?seed=424242', level: 3,
    clicks: ['Command2', 'Command4', 'Command3', 'Command1', 'Command4', 'Command2', 'Command3'] },
  { name: 'LEVEL7, random seed', query: '', level: 7,
    clicks: ['Command4', 'Command2', 'Command2', 'Command3', 'Command4', 'Command1', 'Command3'] },
]) {
  test(`the page plays the same game as the simulator for the same clicks: ${name}`, async () => {
    const stopClock = async (page) => {
      // Paused a minute on from its start, while the page is still blank:
      // nothing runs there, and a pause can only go forward.
      const start = Date.now();
      await page.clock.install({ time: start });
      await page.clock.pauseAt(start + 60_000);
    };
    // A browser of its own: a clock installed is its whole context's.
    const own = await launchChromium();
    try {
      await withPage(servers.site, `/index.html${query}`, async ({ page }) => {
        const visible = (selector) => document.querySelector(selector)?.checkVisibility() === true;
        await runUntil(page, visible, windowOf('Form1'));
        await page.clock.runFor(freshWindowMs + 100);
        await page.click(controlOf('Form1', `Command${level}`));
        await runUntil(page, visible, windowOf(`LEVEL${level}`));
        await page.clock.runFor(freshWindowMs + 100);
        // Right after a click its millisecond's ticks are still due: the dump
        // waits for the next frame.
        const dumpNow = async () => {
          let dump;
          while ((dump = await page.evaluate(() => window.ostravel.dump())) === null)
            await page.clock.runFor(1);
          return dump;
        };
        const dumps = [await dumpNow()];
        for (const control of clicks) {
          const [x, y, width, height] = await rectOf(page, controlOf(`LEVEL${level}`, control));
          await page.mouse.click(x + width / 2, y + height / 2);
          dumps.push(await dumpNow());
          await page.clock.runFor(150);
        }
        const session = await script(page);
        const lines = session.trimEnd().split('\n');
        if (query)
          assert.equal(lines[0], `seed ${query.split('=')[1]}`);
        assert.match(lines[0], /^seed \d+$/);
        assert.match(lines[1], new RegExp(`^\\d+ click Form1 Command${level}$`));
        assert.ok(lines.length > 3, `clicks on the level reached it:\n${session}`);

        const replay = scriptWithDumps(session, dumps);
        assert.equal(simulate(replay), dumps.join(''), `replayed:\n${replay}`);
      }, { beforeLoad: stopClock, context: own.context });
    } finally {
      await own.close();
    }
  });
}

test('a bad seed in the address is ignored with a warning, a good one is taken', async () => {
  const longest = '18446744073709551615';
  for (const [query, seed] of [
    ['?seed=0', '0'],
    ['?seed=007', '7'],
    [`?seed=${longest}`, longest],
    ['?utm=1&seed=12', '12'],
    ['', null],
    ['?seed', 'bad'],
    ['?seed=', 'bad'],
    ['?seed=abc', 'bad'],
    ['?seed=-1', 'bad'],
    ['?seed=+1', 'bad'],
    ['?seed=1.5', 'bad'],
    ['?seed=1e3', 'bad'],
    ['?seed=0x10', 'bad'],
    ['?seed=%201', 'bad'],
    ['?seed=1%00', 'bad'],
    ['?seed=18446744073709551616', 'bad'],
    [`?seed=${'9'.repeat(5000)}`, 'bad'],
    [`?seed=${'0'.repeat(70)}1`, 'bad'],
    ['?seed=%FF%FE', 'bad'],
    ['?seed=%E2%82%AC', 'bad'],
    ['?seed=1&seed=1', 'bad'],
  ]) {
    await withGame(query, async ({ page, warnings }) => {
      const first = (await script(page)).split('\n')[0];
      assert.match(first, /^seed \d+$/, query);
      const taken = first.slice('seed '.length);
      assert.ok(BigInt(taken) <= BigInt(longest), query);
      if (seed === 'bad') {
        assert.equal(warnings.length, 1, `${query}: ${warnings.join(' | ')}`);
        assert.match(warnings[0], /seed/, query);
      } else {
        assert.deepEqual(warnings, [], query);
        if (seed !== null)
          assert.equal(taken, seed, query);
      }
    });
  }
});

test('the site\'s pictures are the game\'s own files, byte for byte', () => {
  const served = join(env.OSTRAVEL_WEB_SITE, 'pictures');
  assert.deepEqual(readdirSync(served).sort(), readdirSync(pictures).sort());
  for (const name of readdirSync(pictures))
    assert.deepEqual(readFileSync(join(served, name)), readFileSync(join(pictures, name)), name);
});

// Each picture's files as the page decodes them: every density the size of
// the 1x picture times the density, and the WebP beside each PNG the very
// same pixels, in fewer bytes.
test('the WebP of each picture at each density holds its PNG\'s pixels, in fewer bytes, at its density\'s size', async () => {
  const served = join(env.OSTRAVEL_WEB_SITE, 'pictures');
  const pngs = readdirSync(served).filter((name) => name.endsWith('.png')).sort();
  assert.equal(pngs.length, 20, pngs.join(' '));
  await withPage(servers.site, '/index.html', async ({ page }) => {
    for (const png of pngs) {
      const webp = png.replace(/\.png$/, '.webp');
      assert.ok(readFileSync(join(served, webp)).length < readFileSync(join(served, png)).length, webp);
      const found = await page.evaluate(async ([png, webp]) => {
        const pixels = async (file) => {
          const image = await createImageBitmap(await (await fetch(`pictures/${file}`)).blob());
          const canvas = new OffscreenCanvas(image.width, image.height);
          canvas.getContext('2d').drawImage(image, 0, 0);
          return canvas.getContext('2d').getImageData(0, 0, image.width, image.height);
        };
        const [a, b] = [await pixels(png), await pixels(webp)];
        let differing = 0;
        for (let i = 0; i < a.data.length; ++i)
          differing += a.data[i] !== b.data[i];
        return { size: [a.width, a.height], same: a.width === b.width && a.height === b.height, differing };
      }, [png, webp]);
      assert.deepEqual([found.same, found.differing], [true, 0], webp);
      const [, name, density] = /^([a-z-]+)(?:@(\d)x)?\.png$/.exec(png);
      const [width, height] = { 'title-art': [607, 392], 'win-art': [607, 332], 'big-robot': [93, 182], hero: [64, 64],
        'small-robot': [64, 64] }[name];
      assert.deepEqual(found.size, [width * Number(density ?? 1), height * Number(density ?? 1)], png);
    }
  });
});

test('a won level stays shown under the next: LEVEL7 over LEVEL1 to LEVEL6, on top where they overlap', async () => {
  await withPage(servers.stacked, '/index.html', async ({ page }) => {
    await page.waitForFunction(() => document.title === 'LEVEL7');
    const layers = await page.$$eval('[data-window]', (all) =>
      all.map((l) => [l.dataset.window, l.hidden, Number(getComputedStyle(l).zIndex)]));
    assert.deepEqual(layers.filter(([, hidden]) => !hidden).map(([name]) => name),
      ['LEVEL1', 'LEVEL2', 'LEVEL3', 'LEVEL4', 'LEVEL5', 'LEVEL6', 'LEVEL7']);
    const z = layers.filter(([, hidden]) => !hidden).map(([, , zIndex]) => zIndex);
    assert.deepEqual(z, [...z].sort((a, b) => a - b));
    assert.equal(new Set(z).size, z.length);
    for (const [x, y] of [[1, 1], [240, 250], [500, 400], [1000, 600]]) {
      assert.equal(await page.evaluate(([x, y]) => document.elementFromPoint(x, y).closest('[data-window]').dataset.window,
        [x, y]), 'LEVEL7', `at ${x}, ${y}`);
    }
  });
});

test('a counter past a million shows every digit in a smaller font, the largest that fits', async () => {
  await withPage(servers.counter, '/index.html', async ({ page }) => {
    const counter = controlOf('LEVEL7', 'Label2');
    const fit = () =>
      page.$eval(counter, (label) => {
        const style = getComputedStyle(label);
        // The same text one pixel larger, measured the way the page lays it out.
        const probe = document.createElement('span');
        probe.style.font = style.font;
        probe.style.fontSize = `${parseFloat(style.fontSize) + 1}px`;
        probe.style.whiteSpace = 'pre';
        probe.textContent = label.textContent;
        document.body.append(probe);
        const larger = probe.getBoundingClientRect().width;
        probe.remove();
        return { text: label.textContent, size: parseFloat(style.fontSize), fits: label.scrollWidth <= label.clientWidth,
          largerFits: larger <= label.clientWidth };
      });
    // Every digit shows, at the label's own size or at the largest smaller
    // one at which they fit.
    const check = (seen) => {
      assert.equal(seen.fits, true, JSON.stringify(seen));
      assert.ok(seen.size === 32 || (seen.size < 32 && !seen.largerFits), JSON.stringify(seen));
    };
    await page.waitForFunction((selector) => /^\d{6}$/.test(document.querySelector(selector)?.textContent), counter);
    check(await fit());
    await page.waitForFunction((selector) => /^\d{7}$/.test(document.querySelector(selector).textContent), counter);
    const long = await fit();
    check(long);
    assert.ok(long.size < 32, JSON.stringify(long));
  });
});

test('the win screen over LEVEL7: its art unscaled, END PROGRAM below it in its large font, and it ends the game', async () => {
  await withPage(servers.win, '/index.html', async ({ page }) => {
    await page.waitForFunction(() => document.title === 'YOU WIN!!!');
    const button = controlOf('Form2', 'Command1');
    assert.deepEqual(await rectOf(page, button), [8, 336, 609, 105]);
    assert.deepEqual(
      await page.$eval(button, (b) => [b.tagName, b.textContent, getComputedStyle(b).fontSize, getComputedStyle(b).fontFamily]),
      ['BUTTON', 'END PROGRAM', '32px', sansFamily],
    );
    assert.deepEqual(
      await page.$eval(windowOf('Form2'), (l) => {
        const style = getComputedStyle(l);
        return [style.backgroundColor, l.dataset.picture, style.backgroundSize, style.imageRendering];
      }),
      ['rgb(0, 0, 0)', 'pictures/win-art.webp', '607px 332px', 'pixelated'],
    );
    assert.equal(await page.evaluate(() => document.elementFromPoint(300, 380).closest('[data-window]').dataset.window), 'Form2');
    assert.deepEqual(await seriousAccessibilityFaults(page), [], 'the win screen');

    await pastFreshWindow(page);
    await page.click(button);
    await page.locator('.ended').waitFor();
    assert.equal(await page.locator('[data-window]').count(), 0);
  });
});

async function downloadedReplay(page) {
  await page.locator('.ended .download-replay').waitFor();
  return page.$eval('.ended .download-replay', (a) => fetch(a.href).then((response) => response.text()));
}

test('an ended game offers its replay: the download replays in the simulator to its last state, the link plays it again', async () => {
  await withGame('?seed=9', async ({ page }) => {
    await chooseLevel(page, 4);
    await pastFreshWindow(page);
    await page.click(controlOf('LEVEL4', 'Command2'));
    await page.waitForTimeout(600);
    await page.click(controlOf('LEVEL4', 'Command4'));
    await page.waitForTimeout(300);
    await page.click(controlOf('LEVEL4', 'Command5'));

    const record = await downloadedReplay(page);
    assert.match(record, /^# An Ostravel session.*\nseed 9\n\d+ click Form1 Command4\n/);
    const replayed = simulate(record);
    const quitAt = /(\d+) click LEVEL4 Command5\n/.exec(record)[1];
    assert.equal(replayed, `${liveLastState(record)}${quitAt} ended\n`);

    // The link replays the very game in the page, the buttons pressed at the
    // same milliseconds, until its Quit ends it: its record is the same.
    const link = await page.$eval('.ended .replay-link', (a) => a.getAttribute('href'));
    assert.match(link, /^\/index\.html#replay=1[0-9a-z]+~[0-9a-zA-Z.!]+$/);
    const logged = consoleLines(page, 'log');
    await page.goto(servers.site.origin + link);
    await page.locator(windowOf('LEVEL4')).waitFor();
    assert.equal(await replayAgain(page), record);
    // What the replay printed on the console is what the simulator prints.
    assert.equal(logged.join('\n') + '\n', replayed);
  });
});

// Waits for the replayed game to end and returns its record.
async function replayAgain(page) {
  await page.locator('.ended').waitFor({ timeout: 30000 });
  return downloadedReplay(page);
}

// A session recorded without windows (here the demo's, as ostravel-sim
// prints it), shared as a link: the page replays it to the same end, and its
// own record of the replay is the very same script.
test('a desktop record replays in the page from its link, to the same record', async () => {
  const demo = spawnSync(env.OSTRAVEL_NATIVE_SIM, ['--demo', '6', '--seed', '5', '--limit', '6000'], { encoding: 'utf8' });
  assert.equal(demo.status, 0, demo.stderr);
  const record = demo.stdout.split('\n').filter((line) => !/^# LEVEL\d won/.test(line)).join('\n');
  const link = spawnSync(env.OSTRAVEL_NATIVE_SIM, ['--replay-link', '-'], { input: record, encoding: 'utf8' });
  assert.equal(link.status, 0, link.stderr);
  await withPage(servers.site, `/index.html#replay=${link.stdout.trim()}`, async ({ page }) => {
    assert.equal(await replayAgain(page), record);
  });
});

// A script without a seed line means seed 0 everywhere: on LEVEL7, whose
// robot keeps a random pace, any other seed would show another game.
test('a replay link without a seed plays with seed 0, as ostravel-sim does', async () => {
  const seedless = '100 click Form1 Command7\n3000 dump\n6000 dump\n6500 end\n';
  const simulated = spawnSync(env.OSTRAVEL_NATIVE_SIM, ['-'], { input: seedless, encoding: 'utf8' });
  assert.equal(simulated.status, 0, simulated.stderr);
  const link = spawnSync(env.OSTRAVEL_NATIVE_SIM, ['--replay-link', '-'], { input: seedless, encoding: 'utf8' });
  assert.equal(link.status, 0, link.stderr);
  await withPage(servers.site, '/index.html', async ({ page }) => {
    const logged = consoleLines(page, 'log');
    await page.goto(`${servers.site.origin}/index.html#replay=${link.stdout.trim()}`);
    await page.locator('.ended').waitFor({ timeout: 30000 });
    assert.match(await script(page), /^seed 0\n/);
    assert.equal(logged.join('\n') + '\n', simulated.stdout);
  });
});

test('?demo=6 plays LEVEL6 from the title at the demo\'s pace and opens LEVEL7 in the simulator\'s time', async () => {
  const demo = spawnSync(env.OSTRAVEL_NATIVE_SIM, ['--demo', '6', '--seed', '5', '--limit', '60000'], { encoding: 'utf8' });
  assert.equal(demo.status, 0, demo.stderr);
  const wonAt = Number(/^# LEVEL6 won: LEVEL7 at (\d+)$/m.exec(demo.stdout)[1]);
  await withGame('?demo=6&seed=5', async ({ page }) => {
    const opened = Date.now();
    await page.locator(windowOf('LEVEL7')).waitFor({ timeout: wonAt + hang });
    const tookMs = Date.now() - opened;
    assert.ok(tookMs < wonAt + hang, `${tookMs} ms`);
    const clicks = (await script(page)).trimEnd().split('\n').slice(1);
    assert.match(clicks[0], /^1500 click Form1 Command6$/);
    const times = clicks.map((line) => Number(line.split(' ', 1)[0]));
    for (let i = 1; i < times.length; ++i)
      assert.ok(times[i] - times[i - 1] >= 250, clicks.join('\n'));
    // The same clicks as the demo without windows, up to LEVEL7.
    const simulatedClicks = demo.stdout.split('\n').filter((line) => / click /.test(line));
    assert.deepEqual(clicks.filter((line) => / click (Form1|LEVEL6) /.test(line)),
      simulatedClicks.filter((line) => / click (Form1|LEVEL6) /.test(line)));
  });
});

test('a bad replay link or demo in the address is ignored with a warning: a new game on the title screen', async () => {
  for (const [address, warning] of [
    ['#replay=zzz', /replay in the address cannot be read/],
    ['#replay=1~5JA', /replay in the address cannot be read/],
    ['#replay=1~z1ci99jj7475.', /replay in the address is no script/],
    ['?demo=9', /demo in the address is not a level/],
    ['?demo=x&demo=2', /more than one demo/],
  ]) {
    await withGame(address, async ({ page, warnings }) => {
      assert.equal(warnings.length, 1, `${address}: ${warnings.join(' | ')}`);
      assert.match(warnings[0], warning, address);
      await page.waitForTimeout(2000);  // past the moment a demo would choose its level
      assert.equal(await page.locator(windowOf('Form1')).isVisible(), true, address);
      assert.match(await script(page), /^seed \d+\n$/, address);
    });
  }
});
