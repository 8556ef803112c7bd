// The page on every screen: the game's windows zoomed as one surface to fit
// phones, monitors and everything between; taps on a touch phone; the hint to
// turn a portrait phone, which pauses a level; and at factor 1 the very
// pixels the page showed before it zoomed.
//
//   OSTRAVEL_NATIVE_SIM=build/release/app/ostravel-sim OSTRAVEL_WEB_SITE=build/web/site \
//   OSTRAVEL_WEB_WIN_SITE=build/web/tests/web/win-site \
//   OSTRAVEL_WEB_SITE_NUMBERS=build/web/src/web/ostravel-site-numbers.js node --test tests/web/fit.test.mjs

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { collectErrors, launchChromium, serveDirectory } from './browser.mjs';
import { builtPaths, controlOf, freshWindowMs, windowOf } from './session.mjs';

const env = builtPaths(['OSTRAVEL_NATIVE_SIM', 'OSTRAVEL_WEB_SITE', 'OSTRAVEL_WEB_WIN_SITE',
  'OSTRAVEL_WEB_SITE_NUMBERS']);
const factorOne = fileURLToPath(new URL('./fixtures/factor1/', import.meta.url));

const hang = 10000;
const touchSide = 24;       // CSS pixels
const phone = { hasTouch: true, isMobile: true, deviceScaleFactor: 3 };

let desktop;
let touch;
const servers = {};
before(async () => {
  servers.site = await serveDirectory(env.OSTRAVEL_WEB_SITE);
  servers.win = await serveDirectory(env.OSTRAVEL_WEB_WIN_SITE);
  desktop = await launchChromium();
  touch = await launchChromium({ contextOptions: { ...phone, viewport: { width: 844, height: 390 } } });
});
after(async () => {
  await desktop?.close();
  await touch?.close();
  for (const server of Object.values(servers))
    await server.close();
});

