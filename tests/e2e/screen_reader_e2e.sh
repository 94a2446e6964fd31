#!/usr/bin/env bash
# The game as a screen reader reads it: the real program on a real (virtual) display under
# openbox, inside a private D-Bus session with the accessibility bus, driven with keys and read
# back over AT-SPI (screen_reader_e2e.py). The accessible trees after the deal and after the race
# are left in OUT.
#
# Usage: screen_reader_e2e.sh QUARLOW_EXECUTABLE OUT_FOLDER
# Needs DISPLAY; without it, a skip (77).
set -uo pipefail
exe=$(readlink -f "$1")
out=$2
here=$(dirname "$(readlink -f "$0")")
mkdir -p "$out"
. "$(dirname "$0")/lib.sh"
fresh_user_folders "$out/user"
[ -n "${DISPLAY:-}" ] || { echo "no display: skipped"; exit 77; }
for tool in xdotool openbox xprop dbus-run-session; do
    command -v "$tool" >/dev/null || { echo "$tool missing"; exit 1; }
done
# Debian's own Python, which python3-pyatspi installs into, even when another one comes first.
py=python3
[ -x /usr/bin/python3 ] && py=/usr/bin/python3
"$py" -c 'import pyatspi' 2>/dev/null || { echo "python3-pyatspi missing"; exit 1; }

openbox --sm-disable >"$out/openbox.log" 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null; wait 2>/dev/null' EXIT
# Ready once the window the root names as the manager's check window exists.
wm_running() {
    local check
    check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # //p')
    [ -n "$check" ] && xprop -id "$check" >/dev/null 2>&1
}
for _ in $(seq 50); do wm_running && break; sleep 0.1; done

dbus-run-session -- "$py" "$here/screen_reader_e2e.py" "$exe" "$out"
