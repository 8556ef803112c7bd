// The game's page in headless Chromium, measured:
//
//   node bench/web/run.mjs [--build build/web] [--runs 5] [--seconds 10] [--speed 1]
//
// - script time per frame with LEVEL7 shown over LEVEL1 to LEVEL6 (the page
//   in build/web/bench-site), from the DevTools protocol's trace: every
//   animation-frame callback, timer and event handler on the page's main
//   thread, summed per frame; also the style, layout and paint work per
//   frame, and frames per second, at the theatre's --speed (0.25 to 4). The
//   same for the baseline beside it
//   (bench-site/baseline.html), a page that moves one box and puts a new
//   number in one label every frame, run pair by run pair with the game;
// - load to first paint of the player's page (build/web/site) from a server
//   on 127.0.0.1, each run in a fresh browser: the loading bar, then the
//   title screen with its art;
// - the size of the player's site, and gzipped: each density set of its
//   pictures, and what a visitor at each density fetches.
//
// Frames and load are measured on each viewport of the table below, so that
// the page's fit is measured zoomed as well as at factor 1. It prints the
// median of the runs with the smallest and largest beside it, and the load
// average before and after. Needs scripts/build-web first.

import { readdirSync, readFileSync, statSync } from 'node:fs';
import { loadavg } from 'node:os';
import { join, relative, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import { serveDirectory } from '../../scripts/serve-web.mjs';
import { launchChromium } from '../../tests/web/browser.mjs';

const usage = 'usage: node bench/web/run.mjs [--build DIR] [--runs N] [--seconds S] [--speed X]';
const options = { build: 'build/web', runs: 5, seconds: 10, speed: 1 };
const argv = process.argv.slice(2);
for (let i = 0; i < argv.length; i += 2) {
  const [name, value] = [argv[i], argv[i + 1]];
  if (value === undefined || !['--build', '--runs', '--seconds', '--speed'].includes(name)) {
    console.error(usage);
    process.exit(2);
  }
  options[name.slice(2)] = name === '--build' ? value : Number(value);
}
if (!(options.runs >= 1 && options.seconds > 0 && [0.25, 0.5, 1, 2, 4].includes(options.speed))) {
  console.error(usage);
  process.exit(2);
}
const site = resolve(options.build, 'site');
const stackedSite = resolve(options.build, 'bench-site');
const warmupMs = 1000;

// Each viewport with the factor the page zooms its 617x441 pixels by there.
const viewports = [
  { width: 1920, height: 1080, factor: 2 },
  { width: 1280, height: 800, factor: 1 },
];
const nameOf = ({ width, height, factor }) => `${width}x${height}, factor ${factor}`;

// The page zooms by what the viewport asks for; a figure measured at another
// factor would be mislabelled.
async function checkFactor(page, viewport) {
  const factor = await page.$eval('.surface', (surface) => Number(surface.dataset.fit));
  if (factor !== viewport.factor)
    throw new Error(`the page zooms ${viewport.width}x${viewport.height} by ${factor}, not ${viewport.factor}`);
}

// Script work on the renderer's main thread: what the page's own code runs.
const scriptEvents = new Set(['FireAnimationFrame', 'TimerFire', 'EventDispatch', 'FunctionCall', 'EvaluateScript']);
// The browser's own work for the page's changes.
const renderEvents = new Set(['UpdateLayoutTree', 'Layout', 'PrePaint', 'Paint', 'Layerize', 'Commit']);

function percentile(sorted, p) {
  if (sorted.length === 0)
    return NaN;
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
}

function median(values) {
  return percentile([...values].sort((a, b) => a - b), 50);
}

async function traceOf(page, cdp, ms) {
  const events = [];
  const onData = (message) => events.push(...message.value);
  cdp.on('Tracing.dataCollected', onData);
  const complete = new Promise((done) => cdp.once('Tracing.tracingComplete', done));
  await cdp.send('Tracing.start', {
    categories: 'devtools.timeline,disabled-by-default-devtools.timeline.frame',
    transferMode: 'ReportEvents',
  });
  await page.waitForTimeout(ms);
  await cdp.send('Tracing.end');
  await complete;
  cdp.off('Tracing.dataCollected', onData);
  return events;
}

// Per frame of the page's main thread: the wall and CPU time of its script
// and of its rendering. A frame runs from one BeginMainThreadFrame to the
// next; events nested in another counted event count once.
function framesOf(events) {
  const begins = events.filter((e) => e.name === 'BeginMainThreadFrame');
  if (begins.length < 2)
    throw new Error('the trace holds fewer than two frames');
  const main = begins[0].tid;
  const pid = begins[0].pid;
  const starts = begins.map((e) => e.ts).sort((a, b) => a - b);
  const frames = starts.slice(0, -1).map(() => ({ script: 0, scriptCpu: 0, render: 0 }));
  const top = events
    .filter((e) => e.ph === 'X' && e.pid === pid && e.tid === main && (scriptEvents.has(e.name) || renderEvents.has(e.name)))
    .sort((a, b) => a.ts - b.ts || b.dur - a.dur);
  let openUntil = -Infinity;
  for (const event of top) {
    if (event.ts < openUntil)
      continue;  // inside one already counted
    openUntil = event.ts + event.dur;
    let index = -1;
    for (let lo = 0, hi = starts.length - 1; lo <= hi;) {
      const mid = (lo + hi) >> 1;
      if (starts[mid] <= event.ts) {
        index = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    if (index < 0 || index >= frames.length)
      continue;
    if (scriptEvents.has(event.name)) {
      frames[index].script += event.dur / 1000;
      frames[index].scriptCpu += (event.tdur ?? event.dur) / 1000;
    } else {
      frames[index].render += event.dur / 1000;
    }
  }
  const seconds = (starts.at(-1) - starts[0]) / 1e6;
  const gaps = starts.slice(1).map((t, i) => (t - starts[i]) / 1000);
  return { frames, fps: frames.length / seconds, longGaps: gaps.filter((g) => g > 25).length };
}

async function measureFrames(path, title, viewport) {
  const server = await serveDirectory(stackedSite);
  const browser = await launchChromium({ contextOptions: { viewport } });
  try {
    const page = await browser.context.newPage();
    await page.goto(`${server.origin}/${path}`);
    await page.waitForFunction((title) => document.title === title, title, { timeout: 10000 });
    if (path.startsWith('index.html')) {
      await checkFactor(page, viewport);
      const speed = await page.evaluate(() => Number(document.documentElement.dataset.speed));
      if (speed !== options.speed)
        throw new Error(`the page plays at ${speed}x, not at the ${options.speed}x asked for`);
    }
    await page.waitForTimeout(warmupMs);
    const cdp = await browser.context.newCDPSession(page);
    const { frames, fps, longGaps } = framesOf(await traceOf(page, cdp, options.seconds * 1000));
    const sorted = (key) => frames.map((f) => f[key]).sort((a, b) => a - b);
    const script = sorted('script');
    const cpu = sorted('scriptCpu');
    const render = sorted('render');
    return {
      'script per frame p50 (ms)': percentile(script, 50),
      'script per frame p99 (ms)': percentile(script, 99),
      'script per frame max (ms)': script.at(-1),
      'script CPU per frame p50 (ms)': percentile(cpu, 50),
      'script CPU per frame p99 (ms)': percentile(cpu, 99),
      'style, layout and paint per frame p50 (ms)': percentile(render, 50),
      'style, layout and paint per frame p99 (ms)': percentile(render, 99),
      'frames per second': fps,
      'frames more than 25 ms apart': longGaps,
    };
  } finally {
    await browser.close();
    await server.close();
  }
}

async function measureFirstPaint(viewport) {
  const server = await serveDirectory(site);
  const browser = await launchChromium({ contextOptions: { viewport } });
  try {
    const page = await browser.context.newPage();
    // The frame in which the title screen first shows, whole.
    await page.addInitScript(() => {
      new MutationObserver((changes, observer) => {
        if (document.querySelector('[data-window="Form1"]:not([hidden])')) {
          observer.disconnect();
          requestAnimationFrame((frame) => {
            window.titleShownAt = frame;
          });
        }
      }).observe(document, { subtree: true, childList: true, attributes: true, attributeFilter: ['hidden'] });
    });
    await page.goto(`${server.origin}/index.html`);
    const paints = await page.waitForFunction(
      () => {
        const entries = performance.getEntriesByType('paint');
        const contentful = entries.find((e) => e.name === 'first-contentful-paint');
        if (!contentful || window.titleShownAt === undefined)
          return null;
        const loaded = (file) =>
          performance.getEntriesByType('resource').find((e) => e.name.endsWith(`/${file}`))?.responseEnd ?? NaN;
        return {
          document: performance.getEntriesByType('navigation')[0].responseEnd,
          script: loaded('ostravel.js'),
          wasm: loaded('ostravel.wasm'),
          first: entries.find((e) => e.name === 'first-paint')?.startTime ?? contentful.startTime,
          contentful: contentful.startTime,
          title: window.titleShownAt,
        };
      },
      null,
      { timeout: 10000, polling: 50 },
    );
    const times = await paints.jsonValue();
    await checkFactor(page, viewport);
    return {
      'index.html received (ms)': times.document,
      'ostravel.js received (ms)': times.script,
      'ostravel.wasm received (ms)': times.wasm,
      'first paint (ms)': times.first,
      'first contentful paint: the loading bar (ms)': times.contentful,
      'the title screen shown, its art whole (ms)': times.title,
    };
  } finally {
    await browser.close();
    await server.close();
  }
}

// Every file of the player's site, as it is and gzipped, grouped: the
// pictures by density and format. Then what a visitor's browser fetches at
// each density: every file but the pictures, the page's icon (hero.png) and
// the five pictures of that density in the format it takes, WebP (a browser
// without WebP takes the PNGs, the larger set).
function siteSize() {
  const files = [];
  const walk = (dir) => {
    for (const name of readdirSync(dir)) {
      const path = join(dir, name);
      if (statSync(path).isDirectory())
        walk(path);
      else
        files.push(path);
    }
  };
  walk(site);
  const groups = new Map();
  const visitors = new Map();
  let total = 0;
  let gzipped = 0;
  const add = (map, key, bytes, zipped) => {
    const sum = map.get(key) ?? [0, 0];
    map.set(key, [sum[0] + bytes, sum[1] + zipped]);
  };
  for (const file of files.sort()) {
    const bytes = readFileSync(file);
    const zipped = gzipSync(bytes, { level: 9 }).length;
    const name = relative(site, file);
    const picture = /^pictures\/[a-z-]+(?:@(\d)x)?\.(png|webp)$/.exec(name);
    const density = picture ? Number(picture[1] ?? 1) : 0;
    const group = picture ? `pictures/ at ${density}x, ${picture[2] === 'png' ? 'PNG' : 'WebP'} (five)`
      : name.startsWith('icons/') ? 'icons/ (install icons)' : name;
    add(groups, group, bytes.length, zipped);
    for (const at of [1, 2, 3, 4]) {
      if (!picture || name === 'pictures/hero.png' || (density === at && picture[2] === 'webp'))
        add(visitors, `a ${at}x visitor's site: all but the pictures, the page's icon, the ${at}x WebP pictures`,
          bytes.length, zipped);
    }
    total += bytes.length;
    gzipped += zipped;
  }
  groups.set('whole site: every density, both formats', [total, gzipped]);
  for (const [name, sizes] of visitors)
    groups.set(name, sizes);
  return groups;
}

function cell(values, digits) {
  const sorted = [...values].sort((a, b) => a - b);
  const f = (v) => v.toFixed(digits);
  return `${f(median(values))} [${f(sorted[0])}–${f(sorted.at(-1))}]`;
}

function row(name, values, digits) {
  return `| ${name} | ${cell(values, digits)} |`;
}

// Each measurement's figures over the runs: [name, [value per run]].
async function runs(...measures) {
  const all = measures.map(() => []);
  for (let run = 0; run < options.runs; ++run) {
    for (const [i, measure] of measures.entries())
      all[i].push(await measure());
  }
  return all.map((results) => Object.keys(results[0]).map((name) => [name, results.map((r) => r[name])]));
}

const loadBefore = loadavg()[0];
const measured = [];
for (const viewport of viewports) {
  const [game, baseline] = await runs(() => measureFrames(`index.html?speed=${options.speed}`, 'LEVEL7', viewport),
    () => measureFrames('baseline.html', 'baseline', viewport));
  const [paint] = await runs(() => measureFirstPaint(viewport));
  measured.push({ viewport, game, baseline, paint });
}
const loadAfter = loadavg()[0];

console.log(`Chromium, headless; ${options.runs} runs of each figure on each viewport ` +
  `(load average ${loadBefore.toFixed(2)} before, ${loadAfter.toFixed(2)} after)`);
for (const { viewport, game, baseline, paint } of measured) {
  console.log(`\n${nameOf(viewport)}: LEVEL7 shown over LEVEL1-6 at ${options.speed}x, ${options.seconds} s traced after ${warmupMs / 1000} s\n`);
  console.log('| figure | game | baseline |\n|---|---|---|');
  for (const [index, [name, values]] of game.entries()) {
    const digits = name.startsWith('frames') ? 1 : 3;
    console.log(`| ${name} | ${cell(values, digits)} | ${cell(baseline[index][1], digits)} |`);
  }
  console.log(`\n${nameOf(viewport)}: load of the player's page from 127.0.0.1, from the start of the navigation, ` +
    'a fresh browser each run\n');
  console.log('| figure | median [min–max] |\n|---|---|');
  for (const [name, values] of paint)
    console.log(row(name, values, 1));
}
console.log(`\nThe player's site, ${site}\n`);
console.log('| files | bytes | gzip -9 |\n|---|---|---|');
for (const [name, [bytes, zipped]] of siteSize())
  console.log(`| ${name} | ${bytes} | ${zipped} |`);