async function withPage(browser, server, path, viewport, body) {
  const page = await browser.context.newPage();
  page.setDefaultTimeout(hang);
  const errors = collectErrors(page);
  try {
    await page.setViewportSize(viewport);
    await page.goto(server.origin + path);
    await body(page);
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
}

function pastFreshWindow(page) {
  return page.waitForTimeout(freshWindowMs + 100);
}

const factorOf = (page) => page.$eval('.surface', (surface) => Number(surface.dataset.fit));

// Every button of the window on top: inside the viewport, and taking touches
// over a square of at least 24 CSS pixels about its middle (a smaller button
// is drawn as it is, but its touch reaches that far).
async function checkButtons(page, where) {
  const found = await page.evaluate((side) => {
    const problems = [];
    let count = 0;
    const top = [...document.querySelectorAll('[data-window]:not([hidden])')]
      .sort((a, b) => Number(a.style.zIndex) - Number(b.style.zIndex)).at(-1);
    for (const button of top.querySelectorAll('.button')) {
      if (!button.checkVisibility())
        continue;
      ++count;
      const name = `${button.closest('[data-window]').dataset.window} ${button.dataset.control}`;
      const r = button.getBoundingClientRect();
      if (r.left < 0 || r.top < 0 || r.right > innerWidth || r.bottom > innerHeight)
        problems.push(`${name} lies outside the viewport: ${r.left},${r.top} to ${r.right},${r.bottom}`);
      const [cx, cy] = [r.left + r.width / 2, r.top + r.height / 2];
      const reach = side / 2 - 0.5;
      for (const [x, y] of [[cx - reach, cy - reach], [cx + reach, cy - reach], [cx - reach, cy + reach], [cx + reach, cy + reach]]) {
        const hit = document.elementFromPoint(x, y);
        if (hit !== button)
          problems.push(`${name} misses a touch at ${x},${y}: ${hit?.dataset.control ?? hit?.className}`);
      }
    }
    return { count, problems };
  }, touchSide);
  assert.ok(found.count > 0, `${where}: buttons shown`);
  assert.deepEqual(found.problems, [], where);
}

async function checkNoScroll(page, where) {
  const scrolled = await page.evaluate(() => {
    window.scrollTo(50, 50);
    const root = document.scrollingElement;
    return [scrollX, scrollY, root.scrollWidth <= innerWidth, root.scrollHeight <= innerHeight];
  });
  assert.deepEqual(scrolled, [0, 0, true, true], `${where}: the page does not scroll`);
}

// Phones in landscape and portrait, a laptop, monitors: each shows the title,
// a level and the win screen whole, or, portrait, the hint to turn.
const viewports = [
  { name: 'phone landscape', width: 640, height: 360, phone: true, factor: [0.8, 1] },
  { name: 'phone landscape', width: 844, height: 390, phone: true, factor: [0.85, 1] },
  { name: 'phone portrait', width: 360, height: 640, phone: true, hint: true },
  { name: 'laptop', width: 1280, height: 800, factor: [1, 1] },
  { name: 'monitor', width: 1920, height: 1080, factor: [1.5, 2] },
  { name: '4K monitor', width: 3840, height: 2160, factor: [3, 4] },
];

for (const row of viewports) {
  test(`${row.name} ${row.width}x${row.height}: ${row.hint ? 'the hint to turn' : 'every button inside and big enough'}`, async () => {
    const browser = row.phone ? touch : desktop;
    const viewport = { width: row.width, height: row.height };
    await withPage(browser, servers.site, '/index.html?seed=1', viewport, async (page) => {
      await page.waitForFunction(() => window.ostravel !== undefined);
      const hint = page.locator('[data-hint="rotate"]');
      if (row.hint) {
        await hint.waitFor();
        assert.deepEqual(await hint.boundingBox(), { x: 0, y: 0, ...viewport });
        assert.match(await hint.textContent(), /sideways/);
        await checkNoScroll(page, 'hint');
        return;
      }
      assert.equal(await hint.isVisible(), false);
      const factor = await factorOf(page);
      assert.ok(factor >= row.factor[0] && factor <= row.factor[1], `factor ${factor} within ${row.factor}`);
      if (factor >= 1)
        assert.ok(Number.isInteger(factor), `factor ${factor} is whole`);
      // The surface, zoomed, covers the viewport as a maximised window would.
      const layer = await page.locator(windowOf('Form1')).boundingBox();
      assert.ok(Math.abs(layer.width - row.width) < 1 && Math.abs(layer.height - row.height) < 1, JSON.stringify(layer));
      await checkButtons(page, 'title');
      await checkNoScroll(page, 'title');

      await pastFreshWindow(page);
      await page.click(controlOf('Form1', 'Command1'));
      await page.locator(windowOf('LEVEL1')).waitFor();
      await checkButtons(page, 'LEVEL1');
      await checkNoScroll(page, 'LEVEL1');
    });
    if (!row.hint) {
      await withPage(browser, servers.win, '/index.html', viewport, async (page) => {
        await page.locator(windowOf('Form2')).waitFor();
        await checkButtons(page, 'win screen');
      });
    }
  });
}

test('a window of the zoomed page keeps its pixel geometry', async () => {
  await withPage(desktop, servers.site, '/index.html?seed=1', { width: 1920, height: 1080 }, async (page) => {
    await page.waitForFunction(() => window.ostravel !== undefined);
    assert.equal(await factorOf(page), 2);
    const button = controlOf('Form1', 'Command1');
    // The element's own geometry is the game's; only the surface is zoomed.
    assert.deepEqual(await page.$eval(button, (b) => [b.style.left, b.style.top, b.offsetWidth, b.offsetHeight]),
      ['80px', '400px', 57, 33]);
    assert.deepEqual(await page.locator(button).boundingBox(), { x: 160, y: 800, width: 114, height: 66 });
  });
});

// A screenshot of part of a picture against the picture's file on the site:
// how many of its blocks of `scale` x `scale` device pixels, one for each 1x
// pixel, are not one colour (of those not all black), and how many of its
// pixels differ from the file's, `clip` being where the shot lies in the file.
async function screenAgainstPicture(page, shot, file, scale, clip) {
  return page.evaluate(async ([base64, file, scale, clip]) => {
    const decode = async (source) => {
      const image = await createImageBitmap(await (await fetch(source)).blob());
      const canvas = new OffscreenCanvas(image.width, image.height);
      canvas.getContext('2d').drawImage(image, 0, 0);
      return canvas.getContext('2d').getImageData(0, 0, image.width, image.height);
    };
    const screen = await decode(`data:image/png;base64,${base64}`);
    const picture = await decode(file);
    const channel = (image, x, y, c) => image.data[(y * image.width + x) * 4 + c];
    let blocks = 0;
    let detailed = 0;
    for (let by = 0; by + scale <= screen.height; by += scale) {
      for (let bx = 0; bx + scale <= screen.width; bx += scale) {
        let uniform = true;
        let lit = false;
        for (let y = by; y < by + scale; ++y) {
          for (let x = bx; x < bx + scale; ++x) {
            for (let c = 0; c < 3; ++c) {
              uniform &&= channel(screen, x, y, c) === channel(screen, bx, by, c);
              lit ||= channel(screen, x, y, c) > 0;
            }
          }
        }
        blocks += lit ? 1 : 0;
        detailed += lit && !uniform ? 1 : 0;
      }
    }
    let differing = 0;
    for (let y = 0; y < screen.height; ++y) {
      for (let x = 0; x < screen.width; ++x) {
        let same = true;
        for (let c = 0; c < 3; ++c)
          same &&= channel(screen, x, y, c) === channel(picture, clip.x + x, clip.y + y, c);
        differing += same ? 0 : 1;
      }
    }
    return { blocks, detailed, differing };
  }, [shot.toString('base64'), file, scale, clip]);
}

// Each screen gets its pictures at the density that its zoom times its pixel
// ratio needs, and only that one is fetched; they are drawn pixel for pixel
// where that is whole, smoothly reduced where not.
const densities = [
  { width: 1280, height: 800, ratio: 1, factor: 1, density: 1, rendering: 'pixelated' },
  { width: 1280, height: 800, ratio: 1.25, factor: 1, density: 1, rendering: 'auto' },
  { width: 1280, height: 800, ratio: 1.5, factor: 1, density: 2, rendering: 'auto' },
  { width: 1920, height: 1080, ratio: 1, factor: 2, density: 2, rendering: 'pixelated' },
  { width: 3840, height: 2160, ratio: 1, factor: 4, density: 4, rendering: 'pixelated' },
  { width: 700, height: 400, ratio: 1, factor: 400 / 441, density: 1, rendering: 'auto' },
  { width: 844, height: 390, ratio: 3, factor: 390 / 441, density: 3, rendering: 'auto', phone: true },
  { width: 640, height: 360, ratio: 3, factor: 360 / 441, density: 3, rendering: 'auto', phone: true },
];
for (const row of densities) {
  test(`${row.width}x${row.height} at a pixel ratio of ${row.ratio}: the pictures at ${row.density}x, and no other`, async () => {
    const viewport = { width: row.width, height: row.height };
    const browser = await launchChromium({ contextOptions: {
      viewport, deviceScaleFactor: row.ratio, ...(row.phone ? { hasTouch: true, isMobile: true } : {}) } });
    try {
      const page = await browser.context.newPage();
      page.setDefaultTimeout(hang);
      const errors = collectErrors(page);
      const fetched = [];
      page.on('request', (request) => fetched.push(new URL(request.url()).pathname));
      await page.goto(`${servers.site.origin}/index.html?seed=1`);
      {
        await page.waitForFunction(() => window.ostravel !== undefined);
        assert.equal(await factorOf(page), row.factor);
        const suffix = row.density === 1 ? '' : `@${row.density}x`;
        assert.equal(await page.$eval(windowOf('Form1'), (layer) => layer.dataset.picture), `pictures/title-art${suffix}.webp`);
        assert.equal(await page.$eval('.surface', (surface) => getComputedStyle(surface).imageRendering), row.rendering);
        const pictures = fetched.filter((path) => path.startsWith('/pictures/') && path !== '/pictures/hero.png').sort();
        assert.deepEqual(pictures, ['big-robot', 'hero', 'small-robot', 'title-art', 'win-art']
          .map((name) => `/pictures/${name}${suffix}.webp`));
        await pastFreshWindow(page);
        await page.click(controlOf('Form1', 'Command4'));
        await page.locator(windowOf('LEVEL4')).waitFor();
        assert.equal(await page.$eval(controlOf('LEVEL4', 'Picture3'), (box) => [box.dataset.picture, box.style.backgroundSize].join()),
          `pictures/small-robot${suffix}.webp,64px 64px`);
      }
      assert.deepEqual(errors, []);
    } finally {
      await browser.close();
    }
  });
}

// The loader chooses the density before the game's WebAssembly has come, by
// its copy of artwork::densityFor's rule with the numbers the build wrote in:
// on either side of every step it chooses what the C++ rule chooses.
test('the loader chooses the density that artwork::densityFor chooses', async () => {
  const devicePixels = [0.5, 1, 1.17, 1.25, 1.2500001, 1.26, 1.5, 2, 2.25, 2.2500001, 2.5, 3, 3.25, 3.2500001, 4,
    4.25, 4.2500001, 5, 8];
  const printed = spawnSync(process.execPath, [env.OSTRAVEL_WEB_SITE_NUMBERS, ...devicePixels.map(String)],
    { encoding: 'utf8' });
  assert.equal(printed.status, 0, printed.stderr);
  const expected = printed.stdout.trim().split('\n').map(Number);
  assert.equal(expected.length, devicePixels.length);
  await withPage(desktop, servers.site, '/index.html?seed=1', { width: 1280, height: 800 }, async (page) => {
    await page.waitForFunction(() => window.ostravel !== undefined);
    const chosen = await page.evaluate((values) => values.map(window.Module.ostravelPictures.densityFor), devicePixels);
    assert.deepEqual(chosen, expected);
  });
});

test('at zoom 4 on 3840x2160 the title art shows detail finer than its 1x pixels: its 4x picture, pixel for pixel', async () => {
  await withPage(desktop, servers.site, '/index.html?seed=1', { width: 3840, height: 2160 }, async (page) => {
    await page.waitForFunction(() => window.ostravel !== undefined);
    assert.equal(await factorOf(page), 4);
    // A stretch of the art free of controls; zoomed by 4, a CSS pixel of the
    // page is four of the screen's, and of the 4x picture's.
    const art = { x: 150, y: 70, width: 440, height: 300 };
    const clip = { x: art.x * 4, y: art.y * 4, width: art.width * 4, height: art.height * 4 };
    const shot = await page.screenshot({ clip, scale: 'device' });
    const found = await screenAgainstPicture(page, shot, 'pictures/title-art@4x.png', 4, clip);
    // None would with the 1x picture zoomed; about two in five do.
    assert.ok(found.detailed > 0.1 * found.blocks, `${found.detailed} of ${found.blocks} blocks of 4x4 show detail`);
    assert.equal(found.differing, 0);
  });
});

// How many pixels of two PNG screenshots of one size differ by more than
// `tolerance` in a channel, decoded by the page. Redrawing a box's edge at a
// fractional zoom may round a blended pixel one step the other way; a colour
// that shows moves it by far more.
async function pixelsApart(page, one, other, tolerance) {
  return page.evaluate(async ([oneBase64, otherBase64, tolerance]) => {
    const pixels = async (base64) => {
      const image = await createImageBitmap(await (await fetch(`data:image/png;base64,${base64}`)).blob());
      const canvas = new OffscreenCanvas(image.width, image.height);
      canvas.getContext('2d').drawImage(image, 0, 0);
      return canvas.getContext('2d').getImageData(0, 0, image.width, image.height).data;
    };
    const [a, b] = await Promise.all([pixels(oneBase64), pixels(otherBase64)]);
    let apart = 0;
    for (let i = 0; i < a.length; i += 4) {
      if ([0, 1, 2].some((channel) => Math.abs(a[i + channel] - b[i + channel]) > tolerance))
        ++apart;
    }
    return apart;
  }, [one.toString('base64'), other.toString('base64'), tolerance]);
}

// A box's own colour never shows around its picture at any zoom: with the
// game's clock stopped, the hero's and the robot's boxes look the same with
// their colour a vivid green. Painted to the box's edge, as it once was, the
// green does show at a fractional zoom: the check sees a frame where there is one.
for (const row of [
  { width: 844, height: 390, ratio: 3, phone: true, fractional: true },
  { width: 640, height: 360, ratio: 3, phone: true, fractional: true },
  { width: 700, height: 400, ratio: 1, fractional: true },
  { width: 1920, height: 1080, ratio: 1, fractional: false },
]) {
  test(`${row.width}x${row.height} at a pixel ratio of ${row.ratio}: no box's colour shows around its picture`, async () => {
    const viewport = { width: row.width, height: row.height };
    const browser = await launchChromium({ contextOptions: {
      viewport, deviceScaleFactor: row.ratio, ...(row.phone ? { hasTouch: true, isMobile: true } : {}) } });
    try {
      const page = await browser.context.newPage();
      page.setDefaultTimeout(hang);
      // The page's clock stopped from the start and moved on by the test
      // alone, so that the game stands still for the screenshots however
      // long they take.
      // (Paused a minute on from its start, while the page is still blank:
      // nothing runs there, and a pause can only go forward.)
      const start = Date.now();
      await page.clock.install({ time: start });
      await page.clock.pauseAt(start + 60_000);
      await page.goto(`${servers.site.origin}/index.html?seed=1`);
      while (!await page.evaluate(() => window.ostravel !== undefined))
        await page.clock.runFor(50);
      await page.clock.runFor(freshWindowMs + 100);
      await page.click(controlOf('Form1', 'Command1'));
      while (!await page.locator(windowOf('LEVEL1')).isVisible())
        await page.clock.runFor(50);
      await page.clock.runFor(200);
      const boxes = [await page.locator(controlOf('LEVEL1', 'Picture1')).boundingBox(),
        await page.locator(controlOf('LEVEL1', 'Picture3')).boundingBox()];
      // Each box with a margin of two CSS pixels all round.
      const shots = async () => Promise.all(boxes.map((box) => page.screenshot({
        clip: { x: box.x - 2, y: box.y - 2, width: box.width + 4, height: box.height + 4 } })));
      const asItIs = await shots();
      await page.addStyleTag({ content: '.box[data-picture] { background-color: #00ff00 !important; }' });
      const greened = await shots();
      for (const [index, shot] of greened.entries()) {
        assert.equal(await pixelsApart(page, shot, asItIs[index], 2), 0,
          `box ${index} at ${JSON.stringify(boxes[index])}`);
      }
      if (row.fractional) {
        await page.addStyleTag({ content: '.box[data-picture] { padding: 0 !important; background-clip: border-box !important; }' });
        const framed = await shots();
        const apart = await Promise.all(framed.map((shot, index) => pixelsApart(page, shot, asItIs[index], 2)));
        assert.ok(apart.some((count) => count > 0), 'green painted to the edge shows');
      }
    } finally {
      await browser.close();
    }
  });
}

test('resizing the window refits the page at once', async () => {
  await withPage(desktop, servers.site, '/index.html?seed=1', { width: 1280, height: 800 }, async (page) => {
    await page.waitForFunction(() => window.ostravel !== undefined);
    for (const [width, height, factor] of [[1920, 1080, 2], [700, 400, 400 / 441], [1280, 800, 1]]) {
      await page.setViewportSize({ width, height });
      await page.waitForFunction((f) => Number(document.querySelector('.surface').dataset.fit) === f, factor);
    }
  });
});

// The page at factor 1, pixel for pixel as the page was before it zoomed.
test('at factor 1 the title and the win screen show the pixels they always did', async () => {
  for (const [server, file, width, height] of [
    [servers.site, 'title-640x448.png', 640, 448],
    [servers.win, 'win-1280x800.png', 1280, 800],
  ]) {
    await withPage(desktop, server, '/index.html?seed=1', { width, height }, async (page) => {
      await page.waitForFunction(() => document.querySelector('[data-window]:not([hidden])'));
      assert.equal(await factorOf(page), 1);
      // The same time as the saved pictures: fonts loaded, nothing hovered.
      await page.waitForTimeout(700);
      await page.mouse.move(width - 1, height - 1);
      await page.waitForTimeout(100);
      const shot = (await page.screenshot()).toString('base64');
      const saved = readFileSync(factorOne + file).toString('base64');
      const differing = await page.evaluate(async ([a, b]) => {
        const pixels = async (png) => {
          const image = await createImageBitmap(await (await fetch(`data:image/png;base64,${png}`)).blob());
          const canvas = new OffscreenCanvas(image.width, image.height);
          canvas.getContext('2d').drawImage(image, 0, 0);
          return canvas.getContext('2d').getImageData(0, 0, image.width, image.height).data;
        };
        const [left, right] = [await pixels(a), await pixels(b)];
        if (left.length !== right.length)
          return -1;
        let count = 0;
        for (let i = 0; i < left.length; ++i)
          count += left[i] !== right[i];
        return count;
      }, [shot, saved]);
      assert.equal(differing, 0, file);
    });
  }
});

function dumpOf(page) {
  return page.waitForFunction(() => window.ostravel.dump()).then((handle) => handle.jsonValue());
}

const dumpTime = (dump) => Number(dump.split(' ', 1)[0]);
const heroLeft = (dump) => Number(/ LEVEL1 H=(-?\d+),/.exec(dump)[1]);

function simulate(script) {
  const simulated = spawnSync(env.OSTRAVEL_NATIVE_SIM, ['-'], { input: script, encoding: 'utf8' });
  assert.equal(simulated.status, 0, simulated.stderr);
  return simulated.stdout;
}

test('on a touch phone taps choose a level and walk the hero, at once, and a fresh window ignores them', async () => {
  await withPage(touch, servers.site, '/index.html?seed=3', { width: 844, height: 390 }, async (page) => {
    await page.waitForFunction(() => window.ostravel !== undefined);
    await pastFreshWindow(page);
    await page.tap(controlOf('Form1', 'Command1'));
    await page.locator(windowOf('LEVEL1')).waitFor();
    // At once on a window just shown: the guard drops it.
    await page.tap(controlOf('LEVEL1', 'Command2'));
    assert.match(await page.evaluate(() => window.ostravel.script()), /^seed 3\n\d+ click Form1 Command1\n$/);

    await pastFreshWindow(page);
    const before = heroLeft(await dumpOf(page));
    await page.tap(controlOf('LEVEL1', 'Command2'));
    // The tap is in the session before any double-tap wait could end.
    assert.match(await page.evaluate(() => window.ostravel.script()), /\d+ click LEVEL1 Command2\n$/);
    await page.waitForFunction(([start]) => {
      const dump = window.ostravel.dump();
      return dump && Number(/ LEVEL1 H=(-?\d+),/.exec(dump)[1]) > start;
    }, [before]);
    // Two quick taps zoom nothing, and a long press selects nothing.
    await page.tap(controlOf('LEVEL1', 'Command3'));
    await page.tap(controlOf('LEVEL1', 'Command3'));
    assert.equal(await page.evaluate(() => visualViewport.scale), 1);
    assert.deepEqual(await page.$eval('body', (b) => {
      const style = getComputedStyle(b);
      return [style.touchAction, style.userSelect];
    }), ['none', 'none']);
  });
});

test('turning a phone upright mid-level hides and pauses the game, and turning it back goes on from the same state', async () => {
  await withPage(touch, servers.site, '/index.html?seed=4', { width: 844, height: 390 }, async (page) => {
    await page.waitForFunction(() => window.ostravel !== undefined);
    await pastFreshWindow(page);
    await page.tap(controlOf('Form1', 'Command1'));
    await page.locator(windowOf('LEVEL1')).waitFor();
    await pastFreshWindow(page);
    await page.tap(controlOf('LEVEL1', 'Command2'));
    await page.waitForTimeout(300);
    const hero = await page.$(controlOf('LEVEL1', 'Picture1'));

    await page.setViewportSize({ width: 390, height: 844 });
    await page.locator('[data-hint="rotate"]').waitFor();
    const paused = await dumpOf(page);
    await page.waitForTimeout(1000);
    // Behind the hint no game time passes.
    assert.equal(await dumpOf(page), paused);

    await page.setViewportSize({ width: 844, height: 390 });
    await page.locator('[data-hint="rotate"]').waitFor({ state: 'hidden' });
    // The same elements, the game going on from where it stood.
    assert.equal(await hero.evaluate((element) => element.isConnected), true);
    await page.waitForFunction((t) => Number(window.ostravel.dump()?.split(' ', 1)[0]) > t, dumpTime(paused));
    // Taken up again at most a stall's catch-up after it stopped, as after a hidden tab.
    const resumed = await dumpOf(page);
    assert.ok(dumpTime(resumed) - dumpTime(paused) < 1000, `${dumpTime(paused)} then ${dumpTime(resumed)}`);
    // Every tick in between ran: the simulator, fed the same taps, agrees.
    const script = await page.evaluate(() => window.ostravel.script());
    const at = dumpTime(resumed);
    const simulated = simulate(`${script}${at} dump\n`).split('\n').filter((line) => line.startsWith(`${at} LEVEL1 `));
    assert.deepEqual(simulated, resumed.split('\n').filter((line) => line.startsWith(`${at} LEVEL1 `)));
  });
});

test('the hint over the title only waits for the phone to be turned', async () => {
  await withPage(touch, servers.site, '/index.html?seed=1', { width: 360, height: 640 }, async (page) => {
    await page.waitForFunction(() => window.ostravel !== undefined);
    await page.locator('[data-hint="rotate"]').waitFor();
    await page.setViewportSize({ width: 640, height: 360 });
    await page.locator('[data-hint="rotate"]').waitFor({ state: 'hidden' });
    await pastFreshWindow(page);
    await page.tap(controlOf('Form1', 'Command2'));
    await page.locator(windowOf('LEVEL2')).waitFor();
  });
});
