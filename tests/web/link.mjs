// A slow link in front of the web build's static server, for the tests of
// the page's first load: every request the page and its service worker make
// passes through it and is counted; each waits out the link's latency and
// comes down at its rate. A file can be held back until the test lets it go,
// made to fail, and the whole link cut.
//
//   const link = await slowLink(root, { latencyMs: 200, bytesPerSecond: 100_000 });
//   link.hold('ostravel.wasm');   ...   link.release('ostravel.wasm');
//   link.fail(/^pictures\/win-art/, 503);
//   link.requests()   [{ path, status, bytes }] in the order they came, the
//                     status null until answered, 'dropped' when cut
//   link.cut();   // every request from now on, and any in flight, is dropped
//   await link.close();
//
// Paths are the site's (no leading slash, no query).

import { createServer, request as forward } from 'node:http';
import { Transform } from 'node:stream';
import { serveDirectory } from '../../scripts/serve-web.mjs';

const wait = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Lets `bytesPerSecond` through, in slices a few milliseconds apart.
function throttle(bytesPerSecond) {
  const sliceMs = 20;
  const slice = Math.max(1, Math.round((bytesPerSecond * sliceMs) / 1000));
  return new Transform({
    async transform(chunk, _encoding, done) {
      for (let at = 0; at < chunk.length; at += slice) {
        this.push(chunk.subarray(at, at + slice));
        await wait(sliceMs);
      }
      done();
    },
  });
}

export async function slowLink(root, { latencyMs = 0, bytesPerSecond = Infinity } = {}) {
  const upstream = await serveDirectory(root);
  const { port: upstreamPort } = new URL(upstream.origin);
  const held = new Map();     // path: { promise, release }
  const failing = [];         // [pattern, status]
  const seen = [];
  const open = new Set();
  let cut = false;

  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(request.url.split(/[?#]/, 1)[0].slice(1)) || 'index.html';
    const entry = { path, status: null, bytes: 0 };
    seen.push(entry);
    open.add(response);
    response.on('close', () => {
      open.delete(response);
      if (entry.status === null)
        entry.status = 'dropped';
    });
    const drop = () => {
      entry.status = 'dropped';
      request.socket.destroy();
    };
    if (cut)
      return drop();
    await wait(latencyMs);
    await held.get(path)?.promise;
    if (cut)
      return drop();
    const failure = failing.find(([pattern]) => pattern.test(path));
    if (failure) {
      entry.status = failure[1];
      response.writeHead(failure[1], { 'Content-Type': 'text/plain' }).end('failed on purpose\n');
      return;
    }
    const outward = forward({
      host: '127.0.0.1', port: upstreamPort, path: request.url, method: request.method, headers: request.headers,
    }, (answer) => {
      response.writeHead(answer.statusCode, answer.headers);
      answer.on('data', (chunk) => {
        entry.bytes += chunk.length;
      });
      answer.on('end', () => {
        entry.status = answer.statusCode;
      });
      (Number.isFinite(bytesPerSecond) ? answer.pipe(throttle(bytesPerSecond)) : answer).pipe(response);
    });
    outward.on('error', () => response.destroy());
    request.pipe(outward);
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', resolve);
  });

  return {
    origin: `http://127.0.0.1:${server.address().port}`,
    hold(path) {
      let release;
      const promise = new Promise((resolve) => {
        release = resolve;
      });
      held.set(path, { promise, release });
    },
    release(path) {
      held.get(path)?.release();
      held.delete(path);
    },
    fail(pattern, status) {
      failing.push([pattern, status]);
    },
    requests: () => seen.map((entry) => ({ ...entry })),
    cut() {
      cut = true;
      for (const response of open)
        response.destroy();
      server.closeAllConnections();
    },
    close: async () => {
      for (const { release } of held.values())
        release();
      await new Promise((resolve) => {
        server.close(() => resolve());
        server.closeAllConnections();
      });
      await upstream.close();
    },
  };
}
