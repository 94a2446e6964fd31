#!/usr/bin/env bash
# A game that survives the end of the program (resume_e2e.py), on a real (virtual) display under
# openbox, inside a private D-Bus session, with user folders of its own.
#
# Usage: resume_e2e.sh QUARLOW_EXECUTABLE OUT_FOLDER
# Needs DISPLAY; without it, a skip (77).
set -uo pipefail
exe=$(readlink -f "$1")
out=$2
here=$(dirname "$(readlink -f "$0")")
mkdir -p "$out"
rm -f "$out"/*.png "$out"/*.log
. "$here/lib.sh"
fresh_user_folders "$out/user"
[ -n "${DISPLAY:-}" ] || { echo "no display: skipped"; exit 77; }
for tool in xdotool openbox xprop dbus-run-session import; do
    command -v "$tool" >/dev/null || { echo "$tool missing"; exit 1; }
done
py=python3
[ -x /usr/bin/python3 ] && py=/usr/bin/python3
"$py" -c 'import pyatspi' 2>/dev/null || { echo "python3-pyatspi missing"; exit 1; }
wm=
trap '[ -n "$wm" ] && kill $wm 2>/dev/null; wait 2>/dev/null' EXIT
start_openbox "$out/openbox.log" || { echo "openbox did not start"; exit 1; }
dbus-run-session -- "$py" "$here/resume_e2e.py" "$exe" "$out"
