# Helpers for the terminal abuse tests, on top of lib.sh: random pastes, the
# program's output stream, the terminal modes and the files around the test.
# Source lib.sh first.

PASTE_BYTES=${PASTE_BYTES:-102400}

# random_bytes <file> <seed> [bytes left out, as a tr set]: PASTE_BYTES
# pseudo-random bytes, the same for the same seed.
random_bytes() {
    local file=$1 seed=$2 excluded=${3:-}
    LC_ALL=C awk -v n=$((3 * PASTE_BYTES)) -v seed="$seed" \
        'BEGIN { srand(seed); for (i = 0; i < n; i++) printf "%c", int(rand() * 256) }' |
        if [ -n "$excluded" ]; then LC_ALL=C tr -d "$excluded"; else cat; fi |
        head -c "$PASTE_BYTES" >"$file"
    [ "$(wc -c <"$file")" -eq "$PASTE_BYTES" ] || fail "could not make $PASTE_BYTES random bytes"
}

# paste_file <file>: the file's bytes into the pane at once, as a terminal's
# paste sends them (line feeds left as they are).
paste_file() {
    tm load-buffer -b abuse "$1"
    tm paste-buffer -d -r -b abuse -t e2e
}

# Everything the program writes to the terminal, from now on, into OUTPUT_LOG.
record_output() {
    OUTPUT_LOG="$HARNESS/output-$E2E_SESSIONS.log"
    : >"$OUTPUT_LOG"
    tm pipe-pane -t e2e "cat >>'$OUTPUT_LOG'"
}

output_size() { wc -c <"$OUTPUT_LOG"; }

# wait_settled <seconds>: waits until the program has written nothing for
# 2.5 seconds (longer than any message pause), at most the given seconds;
# SETTLED_MS is then the time from the call to the last output seen.
wait_settled() {
    local limit=$1 start now size last_size=-1 last_change
    start=$(date +%s%N)
    last_change=$start
    while :; do
        now=$(date +%s%N)
        size=$(output_size)
        if [ "$size" != "$last_size" ]; then
            last_size=$size
            last_change=$now
        elif [ $((now - last_change)) -ge 2500000000 ]; then
            break
        fi
        [ $((now - start)) -lt $((limit * 1000000000)) ] ||
            fail "still writing to the terminal after $limit seconds"
        sleep 0.1
    done
    SETTLED_MS=$(((last_change - start) / 1000000))
}

bells_in_output() { LC_ALL=C tr -cd '\a' <"$OUTPUT_LOG" | wc -c; }

# Each session runs the program in WORK, with HOME and TMPDIR empty folders
# of their own; the test's own files stay in HARNESS. Anything that appears
# in the test folder outside WORK and HARNESS (HOME and TMPDIR included) is a
# file written where it should not be.
abuse_init() {
    e2e_init "$1"
    WORK="$E2E_DIR/work"
    HARNESS="$E2E_DIR/harness"
    mkdir -p "$WORK" "$HARNESS" "$E2E_DIR/home" "$E2E_DIR/tmp"
    CASES_TRIED=0
}

outside_files() {
    find "$E2E_DIR" \( -path "$WORK" -o -path "$HARNESS" \) -prune -o -print |
        grep -v -e '/tmux-[0-9]*$' -e '/run\.sh$' -e '/pid$' | sort
}

# start_session_at_menu <shell setup> [program arguments...]: a fresh shell
# set up by the given commands (say "export TERM=vt100"), its terminal modes
# and the files around noted, then the program taken to its menu.
start_session_at_menu() {
    local setup=$1
    shift
    start_shell
    record_output
    outside_files >"$HARNESS/outside.before"
    rm -f "$HARNESS/stty.before" "$HARNESS/stty.after"
    keys "cd '$WORK' && export HOME='$E2E_DIR/home' TMPDIR='$E2E_DIR/tmp' && $setup && \
stty -g >'$HARNESS/stty.before' && clear" Enter
    wait_until "the shell set up" test -s "$HARNESS/stty.before"
    wait_until "the shell prompt" prompt_shown
    launch_to_menu "$@"
}

# At the menu: Q, then the terminal must be as it was before the program, and
# nothing written outside the work folder.
end_session() {
    wait_text 18 33 "CHOICE?"
    expect_screen_faithful
    keys q
    expect_restored 0
    keys "stty -g >'$HARNESS/stty.after'" Enter
    wait_until "the terminal modes noted" test -s "$HARNESS/stty.after"
    cmp -s "$HARNESS/stty.before" "$HARNESS/stty.after" ||
        fail "terminal settings changed: $(cat "$HARNESS/stty.before") -> $(cat "$HARNESS/stty.after")"
    outside_files >"$HARNESS/outside.after"
    diff "$HARNESS/outside.before" "$HARNESS/outside.after" >&2 ||
        fail "files appeared or went outside the work folder"
}

# What the terminal shows is what a full redraw of the program's screen shows:
# a wider window makes the program draw every cell again.
expect_screen_faithful() {
    local before
    before=$(screen)
    tm resize-window -t e2e -x 81 -y 25
    sleep 0.3
    tm resize-window -t e2e -x 80 -y 25
    local deadline=$((SECONDS + 5))
    until [ "$(screen)" = "$before" ]; do
        [ "$SECONDS" -lt "$deadline" ] || fail "the terminal differs from a full redraw of the screen"
        sleep 0.1
    done
}

# save_as <name>: at the menu, saves the problem as <name>.MAT in WORK.
save_as() {
    rm -f "$WORK/$1.MAT"
    keys s
    wait_until "the save prompt" screen_has 'FILENAME FOR MATRIX SAVE'
    type_name_and_save "$1"
}

type_name_and_save() {
    keys "$1" Enter
    wait_until "$1.MAT saved" test -s "$WORK/$1.MAT"
    wait_text 18 33 "CHOICE?"
}

# The problem saved now is the one saved as REF at the start.
# Esc abandons a row's editing form (and its edits), Enter at the row name
# prompt goes back to the menu; then the problem must be as it was saved.
leave_row_form_unchanged() {
    keys Escape
    wait_until "the row name prompt again" screen_has 'ENTER ROW NAME TO MODIFY ?'
    keys Enter
    wait_text 18 33 "CHOICE?"
    expect_problem_unchanged
}

expect_problem_unchanged() {
    save_as AFTER
    cmp -s "$WORK/REF.MAT" "$WORK/AFTER.MAT" || fail "the problem changed"
}

# The files in WORK, names only, on one line.
work_files() { ls "$WORK" | sort | tr '\n' ' '; }

case_done() {
    CASES_TRIED=$((CASES_TRIED + 1))
    echo "  survived: $*"
}
