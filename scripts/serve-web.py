#!/usr/bin/env python3
"""Serves a static site on 127.0.0.1 at a free port until Ctrl-C.

    scripts/serve-web.py DIRECTORY

Prints the address to open, one line, then serves. WebAssembly goes out as
application/wasm, so that browsers compile it while it downloads, and nothing
is cached, so that a rebuilt game is the one that loads.
"""

import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, format, *args):
        pass


def main():
    if len(sys.argv) != 2:
        print("usage: scripts/serve-web.py DIRECTORY", file=sys.stderr)
        return 2
    handler = functools.partial(Handler, directory=sys.argv[1])
    with http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler) as server:
        print(f"Open http://127.0.0.1:{server.server_address[1]}/ in a browser; Ctrl-C stops.", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
