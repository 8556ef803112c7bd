// The theatre in the page, in Chromium and in firefox-esr: a replay link
// played under pauses, speeds and seeks prints exactly what ostravel-sim
// prints; after seek(t) the dump is the simulator's at t; the bar's keys, a
// drag on its timeline, its marks and its touch targets; and a player who
// takes over after a seek leaves a record that replays to the live state.
//
//   OSTRAVEL_NATIVE_SIM=build/release/app/ostravel-sim OSTRAVEL_WEB_SITE=build/web/site \
//   node --test tests/web/theatre.test.mjs

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { setTimeout as sleep } from 'node:timers/promises';
import { collectErrors, consoleLines, launchChromium, launchFirefox, serveDirectory } from './browser.mjs';
import { builtPaths, controlOf, freshWindowMs, scriptWithDumps, scriptWithDumpsAt, simulate, windowOf } from './session.mjs';

const env = builtPaths(['OSTRAVEL_NATIVE_SIM', 'OSTRAVEL_WEB_SITE']);

// Long enough that only a hang runs into it.
const hang = 20000;
const viewport = { width: 1280, height: 800 };

// The demo's game through LEVEL1 into LEVEL3, with a dump every 2500 ms,
// ended at 30000: a replay whose timeline passes two level changes.
const script = (() => {
  const demo = spawnSync(env.OSTRAVEL_NATIVE_SIM, ['--demo', '1', '--seed', '1', '--limit', '29000'], { encoding: 'utf8' });
  assert.equal(demo.status, 0, demo.stderr);
  const clicks = demo.stdout.split('\n').filter((line) => / click /.test(line));
  const dumps = Array.from({ length: 11 }, (_, i) => 2500 * (i + 1));
  return `${scriptWithDumpsAt(`seed 1\n${clicks.join('\n')}\n`, dumps)}30000 end\n`;
})();
const clickLines = script.split('\n').filter((line) => / click /.test(line));
const link = (() => {
  const made = spawnSync(env.OSTRAVEL_NATIVE_SIM, ['--replay-link', '-'], { input: script, encoding: 'utf8' });
  assert.equal(made.status, 0, made.stderr);
  return made.stdout.trim();
})();

// What ostravel-sim prints for a "t dump" after every click at or before t.
function simulatedAt(t) {
  const before = clickLines.filter((line) => Number(line.split(' ', 1)[0]) <= t);
  return simulate(`seed 1\n${before.join('\n')}${before.length ? '\n' : ''}${t} dump\n`);
}

// Each browser opens a page its own way; the rest is the same.
const browsers = {
  chromium: {
    launch: launchChromium,
    newPage: async (launched) => {
      const page = await launched.context.newPage();
      await page.setViewportSize(viewport);
      return page;
    },
  },
  firefox: {
    launch: launchFirefox,
    newPage: async (launched) => {
      const page = await launched.browser.newPage();
      await page.setViewport(viewport);
      return page;
    },
  },
};

let server;
const launched = {};
before(async () => {
  server = await serveDirectory(env.OSTRAVEL_WEB_SITE);
  for (const [name, browser] of Object.entries(browsers))
    launched[name] = await browser.launch();
});
after(async () => {
  for (const browser of Object.values(launched))
    await browser?.close();
  await server?.close();
});

