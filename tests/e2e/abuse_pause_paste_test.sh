# A 100 KB paste into the retrieve's file-name field that names a file not
# there first: the rest of it arrives during the one-second message pause.
# The keys that come meanwhile are kept, at most 4096 of them waiting, and
# the rest is dropped with a beep. After "NOPE" and Enter come 4000 A's and
# then B's to the end. The field beeps at every 14th key typed into it, so
# the beeps count the keys that got through: about 4096, a few hundred more
# when the last of the paste comes after the pause (a key taken makes room),
# against some 98,000 were nothing dropped and none were the pause to throw
# the keys away. A field of B's shows the keys typed during the pause
# reached it. Then the field still takes a name, the problem is as it was,
# the terminal is given back as found and nothing is written elsewhere.
# Usage: bash abuse_pause_paste_test.sh <path-to-orvantis>

here=$(dirname "$0")
source "$here/lib.sh"
source "$here/abuse_lib.sh"
abuse_init "$1"
cp "$here/../../examples/TRANSPRT.MAT" "$WORK/PROB.MAT"

{
    printf 'nope\r'
    head -c 4000 /dev/zero | tr '\0' 'a'
    head -c $((PASTE_BYTES - 4005)) /dev/zero | tr '\0' 'b'
} >"$HARNESS/paste"

echo "paste behind a file name not found, into the retrieve's field"
start_session_at_menu true PROB.MAT
save_as REF
keys r
wait_text 16 13 "ENTER FILE NAME, INCLUDE .DIF OR .MAT EXTENSION"
bells_before=$(bells_in_output)
paste_file "$HARNESS/paste"
wait_settled 30
bells=$(($(bells_in_output) - bells_before))
echo "  settled ${SETTLED_MS} ms after the paste, $bells beeps"
KEPT=4096
[ "$bells" -ge $(((KEPT - 100) / 14)) ] || fail "$bells beeps: keys typed during the pause were lost"
[ "$bells" -le $(((KEPT + 1400) / 14 + 25)) ] || fail "$bells beeps: keys beyond $KEPT were kept"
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
