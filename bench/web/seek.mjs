// Seeking in the page, in headless Chromium: the same two hour-long replays
// as bench-seek (its --print), played from their replay links in the
// player's page. Each is worked out ahead first, as the page does in spare
// time after frames while it plays at 4x (that time is reported too); then,
// paused, at least N seeks each way to random milliseconds of the hour, each
// timed in the page from ostravel.theatre.seek(t) to its return: the
// keyframe restored, the lines and ticks played on unseen, the dumps passed
// printed and the page's elements brought in line. Every seek is checked to
// land on its millisecond. The WebAssembly memory once the hour is worked out
// bounds what its keyframes take.
//
//   node bench/web/seek.mjs [--build build/web] [--native build/release] [--seeks 100]

import { spawnSync } from 'node:child_process';
import { loadavg } from 'node:os';
import { resolve } from 'node:path';
import { serveDirectory } from '../../scripts/serve-web.mjs';
import { launchChromium } from '../../tests/web/browser.mjs';

const usage = 'usage: node bench/web/seek.mjs [--build DIR] [--native DIR] [--seeks N]';
const options = { build: 'build/web', native: 'build/release', seeks: 100 };
const argv = process.argv.slice(2);
for (let i = 0; i < argv.length; i += 2) {
  const [name, value] = [argv[i], argv[i + 1]];
  if (value === undefined || !['--build', '--native', '--seeks'].includes(name)) {
    console.error(usage);
    process.exit(2);
  }
  options[name.slice(2)] = name === '--seeks' ? Number(value) : value;
}
if (!(options.seeks >= 1)) {
  console.error(usage);
  process.exit(2);
}

function run(program, args, input) {
  const done = spawnSync(program, args, { input, encoding: 'utf8', maxBuffer: 1 << 26 });
  if (done.status !== 0)
    throw new Error(`${program} ${args.join(' ')}: ${done.stderr}`);
  return done.stdout;
}

const percentile = (sorted, p) => sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];

const loadBefore = loadavg()[0];
const server = await serveDirectory(resolve(options.build, 'site'));
const browser = await launchChromium();
try {
  for (const replay of ['level7', 'all_levels']) {
    const script = run(resolve(options.native, 'bench/bench-seek'), ['--print', replay]);
    const code = run(resolve(options.native, 'app/ostravel-sim'), ['--replay-link', '-'], script).trim();
    const page = await browser.context.newPage();
    page.setDefaultTimeout(600000);
    await page.goto(`${server.origin}/index.html?speed=4#replay=${code}`);
    await page.waitForFunction(() => window.ostravel !== undefined);
    // Worked out ahead: the whole hour can be sought.
    const startedMs = Date.now();
    await page.waitForFunction(() => {
      const state = window.ostravel.theatre.state();
      return state.workedOut >= state.length;
    }, null, { polling: 100 });
    const workedOutS = (Date.now() - startedMs) / 1000;
    // The WebAssembly memory, every keyframe in it: the whole heap the page's
    // game holds (both games, the timeline, its lines), an upper bound on
    // what the keyframes take.
    const memoryMiB = await page.evaluate(() => window.Module.HEAP8.length / (1 << 20));
    const figures = await page.evaluate((seeks) => {
      const theatre = window.ostravel.theatre;
      theatre.pause();
      const { length } = theatre.state();
      // The same targets every run.
      let seed = 12345;
      const random = () => {
        seed = (seed * 1103515245 + 12345) % 2147483648;
        return seed / 2147483648;
      };
      const times = { forward: [], back: [] };
      let missed = 0;
      while (times.forward.length < seeks || times.back.length < seeks) {
        const t = Math.floor(random() * length);
        const from = theatre.state().now;
        if (t === from)
          continue;
        const started = performance.now();
        theatre.seek(t);
        const took = performance.now() - started;
        if (theatre.state().now !== t)
          ++missed;
        times[t > from ? 'forward' : 'back'].push(took);
      }
      return { times, missed, length };
    }, options.seeks);
    await page.close();
    if (figures.missed !== 0)
      throw new Error(`${replay}: ${figures.missed} seeks did not land on their millisecond`);
    console.log(`bench web_timeline replay=${replay} length_ms=${figures.length} worked_out_s=${workedOutS.toFixed(1)}` +
      ` wasm_memory_mib=${memoryMiB.toFixed(1)}`);
    for (const [direction, times] of Object.entries(figures.times)) {
      const sorted = times.sort((a, b) => a - b);
      console.log(`bench web_seek replay=${replay} direction=${direction} seeks=${sorted.length}` +
        ` p50_ms=${percentile(sorted, 50).toFixed(2)} p99_ms=${percentile(sorted, 99).toFixed(2)}` +
        ` max_ms=${sorted.at(-1).toFixed(2)}`);
    }
  }
} finally {
  await browser.close();
  await server.close();
}
console.log(`load average ${loadBefore.toFixed(2)} before, ${loadavg()[0].toFixed(2)} after`);