// Opens `path` in `browser` and, once the game has started, runs
// `body({ page, logged })`; then checks that the page raised no error.
async function withGame(browser, path, body) {
  const page = await browsers[browser].newPage(launched[browser]);
  page.setDefaultTimeout(hang);
  const errors = collectErrors(page);
  const logged = consoleLines(page, 'log');
  try {
    await page.goto(server.origin + path);
    await until(page, () => window.ostravel !== undefined);
    await body({ page, logged });
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
}

// Polls `condition` in the page until it holds (both drivers' own waits
// take their arguments in different orders).
async function until(page, condition) {
  const deadline = Date.now() + hang;
  for (;;) {
    if (await page.evaluate(condition))
      return;
    if (Date.now() > deadline)
      throw new Error(`never held: ${condition}`);
    await sleep(20);
  }
}

const state = (page) => page.evaluate(() => window.ostravel.theatre.state());
const theatre = (page, command, arg) => page.evaluate(([c, a]) => window.ostravel.theatre[c](a), [command, arg]);
// A seek not worked out at once lands in the page's spare time: the state
// once it has.
const landed = async (page) => {
  const until = Date.now() + hang;
  for (let now = await state(page); ; now = await state(page)) {
    if (now.seeking === null)
      return now;
    assert.ok(Date.now() < until, `the seek to ${now.seeking} did not land in ${hang} ms`);
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
};

for (const browser of Object.keys(browsers)) {
  test(`${browser}: under pauses, every speed and seeks, the replay prints byte for byte what ostravel-sim prints`, async () => {
    await withGame(browser, `/index.html?speed=4&paused#replay=${link}`, async ({ page, logged }) => {
      let now = await state(page);
      assert.equal(now.paused, true);
      assert.equal(now.speed, 4);
      await theatre(page, 'play');
      await until(page, () => window.ostravel.theatre.state().now >= 6000);
      await theatre(page, 'pause');
      await theatre(page, 'step');
      await theatre(page, 'seek', 16000);  // past four dumps: printed in order
      await theatre(page, 'seek', 3000);  // back: nothing again
      for (const speed of [0.25, 0.5, 1, 2]) {
        await theatre(page, 'setSpeed', speed);
        await theatre(page, 'play');
        await sleep(150);
        await theatre(page, 'pause');
      }
      await theatre(page, 'seek', 21000);
      await theatre(page, 'setSpeed', 4);
      await theatre(page, 'play');
      await page.waitForSelector('.ended', { timeout: hang });
      assert.equal(logged.join('\n') + '\n', simulate(script));
    });
  });

  test(`${browser}: after seek(t), forwards and back, dump() is what ostravel-sim prints for a "t dump"`, async () => {
    await withGame(browser, `/index.html?paused#replay=${link}`, async ({ page }) => {
      for (const t of [12345, 4000, 26789, 23500, 0, 1500]) {
        await theatre(page, 'seek', t);
        await landed(page);
        assert.equal(await page.evaluate(() => window.ostravel.dump()), simulatedAt(t), `seek to ${t}`);
      }
      // The rates it takes, and those it refuses.
      await assert.rejects(theatre(page, 'setSpeed', 3));
      assert.equal((await state(page)).speed, 1);
    });
  });

  test(`${browser}: while paused the page asks for no frames, and playing asks again`, async () => {
    await withGame(browser, `/index.html#replay=${link}`, async ({ page }) => {
      await until(page, () => window.ostravel.theatre.state().now >= 1000);
      const asked = () => page.evaluate(() => window.framesAsked);
      await page.evaluate(() => {
        window.framesAsked = 0;
        const ask = window.requestAnimationFrame.bind(window);
        window.requestAnimationFrame = (callback) => {
          ++window.framesAsked;
          return ask(callback);
        };
      });
      await sleep(300);
      assert.ok(await asked() > 0, 'a playing page asks for frames');
      await theatre(page, 'pause');
      // A frame asked for before the pause may still come.
      await sleep(100);
      const paused = await asked();
      const now = (await state(page)).now;
      await sleep(600);
      assert.equal(await asked(), paused);
      assert.equal((await state(page)).now, now);
      await theatre(page, 'play');
      await sleep(300);
      assert.ok(await asked() > paused, 'playing asks for frames again');
      assert.ok((await state(page)).now > now);
    });
  });

  test(`${browser}: the bar: its keys, a drag on the timeline, the marks where they fall, 24 px targets`, async () => {
    await withGame(browser, `/index.html?paused&at=15000#replay=${link}`, async ({ page }) => {
      await page.waitForSelector('.theatre');
      assert.equal((await landed(page)).now, 15000);
      const sizes = await page.$$eval('.theatre button, .theatre-timeline', (targets) =>
        targets.map((t) => [t.className, t.getBoundingClientRect().width, t.getBoundingClientRect().height]));
      for (const [name, width, height] of sizes)
        assert.ok(width >= 24 && height >= 24, `${name} is ${width}x${height}`);

      const keys = [
        [[' '], { paused: false }],
        [[' '], { paused: true }],
        [['ArrowRight'], { now: 'plus 1000' }],
        [['Shift', 'ArrowLeft'], { now: 'minus 10000' }],
        [['Shift', 'ArrowRight'], { now: 'plus 10000' }],
        [['ArrowLeft'], { now: 'minus 1000' }],
        [[']'], { speed: 2 }],
        [['['], { speed: 1 }],
        [['['], { speed: 0.5 }],
        [[']'], { speed: 1 }],
        [['.'], { now: 'plus a frame' }],
        [[','], { now: 'minus a frame' }],
      ];
      for (const [pressed, expected] of keys) {
        const before = await landed(page);
        if (pressed.length === 2) {
          await page.keyboard.down(pressed[0]);
          await page.keyboard.press(pressed[1]);
          await page.keyboard.up(pressed[0]);
        } else {
          await page.keyboard.press(pressed[0]);
        }
        const after = await landed(page);
        const what = pressed.join('+') === ' ' ? 'Space' : pressed.join('+');
        if ('paused' in expected) {
          assert.equal(after.paused, expected.paused, what);
          await theatre(page, 'seek', before.now);  // what it played meanwhile
        } else if ('speed' in expected) {
          assert.equal(after.speed, expected.speed, what);
          assert.equal(await page.$eval('.theatre-speed', (s) => s.textContent), `${expected.speed}x`);
        } else {
          const moved = after.now - before.now;
          const wanted = { 'plus 1000': 1000, 'minus 1000': -1000, 'plus 10000': 10000, 'minus 10000': -10000 }[expected.now];
          if (wanted !== undefined)
            assert.equal(moved, wanted, what);
          else if (expected.now === 'plus a frame')
            assert.ok(moved >= 16 && moved <= 17, `${what} moved ${moved}`);
          else
            assert.ok(moved <= -16 && moved >= -17, `${what} moved ${moved}`);
          assert.equal(after.paused, true, what);
        }
      }

      // A drag: the time under the pointer, then where it was let go.
      const box = await page.$eval('.theatre-timeline', (t) => {
        const r = t.getBoundingClientRect();
        return [r.x, r.y, r.width, r.height];
      });
      const { length } = await state(page);
      const y = box[1] + box[3] / 2;
      await page.mouse.move(box[0] + box[2] * 0.25, y);
      await page.mouse.down();
      const pressedAt = (await landed(page)).now;
      assert.ok(Math.abs(pressedAt - 0.25 * length) <= length / box[2] + 1, `pressed at ${pressedAt} of ${length}`);
      await page.mouse.move(box[0] + box[2] * 0.75, y, { steps: 4 });
      await page.mouse.up();
      const droppedAt = (await landed(page)).now;
      assert.ok(Math.abs(droppedAt - 0.75 * length) <= length / box[2] + 1, `let go at ${droppedAt} of ${length}`);

      // Every mark found so far is a tick where its millisecond lies.
      await theatre(page, 'seek', length);
      const { marks, length: shownLength } = await landed(page);
      assert.deepEqual(marks.map((m) => [m.kind, m.level]), [['opened', 1], ['won', 1], ['opened', 2], ['end', 0]]);
      const ticks = await page.$$eval('.theatre-mark', (all) => all.map((t) => [t.classList[1], Number(t.dataset.at),
        parseFloat(t.style.left)]));
      assert.deepEqual(ticks.map(([kind, at]) => [kind, at]), marks.map((m) => [m.kind, m.at]));
      for (const [, at, left] of ticks)
        assert.ok(Math.abs(left - (100 * at) / shownLength) < 1e-3, `${at} at ${left}% of ${shownLength}`);

      // The texts are the theatre's own: each tick's tip names its mark and
      // its time, the time shows the length beside it.
      const clock = (t) => `${Math.floor(t / 60000)}:${String(Math.floor(t / 1000) % 60).padStart(2, '0')}.` +
        String(t % 1000).padStart(3, '0');
      const named = { opened: (m) => `LEVEL${m.level} opens`, won: (m) => `LEVEL${m.level} won`, end: () => 'the end' };
      assert.deepEqual(await page.$$eval('.theatre-mark', (all) => all.map((t) => t.title)),
        marks.map((m) => `${named[m.kind](m)} at ${clock(m.at)}`));
      const { now: end } = await state(page);
      assert.equal(await page.$eval('.theatre-time', (t) => t.textContent), `${clock(end)} / ${clock(shownLength)}`);

      // No slower than the slowest speed, no faster than the fastest.
      for (const [speed, limits] of [[0.25, [true, false]], [4, [false, true]], [1, [false, false]]]) {
        await theatre(page, 'setSpeed', speed);
        const disabled = await page.$$eval('.theatre-slower, .theatre-faster', (both) => both.map((b) => b.disabled));
        assert.deepEqual(disabled, limits, `${speed}x`);
      }
    });
  });

  test(`${browser}: taking over after a seek back leaves a record that replays to the live state`, async () => {
    await withGame(browser, `/index.html#replay=${link}`, async ({ page }) => {
      await until(page, () => window.ostravel.theatre.state().now >= 3000);
      await theatre(page, 'seek', 26000);
      await theatre(page, 'seek', 12000);
      await theatre(page, 'pause');
      await page.waitForSelector(windowOf('LEVEL1'), { visible: true });
      await sleep(freshWindowMs + 100);
      await page.click(controlOf('LEVEL1', 'Command2'));
      const taken = await state(page);
      assert.equal(taken.replaying, false);
      assert.equal(taken.paused, false);
      await sleep(400);
      await until(page, () => window.ostravel.dump() !== null);
      const [session, dump] = await page.evaluate(() => [window.ostravel.script(), window.ostravel.dump()]);
      const sessionClicks = session.trimEnd().split('\n').slice(1);
      const took = Number(sessionClicks.at(-1).split(' ', 1)[0]);
      assert.ok(took >= 12000, session);
      assert.deepEqual(sessionClicks.slice(0, -1), clickLines.filter((line) => Number(line.split(' ', 1)[0]) < took));
      assert.equal(simulate(scriptWithDumps(session, [dump])), dump);
    });
  });
}
