#!/usr/bin/env bash
# The program on bad game data: start-up stops with one line naming the file, the element and
# the problem, and exit status 2; the same data with the fault mended plays.
set -u
bin=$1 fixture=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp -r "$fixture" "$tmp/assets"
fail=0

run() {  # expected-status expected-text...
    local want=$1; shift
    out=$("$bin" --headless --data "$tmp/assets" --save-dir "$tmp/saves" 2>&1)
    got=$?
    if [ "$got" -ne "$want" ]; then echo "FAIL: exit $got, wanted $want: $out"; fail=1; fi
    for text in "$@"; do
        case "$out" in *"$text"*) ;; *) echo "FAIL: no \"$text\" in: $out"; fail=1 ;; esac
    done
    if [ "$want" -ne 0 ] && [ "$(printf '%s\n' "$out" | wc -l)" -ne 1 ]; then
        echo "FAIL: not one line: $out"; fail=1
    fi
}

run 0
first=$(ls "$tmp/assets/data"/scene-*.xml | head -n 1)
name=$(basename "$first")
cp "$first" "$tmp/keep.xml"
printf '<scene id="1"><actor n="1"\n' > "$first"          # truncated XML
run 2 "$name"
sed 's/<actor \([^>]*\)type="[0-9]*"/<actor \1type="99999"/' "$tmp/keep.xml" > "$first"   # unknown actor type
run 2 "$name" "99999"
sed 's|</scene>|stray\ntext</scene>|' "$tmp/keep.xml" > "$first"   # stray text over two lines
run 2 "$name" 'unexpected text "stray\ntext"'
cp "$tmp/keep.xml" "$first"
cp "$tmp/assets/data/game.xml" "$tmp/game.xml"
sed 's/initScene="[0-9]*"/initScene="1\&#10;112"/' "$tmp/game.xml" > "$tmp/assets/data/game.xml"   # a newline in a value
run 2 "game.xml" '"1\n112"'
rm "$tmp/assets/data/game.xml"                            # a missing file
run 2 "game.xml"
[ "$fail" -eq 0 ] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
exit "$fail"
