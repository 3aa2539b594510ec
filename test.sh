#!/usr/bin/env bash
# Sets up this machine, builds everything (benchmarks too, so they keep
# compiling) and runs every test; then runs the engine's tests again under the
# address and undefined-behaviour sanitizers; then fuzzes the engine and the
# INI reader for a bounded time (tests/fuzz/run.sh; FUZZ_SECONDS per target,
# one target per core at a time).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh

./scripts/build.sh build/test RelWithDebInfo
ctest --test-dir build/test --output-on-failure --parallel "$(nproc)"

./scripts/build.sh build/sanitize Debug -DNOLIX_ENGINE_ONLY=ON -DNOLIX_SANITIZE=ON -DNOLIX_BUILD_BENCHMARKS=OFF
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/sanitize --output-on-failure --parallel "$(nproc)"

./scripts/build.sh build/fuzz RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DNOLIX_FUZZ=ON
./tests/fuzz/run.sh build/fuzz "${FUZZ_SECONDS:-20}"
