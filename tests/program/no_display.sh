#!/usr/bin/env bash
# The windowed program where there is no display: one line saying so, and exit status 2;
# --headless on the same machine still plays.
set -u
bin=$1 data=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 30 "$bin" --data "$data" --save-dir "$tmp/saves" 2>&1)
got=$?
[ "$got" -eq 2 ] || { echo "FAIL: exit $got, wanted 2: $out"; fail=1; }
lines=$(printf '%s\n' "$out" | grep -c .)
[ "$lines" -eq 1 ] || { echo "FAIL: $lines lines, wanted 1: $out"; fail=1; }
case "$out" in *"no display"*) ;; *) echo "FAIL: no \"no display\" in: $out"; fail=1 ;; esac
printf 'scene 112\nwait 100\nexpect scene 112\n' > "$tmp/one.scn"
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 30 "$bin" --script "$tmp/one.scn" --data "$data" \
    --save-dir "$tmp/saves" >/dev/null 2>&1 || { echo "FAIL: --script without a display"; fail=1; }
exit $fail
