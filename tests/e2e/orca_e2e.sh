#!/usr/bin/env bash
# One race played by keys while Orca, a real screen reader, listens: what it speaks is checked
# (orca_e2e.py). Orca, the accessibility bus and the game share a private D-Bus session, a
# window manager (openbox), a silent sound server and private HOME and XDG folders.
#
# Usage: orca_e2e.sh QUARLOW_EXECUTABLE OUT_FOLDER [SEED]
# Needs DISPLAY; without it, a skip (77).
set -uo pipefail
exe=$(readlink -f "$1")
out=$(mkdir -p "$2" && readlink -f "$2")
seed=${3:-11}
here=$(dirname "$(readlink -f "$0")")
rm -f "$out"/*.log "$out"/*.txt
[ -n "${DISPLAY:-}" ] || { echo "no display: skipped"; exit 77; }
for tool in xdotool openbox xprop dbus-run-session orca gsettings pulseaudio; do
    command -v "$tool" >/dev/null || { echo "$tool missing"; exit 1; }
done
py=python3
[ -x /usr/bin/python3 ] && py=/usr/bin/python3
"$py" -c 'import pyatspi' 2>/dev/null || { echo "python3-pyatspi missing"; exit 1; }

T=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$T"
}
trap cleanup EXIT
export HOME=$T/home XDG_DATA_HOME=$T/data XDG_CONFIG_HOME=$T/config XDG_STATE_HOME=$T/state \
    XDG_CACHE_HOME=$T/cache XDG_RUNTIME_DIR=$T/xdg
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_STATE_HOME" "$XDG_CACHE_HOME"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
# Orca writes its debug log in blocks; line-buffered, each line is there as it is spoken.
mkdir -p "$XDG_DATA_HOME/orca"
printf 'import orca.debug as debug\ndebug.debugFile.reconfigure(line_buffering=True)\n' \
    >"$XDG_DATA_HOME/orca/orca-customizations.py"

. "$here/../../tools/common.sh"
start_sound_server "$T/sound"

openbox --sm-disable >"$out/openbox.log" 2>&1 &
pids+=($!)
wm_running() {
    local check
    check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # //p')
    [ -n "$check" ] && xprop -id "$check" >/dev/null 2>&1
}
for _ in $(seq 50); do wm_running && break; sleep 0.1; done

dbus-run-session -- "$py" "$here/orca_e2e.py" "$exe" "$out" "$seed"
