#!/usr/bin/env bash
# Sets up this machine (missing packages, Release build) and starts Nolix.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
./scripts/build.sh build/release Release nolix

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  cat >&2 <<'MSG'
Nolix is built, but there is no display to show its window on.
Run it under a virtual display instead:
    xvfb-run -a ./run.sh
MSG
  exit 1
fi
exec ./build/release/calculator/nolix
