#!/usr/bin/env bash
# The real program on a desktop of its own: a private X server whose configured density is set
# the way desktops set it (the Xft.dpi resource), with a window manager (openbox) that frames,
# places and closes windows.
#  - the large-fonts check: the message and the end of the program, or the splash, by density;
#  - the splash, the board and the help window centred by their outer frame, and a board taller
#    than the screen kept on it with its menu bar reachable;
#  - the board closed through the window manager while the bet screen is open;
#  - the splash's or the board's native window destroyed by another program;
#  - game dialogs destroyed or unmapped by another program: answered as their close would, or
#    shown again;
#  - game files that are no files: the deal sound a link to an endless /proc file, the rules
#    page a FIFO or such a link; the program stays small and SIGTERM ends it.
# Every case must end the program with status 0.
#
# Usage: windows_e2e.sh QUARLOW_EXECUTABLE OUT_FOLDER
# Runs where a display is available to the tests (DISPLAY set); it still uses a server of its own,
# since the density and the window manager would disturb other tests. Skips (77) otherwise.
set -uo pipefail
exe=$(readlink -f "$1")
out=$2
mkdir -p "$out"
. "$(dirname "$0")/lib.sh"
fresh_user_folders "$out/user"
[ -n "${DISPLAY:-}" ] || { echo "no display: skipped"; exit 77; }
for tool in Xvfb openbox xrdb xdotool xprop xwininfo; do
    command -v "$tool" >/dev/null || { echo "$tool missing: skipped"; exit 77; }
done

app=
xpid=
wmpid=
failures=0
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null
    [ -n "$wmpid" ] && kill "$wmpid" 2>/dev/null
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
    wait 2>/dev/null
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
    [ -n "$app" ] && kill -9 "$app" 2>/dev/null && wait "$app" 2>/dev/null
    app=
    return 1
}

# A server that keeps its resources when its last client leaves (-noreset), on a free number.
display=150
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp -noreset >"$out/xvfb.log" 2>&1 &
xpid=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb
HOME="$out" openbox >"$out/openbox.log" 2>&1 &
wmpid=$!
for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
readonly screen_w=1280 screen_h=1024

set_dpi() { echo "Xft.dpi: $1" | xrdb -merge; }

# The visible top-level windows titled exactly $1, one id a line.
windows_titled() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null; }
# The window's type as the window manager sees it (the first one given): DIALOG, UTILITY, NORMAL...
window_type() { xprop -id "$1" _NET_WM_WINDOW_TYPE 2>/dev/null | sed -n 's/^[^=]*= _NET_WM_WINDOW_TYPE_\([A-Z]*\).*/\1/p'; }
# Waits for a visible window titled $1 of type $2; prints its id.
wait_window() {
    local id
    for _ in $(seq $((${3:-15} * 10))); do
        for id in $(windows_titled "$1"); do
            [ "$(window_type "$id")" = "$2" ] && { echo "$id"; return 0; }
        done
        sleep 0.1
    done
    return 1
}
# Waits up to $1 seconds for the program to end; 0 when it ended with status 0.
wait_end() {
    for _ in $(seq $(($1 * 10))); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$app" 2>/dev/null && return 1
    wait "$app"
    local status=$?
    app=
    return "$status"
}
# Starts the game (or $game) with private home and XDG folders, after the words in "$@" (env
# and its settings).
game=$exe
start() {
    local home
    home=$(mktemp -d "$out/home.XXXXXX")
    HOME=$home XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config XDG_STATE_HOME=$home/state \
        XDG_CACHE_HOME=$home/cache "$@" "$game" >>"$out/quarlow.log" 2>&1 &
    app=$!
}

# The outer frame of a window: "x y width height", from its client area and the frame's
# extents as the window manager publishes them.
frame_of() {
    local info ext
    info=$(xwininfo -id "$1") || return 1
    ext=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ')
    [ -n "$ext" ] || ext=0,0,0,0
    awk -v e="$ext" '
        /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF }
        END { split(e, m, ","); print x - m[1], y - m[3], w + m[1] + m[2], h + m[3] + m[4] }' <<<"$info"
}
# Waits up to 3 s for the frame of $1 to stand centred on the screen within a pixel, then
# checks that it stays so; the caption $2 names it in the report.
check_centred() {
    local f
    for _ in $(seq 30); do
        f=$(frame_of "$1")
        if awk -v sw=$screen_w -v sh=$screen_h '{ exit !((2*$1 + $3 - sw)^2 <= 4 && (2*$2 + $4 - sh)^2 <= 4 && $3 > 0) }' <<<"$f"; then
            sleep 0.5
            f=$(frame_of "$1")
            awk -v sw=$screen_w -v sh=$screen_h '{ exit !((2*$1 + $3 - sw)^2 <= 4 && (2*$2 + $4 - sh)^2 <= 4) }' <<<"$f" &&
                { echo "$2 centred: frame $f"; return 0; }
            fail "$2 moved off centre: frame $f"
            return 1
        fi
        sleep 0.1
    done
    fail "$2 not centred by its frame: frame $f on a ${screen_w}x$screen_h screen"
}
# A framed window has extents from the window manager; without them the check means nothing.
check_framed() {
    xprop -id "$1" _NET_FRAME_EXTENTS | grep -q '= [0-9]*, [0-9]*, [1-9]' || fail "$2 has no title bar from the window manager"
}
# Opens the board from the splash's spot (at 378,309, 59 x 51, scaled by $2); prints its id.
open_board() {
    local splash=$1 scale=${2:-1} board
    xdotool mousemove --window "$splash" $((407 * scale)) $((334 * scale)) sleep 0.1 click 1
    board=$(wait_window Quarlow NORMAL 10) || return 1
    echo "$board"
}
# Opens the bet screen from the board's menu, answering redeal notices with Escape.
open_bet() {
    local board=$1 bet
    for _ in $(seq 10); do
        xdotool windowactivate --sync "$board" 2>/dev/null
        xdotool key alt+f
        sleep 0.3
        xdotool key d
        for _ in $(seq 100); do
            bet=$(windows_titled Bet | head -1)
            [ -n "$bet" ] && { echo "$bet"; return 0; }
            if [ -n "$(windows_titled Redeal)" ]; then
                sleep 0.3
                xdotool key Escape
                for _ in $(seq 30); do [ -z "$(windows_titled Redeal)" ] && break; sleep 0.1; done
                [ -z "$(windows_titled Redeal)" ] || { echo "Escape left the redeal notice open" >&2; return 1; }
                break
            fi
            sleep 0.1
        done
    done
    return 1
}

