#!/usr/bin/env python3
"""The local server of the page (scripts/serve_folder.py) against clients that misbehave:

- connections made while it is busy all get in (its listen queue holds more than 5);
- a thousand idle connections leave it reachable and idle itself, and it closes them;
- a path with a NUL, or bytes that are not UTF-8, is answered 400, the connection kept to
  the answer;
- it prints no traceback.

    serve_folder_test.py SERVE_FOLDER_PY
"""

import os
import re
import resource
import select
import signal
import socket
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from dadex_window import WAIT_LIMIT  # noqa: E402

IDLE_CLIENTS = 1000
WAITING_CLIENTS = 100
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


def wait_all_closed(clients, within):
    """Waits until the server has closed every connection; returns how many it left open."""
    deadline = time.monotonic() + within
    open_ones = list(clients)
    while open_ones and time.monotonic() < deadline:
        readable, _, _ = select.select(open_ones, [], [], 0.2)
        for s in readable:
            try:
                closed = s.recv(1) == b""
            except OSError:
                closed = True
            if closed:
                open_ones.remove(s)
    return len(open_ones)


def main():
    serve = sys.argv[1]
    limits = allow_sockets(IDLE_CLIENTS + WAITING_CLIENTS)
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
            for s in clients:
                s.close()
            check(left == 0, f"{left} of {IDLE_CLIENTS} idle connections were still open "
                  f"{WAIT_LIMIT:.0f} s later")
            print(f"the server used {used:.2f} s of processor time in the "
                  f"{time.monotonic() - answered:.1f} s until it had closed them all")
            check(used <= IDLE_CPU_SECONDS, f"the server used {used:.2f} s of processor time "
                  f"with idle clients until it closed them")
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
