#!/usr/bin/env bash
# Builds and runs the benchmarks (CTest label benchmark), one at a time so that they do not
# slow each other down. Each prints its figures as ratios against a baseline measured in the
# same run; none judges the time, so a slow machine gives other figures, never a failure.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh build
(cd build && ctest -L benchmark --output-on-failure --verbose --timeout 1200 "$@")