# 1. The large-fonts check by the desktop's density: 1440 / dpi rounding to 12 (116 to 125).
while read -r dpi expected extra; do
    set_dpi "$dpi"
    case=$([ -n "$extra" ] && echo "$dpi dpi, $extra" || echo "$dpi dpi")
    start env ${extra:+$extra}
    if [ "$expected" = message ]; then
        box=$(wait_window Quarlow DIALOG 15) || { fail "$case: no message box"; continue; }
        [ -z "$(wait_window Quarlow UTILITY 1)" ] || { fail "$case: the splash opened with the message"; continue; }
        xwininfo -id "$box" -tree >"$out/box-$dpi.txt"
        xdotool windowactivate --sync "$box" 2>/dev/null
        xdotool key Return
        # Nothing else opens after OK: the program ends.
        for _ in $(seq 20); do
            [ -n "$(windows_titled Quarlow)" ] || break
            sleep 0.1
        done
        wait_end 10 || { fail "$case: the program did not end with status 0 after OK"; continue; }
        echo "$case: the large-fonts message, and the program ended after OK"
    else
        splash=$(wait_window Quarlow UTILITY 15) || { fail "$case: no splash"; continue; }
        [ -z "$(windows_titled Quarlow | while read -r id; do window_type "$id"; done | grep DIALOG)" ] ||
            { fail "$case: a message box came with the splash"; continue; }
        kill -TERM "$app"
        wait_end 10 || { fail "$case: the program did not end on SIGTERM"; continue; }
        echo "$case: the splash, no message"
    fi
done <<'EOF'
120 message
116 message
125 message
115 splash
126 splash
96 splash
144 splash
96 splash QT_SCALE_FACTOR=1.25
EOF
set_dpi 96

# 2. Centred by the frame: the splash, the board, and the help window from the board's menu.
start
if splash=$(wait_window Quarlow UTILITY 15); then
    check_framed "$splash" splash && check_centred "$splash" splash
    if board=$(open_board "$splash"); then
        check_framed "$board" board && check_centred "$board" board
        xdotool windowactivate --sync "$board" 2>/dev/null
        xdotool key alt+h
        sleep 0.3
        xdotool key r
        if help=$(wait_window 'Quarlow - Help' UTILITY 10); then
            check_framed "$help" "help window" && check_centred "$help" "help window"
            xdotool key Escape
        else
            fail "the help window did not open"
        fi

        # 3. The board closed through the window manager while the bet screen is open.
        if bet=$(open_bet "$board"); then
            sleep 0.5
            # The close button at the right of the board's title bar, as the player would click it.
            read -r fx fy fw _ <<<"$(frame_of "$board")"
            top=$(xprop -id "$board" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | cut -d, -f3 | tr -d ' ')
            xdotool mousemove $((fx + fw - top / 2 - 4)) $((fy + top / 2)) sleep 0.2 click 1
            if wait_end 10; then
                echo "board closed by its close button under the bet screen: the program ended, status 0"
            else
                import -window root "$out/close-under-bet.png" 2>/dev/null
                fail "closing the board under the bet screen did not end the program with status 0"
            fi
        else
            fail "the bet screen did not open"
        fi
    else
        fail "the board did not open"
    fi
else
    fail "no splash"
fi
[ -n "$app" ] && { kill "$app"; wait_end 10; }

