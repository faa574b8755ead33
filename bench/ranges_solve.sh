#!/usr/bin/env bash
# Wall time of whole processes: `orvantis solve FILE --ranges` beside the
# plain solve and glpsol --ranges on the same problem (our MPS export, no
# presolve), for the largest benchmark problems (120 entries or 2000
# coefficients). Each figure is the median of RUNS runs, in milliseconds,
# after one run that is not counted; min and max show the spread.
#
#   bench/ranges_solve.sh [build directory, default build/bench] [runs, default 21]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/bench}"
runs="${2:-21}"
driver="$build/instruction_count"
program="$build/orvantis"
[ -x "$driver" ] && [ -x "$program" ] ||
    { echo "no $driver or $program: cmake --preset bench && cmake --build --preset bench" >&2; exit 2; }
command -v glpsol >/dev/null || { echo "glpsol is needed (glpk-utils)" >&2; exit 2; }

source bench/lib.sh
scratch_dir

# times <command...>: "median min max" of the wall milliseconds of RUNS runs.
times() {
    "$@" >/dev/null 2>&1 || [ $? -le 5 ]
    local i ms sorted
    for ((i = 0; i < runs; i++)); do
        ms=$(wall_ms "$@") || [ $? -le 5 ]
        echo "$ms"
    done >"$scratch/times"
    sorted=$(sort -g "$scratch/times")
    printf '%.2f %.2f %.2f' "$(median <<<"$sorted")" "$(head -n 1 <<<"$sorted")" "$(tail -n 1 <<<"$sorted")"
}

printf '%-16s %-22s %-22s %-22s\n' problem "solve (med min max)" "solve --ranges" "glpsol --ranges"
for name in "dense 40x50" "dense 60x33" "dense 100x20"; do
    bench_matrix "$driver" "$name" "$scratch/problem.mat"
    "$program" export "$scratch/problem.mat" --mps "$scratch/problem.mps"
    plain=$(times "$program" solve "$scratch/problem.mat")
    ranged=$(times "$program" solve "$scratch/problem.mat" --ranges)
    glpsol=$(times glpsol --freemps "$scratch/problem.mps" --nopresol --ranges "$scratch/ranges.txt")
    printf '%-16s %-22s %-22s %-22s\n' "$name" "$plain" "$ranged" "$glpsol"
done
