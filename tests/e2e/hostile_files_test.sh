# Files as other tools and damage leave them, through the real program: a
# byte-order mark and CR or CR CR LF line ends read as the file they were
# made from, a NUL byte is refused with the item it stands in, a huge text
# is cut before it reaches the report, and a FIFO or a directory named as
# the problem file does not hold the program, from the shell (where a pipe
# is read) and from the menu (where it is refused).
# Usage: bash hostile_files_test.sh <path-to-orvantis>

source "$(dirname "$0")/lib.sh"
e2e_init "$1"
DATA="$(cd "$(dirname "$0")/../data" && pwd)"
cd "$E2E_DIR"

# The same report as the file they were made from (below its first line,
# which holds the time of the solve).
run 0 solve "$DATA/corner.mat"
mv out corner.out
for file in corner-bom.mat corner-cr.mat corner-crcrlf.mat; do
    run 0 solve "$DATA/hostile/$file"
    diff <(tail -n +2 corner.out) <(tail -n +2 out) >/dev/null || fail "$file reports otherwise than corner.mat"
done
run 0 solve "$DATA/dif/libreoffice-p3x2.DIF"
mv out p3x2.out
for file in p3x2-bom-cr.DIF p3x2-crcrlf.DIF; do
    run 0 solve "$DATA/hostile/$file"
    diff <(tail -n +2 p3x2.out) <(tail -n +2 out) >/dev/null || fail "$file reports otherwise than libreoffice-p3x2.DIF"
done

run 2 solve "$DATA/hostile/corner-nul.mat"
[ "$(cat err)" = "orvantis: $DATA/hostile/corner-nul.mat: not a matrix file the program reads: ITEM 6 HOLDS A NUL CHARACTER" ] ||
    fail "a NUL in a matrix file: $(cat err)"
run 2 solve "$DATA/hostile/p3x2-nul.DIF"
[ "$(cat err)" = "orvantis: $DATA/hostile/p3x2-nul.DIF: error in file: type 1, number 0, string \"X\"" ] ||
    fail "a NUL in a DIF file: $(cat err)"

# A title of 8 MB reaches the report as its first 255 characters.
{
    head -c 44 "$DATA/dif/libreoffice-p3x2.DIF" | grep -q '"p3x2"' || fail "the DIF fixture changed"
    sed -n '1,15p' "$DATA/dif/libreoffice-p3x2.DIF"
    printf '"'
    head -c $((8 << 20)) /dev/zero | tr '\0' 'T'
    printf '"\n'
    sed -n '17,$p' "$DATA/dif/libreoffice-p3x2.DIF"
} >huge.DIF
[ "$(sed -n 16p "$DATA/dif/libreoffice-p3x2.DIF")" = '"DIET 3X2"' ] || fail "the title is not on line 16"
run 0 solve huge.DIF -o huge.txt
size=$(stat -c %s huge.txt)
[ "$size" -lt 4096 ] || fail "the report of an 8 MB title is $size bytes"
grep -q "$(printf 'T%.0s' $(seq 255))" huge.txt || fail "the title's first 255 characters are not in the report"
grep -q "$(printf 'T%.0s' $(seq 256))" huge.txt && fail "more than 255 characters of the title in the report"

# From the shell a pipe is read as it comes; a FIFO no one writes to holds
# nothing, and a directory is refused: both at once.
cp "$DATA/../../examples/DIET.MAT" diet.mat
run 0 solve <(cat diet.mat)
grep -q "CHEAPEST DAILY DIET" out || fail "solve <(cat diet.mat) did not report the problem"
mkfifo PIPE.MAT PIPE.DIF
mkdir FOLDER.MAT FOLDER.DIF
run 2 solve PIPE.MAT
[ "$(cat err)" = "orvantis: PIPE.MAT: not a matrix file the program reads: THE FILE ENDS TOO SOON" ] ||
    fail "solve PIPE.MAT: $(cat err)"
run 2 solve PIPE.DIF
[ "$(cat err)" = 'orvantis: PIPE.DIF: error in file: type 0, number 0, string ""' ] ||
    fail "solve PIPE.DIF: $(cat err)"
for file in FOLDER.MAT FOLDER.DIF; do
    run 2 solve "$file"
    [ "$(cat err)" = "orvantis: $file: cannot read: Is a directory" ] || fail "solve $file: $(cat err)"
done

start_shell
launch_to_menu PIPE.MAT
expect_text 24 3 "NOT READ: THE FILE ENDS TOO SOON"
keys q
expect_restored 0

# From the menu: the retrieve's message, and its prompt again; a DIF name
# after the orientation question.
start_shell
launch_to_menu
for name in PIPE.MAT FOLDER.MAT PIPE.DIF FOLDER.DIF; do
    keys r
    wait_text 16 13 "ENTER FILE NAME, INCLUDE .DIF OR .MAT EXTENSION"
    keys "$name" Enter
    if [ "${name##*.}" = DIF ]; then
        wait_text 19 18 "ROW OR COLUMN (R OR C) ?"
        keys c
    fi
    wait_until "the retrieve's message for $name" screen_has "CANNOT FIND NAMED FILE, PLEASE TRY AGAIN"
    wait_until "the prompt again after $name" eval '! screen_has "CANNOT FIND"'
    wait_text 16 13 "ENTER FILE NAME, INCLUDE .DIF OR .MAT EXTENSION"
    keys Escape
    wait_text 18 33 "CHOICE?"
done
keys q
expect_restored 0
echo "PASS"
