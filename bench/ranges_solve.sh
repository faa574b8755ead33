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

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# times <command...>: "median min max" of the wall milliseconds of RUNS runs.
times() {
    "$@" >/dev/null 2>&1 || [ $? -le 5 ]
    local i start end
    for ((i = 0; i < runs; i++)); do
        start=$(date +%s%N)
        "$@" >/dev/null 2>&1 || [ $? -le 5 ]
        end=$(date +%s%N)
        echo $(((end - start) / 1000))
    done | sort -n | awk '{ t[NR] = $1 } END { printf "%.2f %.2f %.2f", t[int((NR + 1) / 2)] / 1000, t[1] / 1000, t[NR] / 1000 }'
}

printf '%-16s %-22s %-22s %-22s\n' problem "solve (med min max)" "solve --ranges" "glpsol --ranges"
while read -r number name; do
    case "$name" in "dense 100x20" | "dense 60x33" | "dense 40x50") ;; *) continue ;; esac
    "$driver" matrix "$number" >"$scratch/problem.mat"
    "$program" export "$scratch/problem.mat" --mps "$scratch/problem.mps"
    plain=$(times "$program" solve "$scratch/problem.mat")
    ranged=$(times "$program" solve "$scratch/problem.mat" --ranges)
    glpsol=$(times glpsol --freemps "$scratch/problem.mps" --nopresol --ranges "$scratch/ranges.txt")
    printf '%-16s %-22s %-22s %-22s\n' "$name" "$plain" "$ranged" "$glpsol"
done < <("$driver" list)
