// The page's first load, over a slow link (link.mjs) in front of the page and
// its service worker: the loading bar drawn before the WebAssembly has come,
// no window before its pictures, every file over the network once on a first
// visit, a reload with the network gone, a clear word when a picture never
// comes, and what a page opened from a file says.
//
//   OSTRAVEL_WEB_SITE=build/web/site node --test tests/web/load.test.mjs

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { collectErrors, launchChromium } from './browser.mjs';
import { slowLink } from './link.mjs';
import { controlOf, freshWindowMs, windowOf } from './session.mjs';

const site = process.env.OSTRAVEL_WEB_SITE;
if (!site || !existsSync(join(site, 'index.html')))
  throw new Error(`OSTRAVEL_WEB_SITE must name the built site (now '${site ?? ''}')`);

const hang = 20000;

let browser;
const links = [];
before(async () => {
  browser = await launchChromium({ contextOptions: { viewport: { width: 1280, height: 800 } } });
});
after(async () => {
  await browser?.close();
  for (const link of links)
    await link.close();
});

// A new origin each time (each link has its own port): a first visit.
async function withLink(options, body) {
  const link = await slowLink(site, options);
  links.push(link);
  const page = await browser.context.newPage();
  page.setDefaultTimeout(hang);
  const errors = collectErrors(page);
  try {
    await body({ page, link, errors });
  } finally {
    await page.close();
    await link.close();
  }
}

// How many pixels of a PNG screenshot differ from `expected`, a PNG file's
// bytes, both decoded by the page, over the screenshot's size.
async function differingPixels(page, shot, expected, { x = 0, y = 0 } = {}) {
  return page.evaluate(async ([shotBase64, expectedBase64, x, y]) => {
    const pixels = async (base64, width, height, left, top) => {
      const image = await createImageBitmap(await (await fetch(`data:image/png;base64,${base64}`)).blob());
      const canvas = new OffscreenCanvas(width ?? image.width, height ?? image.height);
      canvas.getContext('2d').drawImage(image, -left, -top);
      return canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
    };
    const seen = await pixels(shotBase64, undefined, undefined, 0, 0);
    const wanted = await pixels(expectedBase64, seen.width, seen.height, x, y);
    let count = 0;
    for (let i = 0; i < seen.data.length; i += 4) {
      if (seen.data[i] !== wanted.data[i] || seen.data[i + 1] !== wanted.data[i + 1] || seen.data[i + 2] !== wanted.data[i + 2])
        ++count;
    }
    return count;
  }, [shot.toString('base64'), expected.toString('base64'), x, y]);
}

// The fewest pixels of `expected`, a PNG file's bytes, that differ from a
// PNG screenshot at any place inside it: for a picture whose box may have
// moved a few pixels between its place being read and the screenshot.
async function leastDifferingPixels(page, shot, expected) {
  return page.evaluate(async ([shotBase64, expectedBase64]) => {
    const pixels = async (base64) => {
      const image = await createImageBitmap(await (await fetch(`data:image/png;base64,${base64}`)).blob());
      const canvas = new OffscreenCanvas(image.width, image.height);
      canvas.getContext('2d').drawImage(image, 0, 0);
      return canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
    };
    const seen = await pixels(shotBase64);
    const wanted = await pixels(expectedBase64);
    let least = Infinity;
    for (let top = 0; top + wanted.height <= seen.height; ++top) {
      for (let left = 0; left + wanted.width <= seen.width; ++left) {
        let count = 0;
        for (let y = 0; y < wanted.height && count < least; ++y) {
          for (let x = 0; x < wanted.width; ++x) {
            const a = ((top + y) * seen.width + left + x) * 4;
            const b = (y * wanted.width + x) * 4;
            if (seen.data[a] !== wanted.data[b] || seen.data[a + 1] !== wanted.data[b + 1] ||
                seen.data[a + 2] !== wanted.data[b + 2])
              ++count;
          }
        }
        least = Math.min(least, count);
      }
    }
    return least;
  }, [shot.toString('base64'), expected.toString('base64')]);
}

// Waits until `condition`, which may be async, holds on the page
// (page.waitForFunction takes a promise for a truthy value).
async function until(page, condition, argument) {
  for (const start = Date.now(); Date.now() - start < hang; await new Promise((wait) => setTimeout(wait, 50))) {
    if (await page.evaluate(condition, argument))
      return;
  }
  assert.fail(`the page never came to ${condition}`);
}

// The paths of the files in this build's cache of the site.
const cachedFiles = (page) => page.evaluate(async () => {
  const names = await caches.keys();
  if (names.length !== 1)
    return [];
  return (await (await caches.open(names[0])).keys()).map((request) => new URL(request.url).pathname.slice(1)).sort();
});

