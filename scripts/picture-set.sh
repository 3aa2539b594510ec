#!/usr/bin/env bash
# A fixed set of plot pictures, to check that a change of the drawing code
# leaves every picture byte for byte the same:
#   picture-set.sh BUILD_DIR OUT_DIR       writes the set and OUT_DIR/SHA256SUMS
#   picture-set.sh --compare DIR_A DIR_B   names the files that differ; exit 1 if any
# The set is written by the calculator tests' PictureSet test (offscreen).
set -euo pipefail

usage() {
  sed -n '2,6p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
}

compare() {
  local a=$1 b=$2 name differ=0 total=0
  [[ -d $a && -d $b ]] || { echo "no such folder: $a or $b" >&2; exit 2; }
  while read -r name; do
    total=$((total + 1))
    if [[ ! -f $a/$name ]]; then
      echo "only in $b: $name"; differ=$((differ + 1))
    elif [[ ! -f $b/$name ]]; then
      echo "only in $a: $name"; differ=$((differ + 1))
    elif ! cmp -s "$a/$name" "$b/$name"; then
      echo "differs: $name"; differ=$((differ + 1))
    fi
  done < <({ ls -A "$a"; ls -A "$b"; } | grep -vx SHA256SUMS | LC_ALL=C sort -u)
  echo "$differ of $total files differ"
  [[ $differ -eq 0 ]]
}

if [[ ${1-} == --compare ]]; then
  [[ $# -eq 3 ]] || usage
  compare "$2" "$3"
  exit
fi
[[ $# -eq 2 ]] || usage

tests=$1/tests/calculator/tests_calculator
out=$2
[[ -x $tests ]] || { echo "no test executable $tests: build the tests_calculator target first" >&2; exit 2; }
mkdir -p "$out"
[[ -z $(ls -A "$out") ]] || { echo "$out is not empty" >&2; exit 2; }
out=$(cd "$out" && pwd)

# The executable finds the files it ships beside itself; it sees the fonts
# the tests see (those of a fresh machine); its chatter goes to a log shown
# only when it fails.
fonts=$(cd "$(dirname "$0")/../tests" && pwd)/fonts.conf
log=$(mktemp)
trap 'rm -f "$log"' EXIT
(cd "$(dirname "$tests")" &&
  NOLIX_PICTURE_DIR=$out QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 FONTCONFIG_FILE=$fonts \
    ./tests_calculator --gtest_filter='PictureSet.*' >"$log" 2>&1) ||
  { cat "$log" >&2; exit 1; }
[[ -n $(ls -A "$out") ]] || { echo "the test wrote no pictures (was it skipped?)" >&2; exit 1; }

(cd "$out" && files=$(ls -A | LC_ALL=C sort) && sha256sum $files >SHA256SUMS)
cat "$out/SHA256SUMS"
