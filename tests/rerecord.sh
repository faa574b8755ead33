#!/usr/bin/env bash
# Writes again every expected value under tests/data that the engine's
# arithmetic decides, after a change to the method that is meant to change
# them (a leaving-row rule, say, made in the plain engine and the fast one):
#
#   simplex_results.txt     both engines' results on the seeded set, written
#                           from the plain engine (ORVANTIS_RECORD_SIMPLEX)
#   corner_report.txt,      every file a test compares through
#   long_name_ranges.txt,   support::recorded (ORVANTIS_RERECORD)
#   double_answer_warnings.txt
#   corner_verdict.txt,     what the end-to-end tests expect of the screen
#   corner_solved_report.txt  and of the batch solve on tests/data/corner.mat
#                           (the report's first line, its date, is kept)
#   example_optima.txt      the verdict and objective of every example
#
# It rebuilds first, and runs the tests once in recording mode. A test that
# fails there compares with something no record holds (glpsol's answer, a
# property of every solve): it is listed, and the command exits 1, the
# records written all the same. Run the whole suite afterwards, and look at
# `git diff tests/data` before committing it with the change.
#
#   tests/rerecord.sh [build directory, default build/default]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/default}"
[ -f "$build/CMakeCache.txt" ] || { echo "no build in $build: cmake --preset default" >&2; exit 2; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cmake --build "$build" -j16 >"$scratch/build.log" 2>&1 || { cat "$scratch/build.log" >&2; exit 1; }
data="$PWD/tests/data"
program="$(realpath "$build/orvantis")"

# ---- the tests' own records
status=0
ORVANTIS_RECORD_SIMPLEX="$data/simplex_results.txt" ORVANTIS_RERECORD=1 \
    "$build/orvantis_tests" --gtest_brief=1 >"$scratch/tests.log" 2>&1 || status=$?

# ---- the corner problem, solved from the shell as the end-to-end tests do
cp "$data/corner.mat" "$scratch/corner.mat"
(
    cd "$scratch"
    "$program" solve corner.mat >/dev/null 2>verdict.txt || true
    "$program" solve corner.mat -o report.txt 2>/dev/null || true
)
[ -s "$scratch/verdict.txt" ] && [ -s "$scratch/report.txt" ] ||
    { echo "the batch solve of corner.mat gave no verdict or report" >&2; exit 1; }
cp "$scratch/verdict.txt" "$data/corner_verdict.txt"
{ head -n 1 "$data/corner_solved_report.txt"; tail -n +2 "$scratch/report.txt"; } >"$scratch/solved.txt"
cp "$scratch/solved.txt" "$data/corner_solved_report.txt"

# ---- the examples, in the order the record lists them
: >"$scratch/optima.txt"
while read -r file _ _; do
    "$program" solve "examples/$file" >/dev/null 2>"$scratch/err" || true
    verdict=$(sed -n 's/^orvantis: \([A-Z]*\) SOLUTION FOUND$/\1/p' "$scratch/err")
    objective=$(sed -n 's/^orvantis: OBJECTIVE FUNCTION VALUE = *//p' "$scratch/err")
    [ -n "$verdict" ] && [ -n "$objective" ] ||
        { echo "examples/$file: no verdict or objective: $(cat "$scratch/err")" >&2; exit 1; }
    echo "$file $verdict $objective" >>"$scratch/optima.txt"
    grep -qF -- "$objective" examples/README ||
        echo "examples/README does not give $file's objective $objective: write it there by hand" >&2
done <"$data/example_optima.txt"
cp "$scratch/optima.txt" "$data/example_optima.txt"

git status --short -- tests/data
if [ "$status" -ne 0 ]; then
    echo "failed while recording (not records; look at them):" >&2
    grep -E '^\[  FAILED  \] [A-Za-z]' "$scratch/tests.log" | sort -u >&2 || cat "$scratch/tests.log" >&2
    exit 1
fi
