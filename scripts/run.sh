#!/usr/bin/env bash
# Builds the system and starts the loader from the program directory with the arguments given:
# scripts/run.sh [project, module or text file]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup.sh" "$here/build" >/dev/null
exec "$here/build/progdir/TARSYS.EXE" "$@"
