#!/usr/bin/env python3
"""The local server of the page (scripts/serve_folder.py) against clients that misbehave:

- connections made while it is busy all get in (its listen queue holds more than 5);
- fifteen hundred idle connections leave it reachable and idle itself, it closes them, and
  it never serves more connections at once than its bound (counted by its open sockets);
- four hundred slow senders (a byte every two seconds, never the end of the request) are
  each cut off, the server serving no more of them at once than its bound, and it then
  answers again;
- a path with a NUL, or bytes that are not UTF-8, is answered 400, the connection kept to
  the answer;
- it prints no traceback.

    serve_folder_test.py SERVE_FOLDER_PY
"""

import importlib.util
import os
import re
import resource
import select
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from dadex_window import WAIT_LIMIT  # noqa: E402

IDLE_CLIENTS = 1500
WAITING_CLIENTS = 100
SLOW_CLIENTS = 400
# A slow sender's pace, and what it sends: a request line, then a header that never ends.
SLOW_SENDER_SECONDS = 2.0
SLOW_REQUEST = b"GET /index.html HTTP/1.0\r\nX-Slow: " + b"a" * 4096
# Sockets the server holds besides the connections it serves: the one it listens on, and
# a connection just taken in, before it is served or refused.
SPARE_SOCKETS = 2
# Processor time the server may use from its answer with the idle clients connected until
# it has closed all their connections, at least the seconds a connection may stay idle: for
# taking in the last of them and for closing them, whatever the machine's speed. A server
# that spins uses a second a second.
IDLE_CPU_SECONDS = 1.0


class Failure(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failure(what)


def allow_sockets(count):
    """Raises this process's descriptor limit for the clients; returns the old limits, which
    the server is started with."""
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    wanted = min(hard, max(soft, count + 256))
    resource.setrlimit(resource.RLIMIT_NOFILE, (wanted, hard))
    return soft, hard


def start_server(serve, folder, limits, err):
    process = subprocess.Popen(
        [sys.executable, serve, folder, "--quiet"], stdout=subprocess.PIPE, stderr=err,
        text=True, preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_NOFILE, limits))
    found = re.search(r"http://127\.0\.0\.1:(\d+)/", process.stdout.readline())
    check(found, "the server did not say where it serves")
    return process, int(found.group(1))


def ask(port, request):
    """Sends a raw request; returns the answer's first line. The server takes in the
    connections before this one first, a thread each: on a loaded machine a thousand of them
    take seconds."""
    with socket.create_connection(("127.0.0.1", port), timeout=WAIT_LIMIT) as s:
        s.sendall(request)
        answer = b""
        while b"\r\n" not in answer:
            chunk = s.recv(4096)
            if not chunk:
                break
            answer += chunk
    return answer.split(b"\r\n", 1)[0].decode("latin-1")


def server_bounds(serve):
    """The server's own bound on the connections it serves at once."""
    spec = importlib.util.spec_from_file_location("serve_folder", serve)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module.MAX_CONNECTIONS


class SocketCount:
    """The most sockets the process has held open (connections taken in, and the one it
    listens on), looked at every few milliseconds from start() until stop()."""

    def __init__(self, process):
        self.process, self.most, self.looking = process, 0, False

    def sockets(self):
        folder = f"/proc/{self.process.pid}/fd"
        count = 0
        try:
            for fd in os.listdir(folder):
                try:
                    count += os.readlink(os.path.join(folder, fd)).startswith("socket:")
                except OSError:
                    pass  # closed meanwhile
        except OSError:
            pass
        return count

    def look(self):
        while self.looking:
            self.most = max(self.most, self.sockets())
            time.sleep(0.005)

    def start(self):
        self.most, self.looking = 0, True
        self.thread = threading.Thread(target=self.look, daemon=True)
        self.thread.start()
        return self

    def stop(self):
        self.looking = False
        self.thread.join()
        return self.most


