// The browser tests' plumbing: the static server on its own, then a page in
// Chromium that loads every kind of file the game's site serves.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, utimesSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { request } from 'node:http';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { launchChromium, processesOfProfile, serveDirectory, withPage } from './browser.mjs';

const fixtures = fileURLToPath(new URL('./fixtures/', import.meta.url));
const site = fixtures + 'site';

// A raw request, so that the path reaches the server exactly as written
// (fetch would resolve the dot segments first).
function get(origin, path, method = 'GET', headers = {}) {
  const { hostname, port } = new URL(origin);
  return new Promise((resolve, reject) => {
    const req = request({ hostname, port, path, method, headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () =>
        resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    });
    req.on('error', reject);
    req.end();
  });
}

async function withServer(body) {
  const server = await serveDirectory(site);
  try {
    return await body(server.origin);
  } finally {
    await server.close();
  }
}

test('the server answers each kind of file with its type and its bytes', async () => {
  await withServer(async (origin) => {
    for (const [path, type, file] of [
      ['/', 'text/html; charset=utf-8', 'index.html'],
      ['/index.html', 'text/html; charset=utf-8', 'index.html'],
      ['/app.js', 'text/javascript; charset=utf-8', 'app.js'],
      ['/style.css?v=2', 'text/css; charset=utf-8', 'style.css'],
      ['/empty.wasm', 'application/wasm', 'empty.wasm'],
      ['/pixel.png', 'image/png', 'pixel.png'],
      ['/icon.svg', 'image/svg+xml', 'icon.svg'],
      ['/app.webmanifest', 'application/manifest+json', 'app.webmanifest'],
    ]) {
      const response = await get(origin, path);
      assert.equal(response.status, 200, path);
      assert.equal(response.headers['content-type'], type, path);
      assert.deepEqual(response.body, readFileSync(`${site}/${file}`), path);
    }
  });
});

// As a static host would: text and WebAssembly compressed as the browser
// takes it, pictures as they are, each encoding its own tagged representation.
test('the server compresses text and WebAssembly as the request allows, and pictures not at all', async () => {
  const unpack = { br: brotliDecompressSync, gzip: gunzipSync, none: (body) => body };
  await withServer(async (origin) => {
    const tags = new Set();
    for (const [path, accept, encoding] of [
      ['/app.js', 'gzip, deflate, br', 'br'],
      ['/app.js', 'gzip', 'gzip'],
      ['/app.js', 'br;q=0, gzip;q=0.5', 'gzip'],
      ['/app.js', 'identity', 'none'],
      ['/app.js', '', 'none'],
      ['/index.html', 'br', 'br'],
      ['/style.css', 'gzip', 'gzip'],
      ['/empty.wasm', 'gzip, br', 'br'],
      ['/app.webmanifest', 'gzip', 'gzip'],
      ['/icon.svg', 'br', 'br'],
      ['/pixel.png', 'gzip, br', 'none'],
    ]) {
      const response = await get(origin, path, 'GET', accept ? { 'Accept-Encoding': accept } : {});
      const where = `${path} with "${accept}"`;
      assert.equal(response.status, 200, where);
      assert.equal(response.headers['content-encoding'] ?? 'none', encoding, where);
      assert.equal(Number(response.headers['content-length']), response.body.length, where);
      assert.equal(response.headers['cache-control'], 'no-cache', where);
      assert.equal(response.headers.vary, path === '/pixel.png' ? undefined : 'Accept-Encoding', where);
      assert.deepEqual(unpack[encoding](response.body), readFileSync(`${site}/${path.slice(1)}`), where);
      tags.add(`${path} ${encoding} ${response.headers.etag}`);
    }
    // One tag per file and encoding, never shared between them.
    const byTag = new Map([...tags].map((entry) => [entry.split(' ')[2], entry]));
    assert.equal(byTag.size, new Set([...tags].map((entry) => entry.split(' ').slice(0, 2).join(' '))).size);
  });
});

