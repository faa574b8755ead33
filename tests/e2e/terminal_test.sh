# The terminal backend with the real program in a real terminal: the title
# screen and the menu drawn at their places, special keys decoded without
# typing anything, and the terminal given back intact on quit, on ending
# signals and on a crash.
# Usage: bash terminal_test.sh <path-to-orvantis>

source "$(dirname "$0")/lib.sh"
e2e_init "$1"

MENU_ROWS=(
    "                   ORVANTIS LINEAR PROGRAMMING SYSTEM"
    "          DEFINE NEW MATRIX -  N       CHANGE COLUMNS -      C"
    "          RETRIEVE MATRIX -    R       UPDATE ROWS       -   U"
    "          SAVE MATRIX -        S       ADJUST MATRIX SIZE -  A"
    "          PRINT MATRIX -       P       SOLVE LP -            L"
    "          RESULTS TO SCREEN -  1       QUIT -                Q"
    "          RESULTS TO PRINTER - 2       DUMP TO SS FILE -     D"
    "          RESULTS TO DISK FILE-3       BEGIN FROM SS FILE -  B"
    "       ____________________________________________________________"
)

expect_title_screen() {
    wait_text 23 20 "TOUCH ANY KEY TO CONTINUE"
    expect_text 4 35 "ORVANTIS"
    expect_text 5 27 "LINEAR PROGRAMMING SYSTEM"
    expect_text 7 33 "VERSION 1.9"
    [ "$(pane_info '#{alternate_on}')" = 1 ] || fail "the program is not on the alternate screen"
}

expect_menu() {
    local i
    for i in "${!MENU_ROWS[@]}"; do expect_row $((i + 3)) "${MENU_ROWS[$i]}"; done
    expect_text 18 33 "CHOICE?"
    [ "$(pane_info '#{cursor_y},#{cursor_x},#{cursor_flag}')" = "17,39,1" ] ||
        fail "the cursor is not shown behind CHOICE?"
}

echo "title screen, menu, keys that do nothing, quit"
start_shell
launch
expect_title_screen
keys Space
wait_text 18 33 "CHOICE?"
expect_menu
menu=$(screen)
keys x
expect_unchanged_from "$menu"
keys IC
expect_unchanged_from "$menu"
keys C-Home
expect_unchanged_from "$menu"
keys Home End PPage NPage DC Up Down Left Right BTab F1 F5 F10 Escape
expect_unchanged_from "$menu"
expect_menu
keys q
expect_restored 0

echo "Alt with a letter does nothing; a cursor key that arrives in two parts is one key"
start_shell
launch
expect_title_screen
keys Space
wait_text 18 33 "CHOICE?"
menu=$(screen)
# The terminal sends Alt-Q as ESC q in one write: not Esc, then Q (quit).
keys M-q
expect_unchanged_from "$menu"
keys M-a
expect_unchanged_from "$menu"
expect_menu
keys r
wait_text 16 13 "ENTER FILE NAME, INCLUDE .DIF OR .MAT EXTENSION"
keys ab
wait_text 18 30 "AB____________"
field=$(screen)
keys M-q
expect_unchanged_from "$field"
keys c
wait_text 18 30 "ABC___________"
# ESC [ now and D 200 ms later: one Left, which rubs out the C. tmux writes
# each send-keys to the program at once, so the two parts arrive apart.
keys -H 1b 5b
sleep 0.2
keys -H 44
wait_text 18 30 "AB____________"
[ "$(pane_info '#{cursor_y},#{cursor_x}')" = "17,31" ] || fail "the cursor is not on the rubbed-out cell"
# A sequence that is never completed gives no key: the D typed after the
# wait is just a D.
keys -H 1b 5b
sleep 1.5
keys d
wait_text 18 30 "ABD___________"
keys Escape
wait_text 18 33 "CHOICE?"
keys q
expect_restored 0

for signal in TERM INT HUP QUIT SEGV; do
    echo "SIG$signal restores the terminal"
    start_shell
    launch
    expect_title_screen
    kill -s "$signal" "$PROGRAM_PID"
    expect_restored $((128 + $(kill -l "$signal")))
done

echo "on a terminal that is too small, a notice until it is enlarged"
start_shell
launch
expect_title_screen
tm resize-window -t e2e -x 60 -y 20
wait_text 1 1 "PLEASE ENLARGE THE TERMINAL TO 80 x 25"
keys Space  # thrown away while the frame cannot be seen
sleep 0.3
tm resize-window -t e2e -x 80 -y 25
expect_title_screen
keys Space
wait_text 18 33 "CHOICE?"
expect_menu
keys q
expect_restored 0

echo "standard output not a terminal: one line and a failure status"
start_shell
keys "clear; '$PROGRAM' >'$E2E_DIR/out' 2>&1; echo \"STATUS \$?\"" Enter
wait_until "the program to refuse" screen_has '^STATUS '
screen_has '^STATUS [1-9][0-9]*$' || fail "the program did not fail"
[ "$(wc -l <"$E2E_DIR/out")" = 1 ] || fail "expected one line, got: $(cat "$E2E_DIR/out")"
[ "$(pane_info '#{alternate_on}')" = 0 ] || fail "the program took over the screen"

echo "standard input not a terminal: one line and a failure status"
"$PROGRAM" </dev/null >"$E2E_DIR/out" 2>&1 && fail "the program did not fail"
[ "$(wc -l <"$E2E_DIR/out")" = 1 ] || fail "expected one line, got: $(cat "$E2E_DIR/out")"

echo "PASS"
