#!/usr/bin/env bash
# A long soak in one command: the soak program over many seeds, many keys each.
#   tests/soak/long.sh [seeds] [keys a seed] [build directory]
#   tests/soak/long.sh 1-40 250000              (the defaults; build/default)
#   tests/soak/long.sh 7,9,100-120 1000000 build/asan
# Seeds are a list of numbers and ranges. The figures (keys and commands a
# second) and the table of how often each command was reached are printed at
# the end; the first fault found names its seed and key. Build first, e.g.
# cmake --build --preset default
set -euo pipefail
cd "$(dirname "$0")/../.."
seeds=${1:-1-40}
keys=${2:-250000}
build=${3:-build/default}
program="$build/tests/soak_test"
if [ ! -x "$program" ]; then
    echo "long.sh: $program not found; build it first (cmake --build --preset default)" >&2
    exit 2
fi
echo "soak: seeds $seeds, $keys keys a seed, $program"
ORVANTIS_SOAK_SEEDS=$seeds ORVANTIS_SOAK_KEYS=$keys exec "$program"
