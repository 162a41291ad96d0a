#!/usr/bin/env bash
# A script that cannot be read is a wrong script: one line with the reason, and exit status 2,
# never "0 passed, 0 failed" with nothing checked.
set -u
bin=$1 data=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/folder.scn"
fail=0
for script in "$tmp/folder.scn" "$tmp/missing.scn"; do
    out=$("$bin" --script "$script" --data "$data" --save-dir "$tmp/saves" 2>&1)
    got=$?
    [ "$got" -eq 2 ] || { echo "FAIL: $script: exit $got, wanted 2: $out"; fail=1; }
    [ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || { echo "FAIL: $script: not one line: $out"; fail=1; }
    case "$out" in *"$script"*"cannot read"*) ;; *) echo "FAIL: $script: no reason in: $out"; fail=1 ;; esac
done
exit $fail
