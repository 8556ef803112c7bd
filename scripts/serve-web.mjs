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
// manifest), text and WebAssembly compressed with brotli or gzip when the
// browser takes it, as a static host would. Each answer may be stored but is
// checked again on every use (Cache-Control: no-cache, with an ETag that
// makes the check a 304 without the body): a rebuilt site is the one that
// loads, the page's service worker fills its cache from the very responses
// the page loaded, and the back/forward cache keeps the page.

import { createHash } from 'node:crypto';
import { createServer } from 'node:http';
import { readdir, readFile, realpath, stat } from 'node:fs/promises';
import { extname, join, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { brotliCompress, constants as zlib, gzip } from 'node:zlib';

const mimeTypes = new Map([
  ['.html', 'text/html; charset=utf-8'],
  ['.js', 'text/javascript; charset=utf-8'],
  ['.mjs', 'text/javascript; charset=utf-8'],
  ['.wasm', 'application/wasm'],
  ['.png', 'image/png'],
  ['.webp', 'image/webp'],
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

// Pictures are compressed already; text and WebAssembly shrink by half or more.
const compressible = /^(text\/|application\/(wasm|json|manifest\+json)|image\/svg\+xml)/;

// The encodings a request's Accept-Encoding takes, those with q=0 left out.
function acceptedEncodings(request) {
  const taken = new Set();
  for (const part of (request.headers['accept-encoding'] ?? '').split(',')) {
    const [name, ...parameters] = part.trim().toLowerCase().split(';');
    const q = parameters.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0))
      taken.add(name);
  }
  return taken;
}

const brotli = promisify(brotliCompress);
const gzipped = promisify(gzip);

// A file's bytes, its ETag and its compressed forms, made once for each
// version of the file (its size and modification time). Compressing runs
// off the event loop, so that other answers do not wait for it.
class FileCache {
  #entries = new Map();

  async get(file, size, modified) {
    const key = `${size}:${modified}`;
    let entry = this.#entries.get(file);
    if (entry?.key !== key) {
      const bytes = await readFile(file);
      const digest = createHash('sha256').update(bytes).digest('base64url').slice(0, 27);
      entry = { key, bytes, digest, encoded: new Map() };
      this.#entries.set(file, entry);
    }
    return entry;
  }

  static encode(entry, encoding) {
    let body = entry.encoded.get(encoding);
    if (body === undefined) {
      body = encoding === 'br'
        ? brotli(entry.bytes, { params: { [zlib.BROTLI_PARAM_QUALITY]: 11, [zlib.BROTLI_PARAM_SIZE_HINT]: entry.bytes.length } })
        : gzipped(entry.bytes, { level: 9 });
      entry.encoded.set(encoding, body);
      body.catch(() => entry.encoded.delete(encoding));
    }
    return body;
  }

  // Every compressible file under `root` read and compressed ahead of the
  // first request for it, as a host that serves compressed copies would.
  async warm(root) {
    for (const found of await readdir(root, { recursive: true, withFileTypes: true })) {
      const file = join(found.parentPath ?? found.path, found.name);
      if (!found.isFile() || !compressible.test(mimeType(file)))
        continue;
      const info = await stat(file);
      const entry = await this.get(file, info.size, info.mtimeMs);
      await Promise.all([FileCache.encode(entry, 'br'), FileCache.encode(entry, 'gzip')]);
    }
  }
}

// Whether a request's If-None-Match names this ETag.
function notModified(request, etag) {
  const names = request.headers['if-none-match'];
  if (!names)
    return false;
  return names.trim() === '*' || names.split(',').some((name) => name.trim().replace(/^W\//, '') === etag);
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
    return info.isFile() ? { file, size: info.size, modified: info.mtimeMs } : null;
  } catch {
    return null;
  }
}

// The request handler that serves the files under `realRoot`, which must be
// a real path: what serveDirectory runs, and what a test's server in front of
// it may run too.
export function siteHandler(realRoot) {
  const files = new FileCache();
  files.warm(realRoot).catch(() => {});
  return async (request, response) => {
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
    let entry;
    try {
      entry = await files.get(found.file, found.size, found.modified);
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('not found\n');
      return;
    }
    const type = mimeType(found.file);
    const headers = { 'Content-Type': type, 'Cache-Control': 'no-cache' };
    let encoding = null;
    if (compressible.test(type)) {
      headers.Vary = 'Accept-Encoding';
      const accepted = acceptedEncodings(request);
      encoding = accepted.has('br') ? 'br' : accepted.has('gzip') ? 'gzip' : null;
    }
    let body = entry.bytes;
    if (encoding) {
      try {
        body = await FileCache.encode(entry, encoding);
      } catch {
        encoding = null;  // sent as it is
      }
    }
    // Each encoding of a file is its own representation, with its own tag.
    const etag = `"${entry.digest}${encoding ? `-${encoding}` : ''}"`;
    headers.ETag = etag;
    if (notModified(request, etag)) {
      response.writeHead(304, headers).end();
      return;
    }
    if (encoding)
      headers['Content-Encoding'] = encoding;
    headers['Content-Length'] = body.length;
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : body);
  };
}

// Serves the files under `root` on 127.0.0.1 at a port the system picks.
// Resolves to { origin, close() }.
export async function serveDirectory(root) {
  const server = createServer(siteHandler(await realpath(root)));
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
