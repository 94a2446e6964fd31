#!/usr/bin/env bash
# The real program as a player meets it: started on a real (virtual) display, driven with real
# pointer clicks and keys through the splash, a deal, a bet, the summary, a race to its finish
# and the standings, on the real clock, while a sound server records what it plays.
# Screenshots of every step are left in OUT, and screenshot-board.png, the board mid-race.
# A second run has no SOUND folder, no help texts and no sound server; neither run may write
# anything to its error output.
#
# Usage: run_e2e.sh QUARLOW_EXECUTABLE OUT_FOLDER
# Needs DISPLAY (an X server) and PULSE_SERVER (a server with a sink named nullsink);
# without them it reports a skip (77).
set -uo pipefail
exe=$(readlink -f "$1")
out=$2
mkdir -p "$out"
. "$(dirname "$0")/lib.sh"
fresh_user_folders "$out/user"
rm -f "$out"/*.png
[ -n "${DISPLAY:-}" ] && [ -n "${PULSE_SERVER:-}" ] || { echo "no display or sound server: skipped"; exit 77; }
command -v xdotool >/dev/null || { echo "xdotool missing"; exit 1; }

fail() {
    echo "FAIL: $*"
    [ -n "${app:-}" ] && kill "$app" 2>/dev/null
    [ -n "${rec:-}" ] && kill "$rec" 2>/dev/null
    exit 1
}
shot() { import -window root "$out/$1.png" 2>/dev/null || true; }


play_one_race() {
    local run=$1
    fresh_user_folders "$out/user-$run" # each run a first start: no game to resume
    "$exe" >"$out/$run.log" 2>&1 &
    app=$!
    splash=$(wait_window '^Quarlow$' 20) || fail "$run: the splash did not open"
    sleep 0.5
    shot "$run-1-splash"
    click_at "$splash" 407 334 # the spot at 378,309 (59 x 51)
    # The board has the same caption; wait for a visible one that is not the splash.
    board=
    for _ in $(seq 100); do
        board=$(xdotool search --onlyvisible --name '^Quarlow$' 2>/dev/null | grep -vx "$splash" | head -1)
        [ -n "$board" ] && break
        sleep 0.1
    done
    [ -n "$board" ] || fail "$run: the board did not open"
    xdotool search --onlyvisible --name '^Quarlow$' | grep -qx "$splash" && fail "$run: the splash stayed open"
    sleep 0.5
    shot "$run-2-board"

    xdotool windowfocus --sync "$board" 2>/dev/null || true
    xdotool key --window "$board" alt+f
    sleep 0.3
    shot "$run-3-menu"
    xdotool key d
    bet=$(wait_window '^Bet$' 15) || {
        # a track with five of a suit: answer the redeal notice and deal again
        redeal=$(wait_window '^Redeal$' 2) || fail "$run: neither the bet screen nor the redeal notice opened"
        click_at "$redeal" 193 223
        xdotool key --window "$board" alt+f
        sleep 0.3
        xdotool key d
        bet=$(wait_window '^Bet$' 15) || fail "$run: the bet screen did not open"
    }
    sleep 0.3
    click_at "$bet" 122 148 # the box of horse 2
    sleep 0.2
    click_at "$bet" 265 172 # $50
    sleep 0.2
    shot "$run-4-bet"
    click_at "$bet" 193 229 # Next
    summary=$(wait_window '^Summary$' 10) || fail "$run: the race summary did not open"
    sleep 0.3
    shot "$run-5-summary"
    click_at "$summary" 193 229
    wait_gone '^Summary$' || fail "$run: the summary did not close"
    sleep 0.3

    board_click 33 483 # the race button
    sleep 3
    # The board mid-race, cropped to its window: the screenshot of the desktop metadata.
    if [ "$run" = full ]; then
        eval "$(xdotool getwindowgeometry --shell "$board")"
        import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out/screenshot-board.png" 2>/dev/null ||
            true
    fi
    sleep 3
    shot "$run-6-race"
    standings=$(wait_window '^Standings$' 40) || fail "$run: the standings did not open after the race"
    sleep 0.8
    shot "$run-7-standings"
    click_at "$standings" 193 229
    wait_gone '^Standings$' || fail "$run: the standings did not close"
    sleep 0.8
    shot "$run-8-after-race"

    # Exit from the menu: the program ends with status 0.
    xdotool key --window "$board" alt+f
    sleep 0.3
    xdotool key e
    for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$app" 2>/dev/null && fail "$run: the program did not end on Exit"
    wait "$app"
    local status=$?
    [ "$status" -eq 0 ] || fail "$run: exit status $status"
    app=
    echo "$run: splash, deal, bet, summary, race, standings and exit all worked"
}

# Run 1: the program as built, recording the sound server's output.
parecord --device=nullsink.monitor --file-format=wav "$out/recording.wav" &
rec=$!
sleep 0.3
play_one_race full
kill "$rec" 2>/dev/null
wait "$rec" 2>/dev/null
rms=$(sox "$out/recording.wav" -n stat 2>&1 | sed -n 's/^RMS *amplitude: *//p')
echo "recorded RMS amplitude: $rms"
awk -v r="$rms" 'BEGIN { exit !(r > 0.001) }' || fail "the recording of the deal and the race is silent"

# Run 2: the same program with no SOUND folder, no help texts and no sound server. The game
# survives all of that by design, so it has nothing to say about it on its error output.
bare=$(mktemp -d)
cp "$exe" "$bare/"
exe="$bare/$(basename "$exe")"
PULSE_SERVER="unix:$bare/no-sound-server" play_one_race bare
rm -rf "$bare"
[ -s "$out/bare.log" ] && { cat "$out/bare.log"; fail "bare: the program wrote to its error output"; }
[ -s "$out/full.log" ] && { cat "$out/full.log"; fail "full: the program wrote to its error output"; }
echo "2 passed, 0 failed"