const pictureFile = (name) => readFileSync(join(site, 'pictures', `${name}.png`));

test('on a slow link the loading bar is drawn, with the game\'s name, before the WebAssembly has come, and follows the bytes to the game', async () => {
  await withLink({ latencyMs: 50, bytesPerSecond: 150_000 }, async ({ page, link, errors }) => {
    link.hold('ostravel.wasm');
    // Every value the bar shows, as the page sets it.
    await page.addInitScript(() => {
      window.barValues = [];
      new MutationObserver((changes) => {
        for (const change of changes)
          window.barValues.push(Number(change.target.getAttribute('aria-valuenow')));
      }).observe(document, { subtree: true, attributeFilter: ['aria-valuenow'] });
    });
    await page.goto(`${link.origin}/index.html?seed=1`, { waitUntil: 'commit' });
    const bar = page.getByRole('progressbar', { name: 'Loading Ostravel' });
    await bar.waitFor();
    assert.equal(await page.locator('.loading-name').textContent(), 'Ostravel');

    // The pictures come meanwhile, and the bar moves, but not to its end.
    await page.waitForFunction(() => window.barValues.some((value) => value > 0));
    const shot = await page.screenshot();
    // The name and the track, drawn in the middle of the black page.
    const name = await page.locator('.loading-name').boundingBox();
    const track = await page.locator('.loading-track').boundingBox();
    const box = { x: Math.floor(Math.min(name.x, track.x)), y: Math.floor(name.y) };
    box.width = Math.ceil(Math.max(name.x + name.width, track.x + track.width)) - box.x;
    box.height = Math.ceil(track.y + track.height) - box.y;
    const drawn = await page.evaluate(async ([base64, box]) => {
      const image = await createImageBitmap(await (await fetch(`data:image/png;base64,${base64}`)).blob());
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      const count = (x, y, width, height) => {
        const data = context.getImageData(x, y, width, height).data;
        let lit = 0;
        for (let i = 0; i < data.length; i += 4)
          lit += data[i] + data[i + 1] + data[i + 2] > 60 ? 1 : 0;
        return lit;
      };
      return { inBar: count(box.x, box.y, box.width, box.height), all: count(0, 0, image.width, image.height) };
    }, [shot.toString('base64'), box]);
    assert.ok(drawn.inBar > 100, `the bar's name and track are drawn: ${JSON.stringify(drawn)}`);
    assert.equal(drawn.all, drawn.inBar, 'nothing but the bar is drawn on the black page');
    assert.ok(link.requests().some(({ path, status }) => path === 'ostravel.wasm' && status === null),
      'the WebAssembly is still held back');
    assert.ok(Number(await bar.getAttribute('aria-valuenow')) < 100);
    assert.equal(await page.locator('[data-window]').count(), 0);

    link.release('ostravel.wasm');
    await page.locator(windowOf('Form1')).waitFor();
    assert.equal(await page.locator('.loading').count(), 0, 'the bar is gone once the title shows');
    const values = await page.evaluate(() => window.barValues);
    assert.equal(values.at(-1), 100);
    assert.deepEqual(values, [...values].sort((a, b) => a - b), 'the bar only goes forward');
    assert.ok(new Set(values).size >= 4, `it follows the bytes: ${values.join(' ')}`);
    assert.deepEqual(errors, []);
  });
});

test('no window shows before its pictures: the title art whole at its first frame, and LEVEL1\'s hero and robot with nothing more to fetch', async () => {
  await withLink({ latencyMs: 600, bytesPerSecond: 100_000 }, async ({ page, link, errors }) => {
    await page.goto(`${link.origin}/index.html?seed=1`, { waitUntil: 'commit' });
    await page.locator(windowOf('Form1')).waitFor();
    const clip = { x: 150, y: 70, width: 440, height: 300 };
    assert.equal(await differingPixels(page, await page.screenshot({ clip }), pictureFile('title-art'), clip), 0,
      'the title art as it shows first');

    await page.waitForTimeout(freshWindowMs + 100);
    const before = link.requests().length;
    await page.click(controlOf('Form1', 'Command1'));
    await page.locator(windowOf('LEVEL1')).waitFor();
    // The robot walks: each box's picture is looked for within a few pixels
    // of where the box was a moment before the screenshot.
    const margin = 12;
    const places = {};
    const shots = {};
    for (const [control, name] of [['Picture1', 'hero'], ['Picture3', 'big-robot']]) {
      const box = await page.locator(controlOf('LEVEL1', control)).boundingBox();
      places[name] = { x: box.x - margin, y: box.y - margin, width: box.width + 2 * margin, height: box.height + 2 * margin };
      shots[name] = await page.screenshot({ clip: places[name] });
    }
    // Shown before anything could come over a link this slow.
    assert.deepEqual(link.requests().slice(before), [], 'nothing fetched for LEVEL1');
    for (const name of ['hero', 'big-robot']) {
      assert.equal(await leastDifferingPixels(page, shots[name], pictureFile(name)), 0,
        `${name} near ${JSON.stringify(places[name])}`);
    }
    assert.deepEqual(errors, []);
  });
});

