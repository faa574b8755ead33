# A 100 KB paste into the retrieve's file-name field that names a file not
# there first: the rest of it arrives during the one-second message pause.
# The keys that come meanwhile are kept, at most 4096 of them waiting, and
# the rest is dropped with a beep: after "NOPE", Enter and 4300 A's, the Z's
# that fill up the paste never reach the field. Then the field still takes a
# name, the problem is as it was, the terminal is given back as found and
# nothing is written elsewhere.
# Usage: bash abuse_pause_paste_test.sh <path-to-orvantis>

here=$(dirname "$0")
source "$here/lib.sh"
source "$here/abuse_lib.sh"
abuse_init "$1"
cp "$here/../../examples/TRANSPRT.MAT" "$WORK/PROB.MAT"

{
    printf 'nope\r'
    head -c 4300 /dev/zero | tr '\0' 'a'
    head -c $((PASTE_BYTES - 4305)) /dev/zero | tr '\0' 'z'
} >"$HARNESS/paste"

echo "paste behind a file name not found, into the retrieve's field"
start_session_at_menu true PROB.MAT
save_as REF
keys r
wait_text 16 13 "ENTER FILE NAME, INCLUDE .DIF OR .MAT EXTENSION"
bells_before=$(bells_in_output)
paste_file "$HARNESS/paste"
wait_settled 30
echo "  settled ${SETTLED_MS} ms after the paste"
[ "$(bells_in_output)" -gt "$bells_before" ] || fail "no beep"
# The A's typed wrap round the 14 cells; had more than 4305 keys got
# through, the last Z's would stand there; had the pause thrown the keys
# away, the field would be empty.
wait_text 16 13 "ENTER FILE NAME, INCLUDE .DIF OR .MAT EXTENSION"
expect_text 18 30 "AAAAAAAAAAAAAA"
keys C-Home
wait_text 18 33 "CHOICE?"
expect_problem_unchanged
# The field still reads a file.
keys r
wait_text 16 13 "ENTER FILE NAME, INCLUDE .DIF OR .MAT EXTENSION"
keys AFTER.MAT Enter
wait_text 18 33 "CHOICE?"
save_as AGAIN
cmp -s "$WORK/REF.MAT" "$WORK/AGAIN.MAT" || fail "the retrieved problem differs"
end_session
echo "PASS: keys typed during the pause kept, the rest dropped"
