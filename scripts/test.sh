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
# A phase that fails does not stop the others. The last line is the verdict for the whole run,
# "N passed, N failed", counting every test of every phase (a check or a build step that is
# not a ctest test counts as one).
set -uo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
passed=0
failed=0

count_check() {  # name, then the command; counts as one test
    local name=$1
    shift
    if "$@"; then
        passed=$((passed + 1))
    else
        echo "test: $name failed" >&2
        failed=$((failed + 1))
    fi
}

# Runs ctest in a build folder and adds its counts ("N% tests passed, F tests failed out of T").
count_ctest() {
    local build=$1
    shift
    local log="$build/ctest.log"
    "$@" ctest --test-dir "$build" --output-on-failure -j "$jobs" 2>&1 | tee "$log"
    local summary
    summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)
    if [ -z "$summary" ]; then
        echo "test: ctest in $build reported no summary" >&2
        failed=$((failed + 1))
        return
    fi
    local bad total
    bad=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$summary")
    total=$(sed -E 's/.* failed out of ([0-9]+).*/\1/' <<<"$summary")
    passed=$((passed + total - bad))
    failed=$((failed + bad))
}

configure_and_build() {  # build folder, then the configure options
    local build=$1
    shift
    cmake -S . -B "$build" -DDADEX_STRICT=ON "$@" >/dev/null && cmake --build "$build" -j "$jobs"
}

scripts/install-deps.sh test || exit 1

echo "== format"
count_check format scripts/format.sh --check

echo "== layers"
count_check layers scripts/check_layers.py

echo "== web build"
count_check web_build scripts/web.sh --build-only
count_check web_build_next scripts/web.sh --build-only --version next

echo "== normal build"
if configure_and_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDADEX_WINDOW=ON -DDADEX_TESTS=ON \
    -DDADEX_BROWSER_TESTS=ON -DDADEX_WEB_SITE="$PWD/build-web/site" \
    -DDADEX_WEB_NEXT_SITE="$PWD/build-web-next/site"; then
    count_ctest build
else
    echo "test: the normal build failed" >&2
    failed=$((failed + 1))
fi

echo "== sanitizers"
if configure_and_build build-sanitize -DCMAKE_BUILD_TYPE=Debug -DDADEX_SANITIZE=ON \
    -DDADEX_WINDOW=OFF -DDADEX_BENCH=OFF; then
    count_ctest build-sanitize env ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 \
        UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
else
    echo "test: the sanitizer build failed" >&2
    failed=$((failed + 1))
fi

# The keyboard fuzzer, built with clang++ in a configuration of its own and run for a bounded
# time from the committed seed inputs.
run_fuzzer() {
    cmake -S . -B build-fuzz -DDADEX_STRICT=ON -DCMAKE_CXX_COMPILER=clang++ -DDADEX_FUZZ=ON \
        -DDADEX_WINDOW=OFF -DDADEX_BENCH=OFF >/dev/null || return 1
    cmake --build build-fuzz -j "$jobs" --target dadex_fuzz >/dev/null || return 1
    mkdir -p build-fuzz/corpus
    if build-fuzz/tests/fuzz/dadex_fuzz -max_total_time="${DADEX_FUZZ_SECONDS:-60}" -max_len=4096 \
        -artifact_prefix=build-fuzz/ build-fuzz/corpus tests/fuzz/corpus >build-fuzz/fuzz.log 2>&1; then
        echo "fuzz: $(grep -E '^Done' build-fuzz/fuzz.log)"
    else
        # The fault's own report first: the checks' complaint, or the sanitizer's.
        sed -n '/^dadex_fuzz:\|ERROR:\|runtime error/,$p' build-fuzz/fuzz.log | head -n 40
        echo "fuzz: failed, see build-fuzz/fuzz.log; replay the input left in build-fuzz/ with" \
            "build-fuzz/tests/fuzz/dadex_fuzz <file>" >&2
        return 1
    fi
}
echo "== fuzz"
count_check fuzz run_fuzzer

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
