#!/usr/bin/env bash
# A damaged save slot: logged, renamed aside (nothing deleted), and the game starts as if
# there were none.
set -u
bin=$1 assets=$2 script=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/saves"
printf 'not a save at all' > "$tmp/saves/mySave.save"
"$bin" --script "$script" --data "$assets" --save-dir "$tmp/saves" || exit 1
if [ -e "$tmp/saves/mySave.save" ]; then echo "FAIL: the damaged slot is still in place"; exit 1; fi
if ! ls "$tmp/saves" | grep -q 'mySave.save.damaged'; then echo "FAIL: the damaged slot was not kept aside"; exit 1; fi
grep -q 'not a save at all' "$tmp/saves"/mySave.save.damaged* || { echo "FAIL: the kept slot lost its bytes"; exit 1; }
