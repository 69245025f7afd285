#!/usr/bin/env python3
"""The local server of the page (scripts/serve_folder.py) against clients that misbehave:

- connections made while it is busy all get in (its listen queue holds more than 5);
- a thousand idle connections leave it reachable and idle itself, and it closes them
  within a few seconds;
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

IDLE_CLIENTS = 1000
WAITING_CLIENTS = 100
# The server closes an idle connection after 5 s; the bound leaves room for a loaded machine.
IDLE_CLOSED_WITHIN = 8.0
# Processor time the server may use in HELD_SECONDS while the idle clients hold their
# connections, once it has taken them in (a server that spins uses all of it).
IDLE_CPU_SECONDS = 0.2
SETTLE_SECONDS = 0.5
HELD_SECONDS = 2.0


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


def ask(port, request, timeout=3.0):
    """Sends a raw request; returns the answer's first line."""
    with socket.create_connection(("127.0.0.1", port), timeout=timeout) as s:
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
    """Connects while the server accepts nothing; returns how many got in."""
    process.send_signal(signal.SIGSTOP)
    clients = []
    try:
        for _ in range(WAITING_CLIENTS):
            s = socket.socket()
            s.setblocking(False)
            s.connect_ex(("127.0.0.1", port))
            clients.append(s)
        time.sleep(0.5)
        _, connected, _ = select.select([], clients, [], 0)
        return sum(1 for s in connected if s.getsockopt(socket.SOL_SOCKET, socket.SO_ERROR) == 0)
    finally:
        process.send_signal(signal.SIGCONT)
        for s in clients:
            s.close()


def idle_clients(port):
    clients = []
    for _ in range(IDLE_CLIENTS):
        clients.append(socket.create_connection(("127.0.0.1", port), timeout=5))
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
            answered = time.monotonic() - started
            print(f"with {IDLE_CLIENTS} idle clients: {line!r} after {answered * 1000:.0f} ms")
            check(line.split(" ")[1:2] == ["200"], f"with {IDLE_CLIENTS} idle clients the "
                  f"server answered {line!r}")
            # Every idle connection has been accepted by now; the server should rest.
            time.sleep(SETTLE_SECONDS)
            cpu_before = cpu_seconds(process)
            time.sleep(HELD_SECONDS)
            used = cpu_seconds(process) - cpu_before
            print(f"the server used {used:.2f} s of processor time in {HELD_SECONDS} s")
            check(used <= IDLE_CPU_SECONDS, f"the server used {used:.2f} s of processor time "
                  f"in {HELD_SECONDS} s with idle clients")
            left = wait_all_closed(clients, IDLE_CLOSED_WITHIN)
            for s in clients:
                s.close()
            check(left == 0, f"{left} of {IDLE_CLIENTS} idle connections were still open "
                  f"{IDLE_CLOSED_WITHIN} s later")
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
