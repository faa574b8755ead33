# The program from the shell: help and version, usage errors, the batch
# solve against the screen program's golden report, the exports read by
# glpsol, and a problem file given at start in a real terminal.
# Usage: bash command_line_test.sh <path-to-orvantis>

source "$(dirname "$0")/lib.sh"
e2e_init "$1"
DATA="$(dirname "$0")/../data"
read_corner_verdict
cd "$E2E_DIR"
cp "$DATA/corner.mat" corner.mat

run 0 --help
grep -q '^usage: orvantis' out || fail "--help shows no usage"
run 0 -V
grep -Eqx 'orvantis [0-9]+\.[0-9]+\.[0-9]+' out || fail "--version printed: $(cat out)"
for arguments in "a.mat b.mat" "--bogus" "solve" "solve corner.mat --limit 0" "export corner.mat out.lp"; do
    # shellcheck disable=SC2086
    run 2 $arguments
    [ ! -s out ] || fail "orvantis $arguments wrote to standard output"
    [ "$(wc -l <err)" -eq 2 ] && grep -qx "orvantis: 'orvantis --help' shows the usage" err ||
        fail "orvantis $arguments: not a reason and a pointer to --help: $(cat err)"
done

# The batch solve prints the report the screen program writes to a file, with
# LF line ends; -o writes the file itself. Neither leaves a scratch file.
run 0 solve corner.mat
tail -n +2 out | diff - <(tail -n +2 "$DATA/corner_solved_report.txt" | tr -d '\r') ||
    fail "the report on standard output differs from the screen program's"
diff err "$DATA/corner_verdict.txt" || fail "the verdict rows differ"
run 0 solve corner.mat -o report.txt
[ ! -s out ] || fail "-o also wrote to standard output"
tail -n +2 report.txt | cmp - <(tail -n +2 "$DATA/corner_solved_report.txt") ||
    fail "the -o report differs from the screen program's file"
[ ! -e TMP.MAT ] || fail "the batch solve left TMP.MAT"
run 3 solve corner.mat --limit 1 --no-double
# "-" is standard input; an unknown command is named.
run 0 solve - <corner.mat
grep -q "^ ROW CONSTRAINTS" out || fail "solve - from standard input: $(cat err)"
run 2 solv corner.mat
grep -qx "orvantis: unknown command solv" err || fail "orvantis solv: $(cat err)"
run 0 solve --help
grep -q '^usage: orvantis' out || fail "solve --help shows no usage"
run 2 solve missing.mat
[ "$(cat err)" = "orvantis: missing.mat: cannot read: No such file or directory" ] ||
    fail "a missing file: $(cat err)"

# An output that fails is a failure: a full device, a closed standard output
# and a reader that has gone (the pipe's read end closed before the program
# starts, its signal at its default) all exit 4; only the gone reader is
# told nothing.
# with_stdout <target> <arguments...>: exit status in $status, errors in err.
with_stdout() {
    local target=$1
    shift
    status=0
    case "$target" in
        full) "$PROGRAM" "$@" >/dev/full 2>err || status=$? ;;
        closed) "$PROGRAM" "$@" >&- 2>err || status=$? ;;
        gone) perl -e '$SIG{PIPE} = "DEFAULT"; pipe(my $r, my $w) or die; close $r;
                       open(STDOUT, ">&", $w) or die; exec @ARGV or die' \
                  "$PROGRAM" "$@" 2>err || status=$? ;;
    esac
}
cp "$(dirname "$0")/../../examples/INFEAS.MAT" infeas.mat
for target in full closed gone; do
    for arguments in "solve corner.mat" "--help" "-V" "solve infeas.mat"; do
        # shellcheck disable=SC2086
        with_stdout "$target" $arguments
        [ "$status" -eq 4 ] || fail "orvantis $arguments to a $target output: exit $status, not 4"
        case "$target" in
            full) grep -qx 'orvantis: standard output: No space left on device' err ||
                fail "orvantis $arguments >/dev/full said: $(cat err)" ;;
            closed) grep -qx 'orvantis: standard output: Bad file descriptor' err ||
                fail "orvantis $arguments >&- said: $(cat err)" ;;
            gone) ! grep -q 'standard output' err || fail "orvantis $arguments to a gone reader said: $(cat err)" ;;
        esac
    done
done
run 2 corner.mat </dev/null
grep -qx 'orvantis: must be started in a terminal (80 x 25)' err ||
    fail "the screen program outside a terminal: $(cat err)"
run 4 solve corner.mat -o /dev/full
grep -qx 'orvantis: /dev/full: No space left on device' err || fail "-o /dev/full said: $(cat err)"
run 4 export corner.mat --lp /dev/full

# Every example solves in batch: the infeasible one exits 1, the others 0.
EXAMPLES="$(dirname "$0")/../../examples"
for example in "$EXAMPLES"/*.MAT "$EXAMPLES"/*.DIF; do
    expected=0
    case "$example" in *INFEAS*) expected=1 ;; esac
    run "$expected" solve "$example"
    grep -q "^ ROW CONSTRAINTS" out || fail "no report for $example"
done
[ ! -e "$EXAMPLES/TMP.MAT" ] && [ ! -e TMP.MAT ] || fail "a batch solve left TMP.MAT"

# The exports: glpsol reads both and finds the same optimum.
if command -v glpsol >/dev/null; then
    run 0 export corner.mat --lp corner.lp
    run 0 export corner.mat --mps corner.mps
    glpsol --lp corner.lp -o lp.txt >glpsol.log || fail "glpsol --lp: $(cat glpsol.log)"
    glpsol --freemps corner.mps -o mps.txt >glpsol.log || fail "glpsol --freemps: $(cat glpsol.log)"
    for result in lp.txt mps.txt; do
        grep -q 'Objective:  OBJ = -2.8 (MINimum)' "$result" || fail "glpsol on $result: $(grep Objective "$result")"
    done
else
    echo "glpsol is not installed: the exports are not read back here"
fi

# A problem file given at start is retrieved after the title screen.
start_shell
launch_to_menu corner.mat
keys l
wait_text 18 3 "OPTIMUM SOLUTION FOUND"
expect_text 19 3 "$CORNER_OBJECTIVE"
keys Space
wait_text 18 33 "CHOICE?"
keys q
expect_restored 0

start_shell
launch_to_menu missing.mat
expect_text 24 3 "CANNOT READ missing.mat: NO SUCH FILE OR DIRECTORY"
keys q
expect_restored 0
echo "PASS"
