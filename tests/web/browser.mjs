// Browser tests' plumbing: the web build's static server (scripts/serve-web.mjs),
// Debian's Chromium, headless, driven by playwright-core, and Debian's
// firefox-esr, headless, driven over WebDriver BiDi by puppeteer-core.
//
//   await withPage({ root, path: '/index.html' }, async ({ page, errors }) => { ... });
//
// serves `root` at a free port, opens `path` in a fresh browser profile and
// hands over the page with the list of errors it has raised so far (uncaught
// exceptions, console errors, failed requests). Whatever happens in between,
// the browser, its profile and the server are gone when it returns or throws.

import { readdirSync, readFileSync, rmSync } from 'node:fs';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import puppeteer from 'puppeteer-core';
import { serveDirectory } from '../../scripts/serve-web.mjs';

export { mimeType, serveDirectory } from '../../scripts/serve-web.mjs';

export const chromiumPath = process.env.OSTRAVEL_CHROMIUM ?? '/usr/bin/chromium';
export const firefoxPath = process.env.OSTRAVEL_FIREFOX ?? '/usr/bin/firefox-esr';

// Without the networking switches Chromium reaches out to services this
// machine cannot reach, and its refused connections end up as page noise.
const chromiumArgs = [
  '--headless',
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

// The processes whose command line names `profile`: the browser and its
// helpers (zygotes, renderers, utilities).
export function processesOfProfile(profile) {
  const found = [];
  for (const pid of readdirSync('/proc')) {
    if (!/^\d+$/.test(pid))
      continue;
    try {
      if (readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0').includes(`--user-data-dir=${profile}`))
        found.push(Number(pid));
    } catch {
      // ended meanwhile
    }
  }
  return found;
}

// The browser's helper processes go on their own once the browser has
// exited, a little later: wait for them, and end any that stay.
async function awaitProcessesOfProfile(profile) {
  for (let waited = 0; waited < 5000; waited += 50) {
    if (processesOfProfile(profile).length === 0)
      return;
    await new Promise((resolveWait) => setTimeout(resolveWait, 50));
  }
  for (const pid of processesOfProfile(profile)) {
    try {
      process.kill(pid, 'SIGKILL');
    } catch {
      // ended meanwhile
    }
  }
}

// Profiles of browsers still running, removed if the process exits under them
// (Playwright ends its browsers itself on SIGINT, SIGTERM and SIGHUP).
const openProfiles = new Set();
process.on('exit', () => {
  for (const profile of openProfiles)
    rmSync(profile, { recursive: true, force: true });
});

// A fresh browser profile folder in `parent`, known as open until removed.
async function newProfile(parent, prefix) {
  const profile = await mkdtemp(join(parent, prefix));
  openProfiles.add(profile);
  const removeProfile = async () => {
    await rm(profile, { recursive: true, force: true });
    openProfiles.delete(profile);
  };
  return { profile, removeProfile };
}

// Starts Chromium with a fresh profile in a new folder of `profileParent`,
// its pages made with `contextOptions` (a phone's viewport, touch, pixel
// ratio). Playwright turns the back/forward cache off unless
// `backForwardCache`. Resolves to { context, profile, close() }; close() ends
// the browser and removes the profile.
export async function launchChromium({ executablePath = chromiumPath, profileParent = tmpdir(), contextOptions = {},
  backForwardCache = false } = {}) {
  const { profile, removeProfile } = await newProfile(profileParent, 'ostravel-chromium-');
  let context;
  try {
    context = await chromium.launchPersistentContext(profile, {
      ...contextOptions, executablePath, headless: true, args: chromiumArgs,
      ...(backForwardCache ? { ignoreDefaultArgs: ['--disable-back-forward-cache'] } : {}),
    });
  } catch (error) {
    await removeProfile();
    throw error;
  }
  return {
    context,
    profile,
    close: async () => {
      try {
        await context.close();
      } finally {
        await awaitProcessesOfProfile(profile);
        await removeProfile();
      }
    },
  };
}

// Starts firefox-esr headless (no X server needed) with a fresh profile in a
// new folder of `profileParent`. Resolves to { browser, profile, close() };
// close() ends the browser and removes the profile. Its pages take the
// puppeteer API, close enough to playwright's for collectErrors.
export async function launchFirefox({ executablePath = firefoxPath, profileParent = tmpdir() } = {}) {
  const { profile, removeProfile } = await newProfile(profileParent, 'ostravel-firefox-');
  let browser;
  try {
    browser = await puppeteer.launch({
      browser: 'firefox', executablePath, protocol: 'webDriverBiDi', headless: true, userDataDir: profile,
      // Without a viewport of its own each page takes the window's size.
      defaultViewport: { width: 1280, height: 800 },
    });
  } catch (error) {
    await removeProfile();
    throw error;
  }
  return {
    browser,
    profile,
    close: async () => {
      try {
        await browser.close();
      } finally {
        await removeProfile();
      }
    },
  };
}

// Records what goes wrong on a page: uncaught exceptions, console errors and
// requests that fail or answer with an error status.
// The text of each message of `type` ('log', 'warning', ...) the page writes
// on its console from now on, as it comes; Playwright's and Puppeteer's pages
// alike.
export function consoleLines(page, type) {
  const lines = [];
  page.on('console', (message) => {
    if (message.type() === type)
      lines.push(message.text());
  });
  return lines;
}

export function collectErrors(page) {
  const errors = [];
  page.on('pageerror', (error) => errors.push(`pageerror: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error')
      errors.push(`console.error: ${message.text()}`);
  });
  page.on('requestfailed', (request) =>
    errors.push(`request failed: ${request.url()} (${request.failure()?.errorText})`));
  page.on('response', (response) => {
    if (response.status() >= 400)
      errors.push(`HTTP ${response.status()}: ${response.url()}`);
  });
  return errors;
}

// Serves `root`, opens `path` on it and runs
// `body({ page, errors, origin, browser })`.
// Everything is closed on the way out, by return or by throw.
export async function withPage({ root, path = '/' }, body) {
  const server = await serveDirectory(root);
  try {
    const browser = await launchChromium();
    try {
      const page = await browser.context.newPage();
      const errors = collectErrors(page);
      await page.goto(server.origin + path, { waitUntil: 'load' });
      return await body({ page, errors, origin: server.origin, browser });
    } finally {
      await browser.close();
    }
  } finally {
    await server.close();
  }
}