def cpu_seconds(process):
    with open(f"/proc/{process.pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def connections_while_stopped(process, port):
    """Connects while the server accepts nothing; returns how many got in (waiting until all
    have, or the limit is over: a connection its queue has no room for does not get in while
    the server stays stopped)."""
    process.send_signal(signal.SIGSTOP)
    clients = []
    try:
        for _ in range(WAITING_CLIENTS):
            s = socket.socket()
            s.setblocking(False)
            s.connect_ex(("127.0.0.1", port))
            clients.append(s)
        connecting, got_in = list(clients), 0
        deadline = time.monotonic() + WAIT_LIMIT
        while connecting and time.monotonic() < deadline:
            _, connected, _ = select.select([], connecting, [], 0.2)
            for s in connected:
                connecting.remove(s)
                got_in += s.getsockopt(socket.SOL_SOCKET, socket.SO_ERROR) == 0
        return got_in
    finally:
        process.send_signal(signal.SIGCONT)
        for s in clients:
            s.close()


def idle_clients(port):
    clients = []
    for _ in range(IDLE_CLIENTS):
        clients.append(socket.create_connection(("127.0.0.1", port), timeout=WAIT_LIMIT))
    return clients


def wait_all_closed(clients, within, keep=False):
    """Waits until the server has closed every connection; returns how many it left open
    (with keep, the connections themselves)."""
    deadline = time.monotonic() + within
    open_ones = list(clients)
    while open_ones and time.monotonic() < deadline:
        readable = closed_or_answered(open_ones, min(0.2, max(0, deadline - time.monotonic())))
        for s in readable:
            try:
                closed = s.recv(4096) == b""
            except OSError:
                closed = True
            if closed:
                open_ones.remove(s)
    return open_ones if keep else len(open_ones)


def closed_or_answered(sockets, timeout):
    """The sockets with something to read (an answer, or the end), looked at with poll: more
    of them than select() takes."""
    poller = select.poll()
    by_number = {s.fileno(): s for s in sockets}
    for number in by_number:
        poller.register(number, select.POLLIN | select.POLLHUP | select.POLLERR)
    return [by_number[number] for number, _ in poller.poll(timeout * 1000)]


def slow_senders(port):
    """Connects the slow senders, each sending its first byte."""
    clients = []
    for _ in range(SLOW_CLIENTS):
        s = socket.create_connection(("127.0.0.1", port), timeout=WAIT_LIMIT)
        s.sendall(SLOW_REQUEST[:1])
        clients.append(s)
    return clients


def send_slowly_until_cut(clients, within):
    """Goes on sending a byte every SLOW_SENDER_SECONDS on each connection the server has
    not closed; returns how many it still has not closed once the time is over."""
    deadline = time.monotonic() + within
    sent = {s: 1 for s in clients}
    while sent and time.monotonic() < deadline:
        left = wait_all_closed(list(sent), SLOW_SENDER_SECONDS, keep=True)
        for s in list(sent):
            if s not in left:
                del sent[s]
                continue
            try:
                s.sendall(SLOW_REQUEST[sent[s]:sent[s] + 1])
                sent[s] = min(sent[s] + 1, len(SLOW_REQUEST) - 1)
            except OSError:
                del sent[s]
    return len(sent)


def check_slow_senders_cut(process, port, bound):
    sockets = SocketCount(process).start()
    clients = slow_senders(port)
    try:
        left = send_slowly_until_cut(clients, WAIT_LIMIT)
    finally:
        most = sockets.stop()
        for s in clients:
            s.close()
    print(f"{SLOW_CLIENTS} slow senders: {SLOW_CLIENTS - left} cut off, the server at most "
          f"{most} sockets open")
    check(left == 0, f"{left} of {SLOW_CLIENTS} slow senders were still being served "
          f"{WAIT_LIMIT:.0f} s later")
    check(most <= bound + SPARE_SOCKETS, f"the server held {most} sockets open with "
          f"{SLOW_CLIENTS} slow senders: it serves more than {bound} connections at once")
    line = ask(port, b"GET /index.html HTTP/1.0\r\n\r\n")
    check(line.split(" ")[1:2] == ["200"], f"after the slow senders the server answered {line!r}")


def main():
    serve = sys.argv[1]
    bound = server_bounds(serve)
    limits = allow_sockets(IDLE_CLIENTS + WAITING_CLIENTS + SLOW_CLIENTS)
    with tempfile.TemporaryDirectory(prefix="dadex-serve-") as folder, \
            tempfile.TemporaryFile("w+") as err:
        with open(os.path.join(folder, "index.html"), "w") as f:
            f.write("<p>Dadex</p>\n")
        process, port = start_server(serve, folder, limits, err)
        try:
            got_in = connections_while_stopped(process, port)
            print(f"{got_in} of {WAITING_CLIENTS} connections made while the server was busy "
                  f"got in")
            check(got_in == WAITING_CLIENTS, f"only {got_in} of {WAITING_CLIENTS} connections "
                  f"made while the server was busy got in: its listen queue is too short")

            for request, status in ((b"GET /index.html HTTP/1.0\r\n\r\n", "200"),
                                    (b"GET /%00 HTTP/1.0\r\n\r\n", "400"),
                                    (b"GET /index.html%00.png HTTP/1.0\r\n\r\n", "400"),
                                    (b"GET /\x00 HTTP/1.0\r\n\r\n", "400"),
                                    (b"HEAD /%ff%fe HTTP/1.0\r\n\r\n", "400"),
                                    (b"GET /%C3%A9 HTTP/1.0\r\n\r\n", "404")):
                line = ask(port, request)
                print(f"{request[:-4]!r}: {line!r}")
                check(line.split(" ")[1:2] == [status],
                      f"{request!r} was answered {line!r}, not {status}")

            sockets = SocketCount(process).start()
            clients = idle_clients(port)
            started = time.monotonic()
            line = ask(port, b"GET / HTTP/1.0\r\n\r\n")
            answered = time.monotonic()
            print(f"with {IDLE_CLIENTS} idle clients: {line!r} after "
                  f"{(answered - started) * 1000:.0f} ms")
            check(line.split(" ")[1:2] == ["200"], f"with {IDLE_CLIENTS} idle clients the "
                  f"server answered {line!r}")
            # Every idle connection has been taken in by now; the server should rest until
            # it closes them.
            cpu_before = cpu_seconds(process)
            left = wait_all_closed(clients, WAIT_LIMIT)
            used = cpu_seconds(process) - cpu_before
            most = sockets.stop()
            for s in clients:
                s.close()
            print(f"with {IDLE_CLIENTS} idle clients the server held at most {most} sockets "
                  f"open")
            check(most <= bound + SPARE_SOCKETS, f"the server held {most} sockets open with "
                  f"{IDLE_CLIENTS} idle clients: it serves more than {bound} connections at "
                  f"once")
            check(left == 0, f"{left} of {IDLE_CLIENTS} idle connections were still open "
                  f"{WAIT_LIMIT:.0f} s later")
            print(f"the server used {used:.2f} s of processor time in the "
                  f"{time.monotonic() - answered:.1f} s until it had closed them all")
            check(used <= IDLE_CPU_SECONDS, f"the server used {used:.2f} s of processor time "
                  f"with idle clients until it closed them")
            check(process.poll() is None, "the server ended")

            check_slow_senders_cut(process, port, bound)
            check(process.poll() is None, "the server ended")
        finally:
            process.terminate()
            process.wait(timeout=10)
        err.seek(0)
        said = err.read()
        check("Traceback" not in said, f"the server printed a traceback:\n{said}")


if __name__ == "__main__":
    try:
        main()
    except Failure as failure:
        print(f"FAIL: {failure}")
        sys.exit(1)
    print("ok")
