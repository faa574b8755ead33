# How long the program takes to settle after a 100 KB paste of random bytes:
# from the paste to the last byte it writes, with a key typed afterwards
# checked to be answered.
# Usage: bash bench/paste_settle.sh <path-to-orvantis> [retrieve|menu] [limit in seconds]
#   retrieve: into the retrieve's file-name field, every byte but Esc (each
#             Enter or Tab names a file that is not there: the message and
#             its one-second pause);
#   menu:     into the main menu, every byte but the command keys (no pause;
#             the time is until an R typed after it is answered).

here=$(dirname "$0")
source "$here/../tests/e2e/lib.sh"
source "$here/../tests/e2e/abuse_lib.sh"
E2E_TIMEOUT=30
abuse_init "$1"
target=${2:-retrieve}
limit=${3:-900}

start_session_at_menu true
case $target in
    retrieve)
        keys r
        wait_text 16 13 "ENTER FILE NAME, INCLUDE .DIF OR .MAT EXTENSION"
        random_bytes "$HARNESS/paste" 1 '\033'
        ;;
    menu)
        random_bytes "$HARNESS/paste" 1 'NnRrBbSsPpCcUuAaLlDd123Qq'
        ;;
    *) echo "unknown target $target" >&2; exit 2 ;;
esac
paste_file "$HARNESS/paste"
if [ "$target" = menu ]; then
    # Ignored keys draw nothing: the time is until an R typed after the
    # paste (again every 0.2 s, in case one is dropped) opens the retrieve.
    start=$(date +%s%N)
    until text_at 16 13 "ENTER FILE NAME"; do
        keys r
        sleep 0.2
        [ $(($(date +%s%N) - start)) -lt $((limit * 1000000000)) ] || fail "the menu never answered"
    done
    SETTLED_MS=$((($(date +%s%N) - start) / 1000000))
else
    wait_settled "$limit"
fi
accepting=$(LC_ALL=C tr -cd '\t\n\r' <"$HARNESS/paste" | wc -c)
messages=$(grep -a -o 'CANNOT FIND NAMED FILE' "$OUTPUT_LOG" | wc -l)
echo "$target: settled $SETTLED_MS ms after the paste; $(bells_in_output) bells;" \
    "$accepting Tab, Enter or line feed bytes pasted, $messages file-not-found messages shown"
keys C-Home
wait_text 18 33 "CHOICE?"
end_session
