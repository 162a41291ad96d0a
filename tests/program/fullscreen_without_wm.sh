#!/usr/bin/env bash
# Full screen on an X server without a window manager, where it cannot be had: after F11,
# and after F11 twice, the window is as it was and a click on Back in the suitcase lock
# (scene 74) leaves it. The window is played from outside, as a player plays it: xdotool's
# keys and clicks on a bare Xvfb, the scene read from the frame log the window writes.
# Usage: fullscreen_without_wm.sh MARROWDEEP ASSETS PREPARE.scn (exit 77: no Xvfb or xdotool)
set -u
bin=$1 assets=$2 prepare=$3
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing (./setup.sh installs it)"; exit 77; }
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# the scene of the last frame the window logged (its log is written in blocks: the last line
# may be cut short, and is left out)
scene() { sed '$d' "$1" 2>/dev/null | awk '$1 == "frame" { s = $5 } END { print s }'; }
# waits up to $3 seconds for the scene of log $1 to be (=) or to leave (!=) scene $2
await() {
    local log=$1 want=$2 secs=$3 op=${4:-=} s
    for _ in $(seq 1 $((secs * 10))); do
        s=$(scene "$log")
        if [ "$op" = = ] && [ "$s" = "$want" ]; then return 0; fi
        if [ "$op" != = ] && [ -n "$s" ] && [ "$s" != "$want" ]; then return 0; fi
        sleep 0.1
    done
    return 1
}

# One play on an X server of its own, larger than the window so that full screen would
# show: continue into the lock, F11 `presses` times, then Back.
play() {
    local name=$1 presses=$2 log=$tmp/$1.log out=$tmp/$1.out saves=$tmp/$1-saves xvfb game win geometry
    mkdir -p "$saves"
    "$bin" --script "$prepare" --data "$assets" --save-dir "$saves" > "$out" 2>&1 ||
        { echo "FAIL: $name: preparing the save: $(cat "$out")"; return 1; }
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3> "$tmp/$name.display" 2> /dev/null &
    xvfb=$!
    for _ in $(seq 1 100); do [ -s "$tmp/$name.display" ] && break; sleep 0.1; done
    export DISPLAY=:$(head -1 "$tmp/$name.display")
    env -u SDL_VIDEODRIVER MW_FRAME_LOG="$log" SDL_AUDIODRIVER=dummy \
        "$bin" --data "$assets" --save-dir "$saves" > "$out" 2>&1 &
    game=$!
    local status=1
    # a click at window pixel x y (the stage drawn twice over in the 960x640 window)
    click() { xdotool mousemove --window "$win" "$1" "$2" sleep 0.1 click 1; }
    # the boot plays its splashes first: under the sanitizers on a busy machine that is slow
    if ! await "$log" 31 150; then
        local alive=no
        kill -0 "$game" 2>/dev/null && alive=yes
        echo "FAIL: $name: no title menu (game running: $alive, frames logged: $(grep -c '^frame' "$log" 2>/dev/null), last scene: $(scene "$log"), display :${DISPLAY#:})"
    else
        win=$(xdotool search --name '^Marrowdeep$' | head -1)
        sleep 1
        click 480 488  # Continue
        if ! await "$log" 74 15; then
            echo "FAIL: $name: Continue did not reach the suitcase lock (scene $(scene "$log"))"
        else
            sleep 2.5  # its fade-in
            for _ in $(seq 1 "$presses"); do
                xdotool mousemove --window "$win" 480 320 key F11
                sleep 1.5
            done
            geometry=$(xdotool getwindowgeometry "$win" | awk '/Geometry:/ { print $2 }')
            click 872 584  # Back, at the stage's (436, 292)
            if [ "$geometry" != 960x640 ]; then
                echo "FAIL: $name: the window became $geometry"
            elif ! await "$log" 74 10 '!='; then
                echo "FAIL: $name: F11 $presses times, and Back did not leave the suitcase lock"
            else
                status=0
            fi
        fi
    fi
    kill -TERM "$game" 2>/dev/null
    wait "$game"
    kill -TERM "$xvfb" 2>/dev/null
    wait "$xvfb"
    return $status
}

fail=0
play once 1 & once=$!
play twice 2 & twice=$!
wait "$once" || fail=1
wait "$twice" || fail=1
exit $fail
