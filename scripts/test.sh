#!/usr/bin/env bash
# Builds and runs every test, then again under AddressSanitizer (with LeakSanitizer) and
# UndefinedBehaviorSanitizer. The benchmarks (label benchmark) are left to scripts/bench.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

scripts/setup.sh build
(cd build && ctest -j"$jobs" --output-on-failure --timeout 300 -LE benchmark)

scripts/setup.sh build-sanitize -DTARN_SANITIZE=ON
(cd build-sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
   ctest -j"$jobs" --output-on-failure --timeout 600 -LE benchmark)
