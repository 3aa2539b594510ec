#!/usr/bin/env bash
# Configures and builds one build folder: build.sh DIR BUILD_TYPE [TARGET...]
set -euo pipefail
dir=$1; type=$2; shift 2
cmake -S "$(dirname "$0")/.." -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" >/dev/null
cmake --build "$dir" --parallel "$(nproc)" ${1:+--target "$@"}
