#!/usr/bin/env python3
"""Serves a folder over HTTP on 127.0.0.1 at a free port, printing one line with the URL.

    serve_folder.py FOLDER [--quiet]    --quiet: no line per request
"""

import functools
import http.server
import sys


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def main():
    folder = sys.argv[1]
    quiet = "--quiet" in sys.argv[2:]
    handler = QuietHandler if quiet else http.server.SimpleHTTPRequestHandler
    # The types the page's program and its manifest must be served with.
    handler.extensions_map[".wasm"] = "application/wasm"
    handler.extensions_map[".webmanifest"] = "application/manifest+json"
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(handler, directory=folder))
    print(f"Dadex is served at http://127.0.0.1:{server.server_address[1]}/ "
          f"(Ctrl+C stops it)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
