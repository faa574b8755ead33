#!/usr/bin/env bash
# Instructions of whole batch solves, `orvantis solve FILE` and the same with
# --json, counted by callgrind over the whole process (start-up, reading the
# matrix file, the engine, the final basis in double precision, the warnings
# and the output), for the largest benchmark problems. With a second program
# (an earlier build), its plain solve is counted too, and each figure is shown
# as a ratio to it.
#
#   bench/batch_solve.sh [build directory, default build/bench] [earlier orvantis]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/bench}"
driver="$build/instruction_count"
program="$build/orvantis"
baseline="${2:-}"
[ -x "$driver" ] && [ -x "$program" ] ||
    { echo "no $driver or $program: cmake --preset bench && cmake --build --preset bench" >&2; exit 2; }
command -v valgrind >/dev/null || { echo "valgrind is needed" >&2; exit 2; }

source bench/lib.sh
scratch_dir

printf '%-26s %12s %12s %12s %8s %8s\n' problem earlier solve "solve --json" "/earlier" "json/earl"
for name in "dense 40x50" "dense 60x33" "dense 100x20" "sparse 100x20"; do
    bench_matrix "$driver" "$name" "$scratch/problem.mat"
    plain=$(count "$program" solve "$scratch/problem.mat")
    json=$(count "$program" solve "$scratch/problem.mat" --json)
    if [ -n "$baseline" ]; then
        earlier=$(count "$baseline" solve "$scratch/problem.mat")
        awk -v n="$name" -v e="$earlier" -v p="$plain" -v j="$json" \
            'BEGIN { printf "%-26s %12d %12d %12d %8.3f %8.3f\n", n, e, p, j, p / e, j / e }'
    else
        printf '%-26s %12s %12d %12d\n' "$name" - "$plain" "$json"
    fi
done
