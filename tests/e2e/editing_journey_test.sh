# A problem built from nothing in a real terminal: N names it, asks its title,
# limit and size, and takes the column and row names on the names screens; U
# and C enter its bounds and coefficients; S saves it, L solves it and 3 writes
# the report to a file, whose rows are checked.
# Usage: bash editing_journey_test.sh <path-to-orvantis>

source "$(dirname "$0")/lib.sh"
e2e_init "$1"

# An answer or a field value typed as it stands; a leading "-" is no option.
type_text() { keys -l -- "$1"; }

row_is() { [ "$(row_text "$1")" = "$2" ]; }
cursor_at() { test "$(pane_info '#{cursor_y},#{cursor_x}')" = "$(($1 - 1)),$(($2 - 1))"; }

# Edits one row (U) or column (C) by name: its maximum and minimum, then the
# value of each listed entry in order, accepted with Ins. The editor starts on
# the maximum line's name field; each value field is overtyped from its start
# (the trailing blank ends the number shown) and Tab goes on to the next line.
edit_entry() {
    local prompt=$1 name=$2
    shift 2
    wait_text 23 15 "$prompt"
    type_text "$name"
    keys Enter
    wait_text 23 5 "CHANGING "
    local value
    for value in "$@"; do
        keys Tab
        type_text "$value "
        keys Tab
    done
    keys IC
}

start_shell
launch_to_menu

# N: the file name, typed over the underscores.
keys n
wait_text 17 15 "TOUCH ENTER TO USE DEFAULT = MATRIX.MAT"
expect_text 15 15 "ENTER FILENAME FOR SAVE, INCLUDE"
expect_text 16 20 "DISK IDENTIFIER"
expect_text 18 23 "? __________"
type_text "journey"
keys Enter

# Title and iteration limit; a limit of 0 is asked again on the same row.
wait_text 20 20 "ENTER NEW TITLE?"
type_text "Journey"
keys Enter
wait_text 21 20 "MAXIMUM ITERATIONS?"
keys 0
wait_text 21 20 "MAXIMUM ITERATIONS? 0"
keys Enter
wait_until "the limit question asked again" row_is 21 "                   MAXIMUM ITERATIONS?"
wait_until "the cursor after the question" cursor_at 21 40
keys 2 0 Enter

# The sizes, from the empty problem.
wait_text 22 20 "ENTER NUMBER OF ROWS TO ADD (NOW =  0  )?"
keys 2 Enter
wait_text 23 20 "ENTER NUMBER OF COLUMNS TO ADD (NOW =  0  )?"
keys 2 Enter

# The names screens.
wait_text 23 3 "COLUMN NAMES - ADD OR MODIFY     TOUCH -INS- TO ACCEPT"
expect_text 3 2 "  1 ________"
expect_text 4 2 "  2 ________"
wait_until "the cursor in the first name field" cursor_at 3 6
type_text "x"
keys Tab
type_text "y"
wait_text 4 6 "Y_______"
keys IC
wait_text 23 3 "ROW NAMES - ADD OR MODIFY     TOUCH -INS- TO ACCEPT"
expect_text 3 2 "  1 ________"
expect_text 4 2 "  2 ________"
type_text "limit"
keys Tab
type_text "cost"
wait_text 4 6 "COST____"
keys IC
wait_text 21 10 " MATRIX IS NOT AUTOMATICALLY SAVED!!!"
expect_text 22 10 " USE SAVE OPTION (S) TO SAVE MATRIX"
wait_text 18 33 "CHOICE?"

# U: row bounds and coefficients. A new matrix lists every column, zero or not.
keys u
edit_entry "ENTER ROW NAME TO MODIFY ?" limit 4 -100 1 3
edit_entry "ENTER ROW NAME TO MODIFY ?" cost 1000 -1000 -1 -1
wait_text 23 15 "ENTER ROW NAME TO MODIFY ?"
keys Enter
wait_text 18 33 "CHOICE?"

# C: the column maxima; the minima and coefficients shown are left as they are.
keys c
edit_entry "ENTER COLUMN NAME TO MODIFY ?" x 10
edit_entry "ENTER COLUMN NAME TO MODIFY ?" y 10
wait_text 23 15 "ENTER COLUMN NAME TO MODIFY ?"
keys Enter
wait_text 18 33 "CHOICE?"

# S: saved under the name given to N.
keys s
wait_text 23 10 "     FILENAME FOR MATRIX SAVE (JOURNEY.MAT) ?"
keys Enter
wait_until "the matrix file" test -s "$E2E_DIR/JOURNEY.MAT"
wait_text 18 33 "CHOICE?"
{
    printf '%s\r\n' 2,2 '"X       ",0,10' '"Y       ",0,10' '"LIMIT   ",-100,4' \
        '"COST    ",-1000,1000' 1 -1 3 -1 '"Journey"'
    for cell in $(seq 2 15); do printf '""\r\n'; done
    printf '"20"\r\n'
    for cell in $(seq 17 30); do printf '""\r\n'; done
    printf '0\r\n'
} >"$E2E_DIR/expected.mat"
cmp -s "$E2E_DIR/JOURNEY.MAT" "$E2E_DIR/expected.mat" ||
    fail "JOURNEY.MAT differs: $(diff <(tr -d '\r' <"$E2E_DIR/JOURNEY.MAT") \
<(tr -d '\r' <"$E2E_DIR/expected.mat") | tr '\n' ' ')"

# L: minimise -X - Y with X + 3Y at most 4: X = 4, Y = 0; a unit of Y would
# raise the objective by 2 (reduced cost -2), a unit more of LIMIT lower it by 1.
keys l
wait_text 18 3 "OPTIMUM SOLUTION FOUND"
expect_text 19 3 "OBJECTIVE FUNCTION VALUE = -4 "
wait_text 23 20 "TOUCH ANY KEY TO CONTINUE"
keys Space
wait_text 18 33 "CHOICE?"

# 3: the report file under the problem's name.
keys 3
wait_text 23 3 "ENTER FILENAME (JOURNEY.TXT)   ?"
keys Enter
wait_text 23 20 "TOUCH ANY KEY TO CONTINUE"
keys Space
wait_text 18 33 "CHOICE?"
keys q
expect_restored 0

REPORT="$E2E_DIR/JOURNEY.TXT"
[ -f "$REPORT" ] || fail "no report file JOURNEY.TXT"
tail -n +2 "$REPORT" | tr -d '\r' | diff - <(
    cat <<'REPORT'
            Journey
 COLUMN VARIABLES 
   NAME    ACTIVITY    MINUMUM     MAXIMUM     RED. COST
X            4.000       0.000      10.000       0.000   
Y            0.000       0.000      10.000      -2.000   
 
 ROW CONSTRAINTS 
   NAME    ACTIVITY    MINUMUM     MAXIMUM     DUAL ACT.
LIMIT        4.000    -100.000       4.000      -1.000   
COST        -4.000   -1000.000    1000.000       0.000   
REPORT
) || fail "the report rows differ"
echo "PASS"
