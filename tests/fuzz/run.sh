#!/usr/bin/env bash
# Runs every fuzz target of a build folder configured with -DNOLIX_FUZZ=ON for
# a bounded time, one per core at a time, each on a copy of its corpus (new inputs stay
# in the build folder) with its dictionary:
#   tests/fuzz/run.sh BUILD_DIR [SECONDS]
# Fails when a target reports a crash, a sanitizer finding, a leak, a broken
# rule or an input that ran into the time limit below; the failing input is
# kept in BUILD_DIR/fuzz-runs/.
set -uo pipefail
build=$(cd "$1" && pwd); seconds=${2:-20}
here=$(cd "$(dirname "$0")" && pwd)
runs=$build/fuzz-runs
mkdir -p "$runs"
# The time one input may take before it counts as a hang. A calculation of the
# engine's targets stops after 50 ms of its own (an input holds up to 24), so
# inputs made to run to that stop take a few seconds under the sanitizers on
# two cores beside a parallel build, and corpus inputs well under one: the
# limit is far above both, so that only an input that does not end meets it.
timeout=30

targets=()
for source in "$here"/fuzz_*.cpp; do
  name=$(basename "$source" .cpp)
  [ -x "$build/tests/fuzz/$name" ] && targets+=("$name")
done
[ ${#targets[@]} -gt 0 ] || { echo "run.sh: no fuzz targets in $build" >&2; exit 1; }

# The files the targets write and read back (a plot's settings, an INI file,
# a functions file) go to a folder in memory where the system has one: every
# save syncs its file to the disk, and on a busy disk that costs more than all
# the rest of an input.
if [ -d /dev/shm ] && [ -w /dev/shm ] && scratch=$(mktemp -d /dev/shm/nolix-fuzz.XXXXXX); then
  export TMPDIR=$scratch
  trap 'rm -rf "$scratch"' EXIT
fi

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:symbolize=1
export LSAN_OPTIONS=suppressions=$here/../lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# At most one target per core: on a small machine targets side by side would
# slow each other past the per-input time limit.
jobs_at_once=$(nproc)

run_target() {
  local name=$1 corpus=$runs/corpus/$1 dict=()
  rm -rf "$corpus"; mkdir -p "$corpus"
  [ -d "$here/corpus/$name" ] && cp "$here/corpus/$name"/* "$corpus"/
  [ -f "$here/$name.dict" ] && dict=(-dict="$here/$name.dict")
  cd "$runs" && exec "$build/tests/fuzz/$name" "$corpus" "${dict[@]}" \
     -max_total_time="$seconds" -timeout="$timeout" -rss_limit_mb=2048 -max_len=4096 \
     -print_final_stats=1 -artifact_prefix="$runs/$name-" >"$runs/$name.log" 2>&1
}

report() {
  local name=$1 pid=$2
  if wait "$pid"; then
    runs_done=$(grep -Eo '^#[0-9]+[[:space:]]+DONE' "$runs/$name.log" | tail -1 | tr -dc '0-9')
    echo "fuzz: $name clean, ${runs_done:-?} executions"
    passed=$((passed + 1))
  else
    status=1
    failed=$((failed + 1))
    echo "fuzz: $name FAILED; the end of $runs/$name.log:"
    tail -40 "$runs/$name.log"
  fi
}

status=0; passed=0; failed=0
names=(); pids=()
for name in "${targets[@]}"; do
  if [ ${#pids[@]} -ge "$jobs_at_once" ]; then
    report "${names[0]}" "${pids[0]}"
    names=("${names[@]:1}"); pids=("${pids[@]:1}")
  fi
  (run_target "$name") &
  names+=("$name"); pids+=($!)
done
for i in "${!pids[@]}"; do
  report "${names[$i]}" "${pids[$i]}"
done
echo "fuzz: $passed passed, $failed failed"
exit $status
