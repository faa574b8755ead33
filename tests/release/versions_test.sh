# Every version a hand-written file of the source tree names is the version
# of project() in CMakeLists.txt: the program's name followed by a version
# of three parts (the --version line, the .deb's file name), and the title
# screen's "VERSION" with the first two parts or all three. The files made
# by the build (the manual page, the package) take it from project() and
# name none here; a file that still does is caught when the version moves.
# Usage: bash versions_test.sh <source-directory>

set -u

SOURCE=${1:?usage: versions_test.sh <source-directory>}
cd "$SOURCE" || { echo "FAIL: no source directory $SOURCE" >&2; exit 1; }

VERSION=$(sed -n 's/^project(orvantis VERSION \([0-9][0-9.]*\)[ )].*/\1/p' CMakeLists.txt)
[[ $VERSION =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] ||
    { echo "FAIL: no version of three parts in project() of CMakeLists.txt: '$VERSION'" >&2; exit 1; }
TITLE=${VERSION%.*}

# The text files of the source tree, outside the build trees and the fuzz
# corpora (generated inputs, not documents).
files() {
    find . \( -path ./.git -o -path ./build -o -path './build-*' -o -path ./fuzz/corpus \) -prune -o \
        -type f -print | LC_ALL=C sort
}

# A version named: the program's name and three parts, or VERSION and two or three.
NAMED='[Oo][Rr][Vv][Aa][Nn][Tt][Ii][Ss][ _-]v?[0-9]+\.[0-9]+\.[0-9]+|VERSION v?[0-9]+\.[0-9]+(\.[0-9]+)?'

checked=0
wrong=0
while IFS= read -r file; do
    grep -Iq . "$file" 2>/dev/null || continue  # binary or empty
    while IFS=: read -r line text; do
        # CMake's own VERSION keywords: the minimum CMake and project() itself.
        [[ $text =~ cmake_minimum_required|^project\( ]] && continue
        while IFS= read -r found; do
            number=${found##*[ _-]}
            number=${number#v}
            case $found in
                VERSION*) [[ $number == *.*.* ]] && expected=$VERSION || expected=$TITLE ;;
                *) expected=$VERSION ;;
            esac
            checked=$((checked + 1))
            if [ "$number" != "$expected" ]; then
                echo "FAIL: ${file#./}:$line: '$found' names $number, project() has $VERSION (expected $expected)" >&2
                wrong=$((wrong + 1))
            fi
        done < <(grep -oE "$NAMED" <<<"$text")
    done < <(grep -nE "$NAMED" "$file")
done < <(files)

# The title's tests and the README always name it: none found means the
# search itself is broken.
[ "$checked" -gt 0 ] || { echo "FAIL: no version named anywhere: the search finds nothing" >&2; exit 1; }
[ "$wrong" -eq 0 ] || { echo "FAIL: $wrong of $checked versions differ from project()'s $VERSION" >&2; exit 1; }
echo "PASS: $checked versions named, all $VERSION (title $TITLE)"
