// The page installed and offline: its manifest and icons, a reload that
// plays with the server gone, and a new build's worker that replaces the old
// build's cache at the next load, never mixing the two.
//
//   OSTRAVEL_WEB_SITE=build/web/site OSTRAVEL_CMAKE=cmake node --test tests/web/offline.test.mjs

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { appendFileSync, cpSync, existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { collectErrors, launchChromium, serveDirectory } from './browser.mjs';
import { freshWindowMs } from './session.mjs';

const site = process.env.OSTRAVEL_WEB_SITE;
if (!site || !existsSync(join(site, 'sw.js')))
  throw new Error(`OSTRAVEL_WEB_SITE must name the built site (now '${site ?? ''}')`);
const cmake = process.env.OSTRAVEL_CMAKE ?? 'cmake';
const siteWorker = fileURLToPath(new URL('../../src/web/SiteWorker.cmake', import.meta.url));
const workerTemplate = fileURLToPath(new URL('../../src/web/sw.js.in', import.meta.url));

const hang = 10000;

let browser;
const copies = [];
before(async () => {
  browser = await launchChromium();
});
after(async () => {
  await browser?.close();
  for (const copy of copies)
    rmSync(copy, { recursive: true, force: true });
});

// A copy of the site to change as a new build would.
function siteCopy() {
  const copy = mkdtempSync(join(tmpdir(), 'ostravel-site-'));
  copies.push(copy);
  cpSync(site, copy, { recursive: true });
  return copy;
}

// What the build does after linking: the worker written for the files as they are.
function writeWorker(root) {
  const result = spawnSync(cmake, [`-DSITE=${root}`, `-DTEMPLATE=${workerTemplate}`, '-P', siteWorker], { encoding: 'utf8' });
  assert.equal(result.status, 0, result.stderr);
}

async function withServedPage(root, body) {
  const server = await serveDirectory(root);
  const page = await browser.context.newPage();
  page.setDefaultTimeout(hang);
  const errors = collectErrors(page);
  try {
    await page.goto(`${server.origin}/index.html?seed=2`);
    await body({ page, errors, server });
  } finally {
    await page.close();
    await server.close();
  }
}

const controlled = (page) => page.waitForFunction(() => navigator.serviceWorker.controller !== null);
const cacheNames = (page) => page.evaluate(() => caches.keys());
const versionOf = (page) => page.evaluate(async () => (await caches.keys()).map((name) => name.replace('ostravel-', '')));

// Waits for `condition` on the page, through the page's loading again.
async function until(page, condition, argument) {
  for (const start = Date.now(); Date.now() - start < hang; await new Promise((wait) => setTimeout(wait, 50))) {
    try {
      if (await page.evaluate(condition, argument))
        return;
    } catch (error) {
      if (!/context was destroyed|navigat/i.test(error.message))
        throw error;
    }
  }
  assert.fail(`the page never came to it: ${await page.evaluate(async () => JSON.stringify({
    keys: await caches.keys(), waiting: (await navigator.serviceWorker.getRegistration())?.waiting?.state ?? null,
    started: window.ostravel !== undefined,
  })).catch((error) => error.message)}`);
}

async function playsLevel1(page) {
  await page.waitForFunction(() => window.ostravel !== undefined);
  await page.locator('[data-window="Form1"]').waitFor();
  await page.waitForTimeout(freshWindowMs + 100);
  await page.click('[data-window="Form1"] [data-control="Command1"]');
  await page.locator('[data-window="LEVEL1"]').waitFor();
  await page.waitForTimeout(freshWindowMs + 100);
  const dump = await (await page.waitForFunction(() => window.ostravel.dump())).jsonValue();
  const start = Number(/ LEVEL1 H=(-?\d+),/.exec(dump)[1]);
  await page.click('[data-window="LEVEL1"] [data-control="Command2"]');
  await page.waitForFunction((from) => {
    const dump = window.ostravel.dump();
    return dump && Number(/ LEVEL1 H=(-?\d+),/.exec(dump)[1]) > from;
  }, start);
}

test('the manifest names the game, black and landscape, and its icons load at their sizes', async () => {
  await withServedPage(site, async ({ page, errors }) => {
    const href = await page.$eval('link[rel="manifest"]', (link) => link.href);
    const manifest = await page.evaluate((url) => fetch(url).then((r) => r.json()), href);
    assert.equal(manifest.name, 'Ostravel');
    assert.equal(manifest.short_name, 'Ostravel');
    assert.equal(new URL(manifest.start_url, href).href, new URL('./', href).href);
    assert.equal(manifest.background_color, '#000000');
    assert.equal(manifest.theme_color, '#000000');
    assert.ok(['standalone', 'fullscreen'].includes(manifest.display), manifest.display);
    assert.equal(manifest.orientation, 'landscape');

    const sizes = await page.evaluate(async ([icons, base]) => Promise.all(icons.map(async (icon) => {
      const image = new Image();
      image.src = new URL(icon.src, base).href;
      await image.decode();
      return [icon.sizes, icon.purpose ?? 'any', `${image.naturalWidth}x${image.naturalHeight}`];
    })), [manifest.icons, href]);
    for (const [declared, , actual] of sizes)
      assert.equal(actual, declared);
    const found = sizes.map(([declared, purpose]) => `${declared} ${purpose}`).sort();
    assert.deepEqual(found, ['192x192 any', '512x512 any', '512x512 maskable']);
    assert.deepEqual(errors, []);
  });
});

test('once visited, the page reloads and plays with the server gone', async () => {
  const root = siteCopy();
  await withServedPage(root, async ({ page, errors, server }) => {
    await controlled(page);
    // Kept once the page has told the worker which pictures it shows.
    await until(page, async () => (await caches.keys()).length === 1 &&
      (await (await caches.open((await caches.keys())[0])).match('pictures/big-robot.webp')) !== undefined);
    await server.close();
    assert.equal((await page.evaluate(() => fetch('/index.html', { cache: 'no-store' }).then((r) => r.ok))), true);
    await page.reload();
    await playsLevel1(page);
    // The pictures of a level came from the cache, which keeps no other density.
    assert.equal(await page.$eval('[data-window="LEVEL1"] [data-control="Picture3"]', (box) => box.dataset.picture),
      'pictures/big-robot.webp');
    assert.deepEqual(await page.evaluate(async () => {
      const cache = await caches.open((await caches.keys())[0]);
      return Promise.all(['pictures/big-robot.webp', 'pictures/big-robot@2x.webp', 'pictures/big-robot.png']
        .map(async (file) => (await cache.match(file)) !== undefined));
    }), [true, false, false]);
    assert.deepEqual(errors, []);
  });
});

test('a new build\'s worker takes over at the next load, with its own cache alone', async () => {
  const root = siteCopy();
  await withServedPage(root, async ({ page, errors }) => {
    await controlled(page);
    const [oldVersion] = await versionOf(page);

    // The new build: a changed script, and the worker written for it.
    appendFileSync(join(root, 'offline.js'), '\n/* the next build */\n');
    writeWorker(root);
    await page.reload();
    await until(page, async () => (await navigator.serviceWorker.getRegistration()).waiting !== null);
    // The page that plays now still gets its own build's files.
    assert.doesNotMatch(await page.evaluate(() => fetch('offline.js').then((r) => r.text())), /the next build/);

    // The next load hands over and loads again, from the new build alone.
    let loads = 0;
    page.on('load', () => ++loads);
    await page.reload();
    await until(page, async (old) => {
      const keys = await caches.keys();
      return keys.length === 1 && keys[0] !== `ostravel-${old}` && window.ostravel !== undefined;
    }, oldVersion);
    assert.equal(loads, 2);
    const [newVersion] = await versionOf(page);
    assert.notEqual(newVersion, oldVersion);
    assert.match(await page.evaluate(() => fetch('offline.js').then((r) => r.text())), /the next build/);
    assert.match(await page.evaluate(() => fetch('sw.js').then((r) => r.text())), new RegExp(`'${newVersion}'`));
    assert.deepEqual(errors, []);
  });
});

test('a worker whose files changed while it cached them is refused, and the old build stays', async () => {
  const root = siteCopy();
  await withServedPage(root, async ({ page }) => {
    await controlled(page);
    const before = await cacheNames(page);

    // A worker for one set of files, then a file changed under it.
    appendFileSync(join(root, 'offline.js'), '\n/* half a deployment */\n');
    writeWorker(root);
    appendFileSync(join(root, 'offline.js'), '\n/* and the other half */\n');
    // The new worker tries to install, and ends redundant.
    const outcome = await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      const installing = new Promise((resolve) => registration.addEventListener('updatefound', () => {
        const worker = registration.installing;
        worker.addEventListener('statechange', () => {
          if (worker.state === 'redundant' || worker.state === 'installed')
            resolve(worker.state);
        });
      }));
      await registration.update().catch(() => {});
      return installing;
    });
    assert.equal(outcome, 'redundant');
    assert.deepEqual(await cacheNames(page), before);
    assert.doesNotMatch(await page.evaluate(() => fetch('offline.js').then((r) => r.text())), /half a deployment|the other half/);
  });
});
