#!/usr/bin/env bash
# Builds the system and starts the loader from the program directory with the arguments given:
# scripts/run.sh [project, module or text file]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
# The first run installs and builds the program directory (not the tests), which takes a few
# minutes; later runs only check.
TARN_BUILD_TARGETS=progdir "$here/scripts/setup.sh" "$here/build"
exec "$here/build/progdir/TARSYS.EXE" "$@"
