# The road of a typical solve in a real terminal: retrieve a matrix file,
# solve it, send the report to a disk file, quit; the report file is compared
# with the golden one (apart from its date and time).
# Usage: bash solve_road_test.sh <path-to-orvantis>

source "$(dirname "$0")/lib.sh"
e2e_init "$1"
DATA="$(dirname "$0")/../data"
read_corner_verdict

cp "$DATA/corner.mat" "$E2E_DIR/corner.mat"
start_shell
launch_to_menu

# The file-name field: Backspace rubs out, Home goes to the field start,
# Ins is ignored, and Ctrl-Home leaves the prompt for the menu.
keys r
wait_text 16 13 "ENTER FILE NAME, INCLUDE .DIF OR .MAT EXTENSION"
keys xyz BSpace
wait_text 18 30 "XY____________"
keys Home IC
wait_until "the cursor at the field start" test "$(pane_info '#{cursor_y},#{cursor_x}')" = "17,29"
expect_text 18 30 "XY____________"
keys C-Home
wait_text 18 33 "CHOICE?"

keys r
wait_text 16 13 "ENTER FILE NAME, INCLUDE .DIF OR .MAT EXTENSION"
keys corner.mat Enter
wait_text 18 33 "CHOICE?"

keys l
wait_text 18 3 "OPTIMUM SOLUTION FOUND"
expect_text 18 45 "$CORNER_ITERATION"
expect_text 19 3 "$CORNER_OBJECTIVE"
expect_text 19 45 "ROUNDOFF, RMS =  0"
expect_text 23 20 "TOUCH ANY KEY TO CONTINUE"
keys Space
wait_text 18 33 "CHOICE?"

keys 3
wait_text 23 3 "ENTER FILENAME (CORNER.TXT)   ?"
keys Enter
wait_text 23 20 "TOUCH ANY KEY TO CONTINUE"
keys Space
wait_text 18 33 "CHOICE?"
keys q
expect_restored 0

[ -f "$E2E_DIR/CORNER.TXT" ] || fail "no report file CORNER.TXT"
[ ! -e "$E2E_DIR/TMP.MAT" ] || fail "the scratch file was not deleted at quit"
head -c 39 "$E2E_DIR/CORNER.TXT" | grep -q '^ORVANTIS LINEAR PROGRAMMING SYSTEM     $' ||
    fail "report heading: $(head -n 1 "$E2E_DIR/CORNER.TXT")"
tail -n +2 "$E2E_DIR/CORNER.TXT" | diff - <(tail -n +2 "$DATA/corner_solved_report.txt") ||
    fail "the report file differs from the golden report"
echo "PASS"
