#!/usr/bin/env bash
# The real program with a sound server that freezes mid-race (kill -STOP): the race still runs
# to its end, the standings open and the program exits cleanly from its menu. The program gets
# a sound server of its own, so the freeze touches nothing else.
#
# Usage: run_e2e_frozen_sound.sh QUARLOW_EXECUTABLE OUT_FOLDER
# Needs DISPLAY (an X server) and pulseaudio; without them it reports a skip (77).
set -uo pipefail
exe=$(readlink -f "$1")
out=$2
mkdir -p "$out"
. "$(dirname "$0")/lib.sh"
fresh_user_folders "$out/user-frozen"
rm -f "$out"/frozen-*.png
[ -n "${DISPLAY:-}" ] || { echo "no display: skipped"; exit 77; }
command -v pulseaudio >/dev/null || { echo "no pulseaudio: skipped"; exit 77; }
command -v xdotool >/dev/null || { echo "xdotool missing"; exit 1; }

work=$(mktemp -d)
app= pulse=
cleanup() {
    [ -n "$pulse" ] && kill -CONT "$pulse" 2>/dev/null
    [ -n "$app" ] && kill "$app" 2>/dev/null
    [ -n "$pulse" ] && kill "$pulse" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}
shot() { import -window root "$out/frozen-$1.png" 2>/dev/null || true; }

mkdir -m 700 -p "$work/xdg"
HOME="$work" XDG_RUNTIME_DIR="$work/xdg" pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
    --load="module-null-sink sink_name=nullsink" --load=module-native-protocol-unix >"$work/pulse.log" 2>&1 &
pulse=$!
for _ in $(seq 50); do [ -S "$work/xdg/pulse/native" ] && break; sleep 0.1; done
[ -S "$work/xdg/pulse/native" ] || { cat "$work/pulse.log"; fail "the sound server did not start"; }
export PULSE_SERVER="unix:$work/xdg/pulse/native"

cpu_ms() { awk -v hz="$(getconf CLK_TCK)" '{ print int(($14 + $15) * 1000 / hz) }' "/proc/$1/stat"; }

"$exe" >"$out/frozen.log" 2>&1 &
app=$!
splash=$(wait_window '^Quarlow$' 20) || fail "the splash did not open"
sleep 0.5
click_at "$splash" 407 334
board=
for _ in $(seq 100); do
    board=$(xdotool search --onlyvisible --name '^Quarlow$' 2>/dev/null | grep -vx "$splash" | head -1)
    [ -n "$board" ] && break
    sleep 0.1
done
[ -n "$board" ] || fail "the board did not open"
sleep 0.5

xdotool windowfocus --sync "$board" 2>/dev/null || true
xdotool key --window "$board" alt+f
sleep 0.3
xdotool key d
bet=$(wait_window '^Bet$' 15) || {
    redeal=$(wait_window '^Redeal$' 2) || fail "neither the bet screen nor the redeal notice opened"
    click_at "$redeal" 193 223
    xdotool key --window "$board" alt+f
    sleep 0.3
    xdotool key d
    bet=$(wait_window '^Bet$' 15) || fail "the bet screen did not open"
}
sleep 0.3
click_at "$bet" 122 148 # the box of horse 2
sleep 0.2
click_at "$bet" 265 172 # $50
sleep 0.2
click_at "$bet" 193 229 # Next
summary=$(wait_window '^Summary$' 10) || fail "the race summary did not open"
sleep 0.3
click_at "$summary" 193 229
wait_gone '^Summary$' || fail "the summary did not close"
sleep 0.3

cpu0=$(cpu_ms "$app")
t0=$(date +%s%N)
board_click 33 483 # the race button
sleep 1
kill -STOP "$pulse"
echo "sound server frozen 1 s into the race"
shot 1-race
standings=$(wait_window '^Standings$' 60) || fail "the race did not end while the sound server was frozen"
t1=$(date +%s%N)
echo "race to standings: $(((t1 - t0) / 1000000)) ms, game CPU $(($(cpu_ms "$app") - cpu0)) ms"
sleep 0.8
shot 2-standings
click_at "$standings" 193 229
wait_gone '^Standings$' || fail "the standings did not close"
sleep 0.5

xdotool key --window "$board" alt+f
sleep 0.3
xdotool key e
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && fail "the program did not end on Exit with the sound server frozen"
wait "$app"
status=$?
app=
[ "$status" -eq 0 ] || fail "exit status $status"
kill -CONT "$pulse"
echo "race, standings and exit all worked with the sound server frozen"
