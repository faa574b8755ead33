# A 100 KB paste into the retrieve's file-name field that names a file not
# there first: the rest of it arrives during the one-second message pause.
# The keys that come meanwhile are kept, at most 4096 of them waiting, and
# the rest is dropped with a beep. After "NOPE" and Enter come 4000 A's, 305
# B's and then Z's to the end: a field of B's shows that more than 4013 keys
# were kept, no Z that none after the 4310th got through. Then the field
# still takes a name, the problem is as it was, the terminal is given back as
# found and nothing is written elsewhere.
# Usage: bash abuse_pause_paste_test.sh <path-to-orvantis>

here=$(dirname "$0")
source "$here/lib.sh"
source "$here/abuse_lib.sh"
abuse_init "$1"
cp "$here/../../examples/TRANSPRT.MAT" "$WORK/PROB.MAT"

{
    printf 'nope\r'
    head -c 4000 /dev/zero | tr '\0' 'a'
    head -c 305 /dev/zero | tr '\0' 'b'
    head -c $((PASTE_BYTES - 4310)) /dev/zero | tr '\0' 'z'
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
# The keys typed wrap round the 14 cells, so the field holds the last 14.
wait_text 16 13 "ENTER FILE NAME, INCLUDE .DIF OR .MAT EXTENSION"
expect_text 18 30 "BBBBBBBBBBBBBB"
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
