// Lighthouse on the player's page, as a visitor's browser first finds it:
//
//   (cd bench/web && npm ci)          # Lighthouse 12.2.3, as package-lock.json pins it
//   node bench/web/lighthouse.mjs [--site build/web/site] [--runs 3]
//
// serves the site from 127.0.0.1 (scripts/serve-web.mjs, compressing as a
// static host would) and audits it with Debian's Chromium, headless, in a
// fresh browser each run: the desktop preset, then the default mobile one
// (a phone's screen, its slower network and processor simulated), each
// `--runs` times. Prints each run's four category scores and the metrics
// behind performance, and every audit that kept a category below 100.

import { mkdtemp, rm } from 'node:fs/promises';
import { loadavg, tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import * as chromeLauncher from 'chrome-launcher';
import lighthouse from 'lighthouse';
import desktopConfig from 'lighthouse/core/config/desktop-config.js';
import { serveDirectory } from '../../scripts/serve-web.mjs';

const usage = 'usage: node bench/web/lighthouse.mjs [--site DIR] [--runs N]';
const options = { site: 'build/web/site', runs: 3 };
const argv = process.argv.slice(2);
for (let i = 0; i < argv.length; i += 2) {
  const [name, value] = [argv[i], argv[i + 1]];
  if (value === undefined || !['--site', '--runs'].includes(name)) {
    console.error(usage);
    process.exit(2);
  }
  options[name.slice(2)] = name === '--site' ? value : Number(value);
}
if (!(Number.isInteger(options.runs) && options.runs >= 1)) {
  console.error(usage);
  process.exit(2);
}

const chromiumPath = process.env.OSTRAVEL_CHROMIUM ?? '/usr/bin/chromium';
const categories = ['performance', 'accessibility', 'best-practices', 'seo'];
const metrics = [
  ['first-contentful-paint', 'FCP'],
  ['largest-contentful-paint', 'LCP'],
  ['total-blocking-time', 'TBT'],
  ['cumulative-layout-shift', 'CLS'],
  ['speed-index', 'SI'],
];

async function audit(url, config) {
  const profile = await mkdtemp(join(tmpdir(), 'ostravel-lighthouse-'));
  const chrome = await chromeLauncher.launch({
    chromePath: chromiumPath,
    userDataDir: profile,
    chromeFlags: ['--headless=new', '--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
  try {
    const result = await lighthouse(url, { port: chrome.port, output: 'json', logLevel: 'error' }, config);
    return result.lhr;
  } finally {
    await chrome.kill();
    await rm(profile, { recursive: true, force: true });
  }
}

// The audits that kept a category from 100, with what they measured.
function shortfalls(lhr) {
  const found = [];
  for (const id of categories) {
    const category = lhr.categories[id];
    if (category.score === 1)
      continue;
    for (const ref of category.auditRefs) {
      const result = lhr.audits[ref.id];
      if (ref.weight > 0 && result.score !== null && result.score < 1)
        found.push(`${id}: ${ref.id} ${Math.round(result.score * 100)}${result.displayValue ? ` (${result.displayValue})` : ''}`);
    }
  }
  return found;
}

const server = await serveDirectory(resolve(options.site));
const url = `${server.origin}/`;
const loadBefore = loadavg()[0];
const rows = [];
try {
  for (const [form, config] of [['desktop', desktopConfig], ['mobile', undefined]]) {
    for (let run = 1; run <= options.runs; ++run) {
      const lhr = await audit(url, config);
      const scores = categories.map((id) => Math.round(lhr.categories[id].score * 100));
      const measured = metrics.map(([id]) => lhr.audits[id].displayValue);
      rows.push({ form, run, scores, measured, short: shortfalls(lhr), version: lhr.lighthouseVersion,
        browser: lhr.environment.hostUserAgent });
    }
  }
} finally {
  await server.close();
}
const loadAfter = loadavg()[0];

console.log(`Lighthouse ${rows[0].version}, ${rows[0].browser}`);
console.log(`${url}, ${options.runs} runs of each form (load average ${loadBefore.toFixed(2)} before, ${loadAfter.toFixed(2)} after)\n`);
console.log(`| form | run | ${categories.join(' | ')} | ${metrics.map(([, name]) => name).join(' | ')} |`);
console.log(`|---|---|${categories.map(() => '---|').join('')}${metrics.map(() => '---|').join('')}`);
for (const row of rows)
  console.log(`| ${row.form} | ${row.run} | ${row.scores.join(' | ')} | ${row.measured.join(' | ')} |`);
for (const row of rows) {
  for (const line of row.short)
    console.log(`${row.form} run ${row.run}: ${line}`);
}
