# Shared helpers for the end-to-end tests: the real program in a detached tmux
# session of exactly 80x25, keys by send-keys, the screen by capture-pane.
# Source it, then call e2e_init with the program's path.

set -u

E2E_TIMEOUT=${E2E_TIMEOUT:-15}  # seconds for any one wait
E2E_POLL=${E2E_POLL:-0.1}       # seconds between two looks while waiting

e2e_init() {
    PROGRAM=$(realpath "$1")
    [ -x "$PROGRAM" ] || { echo "FAIL: no program at $1" >&2; exit 1; }
    command -v tmux >/dev/null || { echo "FAIL: tmux is needed" >&2; exit 1; }
    E2E_DIR=$(mktemp -d)
    E2E_SESSIONS=0
    E2E_SOCKET="$E2E_DIR/tmux-0"
    trap e2e_cleanup EXIT
}

e2e_cleanup() {
    tm kill-server 2>/dev/null
    rm -rf "$E2E_DIR"
}

tm() { tmux -S "$E2E_SOCKET" -f /dev/null "$@"; }

# A fresh session running a plain shell with a known prompt, in the test's
# own directory (the program's files land there). Every session gets a server
# of its own, so that none can meet the previous one still shutting down.
start_shell() {
    tm kill-server 2>/dev/null
    E2E_SESSIONS=$((E2E_SESSIONS + 1))
    E2E_SOCKET="$E2E_DIR/tmux-$E2E_SESSIONS"
    tm new-session -d -x 80 -y 25 -s e2e -c "$E2E_DIR" \
        "env -u TMUX PS1='E2E\$ ' bash --norc --noprofile"
    tm set -g escape-time 10
    wait_until "the shell prompt" prompt_shown
}

screen() { tm capture-pane -p -t e2e; }
row_text() { screen | sed -n "$1p"; }
pane_info() { tm display -p -t e2e "$1"; }

# The verdict rows of the corner problem's solve, as the batch solve writes
# them to tests/data/corner_verdict.txt (tests/rerecord.sh writes it again):
# sets CORNER_ITERATION ("ITERATION  3") and CORNER_OBJECTIVE ("OBJECTIVE
# FUNCTION VALUE = ..."), which the screen shows at (18, 45) and (19, 3).
read_corner_verdict() {
    local file
    file="$(dirname "${BASH_SOURCE[0]}")/../data/corner_verdict.txt"
    CORNER_ITERATION=$(sed -n 's/^orvantis: \(ITERATION .*\)$/\1/p' "$file")
    CORNER_OBJECTIVE=$(sed -n 's/^orvantis: \(OBJECTIVE FUNCTION VALUE = .*\)$/\1/p' "$file")
    [ -n "$CORNER_ITERATION" ] && [ -n "$CORNER_OBJECTIVE" ] ||
        { echo "FAIL: no iteration or objective row in $file" >&2; exit 1; }
}

fail() {
    echo "FAIL: $*" >&2
    echo "---- pane (80x25), rows numbered ----" >&2
    screen | awk '{ printf "%2d|%s\n", NR, $0 }' >&2
    echo "---- cursor (row, column) $(($(pane_info '#{cursor_y}') + 1)), \
$(($(pane_info '#{cursor_x}') + 1)), visible $(pane_info '#{cursor_flag}'), \
alternate screen $(pane_info '#{alternate_on}') ----" >&2
    exit 1
}

# run <expected status> <arguments...>: the program from the shell, standard
# output in out and standard error in err (in the current folder); a run that
# does not end within E2E_TIMEOUT seconds fails.
run() {
    local expected=$1 status=0
    shift
    timeout "$E2E_TIMEOUT" "$PROGRAM" "$@" >out 2>err || status=$?
    [ "$status" -ne 124 ] || fail "orvantis $* did not end within ${E2E_TIMEOUT}s"
    [ "$status" -eq "$expected" ] || fail "orvantis $*: exit $status, not $expected: $(cat err)"
}

# wait_until <what> <command...>: polls the command until it succeeds.
wait_until() {
    local what=$1
    shift
    local deadline=$((SECONDS + E2E_TIMEOUT))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || fail "timed out waiting for $what"
        sleep "$E2E_POLL"
    done
}

# text_at <row> <column> <text>: the text stands at that position.
text_at() {
    local line
    line=$(row_text "$1")
    [ "${line:$(($2 - 1)):${#3}}" = "$3" ]
}

wait_text() { wait_until "\"$3\" at ($1, $2)" text_at "$@"; }
expect_text() { text_at "$@" || fail "expected \"$3\" at ($1, $2)"; }

# expect_row <row> <text>: the whole row, trailing blanks aside.
expect_row() {
    local line
    line=$(row_text "$1")
    [ "$line" = "$2" ] || fail "row $1 is \"$line\", expected \"$2\""
}

# screen_has <pattern>: some row matches the (basic) regular expression.
screen_has() { screen | grep -q -- "$1"; }
prompt_shown() { screen_has '^E2E\$ *$'; }
program_gone() { ! kill -0 "$PROGRAM_PID" 2>/dev/null; }

# Runs the program from the shell, with any arguments given, and records its
# process id; the line "EXITED <status>" appears when it has ended, however
# it ended.
launch() {
    local runner="$E2E_DIR/run.sh" arguments=""
    [ $# -eq 0 ] || arguments=$(printf ' %q' "$@")
    cat >"$runner" <<RUNNER
sh -c 'echo \$\$ >"$E2E_DIR/pid"; exec "\$0" "\$@"' "$PROGRAM"$arguments
echo "EXITED \$?"
RUNNER
    rm -f "$E2E_DIR/pid"
    tm send-keys -t e2e "bash $runner" Enter
    wait_until "the program to start" test -s "$E2E_DIR/pid"
    PROGRAM_PID=$(cat "$E2E_DIR/pid")
}

# Launches the program (with any arguments given) and takes its title screen
# to the main menu.
launch_to_menu() {
    launch "$@"
    wait_text 23 20 "TOUCH ANY KEY TO CONTINUE"
    keys Space
    wait_text 18 33 "CHOICE?"
}

keys() { tm send-keys -t e2e "$@"; }

# The screen must not change over a short while (keys that do nothing).
expect_unchanged_from() {
    sleep 0.5
    [ "$(screen)" = "$1" ] || fail "the screen changed"
}

# After the program has ended: the process is gone with the expected status,
# the shell's normal screen is back with the cursor shown, and the terminal is
# in cooked mode again.
expect_restored() {
    local status=$1
    wait_until "the program to exit" program_gone
    wait_until "the exit status line" screen_has '^EXITED '
    screen_has "^EXITED $status\$" || fail "expected exit status $status"
    screen_has "bash $E2E_DIR/run.sh" ||
        fail "the shell's screen did not come back (command line missing)"
    [ "$(pane_info '#{alternate_on}')" = 0 ] || fail "still on the alternate screen"
    [ "$(pane_info '#{cursor_flag}')" = 1 ] || fail "the cursor is still hidden"
    keys "clear; stty -a | tr ' ' '\n' | grep -x -e '-\?echo' -e '-\?icanon' -e '-\?isig' \
-e '-\?icrnl' -e '-\?opost' | tr '\n' ' '; echo; echo TYPED-AFTER" Enter
    wait_until "the shell to answer" screen_has '^TYPED-AFTER$'
    screen_has '^icrnl opost isig icanon echo *$' ||
        fail "the terminal modes were not restored"
}
