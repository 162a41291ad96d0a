#!/usr/bin/env bash
# Fuzzes the game's readers with libFuzzer under ASan and UBSan, every target at once, each on
# a corpus seeded from the game's own files. Builds with clang in build-fuzz/.
#
#   tests/fuzz/run.sh [SECONDS] [TARGET...]
#
# SECONDS per target (default 60; 0 runs until stopped with Ctrl-C); TARGETs default to all of
# them. The corpora grow in build-fuzz/corpus/<target>/ from run to run. An input that breaks
# a promise is left as build-fuzz/findings/<target>-crash-*: keep it (with a name that says
# what it does) in tests/fuzz/regressions/<target>/, where the ordinary tests replay it.
set -euo pipefail
cd "$(dirname "$0")/../.."
secs=${1:-60}
[ $# -gt 0 ] && shift
all=(save_slot game_xml behaviors_xml resources_xml scenes_xml layout_xml layout_play scenario)
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${all[@]}")
dir=build-fuzz
jobs=$(nproc 2>/dev/null || echo 4)

cmake -S . -B "$dir" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMW_FUZZ=ON \
      -DMW_BUILD_TESTS=OFF -DMW_BUILD_BENCH=OFF >/dev/null
cmake --build "$dir" -j"$jobs" --target marrowdeep $(printf 'fuzz_%s ' "${targets[@]}") >"$dir/build.log" 2>&1 || { tail -n 40 "$dir/build.log"; exit 1; }

# the seeds: the game's own data, layouts and scripts, and slots the game writes
seeds() {
    case $1 in
        save_slot)
            local saves="$dir/seed-saves"
            rm -rf "$saves"
            ASAN_OPTIONS=detect_leaks=0 "$dir/marrowdeep" --script tests/scenarios/durby/autosave_continue.scn \
                --save-dir "$saves" >/dev/null 2>&1 || true
            ls "$saves"/*.save ;;
        layout_xml | layout_play) ls assets/data/scene-*.xml tests/fixture/data/scene-*.xml ;;
        scenario) find tests/scenarios tests/program -name '*.scn' ;;
        *) ls "assets/data/${1%_xml}.xml" "tests/fixture/data/${1%_xml}.xml" ;;
    esac
}

mkdir -p "$dir/findings" "$dir/logs"
pids=()
for t in "${targets[@]}"; do
    corpus="$dir/corpus/$t"
    mkdir -p "$corpus"
    seeds "$t" | while read -r f; do cp "$f" "$corpus/seed-$(basename "$f")"; done
    "$dir/fuzz_$t" "$corpus" -max_total_time="$secs" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$dir/findings/$t-" >"$dir/logs/$t.log" 2>&1 &
    pids+=($!)
done
# Ctrl-C: every fuzzer stops, prints its figures and exits with libFuzzer's status 72
trap 'kill -TERM "${pids[@]}" 2>/dev/null || true' INT TERM
finished() {  # waits for a fuzzer through the trap's interruptions; its exit status
    local st
    while :; do
        st=0
        wait "$1" || st=$?
        kill -0 "$1" 2>/dev/null || return "$st"
    done
}

fail=0
for i in "${!targets[@]}"; do
    t=${targets[$i]}
    status=0
    finished "${pids[$i]}" || status=$?
    [ "$status" -eq 72 ] && status=0
    stat() { grep -ao "$1 *[0-9]*" "$dir/logs/$t.log" | tail -n 1 | grep -o '[0-9]*$' || echo "?"; }
    runs=$(stat 'stat::number_of_executed_units:')
    if [ "$status" -eq 0 ]; then
        echo "fuzz_$t: $runs runs ($(stat 'stat::average_exec_per_sec:') a second), coverage $(stat 'cov:'), no fault"
    else
        fail=1
        echo "fuzz_$t: FAULT after $runs runs (log: $dir/logs/$t.log)"
        grep -aE 'broken promise|ERROR: AddressSanitizer|runtime error|ERROR: libFuzzer|Test unit written' \
            "$dir/logs/$t.log" | head -n 5 | sed 's/^/    /' || true
    fi
done
exit "$fail"
