#!/usr/bin/env bash
# The layers of src/, as the #include lines draw them. A file may include its
# own folder and the layers below it, never a layer above and never a sibling
# folder of its own layer; and no files may include each other in a circle.
#
#   app                                      (the menu, the front ends)
#   storage  editing  solver  interchange    (the commands)
#   core                                     (the record, forms, prompts, files)
#   platform                                 (screen, keys, files, printer)
set -euo pipefail
src="${1:-$(dirname "$0")/../../src}"
cd "$src"

rank() {
    case "$1" in
        platform) echo 0 ;;
        core) echo 1 ;;
        storage | editing | solver | interchange) echo 2 ;;
        app) echo 3 ;;
        main.cpp) echo 4 ;;
        *) echo "unknown folder: $1" >&2; exit 2 ;;
    esac
}

faults=0
edges=$(mktemp)
trap 'rm -f "$edges"' EXIT
while IFS= read -r file; do
    file=${file#./}
    from=${file%%/*}
    while IFS= read -r included; do
        [ -n "$included" ] || continue
        if [ ! -e "$included" ]; then
            echo "$file: includes $included, which is not in src/"
            faults=$((faults + 1))
            continue
        fi
        echo "$file $included" >>"$edges"
        to=${included%%/*}
        [ "$from" = "$to" ] && continue
        if [ "$(rank "$to")" -ge "$(rank "$from")" ]; then
            echo "$file: includes $included, which is not in a layer below $from"
            faults=$((faults + 1))
        fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find . -type f \( -name '*.cpp' -o -name '*.hpp' \) | sort)

if ! tsort "$edges" >/dev/null 2>"$edges.loops"; then
    echo "files include each other in a circle:"
    cat "$edges.loops"
    faults=$((faults + 1))
fi
rm -f "$edges.loops"

if [ "$faults" -gt 0 ]; then
    echo "$faults include fault(s)"
    exit 1
fi
echo "include graph: $(wc -l <"$edges") includes, every one down the layers"
