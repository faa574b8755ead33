# shellcheck shell=bash
# Pieces the benchmark scripts share; source it from the top of the tree.

# scratch_dir: $scratch, a folder of its own, removed when the script exits.
scratch_dir() {
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
}

# callgrind_total <callgrind output file>: the instructions it counts.
callgrind_total() {
    awk '/^(summary|totals):/ { print $2; exit }' "$1"
}

# count <program> <arguments...>: the instructions of the whole run, counted
# by callgrind (files in $scratch); an exit status above 5 stops the script.
count() {
    valgrind --tool=callgrind --callgrind-out-file="$scratch/out" "$@" >/dev/null 2>"$scratch/log" ||
        [ $? -le 5 ] || { cat "$scratch/log" >&2; exit 1; }
    callgrind_total "$scratch/out"
}

# median: the middle of the numbers on standard input, one a line (of an even
# count, the lower of the two middle ones).
median() {
    sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

# wall_ms <command...>: the wall milliseconds of one run of the command, its
# output thrown away, timed with bash's clock (no process of its own inside
# the interval); the exit status is the command's.
wall_ms() {
    local start end status=0
    start=$EPOCHREALTIME
    "$@" >/dev/null 2>&1 || status=$?
    end=$EPOCHREALTIME
    awk -v s="$start" -v e="$end" 'BEGIN { print (e - s) * 1000 }'
    return "$status"
}

# bench_matrix <instruction_count driver> <name> <file>: the matrix file of
# the benchmark problem of that name (as `driver list` names it) in file.
bench_matrix() {
    local number
    number=$("$1" list | awk -v name="$2" '{ number = $1; sub(/^[^ ]+ /, "") } $0 == name { print number; exit }')
    [ -n "$number" ] || { echo "no benchmark problem named $2" >&2; exit 1; }
    "$1" matrix "$number" >"$3"
}
