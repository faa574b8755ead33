#!/usr/bin/env bash
# Time of a whole `orvantis solve FILE --explain` process on an infeasible
# problem as large as the solver takes (100 columns, 20 rows: 120 entries,
# 2000 coefficients), beside the plain solve and beside glpsol on the LP
# export of the same problem, in the same run. Medians of 21 runs, in ms.
#
#   bench/explain.sh [orvantis, default build/default/orvantis]
set -euo pipefail
cd "$(dirname "$0")/.."
program="${1:-build/default/orvantis}"
[ -x "$program" ] || { echo "no $program: cmake --preset default && cmake --build --preset default" >&2; exit 2; }
command -v python3 >/dev/null || { echo "python3 is needed" >&2; exit 2; }
source bench/lib.sh
scratch_dir

# Dense rows (coefficients in halves, so that sums are exact) in bands of
# width 4 around the activities of one point of the box; R6 is R5 + R7, and R5's band is moved 30 above: infeasible, with a
# conflict of three rows among 120 entries.
python3 - "$scratch/BIG.MAT" <<'PY'
import random, sys
random.seed(23)
n, m = 100, 20
point = [random.uniform(0, 10) for _ in range(n)]
a = [[round(random.uniform(-5, 5) * 2) / 2 for _ in range(n)] for _ in range(m)]
a[5] = [a[4][j] + a[6][j] for j in range(n)]
lines = [f"{n},{m}"]
lines += [f'"X{j + 1}",0,10' for j in range(n)]
for i in range(m - 1):
    act = round(sum(a[i][j] * point[j] for j in range(n)))
    shift = 30 if i == 4 else 0
    lines.append(f'"R{i + 1}",{act - 2 + shift},{act + 2 + shift}')
lines.append('"COST",-1000000,1000000')
lines += [str(a[i][j]) for j in range(n) for i in range(m)]
lines += ['"LARGEST INFEASIBLE"'] + ['""'] * 29 + ["0"]
open(sys.argv[1], "w", newline="").write("\r\n".join(lines) + "\r\n")
PY
"$program" export "$scratch/BIG.MAT" --lp "$scratch/big.lp"

# median_ms <command...>: the median wall time of 21 whole runs
median_ms() {
    local ms
    ms=$(for _ in $(seq 21); do wall_ms "$@" || true; done | median)
    printf '%.2f' "$ms"
}

status=0
"$program" solve "$scratch/BIG.MAT" --explain >"$scratch/out" 2>/dev/null || status=$?
echo "exit status $status; $(grep -c '^\(ROW\|COLUMN\) ' "$scratch/out" || true) limits in the conflict"
printf '%-34s %8s\n' run "ms"
printf '%-34s %8s\n' "orvantis solve" "$(median_ms "$program" solve "$scratch/BIG.MAT")"
printf '%-34s %8s\n' "orvantis solve --explain" "$(median_ms "$program" solve "$scratch/BIG.MAT" --explain)"
printf '%-34s %8s\n' "orvantis solve --explain --json" "$(median_ms "$program" solve "$scratch/BIG.MAT" --explain --json)"
if command -v glpsol >/dev/null; then
    printf '%-34s %8s\n' "glpsol --lp (no conflict)" "$(median_ms glpsol --lp "$scratch/big.lp")"
fi
