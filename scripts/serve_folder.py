#!/usr/bin/env python3
"""Serves a folder over HTTP on 127.0.0.1 at a free port, printing one line with the URL.

    serve_folder.py FOLDER [--quiet]    --quiet: no line per request

A connection that sends nothing for a few seconds is closed, so idle clients cannot hold the
server; a path that cannot be a file name (a NUL, bytes that are not UTF-8) is answered with
400 Bad Request.
"""

import functools
import http.server
import sys
import urllib.parse
from http import HTTPStatus

# How long a connection may wait between the bytes of a request.
IDLE_SECONDS = 5
# Connections waiting to be accepted: a thousand clients connecting at once all get in.
LISTEN_QUEUE = 1024


class FolderHandler(http.server.SimpleHTTPRequestHandler):
    timeout = IDLE_SECONDS

    def names_a_file(self):
        path = urllib.parse.unquote_to_bytes(urllib.parse.urlsplit(self.path).path)
        try:
            path.decode("utf-8")
        except UnicodeDecodeError:
            return False
        return b"\x00" not in path

    def send_head(self):
        if not self.names_a_file():
            self.send_error(HTTPStatus.BAD_REQUEST, "The path cannot be a file name")
            return None
        return super().send_head()


class QuietHandler(FolderHandler):
    def log_message(self, *args):
        pass


class FolderServer(http.server.ThreadingHTTPServer):
    request_queue_size = LISTEN_QUEUE


def main():
    folder = sys.argv[1]
    quiet = "--quiet" in sys.argv[2:]
    handler = QuietHandler if quiet else FolderHandler
    # The types the page's program and its manifest must be served with.
    handler.extensions_map[".wasm"] = "application/wasm"
    handler.extensions_map[".webmanifest"] = "application/manifest+json"
    server = FolderServer(("127.0.0.1", 0), functools.partial(handler, directory=folder))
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
