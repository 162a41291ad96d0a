#!/usr/bin/env bash
# Sanitizer builds: a window run that the player closes ends with exit status 0 (what the
# system libraries keep is suppressed), while a leak of our own still fails the run.
# The window is closed as a desktop closes it: SIGTERM, which SDL turns into its quit event.
set -u

if [ "${1:-}" = --run-and-close ]; then  # OUT COMMAND...: the window's output goes to OUT
    out=$2; shift 2
    "$@" > "$out" 2>&1 &
    pid=$!
    for _ in $(seq 1 300); do  # until the boot splash is up (at most a minute)
        grep -q "Switching to scene" "$out" && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.2
    done
    sleep 1
    kill -TERM "$pid" 2>/dev/null
    wait "$pid"
    exit $?
fi

bin=$1 probe=$2 data=$3 supp=$4
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$supp" SDL_AUDIODRIVER=dummy
fail=0

check() {  # name status output-file
    if [ "$2" -ne 0 ] || grep -q "Sanitizer" "$3"; then
        echo "FAIL: $1: exit $2:"; grep -v "^Missing\|^Switching" "$3" | head -40; fail=1
    fi
}

# the offscreen driver draws through the OpenGL drivers, as a desktop does
SDL_VIDEODRIVER=offscreen "$0" --run-and-close "$tmp/offscreen.out" "$bin" --data "$data" --save-dir "$tmp/saves"
check offscreen $? "$tmp/offscreen.out"
if command -v xvfb-run >/dev/null; then
    # the X11 path also meets D-Bus
    env -u SDL_VIDEODRIVER xvfb-run -a "$0" --run-and-close "$tmp/x11.out" "$bin" --data "$data" --save-dir "$tmp/saves"
    check x11 $? "$tmp/x11.out"
fi

out=$(SDL_VIDEODRIVER=offscreen "$probe" 2>&1)
got=$?
[ "$got" -eq 0 ] || { echo "FAIL: probe without a leak: exit $got: $out"; fail=1; }
out=$(SDL_VIDEODRIVER=offscreen "$probe" --leak 2>&1)
got=$?
if [ "$got" -eq 0 ]; then echo "FAIL: a leak of ours passed: $out"; fail=1; fi
case "$out" in
    *"LeakSanitizer: detected memory leaks"*loseAnAllocationOfOurOwn*) ;;
    *) echo "FAIL: the report does not name our leak: $out"; fail=1 ;;
esac
exit $fail
