#!/usr/bin/env bash
# Prints what the game costs around its sound: time to the first window, shared objects
# loaded and resident memory 3 s after start, streams left on the sound server and the CPU
# used by the game and by the sound server over 10 s of idling after the splash's sound.
# Runs on a private virtual display and a private sound server with a silent output.
#
# Then times the sound path itself (tools/sound_benchmark.cpp), and plays a deal and a 36-card
# race with the game's timing while recording the output's monitor at the server's default
# latency: the cards heard there, and how late.
#
# Usage: bench_audio.sh [BUILD_DIR=build]
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/common.sh
dir=${1:-build}
if [ "$dir" = build ]; then
    install_packages $BUILD_PACKAGES $TEST_PACKAGES
    build_tree build -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
exe=$(readlink -f "$dir/quarlow")

work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

start_sound_server "$work"
pulse=${pids[-1]}
start_display "$work"

ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)

t0=$(date +%s%N)
"$exe" >"$work/game.log" 2>&1 &
game=$!
pids+=($game)
until xdotool search --onlyvisible --name '^Quarlow$' >/dev/null 2>&1; do sleep 0.01; done
t1=$(date +%s%N)
echo "first window after: $(((t1 - t0) / 1000000)) ms"
sleep 3
echo "shared objects: $(grep -o '/[^ ]*\.so[.0-9]*$' "/proc/$game/maps" | sort -u | wc -l)"
grep -E '^VmRSS' "/proc/$game/status"
for lib in Multimedia gst pulse sndfile krb5 Qt6Network; do
    printf '  %-11s %s\n' "$lib" "$(grep -o '/[^ ]*\.so[.0-9]*$' "/proc/$game/maps" | sort -u | grep -c "$lib" || true)"
done
echo "threads: $(ls "/proc/$game/task" | wc -l)"
# The splash's sound lasts 3.8 s; the silent output reports the end up to 2 s later.
for _ in $(seq 100); do [ "$(pactl list short sink-inputs | wc -l)" -eq 0 ] && break; sleep 0.1; done
t2=$(date +%s%N)
echo "streams on the server $(((t2 - t0) / 1000000)) ms after start: $(pactl list short sink-inputs | wc -l)"
g0=$(ticks "$game") p0=$(ticks "$pulse")
sleep 10
g1=$(ticks "$game") p1=$(ticks "$pulse")
echo "idle CPU over 10 s: game $(((g1 - g0) * 1000 / hz)) ms, sound server $(((p1 - p0) * 1000 / hz)) ms"
echo "streams on the server after idling: $(pactl list short sink-inputs | wc -l)"
kill "$game" 2>/dev/null || true
if [ -x "$dir/sound_benchmark" ]; then "$dir/sound_benchmark" 10; fi
