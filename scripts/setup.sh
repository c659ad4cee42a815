#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks, builds, and assembles the program directory
# (build/progdir). Usage: scripts/setup.sh [build-dir] [extra cmake arguments...]
# TARN_BUILD_TARGETS, when set, names the ninja targets to build instead of everything.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake ninja-build g++ pkg-config libncurses-dev libvterm-dev libgtest-dev tmux)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi

build=${1:-build}
shift || true
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
# shellcheck disable=SC2086  # the targets are words
ninja -C "$build" ${TARN_BUILD_TARGETS:-}
