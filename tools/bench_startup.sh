#!/usr/bin/env bash
# Prints what starting the game costs next to an empty Qt main window with a menu, measured
# from outside by the X server: the time from the process's start to its first window mapped
# and to its first drawing into it (medians over RUNS runs of each, alternating, and their
# ratios, run by run), the resident and proportional memory, shared objects and threads 3 s
# after the start, the time from a click on the splash's spot to the board's window mapped and
# drawn, the memory 2 s after the board is up (the program as a player has it), and what each
# shared library costs there (resident and proportional, from /proc/PID/smaps of the last run).
# A benchmark: it prints figures, it judges none.
#   tools/bench_startup.sh [RUNS]        (default 15)
# With BASELINE=path/to/another/quarlow that build runs too, in turn with the other two, in a
# third column: a branch against its base in the same conditions.
# Uses the display in DISPLAY, or starts a virtual one (Xvfb) when none is set. Both programs
# play to a private sound server with a silent output (PulseAudio null sink).
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/common.sh
runs=${1:-15}
install_packages $BUILD_PACKAGES xvfb xauth pulseaudio libxcb1-dev libxcb-xtest0-dev libxcb-damage0-dev

build=build-bench
configure_tree $build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build $build --target quarlow empty_window
cc -O2 -Wall -o $build/map_timer tools/map_timer.c -lxcb -lxcb-xtest -lxcb-damage

work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
    give_back $build
}
trap cleanup EXIT

mkdir -p "$work/home"
start_sound_server "$work"
[ -n "${DISPLAY:-}" ] || start_display "$work"

# The same surroundings for both programs: a fresh home, the private sound server, the X platform.
run() {
    env HOME="$work/home" XDG_RUNTIME_DIR="$work/xdg" PULSE_SERVER="unix:$work/xdg/pulse/native" \
        QT_QPA_PLATFORM=xcb "$build/map_timer" "$@"
}

# The spot on the splash that opens the board: 59 x 51 at 378, 309; clicked in its middle.
click=$((378 + 59 / 2)),$((309 + 51 / 2))
: >"$work/empty" && : >"$work/game" && : >"$work/base"
for i in $(seq "$runs"); do
    run -s 3000 -m "$work/empty.smaps" -- "$build/empty_window" >>"$work/empty"
    run -s 3000 -c "$click" -m "$work/game.smaps" -- "$build/quarlow" >>"$work/game"
    if [ -n "${BASELINE:-}" ]; then run -s 3000 -c "$click" -- "$BASELINE" >>"$work/base"; fi
    printf '.' >&2
done
echo >&2

# median FILE KEY: the median of KEY=value over the runs in FILE.
median() {
    grep -oE "(^| )$2=[-0-9.]+" "$1" | cut -d= -f2 | sort -g |
        awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.1f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
range() {
    grep -oE "(^| )$2=[-0-9.]+" "$1" | cut -d= -f2 | sort -g | awk 'NR == 1 { lo = $1 } { hi = $1 } END { print lo "-" hi }'
}

cell() { [ -s "$1" ] && echo "$(median "$1" "$2") [$(range "$1" "$2")]" || true; }
row() { printf '%-24s %24s %24s %24s\n' "$1" "${3-$(cell "$work/empty" "$2")}" "$(cell "$work/game" "$2")" "$(cell "$work/base" "$2")"; }
echo "Start-up over $runs runs each, alternating (medians; range in brackets)"
printf '%-24s %24s %24s %24s\n' "" "empty window" "game" "${BASELINE:+baseline}"
for key in map_ms paint_ms cpu_ms rss_kb pss_kb so threads; do row "$key" "$key"; done
row "board mapped after click" click_ms ""
row "board drawn after click" click_paint_ms ""
row "rss_kb, board up" board_rss_kb "$(cell "$work/empty" rss_kb)"
row "pss_kb, board up" board_pss_kb "$(cell "$work/empty" pss_kb)"
for f in game base; do
    [ -s "$work/$f" ] || continue
    awk -v n="$f" -v g="$(median "$work/$f" map_ms)" -v e="$(median "$work/empty" map_ms)" \
        -v gp="$(median "$work/$f" paint_ms)" -v ep="$(median "$work/empty" paint_ms)" \
        -v gc="$(median "$work/$f" cpu_ms)" -v ec="$(median "$work/empty" cpu_ms)" \
        'BEGIN { printf "%s / empty: first window mapped %.2f, drawn %.2f; processor time to the map %.2f\n", n, g / e, gp / ep, gc / ec }'
done
# Run by run: each game run against the empty window run just before it.
paste -d' ' <(grep -oE "(^| )map_ms=[-0-9.]+" "$work/empty" | cut -d= -f2) \
    <(grep -oE "(^| )map_ms=[-0-9.]+" "$work/game" | cut -d= -f2) |
    awk '$1 > 0 && $2 > 0 { print $2 / $1 }' | sort -g | awk '{ v[NR] = $1; if ($1 <= 1.3) ok++ }
        END { printf "game / empty, first window mapped, run by run: median %.2f, quartiles %.2f-%.2f, range %.2f-%.2f; %d of %d runs at 1.3 or below\n",
            NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2, v[int((NR + 3) / 4)], v[int((3 * NR + 3) / 4)], v[1], v[NR], ok, NR }'

# smaps_by_object FILE: resident and proportional kB per mapped file (anonymous memory and the
# heap under their own names), largest first.
smaps_by_object() {
    awk '/^[0-9a-f]+-[0-9a-f]+ / { n = $6 == "" ? "[anonymous]" : $6; sub(/.*\//, "", n); next }
         /^Rss:/ { r[n] += $2 } /^Pss:/ { p[n] += $2 }
         END { for (k in r) printf "%d %d %s\n", r[k], p[k], k }' "$1" | sort -rn
}
for f in empty game; do
    [ -s "$work/$f.smaps" ] || continue
    echo
    echo "$f: memory by mapping (kB, last run; the game's with the board up), top 10 of resident"
    smaps_by_object "$work/$f.smaps" | head -10 | awk '{ printf "  %8d rss %8d pss  %s\n", $1, $2, $3 }'
done
if [ -s "$work/game.smaps" ] && [ -s "$work/empty.smaps" ]; then
    # What the game maps beyond an empty Qt window: mostly the sound stack (the PulseAudio client,
    # libsndfile and the codecs it links).
    echo
    echo "game: shared objects the empty window does not map (kB, resident and proportional)"
    smaps_by_object "$work/game.smaps" | grep '\.so' |
        awk 'NR == FNR { if ($3 ~ /\.so/) seen[$3] = 1; next } !($3 in seen) {
            printf "  %8d rss %8d pss  %s\n", $1, $2, $3; r += $1; p += $2 }
            END { printf "  %8d rss %8d pss  in all\n", r, p }' <(smaps_by_object "$work/empty.smaps") -
fi
echo
echo "times in ms from the process's start (from the click); paint = first drawing into the window;"
echo "cpu = processor time the program had used (all threads) when its first window was mapped"
echo "memory and threads read 3 s after the start, and 2 s after the board's map (the empty window's 3 s figure"
echo "beside it); so = distinct shared objects mapped"
