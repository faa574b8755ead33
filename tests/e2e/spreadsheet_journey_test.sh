# A problem's journey through a spreadsheet program, in a real terminal: begin
# from a DIF file that Gnumeric wrote, answer its orientation, solve it, dump
# it with its results to the .SSI file, quit; then Gnumeric's converter and
# LibreOffice each open the dump and every cell stands where the sheet layout
# puts it (each check is skipped when its program is not installed).
# Usage: bash spreadsheet_journey_test.sh <path-to-orvantis>

source "$(dirname "$0")/lib.sh"
e2e_init "$1"
DATA="$(dirname "$0")/../data/dif"

cp "$DATA/gnumeric-p3x2.DIF" "$E2E_DIR/diet.dif"
start_shell
launch_to_menu

keys b
wait_text 16 13 "ENTER FILE NAME, INCLUDE .DIF OR .MAT EXTENSION"
keys diet.dif Enter
wait_text 19 18 "ROW OR COLUMN (R OR C) ? _"
expect_text 18 18 "ORIGINAL .DIF FILE SAVED BY"
keys x
sleep 0.3
expect_text 19 43 "_"
keys c
wait_text 22 3 " ROWS =  3   COLUMNS =  2"
expect_text 23 20 "TOUCH ANY KEY TO CONTINUE"
keys Space
wait_text 18 33 "CHOICE?"

keys l
wait_text 18 3 "OPTIMUM SOLUTION FOUND"
expect_text 19 3 "OBJECTIVE FUNCTION VALUE = -16.8571"
expect_text 23 20 "TOUCH ANY KEY TO CONTINUE"
keys Space
wait_text 18 33 "CHOICE?"

keys d
wait_until "the dump file DIET.SSI" test -s "$E2E_DIR/DIET.SSI"
wait_text 18 33 "CHOICE?"
keys q
expect_restored 0

[ "$(head -c 7 "$E2E_DIR/DIET.SSI")" = "$(printf 'TABLE\r\n')" ] ||
    fail "DIET.SSI does not begin with the TABLE topic and CR LF"

# csv_cell <sheet row> <sheet column>: the cell's text in $CSV, the dump as
# the program $OPENED_BY opened it; quotes removed (the texts of this sheet
# hold no commas).
csv_cell() { sed -n "$1p" "$CSV" | tr -d '\r' | awk -F, -v c="$2" '{ gsub(/"/, "", $c); print $c }'; }

expect_cell() {
    [ "$(csv_cell "$1" "$2")" = "$3" ] ||
        fail "$OPENED_BY: sheet cell ($1, $2) is \"$(csv_cell "$1" "$2")\", expected \"$3\""
}

# expect_number <sheet row> <sheet column> <value>: equal to six digits.
expect_number() {
    local cell
    cell=$(csv_cell "$1" "$2")
    awk -v a="$cell" -v b="$3" 'BEGIN { d = a - b; if (d < 0) d = -d; m = b < 0 ? -b : b;
        exit !(a != "" && d <= 1e-5 * (m > 1 ? m : 1)) }' ||
        fail "$OPENED_BY: sheet cell ($1, $2) is \"$cell\", expected the number $3"
}

# Every cell of the dump where the sheet layout puts it.
expect_layout() {
    [ "$(wc -l <"$CSV")" -eq 9 ] || fail "$OPENED_BY: the sheet has $(wc -l <"$CSV") rows, expected 9"
    # Names (tidied to eight characters), bounds and the text block as read in.
    expect_cell 1 1 "DIET 3X2"
    expect_cell 1 6 "X1      "
    expect_cell 1 7 "X2      "
    expect_cell 2 5 "MAX"
    expect_cell 6 5 "DUAL"
    expect_cell 7 1 "CAP1    "
    expect_cell 8 1 "CAP2    "
    expect_cell 9 1 "COST    "
    expect_number 2 6 100
    expect_number 2 7 50
    expect_number 3 6 0
    expect_number 3 7 0
    expect_number 7 3 0
    expect_number 7 4 10
    expect_number 8 3 -5
    expect_number 8 4 8
    expect_number 9 3 -1000
    expect_number 9 4 1000
    # The coefficients.
    expect_number 7 6 1
    expect_number 7 7 2
    expect_number 8 6 3
    expect_number 8 7 -1
    expect_number 9 6 -2
    expect_number 9 7 -3
    # Sheet row 6 of the problem columns is empty.
    expect_cell 6 6 ""
    expect_cell 6 7 ""
    # The results of the solve: activities (the columns at 26/7 and 22/7),
    # reduced costs, dual activities (-11/7 and -1/7 on the two rows at their
    # maxima), the iteration count and the iteration limit read from the sheet.
    expect_number 4 6 3.714286
    expect_number 4 7 3.142857
    expect_number 7 2 10
    expect_number 8 2 8
    expect_number 9 2 -16.85714
    expect_number 5 6 0
    expect_number 5 7 0
    expect_number 7 5 -1.571429
    expect_number 8 5 -0.1428571
    expect_number 9 5 0
    # The iteration count is a text cell with the sign position's blank,
    # which Gnumeric takes for a number and LibreOffice keeps as it is.
    csv_cell 4 1 | grep -qx ' \?[1-9][0-9]*' ||
        fail "$OPENED_BY: no iteration count at sheet cell (4, 1)"
    expect_number 4 2 50
}

skipped=""
if command -v ssconvert >/dev/null; then
    OPENED_BY=Gnumeric
    CSV="$E2E_DIR/gnumeric.csv"
    ssconvert -I Gnumeric_dif:dif -T Gnumeric_stf:stf_csv "$E2E_DIR/DIET.SSI" "$CSV" \
        >/dev/null 2>&1 || fail "ssconvert could not open DIET.SSI"
    expect_layout
else
    skipped+=" (ssconvert not installed: the dump was not opened in Gnumeric)"
fi
if command -v soffice >/dev/null; then
    OPENED_BY=LibreOffice
    CSV="$E2E_DIR/libreoffice/DIET.csv"
    # A profile of the test's own, so that runs side by side do not meet.
    timeout -k 5 90 soffice -env:UserInstallation="file://$E2E_DIR/libreoffice-profile" \
        --headless --infilter=DIF --convert-to csv --outdir "$E2E_DIR/libreoffice" \
        "$E2E_DIR/DIET.SSI" >/dev/null 2>&1 || fail "soffice could not open DIET.SSI"
    expect_layout
else
    skipped+=" (soffice not installed: the dump was not opened in LibreOffice)"
fi
echo "PASS$skipped"
