#!/usr/bin/env bash
# Sets up this machine, builds everything (benchmarks too, so they keep
# compiling) and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
./scripts/build.sh build/test RelWithDebInfo
ctest --test-dir build/test --output-on-failure --parallel "$(nproc)"
