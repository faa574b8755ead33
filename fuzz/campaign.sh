#!/usr/bin/env bash
# A fuzz campaign: builds the targets, fuzzes them all at once for the given
# minutes with at most the given number of workers in all, then merges each
# target's corpus down to the inputs that keep its coverage and puts that in
# fuzz/corpus/<target>/ in place of the earlier one (named seeds stay).
# Prints per target the executions, the corpus kept and its coverage, and
# every finding with its minimised input; exits non-zero on a finding.
#
#   fuzz/campaign.sh [minutes, default 20] [workers, default 6]
#
# Everything the fuzzers write goes under build/fuzz/campaign/: findings stay
# there unless someone copies one into the tree as a regression input.
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=${1:-20}
workers=${2:-6}
if ! [[ $minutes =~ ^[0-9]+$ && $workers =~ ^[0-9]+$ ]] || ((minutes < 1 || workers < 1)); then
    echo "usage: fuzz/campaign.sh [minutes] [workers]" >&2
    exit 2
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

targets=()
for binary in build/fuzz/*_fuzz; do targets+=("$(basename "$binary" _fuzz)"); done

# Workers left over after an equal share go to the targets that cost the most
# per execution (measured: the line input replays every key five times, the
# matrix file is read three times and written three), so that their execution
# counts keep up; targets not named here come last.
costliest_first=(line_input matrix_file dif_reader input_items key_decoder)
ordered=()
for name in "${costliest_first[@]}"; do
    [[ " ${targets[*]} " == *" $name "* ]] && ordered+=("$name")
done
for name in "${targets[@]}"; do
    [[ " ${ordered[*]} " == *" $name "* ]] || ordered+=("$name")
done

# With fewer workers than targets the targets run in rounds of one worker each.
declare -A share
if ((workers >= ${#ordered[@]})); then
    for i in "${!ordered[@]}"; do
        share[${ordered[$i]}]=$((workers / ${#ordered[@]} + (i < workers % ${#ordered[@]} ? 1 : 0)))
    done
    round_size=${#ordered[@]}
else
    for name in "${ordered[@]}"; do share[$name]=1; done
    round_size=$workers
fi

campaign=build/fuzz/campaign
rm -rf "$campaign"
mkdir -p "$campaign"

fuzz_one() {
    local name=$1 dir=$campaign/$1
    mkdir -p "$dir/corpus" "$dir/findings"
    cp -p "fuzz/corpus/$name"/* "$dir/corpus"/ 2>/dev/null || true
    local dictionary=()
    [ -f "fuzz/dict/$name.dict" ] && dictionary=(-dict="fuzz/dict/$name.dict")
    # An input that takes ten seconds is a finding of its own.
    "build/fuzz/${name}_fuzz" -fork="${share[$name]}" -max_total_time=$((minutes * 60)) -timeout=10 \
        "${dictionary[@]}" -artifact_prefix="$dir/findings/" "$dir/corpus" >"$dir/fuzz.log" 2>&1 || true
}

echo "== fuzzing ${#ordered[@]} targets for $minutes min, $workers workers"
for name in "${ordered[@]}"; do echo "   $name: ${share[$name]} worker(s)"; done
for ((start = 0; start < ${#ordered[@]}; start += round_size)); do
    for name in "${ordered[@]:start:round_size}"; do fuzz_one "$name" & done
    wait
done

# Merge each corpus into a fresh directory and put it in the tree. A named
# seed is a deliberate input and stays; an input libFuzzer named by its SHA-1
# is replaced by the merged set, which leaves out a copy of a named seed.
findings=0
printf '\n%-12s %12s %8s %10s %6s %7s %s\n' target executions inputs bytes cov ft findings
for name in "${ordered[@]}"; do
    dir=$campaign/$name
    binary=build/fuzz/${name}_fuzz
    # The fork's own status lines, "#executions: cov: ...", not its jobs' lines.
    last=$(grep -E '^#[0-9]+:' "$dir/fuzz.log" | tail -1 || true)
    executions=$(sed -nE 's/^#([0-9]+):.*/\1/p' <<<"$last")
    crashes=$(sed -nE 's|.*oom/timeout/crash: ([0-9]+)/([0-9]+)/([0-9]+).*|\1 \2 \3|p' <<<"$last")

    rm -rf "$dir/merged"
    mkdir -p "$dir/merged"
    "$binary" -merge=1 -timeout=10 "$dir/merged" "$dir/corpus" >"$dir/merge.log" 2>&1
    find "fuzz/corpus/$name" -maxdepth 1 -type f -regextype egrep -regex '.*/[0-9a-f]{40}' -delete
    for seed in "fuzz/corpus/$name"/*; do
        [ -f "$seed" ] && rm -f "$dir/merged/$(sha1sum "$seed" | cut -c1-40)"
    done
    cp "$dir/merged"/* "fuzz/corpus/$name"/ 2>/dev/null || true
    # The coverage of what is now in the tree: the corpus run once.
    inited=$("$binary" -runs=0 "fuzz/corpus/$name" 2>&1 | grep -E 'INITED' | tail -1)
    cov=$(sed -nE 's/.*cov: ([0-9]+).*/\1/p' <<<"$inited")
    ft=$(sed -nE 's/.*ft: ([0-9]+).*/\1/p' <<<"$inited")
    inputs=$(find "fuzz/corpus/$name" -maxdepth 1 -type f | wc -l)
    bytes=$(find "fuzz/corpus/$name" -maxdepth 1 -type f -printf '%s\n' | awk '{s += $1} END {print s + 0}')

    found=("$dir"/findings/*)
    [ -e "${found[0]}" ] || found=()
    count=${#found[@]}
    if [ -n "$crashes" ] && [ "$crashes" != "0 0 0" ] && ((count == 0)); then count="($crashes)"; fi
    printf '%-12s %12s %8s %10s %6s %7s %s\n' "$name" "${executions:-?}" "$inputs" "$bytes" \
        "${cov:-?}" "${ft:-?}" "$count"
    if ((${#found[@]} > 0)) || [[ $count == \(* ]]; then findings=1; fi
    for finding in "${found[@]}"; do
        minimised=$finding.minimised
        case $(basename "$finding") in
            crash-* | leak-* | oom-*)
                "$binary" -minimize_crash=1 -runs=100000 -max_total_time=60 \
                    -exact_artifact_path="$minimised" "$finding" >"$finding.log" 2>&1 || true
                ;;
        esac
        [ -f "$minimised" ] || minimised=$finding
        echo "   finding $finding, minimised $minimised:"
        xxd "$minimised" | head -20 | sed 's/^/     /'
        "$binary" "$minimised" 2>&1 | grep -E 'ERROR|SUMMARY|runtime error' | head -3 | sed 's/^/     /' || true
    done
done
exit $findings
