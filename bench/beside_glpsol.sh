#!/usr/bin/env bash
# Whole batch solves beside glpsol: `orvantis solve FILE` of every
# examples/*.MAT and of the largest benchmark problems against `glpsol --lp`
# on the program's own LP export of the same problem, and `orvantis solve`
# of its free-MPS export against `glpsol --freemps` on that same file.
# Instructions are callgrind's count of the whole process (start-up,
# reading, solving, the report); wall times are
# medians of runs taken in turn with glpsol's, and the median of the ratio of
# paired runs from farm-bench where it is installed. The goal: at most half
# of glpsol's instructions and 0.7 of its wall time.
#
#   bench/beside_glpsol.sh [build directory, default build/bench] [runs, default 51]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/bench}"
runs="${2:-51}"
driver="$build/instruction_count"
program="$(realpath "$build/orvantis")"
[ -x "$driver" ] && [ -x "$program" ] ||
    { echo "no $driver or $program: cmake --preset bench && cmake --build --preset bench" >&2; exit 2; }
for tool in valgrind glpsol; do
    command -v "$tool" >/dev/null || { echo "$tool is needed" >&2; exit 2; }
done

source bench/lib.sh
scratch_dir

# wall <A command> <B command>: "A median ms, B median ms, median A/B". The
# two run in turn, each run timed alone (bash's clock, no process for it);
# the ratio is farm-bench's, pair by pair, where it is installed, else the
# ratio of the medians.
wall() {
    local a=() b=() i
    # $1 and $2 are whole commands, split into their words.
    # shellcheck disable=SC2086
    for ((i = 0; i < runs; ++i)); do
        a+=("$(wall_ms $1 || true)")
        b+=("$(wall_ms $2 || true)")
    done
    local am bm ratio
    am=$(printf '%s\n' "${a[@]}" | median)
    bm=$(printf '%s\n' "${b[@]}" | median)
    if command -v farm-bench >/dev/null; then
        # farm-bench takes at most 100 runs of each
        ratio=$(farm-bench -n $((runs > 100 ? 100 : runs)) --warmup 3 --vs "$2" -- $1 2>&1 |
                    awk '/^A\/B wall/ { print $4 }')
        [ -n "$ratio" ] || { echo "farm-bench gave no ratio for: $1" >&2; exit 1; }
    else
        ratio=$(awk -v a="$am" -v b="$bm" 'BEGIN { print a / b }')
    fi
    awk -v a="$am" -v b="$bm" -v r="$ratio" 'BEGIN { printf "%.3f %.3f %.3f\n", a, b, r }'
}

# The problems: the examples, then the largest benchmark problems.
problems=()
for example in examples/*.MAT; do
    cp "$example" "$scratch/$(basename "$example")"
    problems+=("$scratch/$(basename "$example")")
done
for name in "dense 40x50" "dense 100x20"; do
    file="$scratch/${name// /_}.mat"
    bench_matrix "$driver" "$name" "$file"
    problems+=("$file")
done

printf '%-18s %10s %10s %6s %10s %10s %6s | %7s %7s %6s %7s %7s %6s\n' problem "orv mat" "glpsol lp" \
    "/lp" "orv mps" "glpsol mps" "/mps" "orv ms" "lp ms" "/lp" "orv ms" "mps ms" "/mps"
for file in "${problems[@]}"; do
    "$program" export "$file" --lp "$file.lp" >/dev/null
    "$program" export "$file" --mps "$file.mps" >/dev/null
    ours=$(count "$program" solve "$file")
    ours_mps=$(count "$program" solve "$file.mps")
    lp=$(count glpsol --lp "$file.lp")
    mps=$(count glpsol --freemps "$file.mps")
    read -r ours_ms lp_ms lp_ratio < <(wall "$program solve $file" "glpsol --lp $file.lp")
    read -r ours_mps_ms mps_ms mps_ratio < <(wall "$program solve $file.mps" "glpsol --freemps $file.mps")
    name=$(basename "$file" | sed 's/\.mat$//; s/_/ /g')
    awk -v n="$name" -v o="$ours" -v l="$lp" -v om2="$ours_mps" -v m="$mps" -v om="$ours_ms" -v lm="$lp_ms" \
        -v lr="$lp_ratio" -v omm="$ours_mps_ms" -v mm="$mps_ms" -v mr="$mps_ratio" \
        'BEGIN { printf "%-18s %10d %10d %6.3f %10d %10d %6.3f | %7.3f %7.3f %6.3f %7.3f %7.3f %6.3f\n",
                 n, o, l, o / l, om2, m, om2 / m, om, lm, lr, omm, mm, mr }'
done