# 4. A board taller than the screen (twice the size on a 1024-line screen) keeps its bottom row
# on it (the race button, the deck, the results and the link; the menus answer their keys): the
# frame rises to bring that row up to the screen's edge (openbox, which places the frame by its
# own rule, leaves it up to a title bar's height short of it).
start env QT_SCALE_FACTOR=2
if splash=$(wait_window Quarlow UTILITY 15) && board=$(open_board "$splash" 2); then
    sleep 1
    f=$(frame_of "$board")
    awk -v sw=$screen_w '{ b = $2 + $4 - 1024; exit !($2 < 0 && $4 > 1024 && b >= 0 && b <= 30 && (2*$1 + $3 - sw)^2 <= 4) }' <<<"$f" &&
        echo "tall board kept on the screen: frame $f" || fail "tall board not kept on the screen: frame $f"
else
    fail "no tall board"
fi
[ -n "$app" ] && { kill "$app"; wait_end 10; }

# 5. Another program destroys the native window of the splash, then of the board (xdotool's
# windowclose is XDestroyWindow): the program ends as File > Exit does.
for which in splash board; do
    start
    splash=$(wait_window Quarlow UTILITY 15) || { fail "no splash"; continue; }
    target=$splash
    if [ "$which" = board ]; then
        target=$(open_board "$splash") || { fail "the board did not open"; continue; }
        sleep 0.5
    fi
    xdotool windowclose "$target"
    wait_end 10 || { fail "the $which's window destroyed: the program did not end with status 0"; continue; }
    echo "the $which's window destroyed: the program ended, status 0"
done

# 6. Another program destroys or unmaps a game dialog's window. The bet screen destroyed is
# shown again, and answers; the race summary destroyed answers "OK", which arms the race
# button; a dialog unmapped is mapped again.
start
if splash=$(wait_window Quarlow UTILITY 15) && board=$(open_board "$splash") && bet=$(open_bet "$board"); then
    sleep 0.5
    xdotool windowunmap "$bet"
    if again=$(wait_window Bet DIALOG 5); then
        echo "the bet screen unmapped: mapped again"
    else
        fail "the bet screen unmapped: not shown again"
    fi
    bet=${again:-$bet}
    xdotool windowclose "$bet"
    sleep 0.5
    if again=$(wait_window Bet DIALOG 5) && [ "$again" != "$bet" ]; then
        echo "the bet screen destroyed: shown again in a new window"
        # A horse and an amount from the keyboard, then Next: the summary follows.
        xdotool windowfocus --sync "$again" 2>/dev/null
        xdotool key s sleep 0.2 key 1 sleep 0.2 key Return
        if summary=$(wait_window Summary DIALOG 10); then
            sleep 0.5
            xdotool windowclose "$summary"
            for _ in $(seq 50); do [ -z "$(windows_titled Summary)" ] && break; sleep 0.1; done
            [ -z "$(windows_titled Summary)" ] && kill -0 "$app" 2>/dev/null &&
                echo "the race summary destroyed: answered OK, the game goes on" ||
                fail "the race summary destroyed: still open, or the program ended"
        else
            fail "the bet screen shown again did not answer: no summary"
        fi
    else
        fail "the bet screen destroyed: not shown again"
    fi
else
    fail "no bet screen to destroy"
fi
[ -n "$app" ] && { kill "$app"; wait_end 10 || fail "SIGTERM after the dialogs: no status 0"; }

# 7. Game files that are no files, in a copy of the game's folder: the deal sound a link to
# /proc/self/pagemap (read before any window), the rules page a FIFO or that link (read by Help >
# Rules). The game opens, stays small, and SIGTERM ends it with status 0 within 3 s.
rss_mb() { awk '/^VmRSS/ { print int($2 / 1024) }' "/proc/$1/status" 2>/dev/null; }
for case in sound-pagemap rules-fifo rules-pagemap; do
    copy="$out/files-$case"
    rm -rf "$copy" && mkdir -p "$copy"
    cp "$exe" "$copy/" && cp -r "$(dirname "$exe")/SOUND" "$(dirname "$exe")"/*.txt "$copy/"
    case $case in
    sound-pagemap) ln -sf /proc/self/pagemap "$copy/SOUND/DEALSOFT.WAV" ;;
    rules-fifo) rm -f "$copy/rules.txt" && mkfifo "$copy/rules.txt" ;;
    rules-pagemap) ln -sf /proc/self/pagemap "$copy/rules.txt" ;;
    esac
    game="$copy/$(basename "$exe")"
    start
    game=$exe
    splash=$(wait_window Quarlow UTILITY 15) || { fail "$case: no splash"; continue; }
    board=$(open_board "$splash") || { fail "$case: no board"; continue; }
    xdotool windowactivate --sync "$board" 2>/dev/null
    xdotool key alt+h
    sleep 0.3
    xdotool key r
    help=$(wait_window 'Quarlow - Help' UTILITY 10) || { fail "$case: the help window did not open"; continue; }
    sleep 0.5
    rss=$(rss_mb "$app")
    [ "${rss:-9999}" -lt 300 ] || { fail "$case: $rss MB resident"; continue; }
    kill -TERM "$app"
    wait_end 3 || { fail "$case: SIGTERM did not end the program with status 0 within 3 s"; continue; }
    echo "$case: help shown, $rss MB resident, SIGTERM ended it with status 0"
done

if [ "$failures" -gt 0 ]; then
    echo "$failures failed"
    exit 1
fi
echo "all passed"
