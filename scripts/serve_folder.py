#!/usr/bin/env python3
"""Serves a folder over HTTP on 127.0.0.1 at a free port, printing one line with the URL.

    serve_folder.py FOLDER [--quiet]    --quiet: no line per request

A connection that sends nothing for a few seconds is closed, and a request may take ten
seconds from its first byte to the end of its answer, so that neither idle nor slow clients
can hold the server. It serves at most 256 connections at once: beyond that a new one takes
the place of the one that has waited longest without sending a byte, or, with every one of
them in a request, is answered 503 Service Unavailable and closed. A path that cannot be a
file name (a NUL, bytes that are not UTF-8) is answered with 400 Bad Request.
"""

import functools
import http.server
import io
import select
import socket
import sys
import threading
import time
import urllib.parse
from http import HTTPStatus

# How long a connection may wait between the bytes of a request.
IDLE_SECONDS = 5
# How long a request may take from its first byte until its answer has gone.
REQUEST_SECONDS = 10
# Connections served at once, each by a thread of its own.
MAX_CONNECTIONS = 256
# Connections waiting to be accepted: a thousand clients connecting at once all get in.
LISTEN_QUEUE = 1024
# What a connection beyond the bound is told before it is closed.
BUSY_ANSWER = (b"HTTP/1.0 503 Service Unavailable\r\nContent-Length: 0\r\n"
               b"Connection: close\r\n\r\n")


class RequestClock(io.RawIOBase):
    """A connection's bytes as its handler reads and writes them: a read waits at most
    IDLE_SECONDS, and nothing goes on past REQUEST_SECONDS from the request's first byte
    (TimeoutError, which ends the connection). spoke() is called at that first byte."""

    def __init__(self, connection, spoke):
        super().__init__()
        self.connection, self.spoke = connection, spoke
        self.deadline = None

    def new_request(self):
        self.deadline = None

    def readable(self):
        return True

    def writable(self):
        return True

    def allow(self, most):
        """Lets the next read or write take at most `most` seconds, never past the end of
        the request."""
        if self.deadline is not None:
            left = self.deadline - time.monotonic()
            if left <= 0:
                raise TimeoutError(f"the request took more than {REQUEST_SECONDS} s")
            most = min(most, left)
        self.connection.settimeout(most)

    def readinto(self, buffer):
        self.allow(IDLE_SECONDS)
        count = self.connection.recv_into(buffer)
        if count and self.deadline is None:
            self.deadline = time.monotonic() + REQUEST_SECONDS
            self.spoke()
        return count

    def write(self, data):
        self.allow(REQUEST_SECONDS)
        self.connection.sendall(data)
        return len(data)


class FolderHandler(http.server.SimpleHTTPRequestHandler):
    timeout = IDLE_SECONDS

    def setup(self):
        super().setup()
        # The reader the base class made holds the connection open until it is closed.
        self.rfile.close()
        self.clock = RequestClock(self.connection,
                                  functools.partial(self.server.spoke, self.connection))
        self.rfile = io.BufferedReader(self.clock)
        self.wfile = self.clock

    def handle_one_request(self):
        self.clock.new_request()
        super().handle_one_request()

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
    """Serves each connection in a thread of its own, at most MAX_CONNECTIONS at once: a
    connection counts from the moment it is taken in until its thread has closed it."""

    request_queue_size = LISTEN_QUEUE
    # What a connection served is doing.
    SILENT, SPOKEN, CLOSING = range(3)

    def __init__(self, *args, **kwargs):
        super().__init__(*args, **kwargs)
        self.room = threading.Condition()
        # Each connection served, oldest first, with what it is doing.
        self.served = {}

    def spoke(self, connection):
        with self.room:
            if self.served.get(connection) == self.SILENT:
                self.served[connection] = self.SPOKEN

    def has_room(self):
        return len(self.served) < MAX_CONNECTIONS

    def process_request(self, request, client_address):
        with self.room:
            while not self.has_room() and self.close_longest_silent():
                self.room.wait_for(self.has_room, IDLE_SECONDS)
            taken = self.has_room()
            if taken:
                self.served[request] = self.SILENT
        if not taken:
            self.refuse(request)
            return
        super().process_request(request, client_address)

    def close_longest_silent(self):
        """Ends the connection that has waited longest without sending a byte (its thread
        then closes it and makes room); false when every one has sent something. Called
        with the lock held."""
        silent = None
        for connection, doing in self.served.items():
            if doing != self.SILENT:
                continue
            # Bytes that came before its thread has read them count as sent.
            if not has_bytes(connection):
                silent = connection
                break
            self.served[connection] = self.SPOKEN
        if silent is None:
            return False
        self.served[silent] = self.CLOSING
        try:
            silent.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass
        return True

    def refuse(self, request):
        try:
            request.setblocking(False)
            request.send(BUSY_ANSWER)
        except OSError:
            pass
        super().shutdown_request(request)

    def shutdown_request(self, request):
        super().shutdown_request(request)
        with self.room:
            self.served.pop(request, None)
            self.room.notify()

    def handle_error(self, request, client_address):
        # A client gone, or a connection cut off, ends that connection; anything else is
        # the server's own fault and told.
        if not isinstance(sys.exc_info()[1], ConnectionError):
            super().handle_error(request, client_address)


def has_bytes(connection):
    """Whether the connection has bytes (or its end) waiting to be read, looked at without
    waiting."""
    poller = select.poll()
    poller.register(connection, select.POLLIN)
    return bool(poller.poll(0))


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
