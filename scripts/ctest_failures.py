#!/usr/bin/env python3
"""Reads what one ctest run wrote (its JUnit report) and says what matters of it.

    ctest_failures.py JUNIT_XML BUILD_FOLDER [LIST]

Prints one line of counts, then for each test that failed (ran out of time, could not be run)
its name,
the folder it ran in (where its pictures and files are left, with any output folder the test
itself names) and its own output whole; with LIST, a line for each of them is added to that
file too, for the summary at the end of a run. The last line on standard output is
"PASSED FAILED", the two counts, for the caller to add up.
"""

import json
import subprocess
import sys
import xml.etree.ElementTree as ElementTree


def test_properties(build):
    """Each test's working folder and time limit, as ctest knows them."""
    listing = subprocess.run(["ctest", "--test-dir", build, "--show-only=json-v1"],
                             capture_output=True, text=True)
    tests = {}
    if listing.returncode != 0:
        return tests
    for test in json.loads(listing.stdout).get("tests", []):
        tests[test["name"]] = {p["name"]: p["value"] for p in test.get("properties", [])}
    return tests


def main():
    report, build = sys.argv[1:3]
    summary = sys.argv[3] if len(sys.argv) > 3 else None
    cases = ElementTree.parse(report).getroot().iter("testcase")
    failed = []
    passed = 0
    for case in cases:
        status = case.get("status")
        if status == "run" and case.find("failure") is None:
            passed += 1
        elif status not in ("disabled", "skipped"):
            failed.append(case)  # failed, ran out of time, or could not be run
    print(f"{passed} passed, {len(failed)} failed")
    properties = test_properties(build) if failed else {}
    for case in failed:
        name = case.get("name")
        known = properties.get(name, {})
        taken = float(case.get("time", 0))
        limit = known.get("TIMEOUT")
        how = f"ran out of its {limit:.0f} s" if limit and taken >= limit else f"{taken:.1f} s"
        if case.get("status") == "notrun":
            how = "not run"
        where = known.get("WORKING_DIRECTORY", build)
        print(f"\n---- FAILED: {name} ({how}), ran in {where}")
        if summary:
            with open(summary, "a") as listing:
                listing.write(f"{name} ({how}), ran in {where}\n")
        output = case.findtext("system-out") or ""
        print(output.rstrip("\n") or "(it printed nothing)")
    print(f"{passed} {len(failed)}")


if __name__ == "__main__":
    main()