test('a file the browser holds already is answered 304 without its body, and anew once it changed', async () => {
  const copy = mkdtempSync(join(tmpdir(), 'ostravel-served-'));
  try {
    writeFileSync(join(copy, 'app.js'), 'first();\n');
    const server = await serveDirectory(copy);
    try {
      const first = await get(server.origin, '/app.js', 'GET', { 'Accept-Encoding': 'gzip' });
      const tag = first.headers.etag;
      for (const [condition, status] of [[tag, 304], [`W/${tag}`, 304], [`"other", ${tag}`, 304], ['"other"', 200]]) {
        const again = await get(server.origin, '/app.js', 'GET', { 'Accept-Encoding': 'gzip', 'If-None-Match': condition });
        assert.equal(again.status, status, condition);
        assert.equal(again.body.length > 0, status === 200, condition);
      }
      // The other encoding is another representation: not the one held.
      assert.equal((await get(server.origin, '/app.js', 'GET', { 'If-None-Match': tag })).status, 200);

      writeFileSync(join(copy, 'app.js'), 'second();\n');
      utimesSync(join(copy, 'app.js'), new Date(), new Date(Date.now() + 5000));
      const changed = await get(server.origin, '/app.js', 'GET', { 'If-None-Match': tag });
      assert.equal(changed.status, 200);
      assert.equal(changed.body.toString(), 'second();\n');
    } finally {
      await server.close();
    }
  } finally {
    rmSync(copy, { recursive: true, force: true });
  }
});

test('the server gives nothing from outside its directory', async () => {
  assert.ok(existsSync(fixtures + 'outside.txt'));
  await withServer(async (origin) => {
    for (const path of [
      '/../outside.txt',
      '/%2e%2e/outside.txt',
      '/..%2foutside.txt',
      '/%2E%2E%2Foutside.txt',
      '/../../../../../../etc/passwd',
      '//etc/passwd',
      '/index.html%00.png',
      '/%E0%A4%A',
      '/missing.html',
    ]) {
      const response = await get(origin, path);
      assert.equal(response.status, 404, path);
      assert.equal(response.body.toString(), 'not found\n', path);
    }
  });
});

test('the server takes GET and HEAD only', async () => {
  await withServer(async (origin) => {
    const head = await get(origin, '/pixel.png', 'HEAD');
    assert.equal(head.status, 200);
    assert.equal(head.headers['content-length'], String(readFileSync(`${site}/pixel.png`).length));
    assert.equal(head.body.length, 0);
    for (const method of ['POST', 'PUT', 'DELETE'])
      assert.equal((await get(origin, '/index.html', method)).status, 405, method);
  });
});

test('a page loads its script, style, pictures and WebAssembly without an error and takes a click', async () => {
  await withPage({ root: site, path: '/index.html' }, async ({ page, errors }) => {
    await page.waitForFunction(() => document.body.dataset.wasm !== undefined);
    assert.equal(await page.evaluate(() => document.body.dataset.wasm), 'compiled');
    assert.equal(await page.$eval('#go', (button) => getComputedStyle(button).color), 'rgb(1, 2, 3)');
    assert.deepEqual(await page.$eval('#png', (img) => [img.complete, img.naturalWidth]), [true, 1]);
    assert.deepEqual(await page.$eval('#svg', (img) => [img.complete, img.naturalWidth]), [true, 4]);

    await page.click('#go');
    await page.click('#go');
    assert.equal(await page.textContent('#said'), 'clicked 2');
    assert.deepEqual(errors, []);
  });
});

test('the page errors are collected: an exception, a console error, a missing file', async () => {
  await withPage({ root: site, path: '/throws.html' }, async ({ page, errors }) => {
    await page.waitForFunction(() => document.images[0].complete);
    assert.ok(errors.includes('pageerror: thrown on purpose'), errors.join('\n'));
    assert.ok(errors.includes('console.error: logged on purpose'), errors.join('\n'));
    assert.ok(errors.some((e) => e.startsWith('HTTP 404: ') && e.endsWith('/missing.png')), errors.join('\n'));
  });
});

test('a failing test still closes the browser, its profile and the server', async () => {
  let seen;
  await assert.rejects(
    withPage({ root: site, path: '/index.html' }, async ({ origin, browser }) => {
      seen = { origin, profile: browser.profile };
      assert.ok(existsSync(browser.profile));
      assert.notDeepEqual(processesOfProfile(browser.profile), []);
      throw new Error('the test body failed');
    }),
    /the test body failed/,
  );
  assert.equal(existsSync(seen.profile), false);
  assert.deepEqual(processesOfProfile(seen.profile), []);
  await assert.rejects(get(seen.origin, '/index.html'), { code: 'ECONNREFUSED' });
});

test('a browser that cannot start leaves no profile behind', async () => {
  const parent = mkdtempSync(join(tmpdir(), 'ostravel-profiles-'));
  try {
    await assert.rejects(launchChromium({ executablePath: fixtures + 'no-such-browser', profileParent: parent }));
    assert.deepEqual(readdirSync(parent), []);
  } finally {
    rmSync(parent, { recursive: true, force: true });
  }
});
