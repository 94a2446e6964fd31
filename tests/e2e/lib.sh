# Helpers shared by the end-to-end scripts that drive the real program through xdotool.
# Sourced; the caller sets `board` before using board_click.

# wait_window PATTERN [SECONDS [EXCEPT_ID]]: waits for a visible window whose title matches
# PATTERN (other than EXCEPT_ID) and prints its id.
wait_window() {
    local pattern=$1 limit=${2:-20} id
    for _ in $(seq $((limit * 10))); do
        id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | grep -vx "${3:-none}" | head -1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

# wait_gone PATTERN [EXCEPT_ID]: waits up to 10 s until no visible window other than EXCEPT_ID
# has a title matching PATTERN.
wait_gone() {
    for _ in $(seq 100); do
        xdotool search --onlyvisible --name "$1" 2>/dev/null | grep -qvx "${2:-none}" || return 0
        sleep 0.1
    done
    return 1
}

# click_at WINDOW X Y: a left click at window coordinates.
click_at() { xdotool mousemove --window "$1" "$2" "$3" sleep 0.1 click 1; }

# board_click X Y: a click on the board's table; its client area starts below the menu bar, so
# the window's height minus the table's 530 is added.
board_click() {
    local h
    h=$(xdotool getwindowgeometry --shell "$board" | sed -n 's/^HEIGHT=//p')
    click_at "$board" "$1" $(($2 + h - 530))
}

# fresh_user_folders DIR: the game's own files (saved game, statistics, settings) go to new, empty
# folders under DIR, never to the real user's; each call starts from nothing again.
fresh_user_folders() {
    rm -rf "$1"
    mkdir -p "$1/data" "$1/config" "$1/state" "$1/cache"
    export XDG_DATA_HOME="$1/data" XDG_CONFIG_HOME="$1/config" XDG_STATE_HOME="$1/state" \
        XDG_CACHE_HOME="$1/cache"
}
