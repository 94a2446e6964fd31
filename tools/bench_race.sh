#!/usr/bin/env bash
# Prints what a race costs: the processor time of the game, of the sound server and of the X
# server from the press of the race button until the standings open, as a share of one core
# (median of RUNS races for each program given). Each run has its own Xvfb on a free display,
# its own PulseAudio null sink and private home and XDG folders; the game is driven with the
# mouse, as a player would.
#
# Processor time is read in nanoseconds from /proc/PID/task/*/schedstat (time on a processor,
# all threads), so it hardly moves when other programs load the machine, unlike the time on
# the clock. Nothing asks the X server anything while the race runs: the windows are found
# before the press, and the end of the race is the standings window's map, seen as an event
# by a passive listener (xev on the root window) rather than by searching for it.
#
# Last comes the floor: tools/race_floor.cpp, a window of the board's size that repaints as a
# race does (a turned card, then the two cells of a move, 0.36 s apart, 22 cards) and does
# nothing else, run as often in the same conditions. What the game takes beyond it is its own.
#
# Usage: tools/bench_race.sh [RUNS] [QUARLOW ...]   (default 3 runs of build-bench/quarlow)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-3}
shift || true
programs=("$@")
[ ${#programs[@]} -gt 0 ] || programs=(build-bench/quarlow)
for p in "${programs[@]}"; do [ -x "$p" ] || { echo "no program at $p (build it first)"; exit 1; }; done

# Processor time of every thread of a process, in ns. A thread that ends between two readings
# takes its time with it: the sum is then low, and the run says so.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%d\n", s }'; }
threads() { ls /proc/"$1"/task | sort | tr '\n' ' '; }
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

# wait_mapped TITLE SECONDS < EVENTS: reads xev's root-window events until a window titled
# TITLE is mapped; one name request per map, none while nothing happens.
wait_mapped() {
    local line id map=0
    while IFS= read -r -t "$2" line; do
        case $line in
        MapNotify*) map=1 ;;
        *"window 0x"*)
            [ $map = 1 ] || continue
            map=0
            id=$(sed -n 's/.*window \(0x[0-9a-f]*\),.*/\1/p' <<<"$line")
            [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ] && return 0
            ;;
        *) map=0 ;;
        esac
    done
    return 1
}

one_race() {
    local exe=$1 work
    work=$(mktemp -d)
    mkdir -m 700 "$work/xdg"
    mkdir -p "$work/home" "$work/data" "$work/config" "$work/state" "$work/cache"
    HOME=$work XDG_RUNTIME_DIR=$work/xdg pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
        --load="module-null-sink sink_name=nullsink" --load=module-native-protocol-unix >/dev/null 2>&1 &
    local pulse=$!
    # Xvfb picks a free display itself and writes its number once it accepts clients.
    Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
    local xvfb=$!
    for _ in $(seq 50); do [ -S "$work/xdg/pulse/native" ] && [ -s "$work/display" ] && break; sleep 0.1; done
    (
        export DISPLAY=":$(head -1 "$work/display")" PULSE_SERVER="unix:$work/xdg/pulse/native"
        HOME=$work/home XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state \
            XDG_CACHE_HOME=$work/cache XDG_RUNTIME_DIR=$work/xdg "$exe" --seed 7 >/dev/null 2>&1 &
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
        h=$(xdotool getwindowgeometry --shell "$board" | sed -n 's/^HEIGHT=//p')
        local y=$((483 + h - 530))
        xdotool mousemove --window "$board" 33 "$y"
        # Listen for maps before the press; give the listener its selection, and the game
        # time to settle after the summary, then take the first readings.
        mkfifo "$work/events"
        xev -root -event substructure >"$work/events" &
        local listener=$!
        exec 4<"$work/events"
        sleep 1
        local g0 p0 x0 t0 g1 p1 x1 t1 tasks0 ok=1
        tasks0=$(threads "$app")
        g0=$(cpu_ns "$app") p0=$(cpu_ns "$pulse") x0=$(cpu_ns "$xvfb") t0=$(date +%s%N)
        xdotool click 1
        wait_mapped Standings 90 <&4 || ok=0
        g1=$(cpu_ns "$app") p1=$(cpu_ns "$pulse") x1=$(cpu_ns "$xvfb") t1=$(date +%s%N)
        [ "$(threads "$app")" = "$tasks0" ] || echo "a thread of the game started or ended during the race" >&2
        kill "$listener" "$app" 2>/dev/null
        wait "$listener" "$app" 2>/dev/null
        [ $ok = 1 ] || { echo "the standings did not open" >&2; exit 1; }
        echo "$(((t1 - t0) / 1000)) $(((g1 - g0) / 1000)) $(((p1 - p0) / 1000)) $(((x1 - x0) / 1000))"
    )
    kill "$pulse" "$xvfb" 2>/dev/null
    wait "$pulse" "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}

# One run of the floor on its own display; prints its span and processor time in microseconds.
one_floor() {
    local work display
    work=$(mktemp -d)
    Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
    local xvfb=$!
    for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
    display=":$(head -1 "$work/display")"
    mkdir -m 700 "$work/xdg"
    DISPLAY=$display HOME=$work XDG_RUNTIME_DIR=$work/xdg XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache \
        XDG_DATA_HOME=$work/data XDG_STATE_HOME=$work/state "$floor"
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

for exe in "${programs[@]}"; do
    results=()
    for _ in $(seq "$runs"); do results+=("$(one_race "$exe")"); done
    col() { printf '%s\n' "${results[@]}" | awk -v c="$1" '{ print $c }' | median; }
    # Shares from each run, then their medians; times in microseconds.
    share() { printf '%s\n' "${results[@]}" | awk -v c="$1" '{ printf "%.4f\n", 100 * $c / $1 }' | median; }
    printf '%s\n' "${results[@]}" | awk '{ printf "  race %.2f s: game %.1f ms, sound server %.1f ms, X server %.1f ms\n",
        $1 / 1e6, $2 / 1e3, $3 / 1e3, $4 / 1e3 }'
    awk -v e="$exe" -v r="$(col 1)" -v n="$runs" -v g="$(col 2)" -v s="$(col 3)" -v x="$(col 4)" \
        -v gs="$(share 2)" -v ss="$(share 3)" -v xs="$(share 4)" 'BEGIN {
        printf "%s: race %.2f s (medians of %d); share of a core: game %.3f %% (%.1f ms), sound server %.3f %% (%.1f ms), X server %.3f %% (%.1f ms)\n",
            e, r / 1e6, n, gs, g / 1e3, ss, s / 1e3, xs, x / 1e3 }'
done

floor=build-bench/race_floor
[ -d build-bench ] && cmake --build build-bench --target race_floor >/dev/null 2>&1 || true
if [ -x "$floor" ]; then
    results=()
    for _ in $(seq "$runs"); do results+=("$(one_floor)"); done
    awk -v n="$runs" -v s="$(printf '%s\n' "${results[@]}" | awk '{ print $1 }' | median)" \
        -v c="$(printf '%s\n' "${results[@]}" | awk '{ print $2 }' | median)" \
        -v cs="$(printf '%s\n' "${results[@]}" | awk '{ printf "%.4f\n", 100 * $2 / $1 }' | median)" 'BEGIN {
        printf "floor (%s, no sound): race %.2f s (medians of %d); share of a core: %.3f %% (%.1f ms)\n",
            "tools/race_floor.cpp", s / 1e6, n, cs, c / 1e3 }'
else
    echo "floor: build-bench/race_floor is not built (cmake --build build-bench --target race_floor)"
fi
