#!/usr/bin/env bash
# Time and peak memory of the batch solve reading files that are large on
# purpose, one program or several side by side (for example a build from
# before a change and one after it):
#   - a DIF file of 50 MiB, all of it the title, solved with the report to a
#     file: how long, how much memory, how large a report;
#   - 50 MiB of bare carriage returns after the first line of a matrix file,
#     and in a DIF file's first string line, whose quote never closes: a
#     reader that looks along the whole run of CRs for a line feed at every
#     CR takes time in the square of the run's length.
# Each run gets at most LIMIT seconds (default 120); one that takes longer is
# shown as such and stopped.
#
#   bench/hostile_files.sh PROGRAM... [--mib N]
set -euo pipefail
cd "$(dirname "$0")/.."
[ -x /usr/bin/time ] || { echo "/usr/bin/time is needed (package time)" >&2; exit 2; }

programs=()
mib=50
while [ $# -gt 0 ]; do
    case "$1" in
        --mib) mib=$2; shift 2 ;;
        *) programs+=("$(realpath "$1")"); shift ;;
    esac
done
[ ${#programs[@]} -gt 0 ] || { echo "usage: bench/hostile_files.sh PROGRAM... [--mib N]" >&2; exit 2; }
limit=${LIMIT:-120}
bytes=$((mib << 20))

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
sheet=tests/data/dif/libreoffice-p3x2.DIF
[ "$(sed -n 16p "$sheet")" = '"DIET 3X2"' ] || { echo "the title of $sheet is not on line 16" >&2; exit 2; }

# The sheet with its title, line 16, replaced by one quoted text of $bytes.
{
    sed -n '1,15p' "$sheet"
    printf '"'
    head -c "$bytes" /dev/zero | tr '\0' 'T'
    printf '"\n'
    sed -n '17,$p' "$sheet"
} >"$scratch/TITLE.DIF"
{ printf '100,100\r'; head -c "$bytes" /dev/zero | tr '\0' '\r'; } >"$scratch/RETURNS.MAT"
{ printf 'TABLE\r0,1\r"'; head -c "$bytes" /dev/zero | tr '\0' '\r'; } >"$scratch/RETURNS.DIF"

# measure <program> <file>: seconds, peak resident memory, report size, status
measure() {
    local status=0
    rm -f "$scratch/report.txt"
    timeout "$limit" /usr/bin/time -f '%e %M' -o "$scratch/time" \
        "$1" solve "$2" -o "$scratch/report.txt" >/dev/null 2>"$scratch/err" || status=$?
    if [ "$status" -eq 124 ]; then
        printf '%-28s %s\n' "$(basename "$2")" "did not end within ${limit} s"
        return
    fi
    local seconds kib report
    read -r seconds kib < <(tail -n 1 "$scratch/time")
    report=$(stat -c %s "$scratch/report.txt" 2>/dev/null || echo 0)
    printf '%-28s %8s s %10.1f MB %14s bytes   exit %s\n' "$(basename "$2")" "$seconds" \
        "$(echo "$kib / 1024" | bc -l)" "$report" "$status"
}

for program in "${programs[@]}"; do
    echo "== $program"
    printf '%-28s %10s %13s %20s\n' "file ($mib MiB)" "time" "peak memory" "report"
    for file in TITLE.DIF RETURNS.MAT RETURNS.DIF; do measure "$program" "$scratch/$file"; done
done
