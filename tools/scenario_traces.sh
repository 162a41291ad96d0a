#!/usr/bin/env bash
# Plays every scenario script under tests/scenarios/ with --trace and keeps what each prints,
# one file a script, so that two builds can be compared byte for byte:
#   tools/scenario_traces.sh build/marrowdeep OUT          write OUT/<script>.trace
#   tools/scenario_traces.sh --compare OLD NEW             differ? list the scripts, exit 1
# Each script saves into a fresh folder of its own, so no run sees another's slot.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

if [ "${1:-}" = --compare ]; then
  old=$2 new=$3
  status=0
  for f in "$old"/*.trace; do
    n=$(basename "$f")
    if ! cmp -s "$f" "$new/$n"; then echo "differs: $n"; status=1; fi
  done
  for f in "$new"/*.trace; do
    [ -e "$old/$(basename "$f")" ] || { echo "new: $(basename "$f")"; status=1; }
  done
  [ $status = 0 ] && echo "$(ls "$old"/*.trace | wc -l) traces identical"
  exit $status
fi

bin=$(realpath "$1") out=$2
mkdir -p "$out"
saves=$(mktemp -d)
trap 'rm -rf "$saves"' EXIT
cd "$root"
while IFS= read -r scn; do
  rel=${scn#tests/scenarios/}
  name=${rel//\//.}
  data=assets
  case $rel in fixture/*) data=tests/fixture ;; esac
  mkdir -p "$saves/$name"
  # the status is part of the record: a script that starts failing shows as a difference
  set +e
  "$bin" --script "$scn" --trace --data "$data" --save-dir "$saves/$name" >"$out/$name.trace" 2>&1
  echo "exit $?" >>"$out/$name.trace"
  set -e
done < <(find tests/scenarios -name '*.scn' | sort)
echo "$(find "$out" -name '*.trace' | wc -l) traces in $out"
