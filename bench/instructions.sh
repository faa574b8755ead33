#!/usr/bin/env bash
# Instructions per solve of every benchmark problem, ours against GLPK's primal
# and dual simplex, CLP's dual simplex and lp_solve, counted by callgrind over
# the solve alone. Unlike times on a shared machine, the counts repeat exactly
# from run to run. Each engine's objective is shown beside ours.
#
# Beside our instructions per pivot stands the least a pivot of the method
# needs, for a tableau of m rows (padded to whole blocks of 8 floats) and n
# columns:
#   floor = ceil(m / 8) * (7 * t + 3 * n)
# where t is the mean count over the pivots of the columns whose pivot-row
# entry is not zero: per block of 8 rows the update of such a column takes 7
# vector instructions (load, multiply, subtract, the zeroing test as absolute
# value and compare, its blend, store), and the row pass's sums of negative
# entries take 3 for every column.
#
#   bench/instructions.sh [build directory, default build/bench]
set -euo pipefail
cd "$(dirname "$0")/.."
driver="${1:-build/bench}/instruction_count"
[ -x "$driver" ] || { echo "no $driver: cmake --preset bench && cmake --build --preset bench" >&2; exit 2; }
command -v valgrind >/dev/null || { echo "valgrind is needed" >&2; exit 2; }

source bench/lib.sh
scratch_dir

# instructions <engine> <problem number>: the count, then the objective
instructions() {
    local function
    case "$1" in
        orvantis) function=solveWithOrvantis ;;
        glpk_*) function=solveWithGlpk ;;
        clp_dual) function=solveWithClp ;;
        lp_solve) function=solveWithLpSolve ;;
    esac
    valgrind --tool=callgrind --callgrind-out-file="$scratch/out" --toggle-collect="$function" \
        "$driver" "$1" "$2" >"$scratch/objective" 2>"$scratch/log" ||
        { cat "$scratch/log" >&2; echo "the $1 solve of problem $2 failed" >&2; exit 1; }
    echo "$(callgrind_total "$scratch/out") $(awk '{ print $NF }' "$scratch/objective")"
}

printf '%-26s %6s %10s %9s %9s %6s %11s %11s %11s %11s %9s %9s\n' problem pivots ours \
    "ours/piv" "floor/piv" "/floor" "GLPK primal" "GLPK dual" "CLP dual" "lp_solve" "ours/best" "ours/dual"
objectives="$scratch/objectives"
while read -r number name; do
    read -r m n pivots nonzero < <("$driver" census "$number")
    read -r ours ours_objective < <(instructions orvantis "$number")
    read -r primal primal_objective < <(instructions glpk_primal "$number")
    read -r dual dual_objective < <(instructions glpk_dual "$number")
    read -r clp clp_objective < <(instructions clp_dual "$number")
    read -r lpsolve lpsolve_objective < <(instructions lp_solve "$number")
    awk -v name="$name" -v m="$m" -v n="$n" -v pivots="$pivots" -v t="$nonzero" -v ours="$ours" \
        -v primal="$primal" -v dual="$dual" -v clp="$clp" -v lpsolve="$lpsolve" 'BEGIN {
        blocks = int((m + 7) / 8)
        floor = blocks * (7 * t + 3 * n)
        per = pivots > 0 ? ours / pivots : ours
        best = primal
        if (dual < best) best = dual
        if (clp < best) best = clp
        if (lpsolve < best) best = lpsolve
        printf "%-26s %6d %10d %9.0f %9.0f %6.2f %11d %11d %11d %11d %9.3f %9.3f\n", name, pivots, ours,
            per, floor, per / floor, primal, dual, clp, lpsolve, ours / best, ours / dual
    }'
    printf '%-26s %14s %14s %14s %14s %14s\n' "$name" "$ours_objective" "$primal_objective" \
        "$dual_objective" "$clp_objective" "$lpsolve_objective" >>"$objectives"
done < <("$driver" list)
echo
printf '%-26s %14s %14s %14s %14s %14s\n' "objective of" ours "GLPK primal" "GLPK dual" "CLP dual" lp_solve
cat "$objectives"