// The files of the site whose names match `pattern`.
const siteFiles = (pattern) => readdirSync(site, { recursive: true, withFileTypes: true })
  .filter((entry) => entry.isFile())
  .map((entry) => join(entry.parentPath ?? entry.path, entry.name).slice(site.length).replace(/^\/+/, ''))
  .filter((path) => pattern.test(path)).sort();

test('a first visit brings each file over the network once, the service worker\'s cache included, and the worker keeps only the pictures shown', async () => {
  await withLink({ latencyMs: 20 }, async ({ page, link, errors }) => {
    await page.goto(`${link.origin}/?seed=1`);
    await page.waitForFunction(() => window.ostravel !== undefined);
    const shown = await page.$$eval('[data-picture]', (elements) => elements.map((e) => e.dataset.picture));
    assert.deepEqual(shown, ['pictures/title-art.webp']);
    // The worker has its whole cache: every file but the pictures, the
    // page's icon, and the five pictures at the density and in the format
    // the page uses.
    const inUse = ['big-robot', 'hero', 'small-robot', 'title-art', 'win-art'].map((name) => `pictures/${name}.webp`);
    const wanted = [...siteFiles(/^(?!pictures\/|sw\.js$)[^/]+$|^icons\//), ...inUse, 'pictures/hero.png'].sort();
    await until(page, async (count) => {
      const names = await caches.keys();
      return names.length === 1 && (await (await caches.open(names[0])).keys()).length === count;
    }, wanted.length + 1);
    assert.deepEqual(await cachedFiles(page), ['', ...wanted].sort());

    const fetched = link.requests();
    const counts = new Map();
    for (const { path } of fetched)
      counts.set(path, (counts.get(path) ?? 0) + 1);
    const twice = [...counts].filter(([, count]) => count > 1);
    assert.deepEqual(twice, [], JSON.stringify(fetched));
    assert.ok(fetched.every(({ status }) => status === 200), JSON.stringify(fetched));
    // No other density and no other format crossed the link.
    const pictures = fetched.map(({ path }) => path).filter((path) => path.startsWith('pictures/'));
    assert.deepEqual(pictures.filter((path) => !inUse.includes(path) && path !== 'pictures/hero.png'), []);
    for (const path of wanted.filter((file) => file !== 'index.html'))
      assert.equal(counts.get(path), 1, path);
    assert.equal(counts.get('') ?? counts.get('index.html'), 1, 'the page');
    assert.deepEqual(errors, []);
  });
});

test('once visited, a reload with the network gone plays', async () => {
  await withLink({ latencyMs: 20 }, async ({ page, link, errors }) => {
    await page.goto(`${link.origin}/index.html?seed=2`);
    await until(page, async () => {
      const names = await caches.keys();
      return navigator.serviceWorker.controller !== null && names.length === 1 &&
        (await (await caches.open(names[0])).keys()).some((request) => request.url.endsWith('/pictures/big-robot.webp'));
    });
    const visited = link.requests().length;
    link.cut();
    await page.reload();
    await page.waitForFunction(() => window.ostravel !== undefined);
    await page.locator(windowOf('Form1')).waitFor();
    await page.waitForTimeout(freshWindowMs + 100);
    await page.click(controlOf('Form1', 'Command1'));
    await page.locator(windowOf('LEVEL1')).waitFor();
    assert.equal(await page.$eval(controlOf('LEVEL1', 'Picture3'), (box) => box.dataset.picture), 'pictures/big-robot.webp');
    await page.waitForTimeout(freshWindowMs + 100);
    const start = await page.waitForFunction(() => window.ostravel.dump()).then((handle) => handle.jsonValue());
    await page.click(controlOf('LEVEL1', 'Command2'));
    await page.waitForFunction((from) => {
      const dump = window.ostravel.dump();
      return dump && Number(/ LEVEL1 H=(-?\d+),/.exec(dump)[1]) > from;
    }, Number(/ LEVEL1 H=(-?\d+),/.exec(start)[1]));
    // Only the browser's look for a newer worker went out, and found no network.
    assert.deepEqual(link.requests().slice(visited).filter(({ path }) => path !== 'sw.js'), []);
    assert.deepEqual(errors, []);
  });
});

// No-store answers kept the page out of the browser's back/forward cache
// (which Playwright turns off unless asked).
test('going back to the game restores it from the back/forward cache, as it was', async () => {
  const link = await slowLink(site);
  links.push(link);
  const cached = await launchChromium({ backForwardCache: true });
  try {
    const page = await cached.context.newPage();
    page.setDefaultTimeout(hang);
    const errors = collectErrors(page);
    await page.addInitScript(() => {
      window.addEventListener('pageshow', (event) => {
        window.restored = event.persisted;
      });
    });
    await page.goto(`${link.origin}/index.html?seed=1`);
    await page.waitForFunction(() => window.ostravel !== undefined);
    await page.waitForTimeout(freshWindowMs + 100);
    await page.click(controlOf('Form1', 'Command4'));
    await page.locator(windowOf('LEVEL4')).waitFor();
    const played = await page.evaluate(() => window.ostravel.script());
    // Away to a page of no origin, which asks the server for no icon.
    await page.goto('about:blank');
    await page.goBack({ waitUntil: 'commit' });
    await page.waitForFunction(() => window.restored !== undefined);
    assert.equal(await page.evaluate(() => window.restored), true,
      JSON.stringify(await page.evaluate(() => performance.getEntriesByType('navigation')[0].notRestoredReasons)));
    assert.equal(await page.evaluate(() => window.ostravel.script()), played);
    assert.equal(await page.locator(windowOf('LEVEL4')).isVisible(), true);
    assert.deepEqual(errors, []);
  } finally {
    await cached.close();
    await link.close();
  }
});

test('a picture that never comes, asked for again and in every other file, ends in a clear message and no game', async () => {
  await withLink({ latencyMs: 20 }, async ({ page, link }) => {
    link.fail(/^pictures\/win-art/, 503);
    await page.goto(`${link.origin}/index.html?seed=1`);
    const message = page.getByRole('alert');
    await message.waitFor();
    assert.match(await message.textContent(), /^Ostravel could not load all of its files \(pictures\/win-art\.webp: HTTP 503\)\. Check the connection and reload the page\.$/);
    assert.equal(await page.locator('.loading').isVisible(), false);
    assert.equal(await page.locator('[data-window]').count(), 0);
    assert.equal(await page.evaluate(() => window.ostravel), undefined);
    const asked = link.requests().filter(({ path }) => path.startsWith('pictures/win-art'));
    // Three rounds over every file of the picture: each density, each format.
    assert.equal(asked.length, 3 * siteFiles(/^pictures\/win-art/).length, JSON.stringify(asked));
  });
});

test('a browser that cannot read WebP is shown the PNGs, the same pixels', async () => {
  await withLink({ latencyMs: 20 }, async ({ page, link, errors }) => {
    // As such a browser finds them: files it fails to decode.
    await page.route(/\.webp$/, (route) => route.fulfill({ contentType: 'image/webp', body: 'not a picture here' }));
    await page.goto(`${link.origin}/index.html?seed=1`);
    await page.locator(windowOf('Form1')).waitFor();
    const shown = await page.$$eval('[data-picture]', (elements) => elements.map((e) => e.dataset.picture));
    assert.deepEqual(shown, ['pictures/title-art.png']);
    const clip = { x: 150, y: 70, width: 440, height: 300 };
    assert.equal(await differingPixels(page, await page.screenshot({ clip }), pictureFile('title-art'), clip), 0);
    assert.deepEqual(errors, []);
  });
});

test('a server that does not call the WebAssembly application/wasm still gets the game started', async () => {
  await withLink({ latencyMs: 20 }, async ({ page, link, errors }) => {
    // The browser refuses to compile such a response as it streams in.
    const wasm = readFileSync(join(site, 'ostravel.wasm'));
    await page.route(/ostravel\.wasm$/, (route) => route.fulfill({ contentType: 'application/octet-stream', body: wasm }));
    await page.goto(`${link.origin}/index.html?seed=1`);
    await page.locator(windowOf('Form1')).waitFor();
    assert.equal(await page.evaluate(() => window.ostravel.script()), 'seed 1\n');
    assert.deepEqual(errors, []);
  });
});

test('opened from a file, the page says that it must be served, and how', async () => {
  const page = await browser.context.newPage();
  const errors = collectErrors(page);
  try {
    await page.goto(pathToFileURL(join(site, 'index.html')).href);
    const message = page.getByRole('alert');
    await message.waitFor();
    assert.match(await message.textContent(), /cannot start from a file: it needs a web server\. Run scripts\/play-web .* any static web server over http\(s\)/);
    assert.equal(await page.locator('.loading').isVisible(), false);
    assert.equal(await page.locator('[data-window]').count(), 0);
    assert.deepEqual(errors.filter((error) => error.startsWith('pageerror')), []);
  } finally {
    await page.close();
  }
});
