# The JSON of a batch solve, for every example problem and a few seeded
# problems of tests/data/trust: it parses, its status is the exit status's,
# and its objective as reported is the verdict rows' value to seven digits.
# Usage: bash solve_json_test.sh <path-to-orvantis>

source "$(dirname "$0")/lib.sh"
e2e_init "$1"
command -v python3 >/dev/null || { echo "SKIP: python3 is needed to read the JSON" >&2; exit 77; }
HERE=$(cd "$(dirname "$0")" && pwd)
cd "$E2E_DIR"

# The JSON on standard input; the exit status and the verdict rows as arguments.
cat >check.py <<'PY'
import decimal, json, struct, sys

status, rows = int(sys.argv[1]), open(sys.argv[2]).read().splitlines()
answer = json.load(sys.stdin)
named = {0: "optimum", 1: "infeasible", 3: "stopped", 5: "unusable"}
assert answer["status"] == named.get(status), f'status "{answer["status"]}" at exit {status}'
found = {"optimum": "OPTIMUM SOLUTION FOUND", "infeasible": "INFEASIBLE SOLUTION FOUND"}
assert rows[0] == "orvantis: " + found[answer["status"]], rows[0]
shown = [r for r in rows if r.startswith("orvantis: OBJECTIVE FUNCTION VALUE = ")][0].split("= ")[1]
# The float the report holds, rounded half up to seven significant digits as shown.
value = decimal.Decimal(struct.unpack("f", struct.pack("f", answer["objective"]["reported"]))[0])
context = decimal.Context(prec=7, rounding=decimal.ROUND_HALF_UP)
assert context.plus(value) == decimal.Decimal(shown), f"reported {value}, shown {shown}"
assert answer["rows"][-1]["activity"] == answer["objective"]["reported"], "objective row activity"
PY

checked=0
for file in "$HERE"/../../examples/*.MAT "$HERE"/../../examples/*.DIF "$HERE"/../data/trust/*.MAT; do
    name=$(basename "$file")
    case "$name" in INFEAS* | NOPLAN*) expected=1 ;; *) expected=0 ;; esac
    run "$expected" solve "$file" --json
    python3 check.py "$expected" err <out || fail "$name: the JSON does not agree with the verdict rows"
    checked=$((checked + 1))
done
[ "$checked" -ge 9 ] || fail "only $checked problem files found"
