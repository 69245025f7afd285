#!/usr/bin/env python3
"""scripts/ctest_failures.py on the report of a small ctest project of its own: a run where
all pass, and one with a test that fails, one that runs out of time and one that cannot run.
What it must never do is count a failed test as passed, or lose a failing test's output.

    ctest_failures_test.py CTEST_FAILURES_PY
"""

import os
import subprocess
import sys
import tempfile

PROJECT = """cmake_minimum_required(VERSION 3.20)
project(fixture NONE)
enable_testing()
add_test(NAME fine COMMAND sh -c "echo all well")
add_test(NAME also_fine COMMAND sh -c "exit 0")
if(WITH_FAULTS)
  add_test(NAME fails
           COMMAND sh -c "echo 'first line'; echo 'FAIL: frame left in out/x.png'; exit 1")
  add_test(NAME too_slow COMMAND sh -c "sleep 30")
  set_tests_properties(too_slow PROPERTIES TIMEOUT 1)
  add_test(NAME cannot_run COMMAND /nonexistent/program)
endif()
"""


class Failure(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failure(what)


def run(script, folder, faults):
    build = os.path.join(folder, "build-faults" if faults else "build-clean")
    subprocess.run(["cmake", "-S", folder, "-B", build,
                    f"-DWITH_FAULTS={'ON' if faults else 'OFF'}"], check=True, capture_output=True)
    report = os.path.join(build, "report.xml")
    subprocess.run(["ctest", "--test-dir", build, "--output-junit", report],
                   capture_output=True)
    summary = os.path.join(build, "failed.txt")
    said = subprocess.run([sys.executable, script, report, build, summary],
                          capture_output=True, text=True, check=True).stdout
    listed = open(summary).read().splitlines() if os.path.exists(summary) else []
    return said.splitlines(), listed, build


def main():
    script = sys.argv[1]
    with tempfile.TemporaryDirectory(prefix="dadex-ctest-failures-") as folder:
        with open(os.path.join(folder, "CMakeLists.txt"), "w") as f:
            f.write(PROJECT)

        lines, listed, _ = run(script, folder, faults=False)
        check(lines[0] == "2 passed, 0 failed", f"a clean run reads {lines[0]!r}")
        check(lines[-1] == "2 0", f"a clean run's counts are {lines[-1]!r}")
        check(not any("FAILED" in line for line in lines) and listed == [],
              f"a clean run names failures: {lines} {listed}")

        lines, listed, build = run(script, folder, faults=True)
        text = "\n".join(lines)
        check(lines[0] == "2 passed, 3 failed", f"the run with faults reads {lines[0]!r}")
        check(lines[-1] == "2 3", f"the run with faults' counts are {lines[-1]!r}")
        for name, how in (("fails", "0."), ("too_slow", "ran out of its 1 s"),
                          ("cannot_run", "not run")):
            heading = f"---- FAILED: {name} ("
            check(heading in text, f"{name} is not named as failed:\n{text}")
            check(how in text.split(heading, 1)[1].split("\n", 1)[0],
                  f"{name} is not said to have {how!r}:\n{text}")
            check(any(line.startswith(f"{name} (") and line.endswith(f"ran in {build}")
                      for line in listed), f"{name} is not in the list of failures: {listed}")
        check("first line\nFAIL: frame left in out/x.png" in text,
              f"the failing test's output is not shown whole:\n{text}")
        check(len(listed) == 3, f"the list of failures holds {listed}")


if __name__ == "__main__":
    try:
        main()
    except Failure as failure:
        print(f"FAIL: {failure}")
        sys.exit(1)
    print("ok")
