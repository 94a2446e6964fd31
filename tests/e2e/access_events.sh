#!/usr/bin/env bash
# Runs the in-process accessibility test (test_access) where Qt delivers accessibility events:
# on a real (virtual) display, inside a private D-Bus session whose accessibility bus is up, as
# under a screen reader. There the tests of what a race announces and what a blink must not
# announce run instead of skipping.
#
# Usage: access_events.sh TEST_ACCESS_EXECUTABLE
# Needs DISPLAY; without it, a skip (77).
set -uo pipefail
test_exe=$(readlink -f "$1")
[ -n "${DISPLAY:-}" ] || { echo "no display: skipped"; exit 77; }
command -v dbus-run-session >/dev/null || { echo "dbus-run-session missing"; exit 1; }
py=python3
[ -x /usr/bin/python3 ] && py=/usr/bin/python3
"$py" -c 'import pyatspi' 2>/dev/null || { echo "python3-pyatspi missing"; exit 1; }

# pyatspi brings the accessibility bus up; the test then finds it, as the game would.
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QUARLOW_ACCESS_EVENTS=1 \
    dbus-run-session -- "$py" -c '
import subprocess, sys
import pyatspi
pyatspi.Registry.getDesktop(0)
sys.exit(subprocess.run([sys.argv[1]]).returncode)
' "$test_exe" 2> >(grep -v "fd limit\|dbus-daemon\|SpiRegistry" >&2)
