#!/usr/bin/env bash
# A whole race with the keyboard alone, on a real (virtual) display: no click anywhere, so every
# window must take the keyboard focus by itself. Played twice: with no window manager (nothing
# but the game itself gives a window the focus there), then under a real one (openbox).
# Splash (Return), File > Deal (alt+F, D), the bet screen with Tab and Space, the summary
# (Return), the race button (Space), the standings (Return), the current standings link (Tab,
# Return), Help > Rules (alt+H, R) closed with Return, and File > Exit. On the way, alt+F and
# Return while no deal can start (during the race) must not end the game, and every dialog must
# be transient for the board.
#
# Usage: keyboard_e2e.sh QUARLOW_EXECUTABLE OUT_FOLDER
# Needs DISPLAY (an X server without a window manager of its own); without it, a skip (77).
set -uo pipefail
exe=$(readlink -f "$1")
out=$2
mkdir -p "$out"
. "$(dirname "$0")/lib.sh"
fresh_user_folders "$out/user"
rm -f "$out"/*.png "$out"/*.log
[ -n "${DISPLAY:-}" ] || { echo "no display: skipped"; exit 77; }
for tool in xdotool openbox xprop; do
    command -v "$tool" >/dev/null || { echo "$tool missing"; exit 1; }
done

app= wm=
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null
    [ -n "$wm" ] && kill "$wm" 2>/dev/null
    wait 2>/dev/null
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    import -window root "$out/failure.png" 2>/dev/null
    exit 1
}
step() { echo "ok: $*"; }

# The window that has the keyboard must be `id`: keys reach it without a click. Under a window
# manager that is its active window; without one, the X input focus.
expect_active() {
    local active
    for _ in $(seq 30); do
        if [ -n "$wm" ]; then active=$(xdotool getactivewindow 2>/dev/null); else active=$(xdotool getwindowfocus 2>/dev/null); fi
        [ "$active" = "$1" ] && return 0
        sleep 0.1
    done
    fail "$2 did not take the keyboard focus (active window $active, expected $1)"
}
expect_transient() {
    local owner
    owner=$(xprop -id "$1" WM_TRANSIENT_FOR 2>/dev/null | sed -n 's/.*window id # //p')
    [ -n "$owner" ] && [ $((owner)) -eq $((board)) ] || fail "$2 is not transient for the board ($owner)"
}
alive() { kill -0 "$app" 2>/dev/null; }
# A window manager runs when the window the root names as its check window exists (a manager
# that has ended leaves the property behind).
wm_running() {
    local check
    check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # //p')
    [ -n "$check" ] && xprop -id "$check" >/dev/null 2>&1
}

play() {
echo "-- $1"
fresh_user_folders "$out/user-${1// /-}"
"$exe" >"$out/game-$1.log" 2>&1 &
app=$!
splash=$(wait_window '^Quarlow$' 20) || fail "the splash did not open"
expect_active "$splash" "the splash"
sleep 0.5
xdotool key Return
board=$(wait_window '^Quarlow$' 10 "$splash") || fail "Return on the splash did not open the board"
wait_gone '^Quarlow$' "$board" || fail "the splash stayed open"
expect_active "$board" "the board"
step "splash passed with Return; the board has the focus"

deal() {
    xdotool key alt+f
    sleep 0.4
    xdotool key "$1"
}
deal d
for _ in 1 2 3; do
    bet=$(wait_window '^Bet$' 10) && break
    redeal=$(wait_window '^Redeal$' 2) || fail "neither the bet screen nor the redeal notice opened"
    expect_active "$redeal" "the redeal notice"
    xdotool key Return
    wait_gone '^Redeal$' || fail "Return did not close the redeal notice"
    deal d
done
[ -n "$bet" ] || fail "the bet screen did not open"
expect_active "$bet" "the bet screen"
expect_transient "$bet" "the bet screen"
sleep 0.3
# The first horse has the focus: Tab to diamonds, Space; then Tab through clubs, hearts and $10
# to $25, Space; Return is "Next ". The summary opens only when both were chosen.
xdotool key Tab space
sleep 0.2
xdotool key Tab Tab Tab Tab space
sleep 0.2
import -window root "$out/bet.png" 2>/dev/null
# Return held for 2 s (the X server repeats it, marking some repeats only): "Next " once, and the
# summary that opens stays open.
xdotool keydown Return
sleep 2
xdotool keyup Return
summary=$(wait_window '^Summary$' 10) || fail "Tab, Space and a held Return on the bet screen did not bet"
sleep 0.5
xdotool search --onlyvisible --name '^Summary$' >/dev/null || fail "a held Return pressed through the summary"
expect_active "$summary" "the summary"
expect_transient "$summary" "the summary"
sleep 0.3
xdotool key Return
wait_gone '^Summary$' || fail "Return did not close the summary"
expect_active "$board" "the board after the summary"
step "bet with Tab, Space and a held Return (Next once); summary closed with Return"

sleep 0.3
xdotool key space
sleep 1.5
standings=$(xdotool search --onlyvisible --name '^Standings$' 2>/dev/null | head -1)
[ -z "$standings" ] || fail "the race ended too soon to check the menu"
# During the race the deal item is unavailable: alt+F, Return must leave the game running.
xdotool key alt+f
sleep 0.4
import -window root "$out/menu-during-race.png" 2>/dev/null
xdotool key Return
sleep 0.5
alive || fail "alt+F, Return during the race ended the game"
xdotool key Escape Escape # the menu, then the menu bar
step "Space pressed the race button; alt+F, Return during the race did nothing"

standings=$(wait_window '^Standings$' 40) || fail "the standings did not open after the race"
expect_active "$standings" "the standings"
expect_transient "$standings" "the standings"
sleep 0.5
xdotool key Return
wait_gone '^Standings$' || fail "Return did not close the standings"
sleep 0.8
step "standings closed with Return"

# The board's link to the current standings is in the Tab chain.
xdotool key Tab
sleep 0.2
xdotool key Return
current=$(wait_window '^Current standings$' 10) || fail "Tab, Return did not open the current standings"
expect_active "$current" "the current standings"
expect_transient "$current" "the current standings"
xdotool key Return
wait_gone '^Current standings$' || fail "Return did not close the current standings"
step "current standings opened with Tab, Return and closed with Return"

expect_active "$board" "the board after the current standings"
xdotool key alt+h
sleep 0.4
xdotool key r
help=$(wait_window '^Quarlow - Help$' 10) || fail "alt+H, R did not open the help window"
expect_active "$help" "the help window"
expect_transient "$help" "the help window"
sleep 0.3
xdotool key Return
wait_gone '^Quarlow - Help$' || fail "Return did not close the help window"
step "help opened with alt+H, R and closed with Return"

expect_active "$board" "the board after the help"
deal e
for _ in $(seq 50); do alive || break; sleep 0.1; done
alive && fail "File > Exit from the keyboard did not end the game"
wait "$app"
status=$?
app=
[ "$status" -eq 0 ] || fail "exit status $status"
step "File > Exit with alt+F, E"
}

wm_running && fail "the display already has a window manager"
play "no window manager"
openbox --sm-disable >"$out/openbox.log" 2>&1 &
wm=$!
for _ in $(seq 50); do wm_running && break; sleep 0.1; done
wm_running || fail "openbox did not start"
play openbox
echo "2 passed, 0 failed"
