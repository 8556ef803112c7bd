// scripts/serve-web.mjs run as scripts/play-web runs it: it says where it
// listens, on 127.0.0.1 only, serves the site with each file's own type,
// stored only to be checked again, and stops on Ctrl-C. (browser.test.mjs tests what it serves.)

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import { once } from 'node:events';
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';

const server = fileURLToPath(new URL('../../scripts/serve-web.mjs', import.meta.url));
const site = fileURLToPath(new URL('./fixtures/site/', import.meta.url));

test('the server refuses a directory it cannot serve, in one line', () => {
  const result = spawnSync(process.execPath, [server, site + 'missing'], { encoding: 'utf8' });
  assert.equal(result.status, 1);
  assert.match(result.stderr, /^serve-web: cannot serve .*missing.*\n$/);
});

test('the server prints its address, serves the site with its types, and stops on Ctrl-C', async () => {
  const child = spawn(process.execPath, [server, site], { stdio: ['ignore', 'pipe', 'pipe'] });
  try {
    let output = '';
    child.stdout.setEncoding('utf8');
    while (!output.includes('\n')) {
      const [chunk] = await Promise.race([
        once(child.stdout, 'data'),
        once(child, 'exit').then(() => { throw new Error(`the server ended: ${output}`); }),
      ]);
      output += chunk;
    }
    const address = output.match(/http:\/\/127\.0\.0\.1:(\d+)\//);
    assert.ok(address, output);

    for (const [path, type, file] of [
      ['/', 'text/html; charset=utf-8', 'index.html'],
      ['/app.js', 'text/javascript; charset=utf-8', 'app.js'],
      ['/empty.wasm', 'application/wasm', 'empty.wasm'],
      ['/pixel.png', 'image/png', 'pixel.png'],
      ['/app.webmanifest', 'application/manifest+json', 'app.webmanifest'],
    ]) {
      const response = await fetch(address[0] + path.slice(1));
      assert.equal(response.status, 200, path);
      assert.equal(response.headers.get('content-type'), type, path);
      assert.equal(response.headers.get('cache-control'), 'no-cache', path);
      assert.deepEqual(Buffer.from(await response.arrayBuffer()), readFileSync(site + file), path);
    }
    assert.equal((await fetch(address[0] + 'missing.html')).status, 404);

    child.kill('SIGINT');
    const [code] = await once(child, 'exit');
    assert.equal(code, 0);
  } finally {
    if (child.exitCode === null && child.signalCode === null)
      child.kill('SIGKILL');
  }
});
