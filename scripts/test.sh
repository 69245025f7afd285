#!/usr/bin/env bash
# Builds Dadex and runs every test: the whole suite in a normal build (window tests
# under their own Xvfb), then the headless tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer, then the keyboard fuzzer for a minute.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)

scripts/install-deps.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDADEX_WINDOW=ON -DDADEX_TESTS=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DDADEX_SANITIZE=ON -DDADEX_WINDOW=OFF \
    -DDADEX_BENCH=OFF >/dev/null
cmake --build build-sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

# The keyboard fuzzer, built with clang++ in a configuration of its own and run for a bounded
# time (DADEX_FUZZ_SECONDS, default 60) from the committed seed inputs.
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DDADEX_FUZZ=ON -DDADEX_WINDOW=OFF \
    -DDADEX_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "$jobs" --target dadex_fuzz >/dev/null
mkdir -p build-fuzz/corpus
if build-fuzz/tests/fuzz/dadex_fuzz -max_total_time="${DADEX_FUZZ_SECONDS:-60}" -max_len=4096 \
    -artifact_prefix=build-fuzz/ build-fuzz/corpus tests/fuzz/corpus >build-fuzz/fuzz.log 2>&1; then
    echo "fuzz: $(grep -E '^Done' build-fuzz/fuzz.log)"
else
    # The fault's own report first: the checks' complaint, or the sanitizer's.
    sed -n '/^dadex_fuzz:\|ERROR:\|runtime error/,$p' build-fuzz/fuzz.log | head -n 40
    echo "fuzz: failed, see build-fuzz/fuzz.log; replay the input left in build-fuzz/ with" \
        "build-fuzz/tests/fuzz/dadex_fuzz <file>" >&2
    exit 1
fi
