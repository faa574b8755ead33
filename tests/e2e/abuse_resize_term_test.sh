# The real program in a real terminal whose window is resized under it (to
# 20x5, to 200x60 and back to 80x25, during an editing form and during a
# solve) and under each TERM it may be given (dumb, linux, xterm, vt100 and
# none), with the keys as that terminal sends them. It keeps its screen,
# answers its keys, keeps the problem, gives the terminal back as found and
# writes nothing outside its folder.
# Usage: bash abuse_resize_term_test.sh <path-to-orvantis>

here=$(dirname "$0")
source "$here/lib.sh"
source "$here/abuse_lib.sh"
abuse_init "$1"
cp "$here/../../examples/TRANSPRT.MAT" "$WORK/PROB.MAT"

# resize_round <what must show at 200x60>: each size in turn, waiting for the
# program to answer it; back at 80x25 the screen must be as before.
resize_round() {
    local before
    before=$(screen)
    tm resize-window -t e2e -x 20 -y 5
    wait_text 1 1 "PLEASE ENLARGE THE"
    tm resize-window -t e2e -x 200 -y 60
    wait_until "the screen drawn again at 200x60" screen_has "$1"
    tm resize-window -t e2e -x 80 -y 25
    wait_until "the screen drawn again at 80x25" test "$(screen)" = "$before"
}

echo "resizes during an editing form"
start_session_at_menu true PROB.MAT
save_as REF
keys u
wait_until "the row name prompt" screen_has 'ENTER ROW NAME TO MODIFY ?'
keys SEATTLE Enter
wait_until "the row form" screen_has 'CHANGING ROW SEATTLE'
resize_round 'CHANGING ROW SEATTLE'
# The form still edits: a 9 typed into its first field.
keys 9
wait_text 3 2 "9AXIMUM_"
leave_row_form_unchanged
end_session
case_done "resizes during a form"

# An iteration limit of 3, set through the adjust command without adding
# anything: the solve of the transport problem (5 iterations) stops once
# to ask whether to double it.
limit_to_three() {
    keys a
    wait_text 20 20 "ENTER NEW TITLE?"
    keys Enter
    wait_text 21 20 "MAXIMUM ITERATIONS?"
    keys 3 Enter
    wait_text 22 20 "ENTER NUMBER OF ROWS TO ADD"
    keys 0 Enter
    wait_text 23 20 "ENTER NUMBER OF COLUMNS TO ADD"
    keys 0 Enter
    wait_until "the column names" screen_has 'COLUMN NAMES - ADD OR MODIFY'
    keys IC
    wait_until "the row names" screen_has 'ROW NAMES - ADD OR MODIFY'
    keys IC
    wait_text 18 33 "CHOICE?"
}

QUESTION="AT MAXIMUM ITERATIONS, DOUBLE LIMIT?,Y OR N?"
VERDICT='OPTIMUM SOLUTION FOUND  *ITERATION  5$'

echo "resizes during a solve"
start_session_at_menu true PROB.MAT
# A solve notes its iteration count and limit with the problem: the
# reference is the problem after the same solve in peace.
limit_to_three
keys l
wait_text 23 3 "$QUESTION"
keys Enter
wait_until "the verdict" screen_has "$VERDICT"
keys Space
wait_text 18 33 "CHOICE?"
save_as REF
limit_to_three
# The sizes change while the solve runs, again while it asks about its
# limit, and again at its verdict.
keys l
tm resize-window -t e2e -x 20 -y 5
tm resize-window -t e2e -x 200 -y 60
tm resize-window -t e2e -x 80 -y 25
wait_text 23 3 "$QUESTION"
resize_round "$QUESTION"
keys Enter
wait_until "the verdict" screen_has "$VERDICT"
resize_round 'OPTIMUM SOLUTION FOUND'
keys Space
wait_text 18 33 "CHOICE?"
expect_problem_unchanged
end_session
case_done "resizes during a solve"

# The keys Left, Home, F1 and a rub-out as each terminal sends them (bytes
# in hexadecimal, "-" for a key it does not have; "tmux" for tmux's own).
TERMINALS=(
    "xterm 1b,5b,44 1b,5b,48 1b,4f,50 7f"
    "linux 1b,5b,44 1b,5b,31,7e 1b,5b,5b,41 7f"
    "vt100 1b,4f,44 - 1b,4f,50 08"
    "dumb 08 - - 7f"
    "(unset) tmux tmux tmux tmux"
)
TMUX_NAMES=(Left Home F1 BSpace)

# send_key <index> <bytes or "tmux">: one of the four keys.
send_key() {
    if [ "$2" = tmux ]; then keys "${TMUX_NAMES[$1]}"; else keys -H ${2//,/ }; fi
}

for terminal in "${TERMINALS[@]}"; do
    read -r term left home f1 rubout <<<"$terminal"
    echo "TERM=$term"
    if [ "$term" = "(unset)" ]; then setup="unset TERM"; else setup="export TERM=$term"; fi
    start_session_at_menu "$setup"
    keys r
    wait_text 16 13 "ENTER FILE NAME, INCLUDE .DIF OR .MAT EXTENSION"
    keys abc
    send_key 0 "$left"
    wait_text 18 30 "AB____________"
    [ "$f1" = - ] || send_key 2 "$f1"
    if [ "$home" = - ]; then
        keys d
        wait_text 18 30 "ABD___________"
        send_key 3 "$rubout"
        keys e
        wait_text 18 30 "ABE___________"
    else
        send_key 1 "$home"
        keys d
        wait_text 18 30 "DB____________"
        send_key 3 "$rubout"
        keys e
        wait_text 18 30 "EB____________"
    fi
    keys C-Home
    end_session
    case_done "TERM=$term"
done

echo "PASS: $CASES_TRIED cases"
