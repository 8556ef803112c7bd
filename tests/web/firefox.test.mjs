// The game's page in Debian's firefox-esr, headless, driven over WebDriver
// BiDi: the player's main journeys, from the title through a level played by
// clicks to GAME OVER, Quit and the replay link, each checked against the
// native simulator as in Chromium (page.test.mjs); and the page opened from a
// file, which says that it must be served.
//
//   OSTRAVEL_NATIVE_SIM=build/release/app/ostravel-sim OSTRAVEL_WEB_SITE=build/web/site \
//   node --test tests/web/firefox.test.mjs

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { setTimeout as sleep } from 'node:timers/promises';
import { collectErrors, consoleLines, launchFirefox, serveDirectory } from './browser.mjs';
import { builtPaths, controlOf, freshWindowMs, liveLastState, scriptWithDumps, simulate, windowOf } from './session.mjs';

const env = builtPaths(['OSTRAVEL_NATIVE_SIM', 'OSTRAVEL_WEB_SITE']);

// Long enough that only a hang runs into it.
const hang = 15000;
// Each viewport with the factor the page must zoom it by.
const factorOne = { viewport: { width: 1280, height: 800 }, factor: 1 };
const factorTwo = { viewport: { width: 1920, height: 1080 }, factor: 2 };

let firefox;
let server;
before(async () => {
  server = await serveDirectory(env.OSTRAVEL_WEB_SITE);
  firefox = await launchFirefox();
});
after(async () => {
  await firefox?.close();
  await server?.close();
});

