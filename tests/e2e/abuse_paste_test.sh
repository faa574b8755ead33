# 100 KB pastes of random bytes into the menu, a row's editing form, the
# retrieve's file-name field and the save prompt of the real program in a
# real terminal. Each paste leaves out only the bytes that would end the
# screen it is aimed at, so that it stays there; the program takes what it
# has room for (the rest is dropped with a beep), settles, answers a known
# key with a known screen, keeps the problem as it was, gives the terminal
# back as it found it and writes nowhere else.
# Usage: bash abuse_paste_test.sh <path-to-orvantis>

here=$(dirname "$0")
source "$here/lib.sh"
source "$here/abuse_lib.sh"
abuse_init "$1"
cp "$here/../../examples/TRANSPRT.MAT" "$WORK/PROB.MAT"

# Each paste starts from the menu with the problem saved as REF.
paste_session() {
    rm -f "$WORK/REF.MAT" "$WORK/AFTER.MAT"
    start_session_at_menu true PROB.MAT
    save_as REF
}

echo "paste into the menu: every byte but the command keys"
paste_session
random_bytes "$HARNESS/paste" 11 'NnRrBbSsPpCcUuAaLlDd123Qq'
paste_file "$HARNESS/paste"
# The menu draws nothing for a key it ignores; an R typed afterwards (again,
# in case one found no room or ended a broken sequence) opens the retrieve.
tries=0
until text_at 16 13 "ENTER FILE NAME, INCLUDE .DIF OR .MAT EXTENSION"; do
    tries=$((tries + 1))
    [ "$tries" -le 100 ] || fail "the menu does not answer R after the paste"
    keys r
    sleep 0.2
done
keys Escape
wait_text 18 33 "CHOICE?"
expect_problem_unchanged
end_session
case_done "menu"

echo "paste into a row's editing form: every byte but Esc"
paste_session
keys u
wait_until "the row name prompt" screen_has 'ENTER ROW NAME TO MODIFY ?'
keys SEATTLE Enter
wait_until "the row form" screen_has 'CHANGING ROW SEATTLE'
random_bytes "$HARNESS/paste" 12 '\033'
paste_file "$HARNESS/paste"
wait_settled 40
screen_has 'CHANGING ROW SEATTLE' || fail "the paste left the form"
[ "$(bells_in_output)" -gt 0 ] || fail "no beep"
leave_row_form_unchanged
end_session
case_done "editing form"

echo "paste into the retrieve's file-name field: every byte but Esc, Tab, carriage return and line feed"
paste_session
keys r
wait_text 16 13 "ENTER FILE NAME, INCLUDE .DIF OR .MAT EXTENSION"
random_bytes "$HARNESS/paste" 14 '\033\t\r\n'
paste_file "$HARNESS/paste"
wait_settled 40
[ "$(bells_in_output)" -gt 0 ] || fail "no beep"
[ "$(work_files)" = "PROB.MAT REF.MAT " ] || fail "a file was written: $(work_files)"
screen_has 'ENTER FILE NAME, INCLUDE .DIF OR .MAT EXTENSION' || fail "the paste left the field"
keys C-Home
wait_text 18 33 "CHOICE?"
expect_problem_unchanged
end_session
case_done "retrieve field"

echo "paste into the save prompt: every byte but Esc, carriage return and line feed"
paste_session
keys s
wait_until "the save prompt" screen_has 'FILENAME FOR MATRIX SAVE'
random_bytes "$HARNESS/paste" 13 '\033\r\n'
paste_file "$HARNESS/paste"
wait_settled 40
[ "$(work_files)" = "PROB.MAT REF.MAT " ] || fail "a file was written: $(work_files)"
# Esc blanks the line typed so far; the name typed then is the one saved.
keys Escape
sleep 0.2  # Esc and a letter at once would be one Alt key
type_name_and_save AFTER
cmp -s "$WORK/REF.MAT" "$WORK/AFTER.MAT" || fail "the problem changed"
end_session
case_done "save prompt"

echo "PASS: $CASES_TRIED pastes of $PASTE_BYTES bytes"
