#!/usr/bin/env bash
# Sets up this machine, builds everything once with the address and
# undefined-behaviour sanitizers (benchmarks too, so they keep compiling) and
# runs every test under them, leaks included; then fuzzes the engine and the
# files users edit by hand for a bounded time (tests/fuzz/run.sh; FUZZ_SECONDS
# per target, one target per core at a time).
# One build, not an ordinary one beside the sanitized one: on a machine of two
# cores the two would not end within the hour that CI allows, and the tests
# are the same tests.
# A failing step does not stop the later ones, so that one failure hides no
# other; the script names the failed steps at the end and then exits non-zero.
set -uo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh || { echo "test.sh: installing the packages failed" >&2; exit 1; }

failed=()
# step NAME COMMAND...: runs the command and records NAME when it fails.
step() {
  local name=$1; shift
  echo "test.sh: $name"
  if "$@"; then
    return 0
  fi
  echo "test.sh: $name FAILED" >&2
  failed+=("$name")
  return 1
}

# The options spelt out: a folder configured before (engine only, without
# benchmarks) keeps its options otherwise.
if step "build" ./scripts/build.sh build/sanitize Debug -DNOLIX_SANITIZE=ON -DNOLIX_ENGINE_ONLY=OFF \
     -DNOLIX_BUILD_BENCHMARKS=ON; then
  step "tests" env ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp":print_suppressions=0 \
    ctest --test-dir build/sanitize --output-on-failure --parallel "$(nproc)"
fi

if step "fuzz build" ./scripts/build.sh build/fuzz RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DNOLIX_FUZZ=ON; then
  step "fuzzing" ./tests/fuzz/run.sh build/fuzz "${FUZZ_SECONDS:-20}"
fi

if [ ${#failed[@]} -gt 0 ]; then
  echo "test.sh: ${#failed[@]} step(s) failed:" >&2
  printf '  %s\n' "${failed[@]}" >&2
  exit 1
fi
echo "test.sh: every step passed"
