#!/usr/bin/env bash
# Builds Dadex and runs every test, phase after phase:
#   format     the sources match .clang-format
#   layers     the includes and the CMake targets point one way (scripts/check_layers.py)
#   web        the page for the browser (scripts/web.sh --build-only), which the normal
#              phase's browser tests load in headless Chromium, and the same page carrying
#              another version, which the update test puts in place of the first
#   normal     the whole suite in a strict build (window tests under their own Xvfb)
#   sanitize   the headless tests again under AddressSanitizer and UndefinedBehaviorSanitizer
#   fuzz       the keyboard fuzzer for a minute (DADEX_FUZZ_SECONDS)
# A phase that fails does not stop the others. Each phase prints its name and one line of
# result; what a failing check, build or test printed is shown whole; everything else goes to
# one log a phase in build-logs/, which the run names. The last line is the verdict for the
# whole run, "N passed, N failed", counting every test of every phase (a check or a build
# step that is not a ctest test counts as one).
set -uo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
logs=build-logs
passed=0
failed=0
rm -rf "$logs"
mkdir -p "$logs"
# A line for each check and test that failed, said again just before the verdict.
failures="$logs/failed.txt"
: >"$failures"

# The last lines of a log, for a step whose failure the log's end tells best.
LOG_TAIL_LINES=40

pass() {
    passed=$((passed + 1))
}

fail() {
    failed=$((failed + 1))
}

# One check or build step: its output goes to its log, shown whole when it fails (its last
# lines for a build). Fails as the step does.
count_check() {  # name, how much of the log to show on failure (all or tail), the command
    local name=$1 show=$2
    shift 2
    local log="$logs/$name.log"
    if "$@" >"$log" 2>&1; then
        echo "$name: passed"
        pass
    else
        echo "$name: FAILED (log: $log)"
        if [ "$show" = tail ]; then tail -n "$LOG_TAIL_LINES" "$log"; else cat "$log"; fi
        echo "$name (log: $log)" >>"$failures"
        fail
        return 1
    fi
}

# Runs ctest in a build folder (its own output to the phase's log) and adds its counts; prints
# the counts and every failed test's own output.
count_ctest() {
    local build=$1 phase=$2
    shift 2
    local log="$logs/$phase.log" report="$logs/$phase.junit.xml"
    "$@" ctest --test-dir "$build" --output-on-failure -j "$jobs" --output-junit "$PWD/$report" \
        >"$log" 2>&1
    if [ ! -s "$report" ]; then
        echo "$phase: ctest in $build reported nothing (log: $log)"
        tail -n "$LOG_TAIL_LINES" "$log"
        echo "$phase: ctest in $build (log: $log)" >>"$failures"
        fail
        return
    fi
    local said counts
    said=$(python3 scripts/ctest_failures.py "$report" "$build" "$failures")
    counts=$(tail -n 1 <<<"$said")
    echo "$phase: $(head -n -1 <<<"$said")" | sed "1s|\$| (log: $log)|"
    passed=$((passed + ${counts% *}))
    failed=$((failed + ${counts#* }))
}

configure_and_build() {  # build folder, then the configure options
    local build=$1
    shift
    cmake -S . -B "$build" -DDADEX_STRICT=ON "$@" && cmake --build "$build" -j "$jobs"
}

# The keyboard fuzzer, built with clang++ in a configuration of its own and run for a bounded
# time from the committed seed inputs. Its result line goes to standard output.
run_fuzzer() {
    cmake -S . -B build-fuzz -DDADEX_STRICT=ON -DCMAKE_CXX_COMPILER=clang++ -DDADEX_FUZZ=ON \
        -DDADEX_WINDOW=OFF -DDADEX_BENCH=OFF || return 1
    cmake --build build-fuzz -j "$jobs" --target dadex_fuzz || return 1
    mkdir -p build-fuzz/corpus
    if build-fuzz/tests/fuzz/dadex_fuzz -max_total_time="${DADEX_FUZZ_SECONDS:-60}" -max_len=4096 \
        -artifact_prefix=build-fuzz/ build-fuzz/corpus tests/fuzz/corpus >build-fuzz/fuzz.log 2>&1; then
        grep -E '^Done' build-fuzz/fuzz.log
    else
        # The fault's own report first: the checks' complaint, or the sanitizer's.
        sed -n '/^dadex_fuzz:\|ERROR:\|runtime error/,$p' build-fuzz/fuzz.log | head -n 40
        echo "the fuzzer failed, see build-fuzz/fuzz.log; replay the input left in build-fuzz/" \
            "with build-fuzz/tests/fuzz/dadex_fuzz <file>"
        return 1
    fi
}

scripts/install-deps.sh test || exit 1
echo "test: the whole output of each phase goes to $PWD/$logs/"

echo "== format"
count_check format all scripts/format.sh --check

echo "== layers"
count_check layers all scripts/check_layers.py

echo "== web build"
count_check web_build tail scripts/web.sh --build-only
count_check web_build_next tail scripts/web.sh --build-only --version next

echo "== normal build"
count_check normal_build tail configure_and_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DDADEX_WINDOW=ON -DDADEX_TESTS=ON -DDADEX_BROWSER_TESTS=ON \
    -DDADEX_WEB_SITE="$PWD/build-web/site" -DDADEX_WEB_NEXT_SITE="$PWD/build-web-next/site" &&
    count_ctest build normal

echo "== sanitizers"
count_check sanitize_build tail configure_and_build build-sanitize -DCMAKE_BUILD_TYPE=Debug \
    -DDADEX_SANITIZE=ON -DDADEX_WINDOW=OFF -DDADEX_BENCH=OFF &&
    count_ctest build-sanitize sanitize env ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 \
        UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

echo "== fuzz"
count_check fuzz all run_fuzzer
grep -E '^Done' build-fuzz/fuzz.log 2>/dev/null | sed 's/^/fuzz: /'

if [ -s "$failures" ]; then
    echo "== what failed"
    cat "$failures"
fi
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
