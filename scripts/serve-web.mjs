#!/usr/bin/env node
// The one static server of the web build: scripts/play-web, the browser
// tests, the screenshot tool and the benchmark all serve a site through it.
//
//   node scripts/serve-web.mjs DIRECTORY
//
// serves DIRECTORY on 127.0.0.1 (a secure context, so the page's service
// worker runs) at a free port, prints the address to open, one line, and
// stops on Ctrl-C. Imported, serveDirectory(root) does the same and hands
// back { origin, close() }.
//
// Every file goes out with its own type (WebAssembly as application/wasm, so
// that browsers compile it while it downloads; the manifest as a web app
// manifest) and uncached by HTTP: the page's service worker does the caching,
// and a rebuilt site is the one that loads.

import { createServer } from 'node:http';
import { createReadStream } from 'node:fs';
import { realpath, stat } from 'node:fs/promises';
import { extname, join, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const mimeTypes = new Map([
  ['.html', 'text/html; charset=utf-8'],
  ['.js', 'text/javascript; charset=utf-8'],
  ['.mjs', 'text/javascript; charset=utf-8'],
  ['.wasm', 'application/wasm'],
  ['.png', 'image/png'],
  ['.css', 'text/css; charset=utf-8'],
  ['.svg', 'image/svg+xml'],
  ['.json', 'application/json'],
  ['.webmanifest', 'application/manifest+json'],
  ['.ico', 'image/x-icon'],
  ['.txt', 'text/plain; charset=utf-8'],
]);

export function mimeType(file) {
  return mimeTypes.get(extname(file).toLowerCase()) ?? 'application/octet-stream';
}

// The file under `root` that a request path names, or null when it names
// nothing there: an undecodable path, a NUL byte, or a way out of the root,
// whether by dot segments or by a symbolic link.
async function fileFor(root, requestPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(requestPath);
  } catch {
    return null;
  }
  if (decoded.includes('\0'))
    return null;
  const candidate = resolve(root, '.' + (decoded.startsWith('/') ? decoded : '/' + decoded));
  if (candidate !== root && !candidate.startsWith(root + sep))
    return null;
  try {
    let file = await realpath(candidate);
    if (file !== root && !file.startsWith(root + sep))
      return null;
    if ((await stat(file)).isDirectory())
      file = join(file, 'index.html');
    const info = await stat(file);
    return info.isFile() ? { file, size: info.size } : null;
  } catch {
    return null;
  }
}

// Serves the files under `root` on 127.0.0.1 at a port the system picks.
// Resolves to { origin, close() }.
export async function serveDirectory(root) {
  const realRoot = await realpath(root);
  const server = createServer(async (request, response) => {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    const pathname = request.url.split(/[?#]/, 1)[0];
    const found = await fileFor(realRoot, pathname);
    if (found === null) {
      response.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('not found\n');
      return;
    }
    response.writeHead(200, {
      'Content-Type': mimeType(found.file),
      'Content-Length': found.size,
      'Cache-Control': 'no-store',
    });
    if (request.method === 'HEAD') {
      response.end();
      return;
    }
    createReadStream(found.file)
      .on('error', () => response.destroy())
      .pipe(response);
  });
  await new Promise((resolveListen, rejectListen) => {
    server.once('error', rejectListen);
    server.listen(0, '127.0.0.1', resolveListen);
  });
  const { port } = server.address();
  return {
    origin: `http://127.0.0.1:${port}`,
    close: () =>
      new Promise((resolveClose) => {
        server.close(() => resolveClose());
        server.closeAllConnections();
      }),
  };
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const roots = process.argv.slice(2);
  if (roots.length !== 1) {
    console.error('usage: node scripts/serve-web.mjs DIRECTORY');
    process.exit(2);
  }
  let served;
  try {
    served = await serveDirectory(roots[0]);
  } catch (error) {
    console.error(`serve-web: cannot serve ${roots[0]}: ${error.message}`);
    process.exit(1);
  }
  console.log(`Open ${served.origin}/ in a browser; Ctrl-C stops.`);
  const stop = () => served.close().then(() => process.exit(0));
  process.on('SIGINT', stop);
  process.on('SIGTERM', stop);
}
