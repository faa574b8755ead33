#!/usr/bin/env bash
# Builds the fuzz targets and runs each for a fixed time (seconds, default 60)
# from its corpus, with the dictionary of its format's words; fails on the
# first finding. Findings are written to build/fuzz/findings/ — a crash found
# becomes a file under tests/data/fuzz/ that the normal tests replay.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
mkdir -p build/fuzz/findings
for target in build/fuzz/*_fuzz; do
    name=$(basename "$target" _fuzz)
    work="build/fuzz/work/$name"
    mkdir -p "$work"
    dictionary=()
    [ -f "fuzz/dict/$name.dict" ] && dictionary=(-dict="fuzz/dict/$name.dict")
    echo "== fuzzing $name for ${seconds}s"
    "$target" -max_total_time="$seconds" -print_final_stats=1 "${dictionary[@]}" \
        -artifact_prefix=build/fuzz/findings/"$name"- "$work" "fuzz/corpus/$name" 2>&1 | grep -E '^stat::number_of_executed_units|==[0-9]+== ?ERROR|^SUMMARY|Test unit written' || true
    if ls build/fuzz/findings/"$name"-* >/dev/null 2>&1; then
        echo "fuzzing $name found a fault: $(ls build/fuzz/findings/"$name"-*)"
        exit 1
    fi
done
