# The printer in a real terminal, through a real spooler: the matrix listing
# (P, then the printer) and the results report (2 after a solve) of a
# ten-column problem go to a cups-pdf queue, and their text is found in the
# PDF files it writes. The listing must come out condensed (17 characters to
# the inch) with its 131-character rows whole on the page; the report at the
# normal pitch.
# Needs cups, cups-bsd, printer-driver-cups-pdf and poppler-utils. Starts
# cupsd when it is not running (and stops it again); skips (exit 77) only
# when the scheduler cannot be started.
# Usage: bash printing_test.sh <path-to-orvantis>

source "$(dirname "$0")/lib.sh"
e2e_init "$1"

SPOOL_TIMEOUT=${SPOOL_TIMEOUT:-60}  # seconds for the spooler to write both PDFs
QUEUE="ORVANTIS_E2E_$$"
CUPSD_PID=""
QUEUE_MADE=""
PDF_LIST="$E2E_DIR/pdfs"
: >"$PDF_LIST"

printing_cleanup() {
    xargs -r rm -f <"$PDF_LIST"
    [ -z "$QUEUE_MADE" ] || lpadmin -x "$QUEUE" 2>/dev/null
    if [ -n "$CUPSD_PID" ]; then
        kill "$CUPSD_PID" 2>/dev/null
        wait "$CUPSD_PID" 2>/dev/null
    fi
    e2e_cleanup
}
trap printing_cleanup EXIT

skip() {
    echo "SKIP: $*"
    exit 77
}

# Before the program runs and after it has ended, the screen tells nothing.
fail_here() {
    echo "FAIL: $*" >&2
    exit 1
}

scheduler_runs() { lpstat -r 2>/dev/null | grep -q '^scheduler is running'; }

start_scheduler() {
    scheduler_runs && return
    local cupsd
    cupsd=$(command -v cupsd || echo /usr/sbin/cupsd)
    [ -x "$cupsd" ] || skip "no CUPS scheduler (cupsd) is installed"
    "$cupsd" -f >"$E2E_DIR/cupsd.log" 2>&1 &
    CUPSD_PID=$!
    local deadline=$((SECONDS + E2E_TIMEOUT))
    until scheduler_runs; do
        if ! kill -0 "$CUPSD_PID" 2>/dev/null || [ "$SECONDS" -ge "$deadline" ]; then
            skip "cupsd cannot start: $(tail -n 3 "$E2E_DIR/cupsd.log" | tr '\n' ' ')"
        fi
        sleep 0.2
    done
}

# A queue of this test's own, so that its settings are known: the cups-pdf
# driver on A4, and a PostScript step (pdftocairo) that keeps the text
# extractable (Ghostscript's turns it into glyphs pdftotext cannot read).
make_queue() {
    local driver
    driver=$(lpinfo -m 2>/dev/null | awk '/CUPS-PDF_opt/ { print $1; exit }')
    [ -n "$driver" ] || driver=$(lpinfo -m 2>/dev/null | awk 'tolower($0) ~ /cups-pdf/ { print $1; exit }')
    [ -n "$driver" ] || fail_here "no cups-pdf driver (install printer-driver-cups-pdf)"
    lpadmin -p "$QUEUE" -E -v cups-pdf:/ -m "$driver" -o PageSize=A4 \
        -o pdftops-renderer-default=pdftocairo 2>"$E2E_DIR/lpadmin.log" ||
        fail_here "cannot make the queue: $(cat "$E2E_DIR/lpadmin.log")"
    QUEUE_MADE=yes
}

