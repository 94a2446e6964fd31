#!/usr/bin/env bash
# Prints what a race costs: the processor time of the game and of the sound server from the
# press of the race button until the standings open, as a share of one core (median of RUNS
# races for each program given). Each run has its own Xvfb and PulseAudio null sink, and the
# game is driven with the mouse, as a player would.
#
# Usage: tools/bench_race.sh [RUNS] [QUARLOW ...]   (default 3 runs of build-bench/quarlow)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-3}
shift || true
programs=("$@")
[ ${#programs[@]} -gt 0 ] || programs=(build-bench/quarlow)
for p in "${programs[@]}"; do [ -x "$p" ] || { echo "no program at $p (build it first)"; exit 1; }; done

ticks=$(getconf CLK_TCK)
cpu_ms() { awk -v t="$ticks" '{ print ($14 + $15) * 1000 / t }' "/proc/$1/stat"; }
wait_window() {
    local id
    for _ in $(seq $(($2 * 10))); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}
click_at() { xdotool mousemove --window "$1" "$2" "$3" sleep 0.1 click 1; }

one_race() {
    local exe=$1 work
    work=$(mktemp -d)
    mkdir -m 700 "$work/xdg"
    HOME=$work XDG_RUNTIME_DIR=$work/xdg pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
        --load="module-null-sink sink_name=nullsink" --load=module-native-protocol-unix >/dev/null 2>&1 &
    local pulse=$!
    local display=150
    while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
    Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    local xvfb=$!
    for _ in $(seq 50); do [ -S "$work/xdg/pulse/native" ] && [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
    (
        export DISPLAY=":$display" PULSE_SERVER="unix:$work/xdg/pulse/native"
        "$exe" --seed 7 >/dev/null 2>&1 &
        local app=$! splash board bet summary h
        splash=$(wait_window '^Quarlow$' 20)
        sleep 0.5
        click_at "$splash" 407 334
        sleep 1
        board=$(xdotool search --onlyvisible --name '^Quarlow$' | head -1)
        xdotool windowfocus --sync "$board" 2>/dev/null || true
        xdotool key --window "$board" alt+f
        sleep 0.3
        xdotool key d
        bet=$(wait_window '^Bet$' 15)
        sleep 0.3
        click_at "$bet" 122 148
        sleep 0.2
        click_at "$bet" 265 172
        sleep 0.2
        click_at "$bet" 193 229
        summary=$(wait_window '^Summary$' 10)
        sleep 0.3
        click_at "$summary" 193 229
        sleep 1
        h=$(xdotool getwindowgeometry --shell "$board" | sed -n 's/^HEIGHT=//p')
        local g0 p0 t0 g1 p1 t1
        g0=$(cpu_ms "$app") p0=$(cpu_ms "$pulse") t0=$(date +%s%N)
        click_at "$board" 33 $((483 + h - 530))
        wait_window '^Standings$' 60 >/dev/null
        g1=$(cpu_ms "$app") p1=$(cpu_ms "$pulse") t1=$(date +%s%N)
        kill "$app" 2>/dev/null
        wait "$app" 2>/dev/null
        awk -v g=$((${g1%.*} - ${g0%.*})) -v p=$((${p1%.*} - ${p0%.*})) -v ms=$(((t1 - t0) / 1000000)) \
            'BEGIN { printf "%d %d %d\n", ms, g, p }'
    )
    kill "$pulse" "$xvfb" 2>/dev/null
    wait "$pulse" "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

for exe in "${programs[@]}"; do
    results=()
    for _ in $(seq "$runs"); do results+=("$(one_race "$exe")"); done
    race=$(printf '%s\n' "${results[@]}" | awk '{ print $1 }' | median)
    game=$(printf '%s\n' "${results[@]}" | awk '{ print $2 }' | median)
    server=$(printf '%s\n' "${results[@]}" | awk '{ print $3 }' | median)
    awk -v e="$exe" -v r="$race" -v g="$game" -v s="$server" -v n="$runs" 'BEGIN {
        printf "%s: race %.1f s (median of %d); game %d ms = %.2f %% of a core; sound server %d ms = %.2f %%\n",
            e, r / 1000, n, g, 100 * g / r, s, 100 * s / r }'
done