// Opens `path` in a new tab of `viewport` and, once the game has started,
// runs `body({ page, logged })` with what the page has logged on its console;
// then checks that the page raised no error, and closes it.
async function withGame(path, viewport, body) {
  const page = await firefox.browser.newPage();
  page.setDefaultTimeout(hang);
  const errors = collectErrors(page);
  const logged = consoleLines(page, 'log');
  try {
    await page.setViewport(viewport);
    await page.goto(server.origin + path);
    await page.waitForFunction(() => window.ostravel !== undefined);
    await body({ page, logged });
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
}

const shown = (page, selector) => page.waitForSelector(selector, { visible: true });

// Not an assertion: a window just shown ignores clicks for a moment.
const pastFreshWindow = () => sleep(freshWindowMs + 100);

const rectOf = (page, selector) =>
  page.$eval(selector, (element) => {
    const box = element.getBoundingClientRect();
    return [box.x, box.y, box.width, box.height];
  });

const script = (page) => page.evaluate(() => window.ostravel.script());

// The next dump that shows a whole millisecond.
async function settledDump(page) {
  const handle = await page.waitForFunction(() => window.ostravel.dump());
  return handle.jsonValue();
}

async function chooseLevel(page, level) {
  await shown(page, windowOf('Form1'));
  await pastFreshWindow();
  await page.click(controlOf('Form1', `Command${level}`));
  await shown(page, windowOf(`LEVEL${level}`));
}

const heroLeft = (dump, level) => Number(new RegExp(` LEVEL${level} H=(-?\\d+),`).exec(dump)[1]);

test('the title screen: only its window, its buttons at their places zoomed by the fit, nothing to scroll', async () => {
  for (const { viewport, factor } of [factorOne, factorTwo]) {
    await withGame('/index.html', viewport, async ({ page }) => {
      const where = `${viewport.width}x${viewport.height}`;
      await shown(page, windowOf('Form1'));
      assert.equal(await page.title(), 'Ostravel');
      assert.deepEqual(await page.$$eval('[data-window]', (layers) => layers.map((l) => l.dataset.window)), ['Form1']);
      assert.equal(await page.$eval('.surface', (surface) => Number(surface.dataset.fit)), factor, where);
      const buttons = [['Command8', 'Close', [16, 16, 121, 41]]];
      for (let level = 1; level <= 7; ++level)
        buttons.push([`Command${level}`, `${level}`, [8 + 72 * level, 400, 57, 33]]);
      for (const [control, text, rect] of buttons) {
        const selector = controlOf('Form1', control);
        assert.deepEqual(await rectOf(page, selector), rect.map((v) => v * factor), `${where} ${control}`);
        assert.deepEqual(await page.$eval(selector, (b) => [b.tagName, b.textContent, b.disabled]), ['BUTTON', text, false]);
      }
      assert.deepEqual(
        await page.evaluate(() => [document.documentElement.scrollWidth <= innerWidth,
          document.documentElement.scrollHeight <= innerHeight]),
        [true, true], where);
    });
  }
});

test('choosing LEVEL4 and playing it with clicks at factor 2: the hero walks, and the simulator reaches the same states', async () => {
  await withGame('/index.html?seed=31', factorTwo.viewport, async ({ page }) => {
    await chooseLevel(page, 4);
    assert.equal(await page.title(), 'LEVEL4');
    assert.equal(await page.$eval(windowOf('Form1'), (layer) => layer.checkVisibility()), false);
    await pastFreshWindow();

    const dumps = [await settledDump(page)];
    await page.click(controlOf('LEVEL4', 'Command2'));  // Right
    dumps.push(await settledDump(page));
    // He walks right in real time, with nothing more than that click.
    await page.waitForFunction((start) => {
      const dump = window.ostravel.dump();
      return dump && Number(/ LEVEL4 H=(-?\d+),/.exec(dump)[1]) >= start + 600;
    }, {}, heroLeft(dumps[0], 4));
    for (const control of ['Command4', 'Command3', 'Command1', 'Command3']) {  // Jump, Stop, Left, Stop
      await sleep(150);
      await page.click(controlOf('LEVEL4', control));
      dumps.push(await settledDump(page));
    }

    const session = await script(page);
    assert.match(session, /^seed 31\n\d+ click Form1 Command4\n(\d+ click LEVEL4 Command\d\n){5}$/);
    const replay = scriptWithDumps(session, dumps);
    assert.equal(simulate(replay), dumps.join(''), `replayed:\n${replay}`);
  });
});

test('LEVEL7 left alone ends in GAME OVER; Quit ends the game, whose record the simulator and the replay link replay', async () => {
  await withGame('/index.html?seed=3', factorOne.viewport, async ({ page, logged }) => {
    await chooseLevel(page, 7);
    const label = controlOf('LEVEL7', 'Label3');
    await shown(page, label);
    assert.equal(await page.$eval(label, (l) => l.textContent), 'GAME OVER');
    for (const control of ['Command1', 'Command2', 'Command3', 'Command4'])
      assert.equal(await page.$eval(controlOf('LEVEL7', control), (b) => b.disabled), true, control);
    assert.equal(await page.$eval(controlOf('LEVEL7', 'Command5'), (b) => b.disabled), false);
    assert.equal(await page.$eval(controlOf('LEVEL7', 'Picture1'), (hero) => hero.checkVisibility()), false);
    assert.match(await settledDump(page), / L3=1 .* B=-\n$/);

    // A disabled button takes no click.
    const before = await script(page);
    await page.click(controlOf('LEVEL7', 'Command2'));
    assert.equal(await script(page), before);

    await page.click(controlOf('LEVEL7', 'Command5'));
    await shown(page, '.ended .download-replay');
    assert.equal(await page.$$eval('[data-window]', (layers) => layers.length), 0);
    const record = await page.$eval('.ended .download-replay', (a) => fetch(a.href).then((response) => response.text()));
    assert.match(record, /^# An Ostravel session.*\nseed 3\n\d+ click Form1 Command7\n/);
    assert.match(record, /\n\d+ click LEVEL7 Command5\n\d+ end\n$/);
    const replayed = simulate(record);
    const quitAt = /(\d+) click LEVEL7 Command5\n/.exec(record)[1];
    assert.equal(replayed, `${liveLastState(record)}${quitAt} ended\n`);

    // The link plays the very game again, to the same record, and prints on
    // the console what the simulator prints.
    const link = await page.$eval('.ended .replay-link', (a) => a.getAttribute('href'));
    assert.match(link, /^\/index\.html#replay=/);
    logged.length = 0;
    await page.goto(server.origin + link);
    await shown(page, windowOf('LEVEL7'));
    await page.waitForSelector('.ended .download-replay', { timeout: 30000 });
    assert.equal(
      await page.$eval('.ended .download-replay', (a) => fetch(a.href).then((response) => response.text())), record);
    assert.equal(logged.join('\n') + '\n', replayed);
  });
});

test('opened from a file, the page says that it must be served, and how, and starts nothing', async () => {
  const page = await firefox.browser.newPage();
  page.setDefaultTimeout(hang);
  const errors = collectErrors(page);
  try {
    await page.goto(pathToFileURL(join(env.OSTRAVEL_WEB_SITE, 'index.html')).href);
    const message = await shown(page, '[role="alert"]');
    assert.match(await message.evaluate((line) => line.textContent),
      /cannot start from a file: it needs a web server\. Run scripts\/play-web .* any static web server over http\(s\)/);
    assert.equal(await page.$eval('.loading', (bar) => bar.checkVisibility()), false);
    assert.equal(await page.$$eval('[data-window]', (layers) => layers.length), 0);
    assert.deepEqual(errors.filter((error) => error.startsWith('pageerror')), []);
  } finally {
    await page.close();
  }
});

// Kept apart so that a Firefox left running shows as a failure of its own.
test('the browser and its profile are gone once closed', async () => {
  const spare = await launchFirefox();
  const pid = spare.browser.process().pid;
  await spare.close();
  assert.equal(existsSync(spare.profile), false);
  assert.throws(() => process.kill(pid, 0), { code: 'ESRCH' }, `firefox ${pid} still runs`);
});
