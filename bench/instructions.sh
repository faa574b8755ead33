#!/usr/bin/env bash
# Instructions per solve of every benchmark problem, ours against GLPK's primal
# and dual simplex, counted by callgrind over the solve alone. Unlike times on
# a shared machine, the counts repeat exactly from run to run.
#
#   bench/instructions.sh [build directory, default build/bench]
set -euo pipefail
cd "$(dirname "$0")/.."
driver="${1:-build/bench}/instruction_count"
[ -x "$driver" ] || { echo "no $driver: cmake --preset bench && cmake --build --preset bench" >&2; exit 2; }
command -v valgrind >/dev/null || { echo "valgrind is needed" >&2; exit 2; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# instructions <engine> <problem number>
instructions() {
    local function=solveWithOrvantis
    [ "$1" = orvantis ] || function=solveWithGlpk
    valgrind --tool=callgrind --callgrind-out-file="$scratch/out" --toggle-collect="$function" \
        "$driver" "$1" "$2" >"$scratch/objective" 2>"$scratch/log" ||
        { cat "$scratch/log" >&2; echo "the $1 solve of problem $2 failed" >&2; exit 1; }
    awk '/^(summary|totals):/ { print $2; exit }' "$scratch/out"
}

printf '%-26s %10s %12s %12s %10s %10s\n' problem ours "GLPK primal" "GLPK dual" "ours/dual" "ours/best"
while read -r number name; do
    ours=$(instructions orvantis "$number")
    primal=$(instructions glpk_primal "$number")
    dual=$(instructions glpk_dual "$number")
    awk -v name="$name" -v ours="$ours" -v primal="$primal" -v dual="$dual" 'BEGIN {
        best = primal < dual ? primal : dual
        printf "%-26s %10d %12d %12d %10.3f %10.3f\n", name, ours, primal, dual, ours / dual, ours / best
    }'
done < <("$driver" list)
