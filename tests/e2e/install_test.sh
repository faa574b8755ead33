# Installation: cmake --install of the program's build directory into an
# empty prefix puts the program, its manual page and the example problems in
# place and nothing else; the page renders without warnings; the installed
# program solves every example to the optimum its README records; cpack makes a
# Debian package of the same files; and a configure without GoogleTest still
# builds the program.
# Usage: bash install_test.sh <path-to-orvantis>

source "$(dirname "$0")/lib.sh"

for tool in cmake cpack man dpkg-deb dpkg-shlibdeps tmux; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

BUILD=$(dirname "$(realpath "$1")")
SOURCE=$(realpath "$(dirname "$0")/../..")
VERSION=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD/CMakeCache.txt")

# Checks of files rather than of the screen: no pane to show.
broken() {
    echo "FAIL: $*" >&2
    exit 1
}

EXAMPLES="DIET.MAT INFEAS.MAT PRODPLAN.MAT README TRANSPRT.DIF TRANSPRT.MAT"
MAN_PAGE=share/man/man1/orvantis.1
DOCS=share/doc/orvantis/examples

# The files of an installation, relative to its prefix, sorted.
expected_files() {
    {
        echo bin/orvantis
        echo "$MAN_PAGE"
        for example in $EXAMPLES; do echo "$DOCS/$example"; done
    } | LC_ALL=C sort
}

# ---- cmake --install into an empty prefix
[ -n "$VERSION" ] || broken "no project version in $BUILD/CMakeCache.txt"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
PREFIX=$WORK/prefix
cmake --install "$BUILD" --prefix "$PREFIX" >"$WORK/install.log" 2>&1 ||
    broken "cmake --install failed: $(cat "$WORK/install.log")"
diff <(expected_files) <(cd "$PREFIX" && find . -type f | sed 's|^\./||' | LC_ALL=C sort) ||
    broken "the installed files differ from the expected ones"
[ -x "$PREFIX/bin/orvantis" ] || broken "bin/orvantis is not executable"
cmp -s "$1" "$PREFIX/bin/orvantis" || broken "bin/orvantis is not the program built"
# The page is made from man/orvantis.1.in: the version and the date put in,
# nothing else changed.
MAN_DATE=$(sed -n '2s/^\.TH ORVANTIS 1 "\([0-9]\{4\}-[0-9][0-9]-[0-9][0-9]\)" .*/\1/p' "$PREFIX/$MAN_PAGE")
[ -n "$MAN_DATE" ] || broken "the manual page's .TH line has no date: $(sed -n 2p "$PREFIX/$MAN_PAGE")"
sed -e "s/@PROJECT_VERSION@/$VERSION/g" -e "s/@ORVANTIS_MAN_DATE@/$MAN_DATE/g" "$SOURCE/man/orvantis.1.in" |
    cmp -s - "$PREFIX/$MAN_PAGE" ||
    broken "the manual page is not man/orvantis.1.in with version $VERSION and date $MAN_DATE"
for example in $EXAMPLES; do
    cmp -s "$SOURCE/examples/$example" "$PREFIX/$DOCS/$example" ||
        broken "$DOCS/$example differs from examples/$example"
done

# ---- the installed manual page
RENDERED=$WORK/orvantis.txt
MANWIDTH=80 man -E ascii --warnings -l "$PREFIX/$MAN_PAGE" >"$RENDERED" 2>"$RENDERED.err" ||
    broken "man -l failed: $(cat "$RENDERED.err")"
[ ! -s "$RENDERED.err" ] || broken "man -l warns: $(cat "$RENDERED.err")"
for section in NAME SYNOPSIS DESCRIPTION "MAIN MENU" "EDITING KEYS" "COMMAND LINE" \
    "EXIT STATUS" FILES "SPREADSHEET LAYOUT" RESULTS PRECISION EXAMPLES; do
    grep -qx "$section" "$RENDERED" || broken "the manual page has no $section section"
done
grep -q "orvantis $VERSION" "$RENDERED" || broken "the manual page does not name version $VERSION"
awk 'length > 80 { print NR ": " $0; wide = 1 } END { exit wide }' "$RENDERED" ||
    broken "the manual page has lines wider than 80 columns"

