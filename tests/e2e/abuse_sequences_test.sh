# Every escape sequence the key decoder knows, cut after each of its bytes,
# in the retrieve's file-name field of the real program in a real terminal,
# with "AB" typed first and a letter typed after:
# - cut off for good, a "z" and the letter at once: the "z" ends the broken
#   sequence as one unknown key, so only the letter is typed;
# - the rest of the sequence a moment later with the letter: the whole key,
#   then the letter (from the second byte on; a lone escape byte is decided
#   after 25 ms, shorter than tmux takes between two writes);
# - cut off, then a pause longer than the sequence wait, then the letter:
#   the part is dropped (a lone escape byte is the Esc key: back to the
#   menu), so the letter alone is typed, for each kind of part the decoder
#   waits in.
# Then the terminal is given back as found and nothing written elsewhere.
# Usage: bash abuse_sequences_test.sh <path-to-orvantis>

here=$(dirname "$0")
source "$here/lib.sh"
source "$here/abuse_lib.sh"
E2E_POLL=0.02
abuse_init "$1"

# The key decoder's sequences, escape byte left out, with their keys: the
# forms of xterm, tmux and screen, rxvt and the Linux console, and those with
# modifiers.
SEQUENCES=(
    '[2~ Ins' '[3~ Del' '[H Home' '[1~ Home' 'OH Home' '[7~ Home'
    '[F End' '[4~ End' 'OF End' '[8~ End' '[5~ PgUp' '[6~ PgDn'
    '[A Up' '[B Down' '[C Right' '[D Left' 'OA Up' 'OB Down' 'OC Right' 'OD Left'
    '[Z ShiftTab' '[1;5H CtrlHome' '[7^ CtrlHome' '[1^ CtrlHome' '[1;5~ CtrlHome'
    'OP F1' 'OQ F2' 'OR F3' 'OS F4' '[15~ F5' '[17~ F6' '[18~ F7' '[19~ F8'
    '[20~ F9' '[21~ F10' '[[A F1' '[[B F2' '[[C F3' '[[D F4' '[[E F5'
    '[11~ F1' '[12~ F2' '[13~ F3' '[14~ F4'
    '[1;2A Up' '[1;5D Left' '[1;3F End' '[1;2H Home' '[1;7H CtrlHome' '[3;5~ Del'
    '[2$ Ins' '[7$ Home' '[7@ CtrlHome' '[5^ PgUp' 'Oa Up' '[d Left'
    '[1;2P F1' '[15;2~ F5' 'O5H CtrlHome' '[21;13~ F10'
)
# The parts the decoder can be left waiting in: after the escape byte, after
# each prefix, inside the numbers and after their separator.
PAUSED_PARTS=('' '[' 'O' '[[' '[1' '[15' '[1;' '[21;1' 'O5')
LETTERS=(e f g h i j k m)  # none a menu command

hex() { printf '%s' "$1" | od -An -tx1; }

# The field must show the text (blanks as underscores) within the wait.
expect_field() {
    local text=$1 cells
    cells=$(printf '%-14s' "$text" | tr ' ' '_')
    wait_until "\"$text\" in the field after $2" text_at 18 30 "$cells"
}

open_field() {
    keys r
    wait_text 16 13 "ENTER FILE NAME, INCLUDE .DIF OR .MAT EXTENSION"
    wait_text 18 30 "______________"
}

# Back to an empty field: out to the menu and in again.
empty_field() {
    keys C-Home r
    wait_text 18 30 "______________"
}

start_session_at_menu true
open_field
cut_count=0
for entry in "${SEQUENCES[@]}"; do
    sequence=${entry% *}
    key=${entry#* }
    whole=$'\e'"$sequence"

    # Cut off for good, "z" and a letter behind it at once.
    keys a b
    typed=AB
    for ((k = 1; k < ${#whole}; k++)); do
        letter=${LETTERS[k - 1]}
        keys -H $(hex "${whole:0:k}z$letter")
        typed+=${letter^^}
        cut_count=$((cut_count + 1))
    done
    expect_field "$typed" "\"ESC${sequence}\" cut off at every byte"
    empty_field
    case_done "ESC${sequence} ($key) cut off at every byte, a letter after"

    # The rest a moment later: the whole key acts on "AB", then the letter.
    for ((k = 2; k < ${#whole}; k++)); do
        letter=${LETTERS[k - 2]^^}
        keys a b
        keys -H $(hex "${whole:0:k}")
        keys -H $(hex "${whole:k}${letter,,}")
        case $key in
            Left | Del) expected="A$letter" ;;
            Home) expected="${letter}B" ;;
            CtrlHome)
                wait_text 18 33 "CHOICE?"
                open_field
                continue
                ;;
            *) expected="AB$letter" ;;
        esac
        expect_field "$expected" "\"${whole:1:k-1}\" and \"${whole:k}\" apart, then $letter ($key)"
        empty_field
    done
    case_done "ESC${sequence} ($key) in two parts at every byte"
done

for part in "${PAUSED_PARTS[@]}"; do
    keys a b
    keys -H $(hex $'\e'"$part")
    sleep 1.2  # beyond the sequence wait of a second
    keys x
    if [ -z "$part" ]; then
        wait_text 18 33 "CHOICE?"
        open_field
    else
        expect_field "ABX" "\"ESC$part\" and a pause"
        empty_field
    fi
    case_done "ESC$part, a pause, a letter"
done
keys C-Home
end_session
echo "PASS: ${#SEQUENCES[@]} sequences cut at $cut_count places, ${#PAUSED_PARTS[@]} parts left to time out"