# cups-pdf writes to its Out directory (${HOME} being the home of the job's
# user) or, for a user it does not know, to its AnonDirName.
pdf_directories() {
    local conf=/etc/cups/cups-pdf.conf user home out anon
    user=$(id -un)
    home=$(getent passwd "$user" | cut -d: -f6)
    out=$(awk '$1 == "Out" { print $2 }' "$conf" 2>/dev/null)
    anon=$(awk '$1 == "AnonDirName" { print $2 }' "$conf" 2>/dev/null)
    out=${out:-/var/spool/cups-pdf/\${USER\}}
    out=${out//\$\{HOME\}/$home}
    out=${out//\$\{USER\}/$user}
    printf '%s\n' "$out" "${anon:-/var/spool/cups-pdf/ANONYMOUS}" "$home/PDF"
}

new_pdfs() {
    pdf_directories | while read -r directory; do
        [ -d "$directory" ] && find "$directory" -maxdepth 1 -name '*.pdf' -newer "$E2E_DIR/marker"
    done | sort -u
}

jobs_pending() { [ -n "$(lpstat -o "$QUEUE" 2>/dev/null)" ]; }

# Both jobs done and their files written, within a bounded wait.
wait_for_pdfs() {
    local deadline=$((SECONDS + SPOOL_TIMEOUT))
    until ! jobs_pending && [ "$(new_pdfs | wc -l)" -ge 2 ]; do
        if [ "$SECONDS" -ge "$deadline" ]; then
            new_pdfs >"$PDF_LIST"
            fail_here "after ${SPOOL_TIMEOUT}s the queue holds: $(lpstat -o "$QUEUE" 2>&1);" \
                "PDFs: $(tr '\n' ' ' <"$PDF_LIST"); completed: $(lpstat -W completed -o "$QUEUE" 2>&1)"
        fi
        sleep 0.5
    done
    new_pdfs >"$PDF_LIST"
}

# A ten-column problem with names of the full 8 characters: its listing rows
# are 131 characters long, and its column-name line is broken after the last
# letter of the tenth name, at the printer's 132 characters.
write_problem() {
    {
        printf '10,2\r\n'
        for j in 01 02 03 04 05 06 07 08 09 10; do printf '"COLUMN%s",0,10\r\n' "$j"; done
        printf '"CAP",-1000,40\r\n"COST",-1000,1000\r\n'
        for j in $(seq 1 10); do printf '1\r\n-%d\r\n' "$j"; done
        printf '"PRINTER CHECK"\r\n" OF A WIDE"\r\n" PROBLEM"\r\n'
        for _ in $(seq 4 30); do printf '""\r\n'; done
        printf '0\r\n'
    } >"$E2E_DIR/wide.mat"
}

# The box of the first word on the page that is exactly $2, in points:
# xMin yMin xMax yMax.
word_box() {
    pdftotext -bbox "$1" - | awk -v word="$2" '
        index($0, ">" word "</word>") { split($0, part, "\""); print part[2], part[4], part[6], part[8]; exit }'
}

# expect_pitch <pdf> <what> <word> <word of the next line> <characters per inch> <lines per inch>
expect_pitch() {
    local upper lower
    upper=$(word_box "$1" "$3")
    lower=$(word_box "$1" "$4")
    [ -n "$upper" ] && [ -n "$lower" ] || fail_here "$2: no words $3 and $4 in the PDF"
    awk -v upper="$upper" -v lower="$lower" -v chars="${#3}" -v cpi="$5" -v lpi="$6" '
        function near(value, wanted) { return value > wanted - 0.1 && value < wanted + 0.1 }
        BEGIN {
            split(upper, u, " "); split(lower, l, " ")
            across = (u[3] - u[1]) / chars; down = l[2] - u[2]
            if (near(across, 72 / cpi) && near(down, 72 / lpi)) exit 0
            printf "%.2fpt a character and %.2fpt a line, not %.2f and %.2f\n", across, down, 72 / cpi, 72 / lpi
            exit 1
        }' >"$E2E_DIR/pitch" || fail_here "$2: $(cat "$E2E_DIR/pitch")"
}

command -v lp >/dev/null && command -v lpadmin >/dev/null ||
    fail_here "lp and lpadmin are needed (install cups and cups-bsd)"
command -v pdftotext >/dev/null || fail_here "pdftotext is needed (install poppler-utils)"
start_scheduler
make_queue
write_problem
export LPDEST="$QUEUE"
touch "$E2E_DIR/marker"  # the PDFs of this run are the newer ones

start_shell
launch_to_menu
keys r
wait_text 16 13 "ENTER FILE NAME, INCLUDE .DIF OR .MAT EXTENSION"
keys wide.mat Enter
wait_text 18 33 "CHOICE?"

keys p
wait_text 23 36 "ENTER P,S OR D"
keys p
wait_text 23 3 "TOUCH ANY KEY WHEN READY"
expect_text 24 1 "MAKE SURE PRINTER IS READY"
keys Space
wait_text 18 33 "CHOICE?"

keys l
wait_text 18 3 "OPTIMUM SOLUTION FOUND"
expect_text 19 3 "OBJECTIVE FUNCTION VALUE = -340"
keys Space
wait_text 18 33 "CHOICE?"
keys 2
wait_text 23 20 "TOUCH ANY KEY TO CONTINUE"
keys Space
wait_text 18 33 "CHOICE?"
keys q
expect_restored 0

wait_for_pdfs
# Which file is which, by its text.
LISTING="" REPORT=""
while read -r pdf; do
    text="$E2E_DIR/$(basename "$pdf" .pdf).txt"
    pdftotext -layout "$pdf" "$text"
    grep -q 'COLUMN NAME -' "$text" && LISTING=$pdf LISTING_TEXT=$text
    grep -q 'ROW CONSTRAINTS' "$text" && REPORT=$pdf REPORT_TEXT=$text
done <"$PDF_LIST"
[ -n "$LISTING" ] || fail_here "no PDF holds the listing: $(tr '\n' ' ' <"$PDF_LIST")"
[ -n "$REPORT" ] || fail_here "no PDF holds the report: $(tr '\n' ' ' <"$PDF_LIST")"

# The listing: every line as the program wrote it, the rows and bounds whole
# on one line each (a row cut at the page edge or wrapped would lose its last
# coefficients to the next line).
expect_listing_line() {
    grep -Eq "$1" "$LISTING_TEXT" || {
        echo "---- listing as pdftotext -layout reads it ----" >&2
        cat "$LISTING_TEXT" >&2
        fail_here "no listing line matches: $1"
    }
}
ten() { printf "$1%.0s" $(seq 1 10); }
expect_listing_line "^ +COLUMN NAME - $(printf ' +COLUMN%s' 01 02 03 04 05 06 07 08 09 10) *\$"
expect_listing_line "^ +MAXIMUM - $(ten ' +10\.000')\$"
expect_listing_line "^ +MINIMUM - $(ten ' +0\.000')\$"
expect_listing_line "^ *ROW NAME +MAXIMUM +MINIMUM\$"
expect_listing_line "^CAP +40\.000 +-1000\.000$(ten ' +1\.000')\$"
expect_listing_line "^COST +1000\.000 +-1000\.000 +-1\.000 +-2\.000 +-3\.000 +-4\.000 +-5\.000 +-6\.000 +-7\.000 +-8\.000 +-9\.000 +-10\.000\$"
pdfinfo "$LISTING" | grep -q 'A4' || fail_here "the listing is not on A4: $(pdfinfo "$LISTING" | grep 'Page size')"
expect_pitch "$LISTING" "the listing" CAP COST 17 8  # condensed

# The report: its heading, title and rows, at the spooler's normal 10
# characters and 6 lines to the inch.
grep -q 'ORVANTIS LINEAR PROGRAMMING SYSTEM' "$REPORT_TEXT" || fail_here "no report heading in the PDF"
grep -Eq '^ +PRINTER CHECK OF A WIDE PROBLEM *$' "$REPORT_TEXT" || fail_here "no report title in the PDF"
grep -Eq '^ *COLUMN10 +10\.000 +0\.000 +10\.000 ' "$REPORT_TEXT" || fail_here "no report line of COLUMN10 in the PDF"
grep -Eq '^ *COST +-340\.000 ' "$REPORT_TEXT" || fail_here "no report line of COST in the PDF"
expect_pitch "$REPORT" "the report" COLUMN01 COLUMN02 10 6
echo "PASS"