# ---- every example, solved by the installed program
# The README of the examples records each optimum; the installed program must
# reach it. Verdicts and objective values as the solve screen shows them,
# kept in tests/data/example_optima.txt (tests/rerecord.sh writes it again).
OPTIMA="$SOURCE/tests/data/example_optima.txt"
[ -s "$OPTIMA" ] || broken "no recorded optima in $OPTIMA"
e2e_init "$PREFIX/bin/orvantis"
trap 'rm -rf "$WORK"; e2e_cleanup' EXIT
cp "$PREFIX/$DOCS"/*.* "$E2E_DIR/"
# A solve that needs more passes than its file's limit asks whether to double
# it: answered Y, as the batch solve answers it, once at each pass it stops at.
verdict_shown() {
    if screen_has "DOUBLE LIMIT?,Y OR N?"; then
        local at
        at=$(row_text 18)
        [ "$at" = "$answered" ] || { answered=$at; keys y Enter; }
    fi
    screen_has "SOLUTION FOUND"
}
while read -r file verdict objective; do
    grep -q "^$file - " "$PREFIX/$DOCS/README" || broken "the examples' README does not describe $file"
    grep -qF -- "$objective" "$PREFIX/$DOCS/README" ||
        broken "the examples' README does not record the objective $objective of $file"
    start_shell
    launch_to_menu
    keys r
    wait_text 16 13 "ENTER FILE NAME, INCLUDE .DIF OR .MAT EXTENSION"
    keys "$file" Enter
    if [ "${file##*.}" = DIF ]; then
        wait_text 19 18 "ROW OR COLUMN (R OR C) ?"
        keys c
        wait_until "the size of the sheet" screen_has "ROWS =  6   COLUMNS =  6"
        keys Space
    fi
    wait_text 18 33 "CHOICE?"
    keys l
    answered=""
    wait_until "the verdict of $file" verdict_shown
    expect_text 18 3 "$verdict SOLUTION FOUND"
    [ "${objective#-}" != "$objective" ] || objective=" $objective"  # the sign's place
    expect_row 19 "$(printf '  OBJECTIVE FUNCTION VALUE = %-14s ROUNDOFF, RMS =  0' "$objective")"
    keys Space
    wait_text 18 33 "CHOICE?"
    keys q
    expect_restored 0
done <"$OPTIMA"

# ---- the Debian package
PACKAGES=$WORK/packages
cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$PACKAGES" >"$WORK/cpack.log" 2>&1 ||
    broken "cpack -G DEB failed: $(cat "$WORK/cpack.log")"
DEB=$(ls "$PACKAGES"/*.deb 2>/dev/null)
[ "$(echo "$DEB" | wc -w)" = 1 ] || broken "cpack made no single .deb: $(ls "$PACKAGES")"
[ "$(dpkg-deb -f "$DEB" Package)" = orvantis ] || broken "the package is not named orvantis"
[ "$(dpkg-deb -f "$DEB" Version)" = "$VERSION" ] || broken "the package version is not $VERSION"
diff <(expected_files | sed 's|^|usr/|') \
     <(dpkg-deb -c "$DEB" | awk '/^-/ { print $NF }' | sed 's|^\./||' | LC_ALL=C sort) ||
    broken "the package holds other files than the installation"

# ---- set-up without GoogleTest: the tests are left out, the program builds
NOGTEST=$WORK/without-gtest
cmake -S "$SOURCE" -B "$NOGTEST" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON >"$WORK/configure.log" 2>&1 ||
    broken "configuring without GoogleTest failed: $(cat "$WORK/configure.log")"
grep -q "GoogleTest or nlohmann-json was not found: the tests are off" "$WORK/configure.log" ||
    broken "configuring without GoogleTest says nothing of the tests: $(cat "$WORK/configure.log")"
cmake --build "$NOGTEST" --target help | grep -q orvantis_tests &&
    broken "the build without GoogleTest still has the test program"
cmake --build "$NOGTEST" --target orvantis -j4 >"$WORK/build.log" 2>&1 ||
    broken "the program does not build without GoogleTest: $(tail -20 "$WORK/build.log")"
[ -x "$NOGTEST/orvantis" ] || broken "no program built without GoogleTest"
echo "PASS"
