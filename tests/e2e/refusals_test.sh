# Problems the solver or the spreadsheet reader cannot take are refused and
# the program goes on at the menu with the problem intact: saving it again
# gives the file it came from, byte for byte.
# Usage: bash refusals_test.sh <path-to-orvantis>

source "$(dirname "$0")/lib.sh"
e2e_init "$1"

# A matrix file of 100 columns and 21 rows: 121 entries, one more than the
# solver takes.
write_wide_matrix() {
    local k n
    {
        printf '100,21\r\n'
        for k in $(seq 1 121); do printf '"E%d",0,%d\r\n' "$k" "$k"; done
        for n in $(seq 1 2100); do printf '%d\r\n' $((n % 7)); done
        for n in $(seq 1 30); do printf '""\r\n'; done
        printf '0\r\n'
    } >"$E2E_DIR/WIDE.MAT"
}

# A sheet whose header claims 300 columns: more entries than a problem holds.
write_huge_sheet() {
    printf 'TABLE\r\n0,1\r\n""\r\nVECTORS\r\n0,300\r\n""\r\nTUPLES\r\n0,10\r\n""\r\nDATA\r\n0,0\r\n""\r\n-1,0\r\nEOD\r\n' \
        >"$E2E_DIR/HUGE.DIF"
}

save_as() {
    keys s
    wait_until "the save prompt" screen_has 'FILENAME FOR MATRIX SAVE'
    keys "$1" Enter
    wait_text 18 33 "CHOICE?"
}

write_wide_matrix
write_huge_sheet
start_shell
launch_to_menu

echo "the solver refuses 121 entries and keeps the problem"
keys r
wait_text 16 13 "ENTER FILE NAME, INCLUDE .DIF OR .MAT EXTENSION"
keys WIDE.MAT Enter
wait_text 18 33 "CHOICE?"
keys l
wait_text 23 25 " SOLVE LP PROBLEM  ROWS PLUS COLUMNS TOO MUCH"
keys Space
wait_text 18 33 "CHOICE?"
save_as AGAIN.MAT
cmp "$E2E_DIR/WIDE.MAT" "$E2E_DIR/AGAIN.MAT" || fail "the problem changed after the refused solve"

echo "the spreadsheet reader refuses 300 columns and keeps the problem"
keys b
wait_text 16 13 "ENTER FILE NAME, INCLUDE .DIF OR .MAT EXTENSION"
keys HUGE.DIF Enter
wait_until "the orientation question" screen_has 'ROW OR COLUMN (R OR C)'
keys c
wait_text 22 3 " ROWS PLUS COLUMNS TOO MUCH"
wait_text 23 20 "TOUCH ANY KEY TO CONTINUE"
keys Space
wait_text 18 33 "CHOICE?"
save_as AFTER.MAT
cmp "$E2E_DIR/WIDE.MAT" "$E2E_DIR/AFTER.MAT" || fail "the problem changed after the refused sheet"

keys q
expect_restored 0
echo "PASS"
