# Waiting for a key costs no processor time: the program sits at the menu and
# then in the file-name field for 10 s each and must use (almost) no CPU.
# Usage: bash idle_test.sh <path-to-orvantis>

source "$(dirname "$0")/lib.sh"
e2e_init "$1"

# User plus system time of the program so far, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$PROGRAM_PID/stat"; }

expect_idle() {
    local before after
    before=$(cpu_ticks)
    sleep 10
    after=$(cpu_ticks)
    # 10 ticks is a tenth of a second of CPU over ten seconds of waiting.
    [ $((after - before)) -le 10 ] || fail "used $((after - before)) ticks of CPU while waiting at $1"
}

start_shell
launch_to_menu
expect_idle "the menu"

keys r
wait_text 16 13 "ENTER FILE NAME, INCLUDE .DIF OR .MAT EXTENSION"
keys ab
wait_text 18 30 "AB"
expect_idle "the file-name field"

keys Escape
wait_text 18 33 "CHOICE?"
keys q
expect_restored 0
echo "PASS"
