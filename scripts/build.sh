#!/usr/bin/env bash
# Configures and builds one build folder:
#   build.sh DIR BUILD_TYPE [-DOPTION=VALUE ...] [TARGET ...]
set -euo pipefail
dir=$1; type=$2; shift 2
options=(); targets=()
for a in "$@"; do
  case "$a" in -D*) options+=("$a") ;; *) targets+=("$a") ;; esac
done
cmake -S "$(dirname "$0")/.." -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "${options[@]}" >/dev/null
cmake --build "$dir" --parallel "$(nproc)" ${targets[@]:+--target "${targets[@]}"}
