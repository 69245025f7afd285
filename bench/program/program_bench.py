#!/usr/bin/env python3
"""Times the real program in its window (run by run_program_bench.sh under Xvfb).

    program_bench.py DADEX READ_BOARD SLEEP_LOG_SO OUTPUT_DIR [ROUNDS]

Every figure is measured end to end, from the key sent with xdotool to the change read
back from the window with xwd, and set against a baseline of the same run:
- a first throw against its nominal 250 ms of pauses (25 faces of 10 ms), after taking
  off the time a key takes to show at all (a cursor move, the baseline), and as the
  program itself spends it (from its first pause to its last, from the sleep log);
- a computer's turn against the sum of the pauses it asked for, as logged by the
  sleep_log shim loaded into the program;
- the CPU the program uses while the title fades in and while it waits for a key;
- its peak memory (VmHWM).
"""

import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../tests/e2e"))
from dadex_window import MESSAGES, Window  # noqa: E402

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS  # utime + stime


def status_kb(pid, key):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(key + ":"):
                return int(line.split()[1])
    return 0


def cpu_share(pid, seconds):
    c0, t0 = cpu_seconds(pid), time.monotonic()
    time.sleep(seconds)
    return (cpu_seconds(pid) - c0) / (time.monotonic() - t0)


def asked_sleep_ms(log, start_ns, end_ns):
    total, count = 0, 0
    with open(log) as f:
        for line in f:
            s, asked, e = (int(v) for v in line.split())
            if s >= start_ns and e <= end_ns:
                total += asked
                count += 1
    return total / 1e6, count


def pause_span_ms(log, start_ns, end_ns):
    """From the start of the first pause to the end of the last one in the window."""
    starts, ends = [], []
    with open(log) as f:
        for line in f:
            s, _, e = (int(v) for v in line.split())
            if s >= start_ns and e <= end_ns:
                starts.append(s)
                ends.append(e)
    return (max(ends) - min(starts)) / 1e6 if starts else float("nan")


def timed(w, keys, what, predicate, timeout=20.0):
    """Milliseconds from sending the keys until the window shows what predicate asks."""
    start = time.monotonic_ns()
    w.key(*keys)
    board = w.wait_for(what, predicate, timeout)
    return (time.monotonic_ns() - start) / 1e6, start, board


def main():
    dadex, read_board, sleep_log, out = sys.argv[1:5]
    rounds = int(sys.argv[5]) if len(sys.argv) > 5 else 8
    log = os.path.join(out, "sleeps.log")
    w = Window(dadex, read_board, out, "bench")
    w.start(env_extra={"LD_PRELOAD": sleep_log, "DADEX_SLEEP_LOG": log})
    pid = w.process.pid
    try:
        w.wait_for("the title", lambda b: b["title_blended"] > 0)
        title_cpu = cpu_share(pid, 4.0)

        w.key("x")
        board = w.wait_for("the first throw", lambda b: b["message"] == MESSAGES["change"], 5)
        waiting_cpu = cpu_share(pid, 4.0)

        # Baseline: a key that only moves the cursor, from key to screen.
        latency = []
        for i in range(rounds):
            key, cursor = ("l", 2) if i % 2 == 0 else ("j", 1)
            ms, _, _ = timed(w, key, "the cursor", lambda b, c=cursor: b["cursor"] == c)
            latency.append(ms)
        baseline = statistics.median(latency)

        # First throws: a new game ("0"), then Enter.
        throws, spans = [], []
        for _ in range(rounds):
            w.key("0")
            w.wait_for("a new game", lambda b: b["message"] == MESSAGES["player"] and
                       b["round"] == 1 and b["throw_paper"] == "yellow")
            ms, start, b = timed(w, "\r", "the first throw",
                                 lambda b: b["message"] in (MESSAGES["change"], MESSAGES["again"],
                                                             MESSAGES["dormida"]))
            if b["message"] != MESSAGES["dormida"]:
                throws.append(ms)
                spans.append(pause_span_ms(log, start, time.monotonic_ns()))
        throw_ms = statistics.median(throws)

        # The computer's turns: the human enters a face of its first throw.
        w.key("0")
        board = w.wait_for("a new game", lambda b: b["message"] == MESSAGES["player"] and
                           b["round"] == 1 and b["throw_paper"] == "yellow")
        open_faces = set(range(1, 7))
        turns = []
        while len(turns) < rounds:
            _, _, board = timed(w, "\r", "the first throw", lambda b: b["message"] in (
                MESSAGES["change"], MESSAGES["again"], MESSAGES["dormida"]))
            face = next((d for d in board["dice"] if d in open_faces), None)
            if board["message"] != MESSAGES["change"] or face is None:
                w.key("0")  # a Dormida, a question or no open face: a fresh game
                board = w.wait_for("a new game", lambda b: b["message"] == MESSAGES["player"]
                                   and b["round"] == 1 and b["throw_paper"] == "yellow")
                open_faces = set(range(1, 7))
                continue
            open_faces.discard(face)
            rnd = board["round"]
            ms, start, board = timed(
                w, str(face), "the computer's turn to end",
                lambda b: b["message"] == MESSAGES["player"] and b["label"] == "1st " and
                b["throw_paper"] == "yellow" and b["round"] in (rnd + 1, 1), timeout=40)
            if board["round"] != rnd + 1:
                open_faces = set(range(1, 7))  # the computer's Dormida reset the board
                continue
            asked, count = asked_sleep_ms(log, start, time.monotonic_ns())
            turns.append((ms - baseline, asked, count))
        peak_kb = status_kb(pid, "VmHWM")
        resident_kb = status_kb(pid, "VmRSS")
    finally:
        w.stop()

    ratios = [wall / asked for wall, asked, _ in turns]
    lines = [
        "| Measure | Figure |",
        "| --- | --- |",
        f"| key to screen, cursor move (baseline, median of {len(latency)}) | {baseline:.0f} ms |",
        f"| first throw, key to \"Change?\" (median of {len(throws)}) | {throw_ms:.0f} ms |",
        f"| first throw less baseline, against its nominal 250 ms | "
        f"{(throw_ms - baseline) / 250:.2f} x |",
        f"| first throw as the program logs it: first pause to last, against 250 ms | "
        f"{statistics.median(spans) / 250:.2f} x |",
        f"| computer's turn less baseline, against the pauses it asked for "
        f"(median of {len(turns)}; min {min(ratios):.2f}, max {max(ratios):.2f}) | "
        f"{statistics.median(ratios):.2f} x |",
        f"| pauses asked per computer's turn (median) | "
        f"{statistics.median(a for _, a, _ in turns):.0f} ms in "
        f"{statistics.median(c for _, _, c in turns):.0f} pauses |",
        f"| CPU while the title fades in (4 s) | {100 * title_cpu:.1f} % of a core |",
        f"| CPU while waiting for a key after the title (4 s) | {100 * waiting_cpu:.1f} % of a core |",
        f"| peak memory (VmHWM); resident at the end (VmRSS) | {peak_kb} kB; {resident_kb} kB |",
    ]
    report = "\n".join(lines)
    print(report)
    with open(os.path.join(out, "results.md"), "w") as f:
        f.write(report + "\n")


if __name__ == "__main__":
    main()
