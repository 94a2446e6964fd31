#!/usr/bin/env bash
# The game as a player installs it, one check at a time:
#   staged     cmake --install into a fresh prefix, then the real-program test (run_e2e.sh) on the
#              installed copy, started from another folder: it must find its files in
#              ../share/quarlow (the recorded sound proves the SOUND folder was found)
#   metadata   the installed desktop entry, AppStream metadata and icons, through their validators
#   package    cpack -G DEB: the package's layout and fields, and lintian (an error fails)
#   signals    the installed game under a headless Wayland compositor (weston) and, when DISPLAY is
#              set, on X11: up for 2 s, silent, and status 0 on SIGTERM and on SIGINT
#   nodisplay  no reachable X11 or Wayland display: one line on stderr, nothing on stdout, status 1
#
# Usage: install_checks.sh CHECK BUILD_DIR WORK_DIR
# QUARLOW_VERSION (the project's version) is compared with the metadata's release.
# A check whose tools or display are missing reports a skip (77).
set -uo pipefail
check=$1
build=$(readlink -f "$2")
work=$3
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work"
mkdir -p "$work"
work=$(readlink -f "$work")
. "$here/lib.sh"
fresh_user_folders "$work/user"
app_id=org.example.quarlow
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
skip() {
    echo "skipped: $*"
    exit 77
}
need() { for t in "$@"; do command -v "$t" >/dev/null || skip "$t is not installed"; done; }
finish() {
    [ "$failures" -eq 0 ] && echo "$check: all passed" || echo "$check: $failures failed"
    [ "$failures" -eq 0 ]
    exit
}

stage() {
    cmake --install "$build" --prefix "$work/stage" >"$work/install.log" || {
        cat "$work/install.log"
        echo "FAIL: cmake --install"
        exit 1
    }
}

# run_for SECONDS SIGNAL LABEL COMMAND...: starts the game, checks it is still up and silent after
# SECONDS, sends SIGNAL and expects status 0.
run_for() {
    local seconds=$1 sig=$2 label=$3 pid status
    shift 3
    "$@" >"$work/$label.out" 2>&1 &
    pid=$!
    sleep "$seconds"
    if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid"
        fail "$label: ended by itself with status $? before $sig"
        cat "$work/$label.out"
        return
    fi
    kill "-$sig" "$pid"
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$pid" 2>/dev/null; then
        kill -KILL "$pid"
        fail "$label: still running 10 s after $sig"
    fi
    wait "$pid"
    status=$?
    [ "$status" -eq 0 ] || fail "$label: status $status after $sig (0 expected)"
    [ -s "$work/$label.out" ] && { fail "$label: printed something:"; cat "$work/$label.out"; }
    [ "$status" -eq 0 ] && [ ! -s "$work/$label.out" ] && echo "$label: up ${seconds} s, silent, status 0 on $sig"
}

case "$check" in
staged)
    stage
    exe="$work/stage/bin/quarlow"
    [ -x "$exe" ] || { echo "FAIL: no bin/quarlow installed"; exit 1; }
    # Nothing of the game beside the installed executable: only ../share/quarlow has its files.
    [ -z "$(ls "$work/stage/bin" | grep -vx quarlow)" ] || fail "bin/ holds more than the executable"
    for f in SOUND/8STRBEL.WAV SOUND/6.gif rules.txt brindt.txt splash.png splash@2x.png; do
        [ -f "$work/stage/share/quarlow/$f" ] || fail "share/quarlow/$f not installed"
    done
    cd "$work"
    bash "$here/run_e2e.sh" "$exe" "$work/e2e"
    status=$?
    [ "$status" -eq 77 ] && exit 77
    [ "$status" -eq 0 ] || fail "the real-program test on the installed copy"
    finish
    ;;

metadata)
    need desktop-file-validate appstreamcli file
    stage
    share="$work/stage/share"
    out=$(desktop-file-validate "$share/applications/$app_id.desktop" 2>&1)
    [ $? -eq 0 ] && [ -z "$out" ] && echo "desktop entry: valid" || fail "desktop entry: $out"
    grep -qx 'Exec=quarlow' "$share/applications/$app_id.desktop" || fail "desktop entry does not run quarlow"
    grep -qx "Icon=$app_id" "$share/applications/$app_id.desktop" || fail "desktop entry's icon is not $app_id"
    # --no-net: the screenshot's address is not fetched (no network here).
    out=$(appstreamcli validate --no-net --pedantic --explain "$share/metainfo/$app_id.metainfo.xml" 2>&1)
    status=$?
    echo "$out"
    [ "$status" -eq 0 ] && echo "$out" | grep -q "Validation was successful" || fail "AppStream metadata"
    if [ -n "${QUARLOW_VERSION:-}" ]; then
        grep -q "<release version=\"$QUARLOW_VERSION\"" "$share/metainfo/$app_id.metainfo.xml" ||
            fail "the metadata's release is not version $QUARLOW_VERSION"
    fi
    for size in 16 22 24 32 48 64 128 256; do
        png="$share/icons/hicolor/${size}x${size}/apps/$app_id.png"
        file "$png" | grep -q "PNG image data, $size x $size," || fail "icon ${size}x${size}: $(file "$png")"
    done
    svg="$share/icons/hicolor/scalable/apps/$app_id.svg"
    grep -q '<svg ' "$svg" && [ "$(grep -c '<path ' "$svg")" -gt 3 ] || fail "scalable icon"
    if command -v xmllint >/dev/null; then xmllint --noout "$svg" || fail "scalable icon is not well-formed XML"; fi
    gzip -t "$share/man/man6/quarlow.6.gz" || fail "manual page"
    if command -v man >/dev/null; then
        page=$(MANWIDTH=80 man -l "$share/man/man6/quarlow.6.gz" 2>&1)
        for word in --seed --chances --help --version share/quarlow; do
            echo "$page" | grep -q -- "$word" || fail "the manual page does not mention $word"
        done
    fi
    finish
    ;;

package)
    need cpack dpkg-deb dpkg-shlibdeps lintian file
    (cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1) || {
        cat "$work/cpack.log"
        echo "FAIL: cpack"
        exit 1
    }
    deb=$(ls "$work"/quarlow_*_*.deb 2>/dev/null | head -1)
    [ -n "$deb" ] || { echo "FAIL: no quarlow_<version>_<arch>.deb"; exit 1; }
    [ -z "${QUARLOW_VERSION:-}" ] || [ "$(basename "$deb")" = "quarlow_${QUARLOW_VERSION}_$(dpkg --print-architecture).deb" ] ||
        fail "package file name $(basename "$deb")"
    echo "package: $(basename "$deb")"
    dpkg-deb -c "$deb" | awk '{print $6}' >"$work/contents"
    for f in ./usr/games/quarlow ./usr/share/quarlow/SOUND/8STRBEL.WAV ./usr/share/quarlow/rules.txt \
        ./usr/share/quarlow/brindt.txt ./usr/share/applications/$app_id.desktop \
        ./usr/share/metainfo/$app_id.metainfo.xml ./usr/share/icons/hicolor/48x48/apps/$app_id.png \
        ./usr/share/icons/hicolor/scalable/apps/$app_id.svg ./usr/share/man/man6/quarlow.6.gz \
        ./usr/share/doc/quarlow/copyright ./usr/share/doc/quarlow/changelog.gz; do
        grep -qxF "$f" "$work/contents" || fail "the package lacks $f"
    done
    grep -q '^./usr/bin/' "$work/contents" && fail "the package has /usr/bin (games go to /usr/games)"
    [ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section is not games"
    dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || fail "Depends lacks the Qt libraries (shlibdeps)"
    dpkg-deb -f "$deb" Recommends | grep -q 'qt6-wayland' || fail "Recommends lacks qt6-wayland"
    dpkg-deb -x "$deb" "$work/root"
    file "$work/root/usr/games/quarlow" | grep -q ', stripped' || fail "the executable is not stripped"
    # lintian: errors fail; every other remark is shown. Its notice about running as root is noise.
    lintian --display-info --display-experimental --pedantic --tag-display-limit 0 "$deb" 2>&1 |
        grep -v 'running with root privileges' | tee "$work/lintian.log"
    grep -q '^E: ' "$work/lintian.log" && fail "lintian reports errors"
    echo "lintian: $(grep -c '^E: ' "$work/lintian.log") errors, $(grep -c '^W: ' "$work/lintian.log") warnings"
    finish
    ;;

signals)
    # Without a sound server Qt's audio says so on stderr, and "silent" could not be judged.
    [ -n "${PULSE_SERVER:-}" ] || skip "no sound server (PULSE_SERVER)"
    stage
    exe="$work/stage/bin/quarlow"
    ran=0
    plugin=$(ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so 2>/dev/null | head -1)
    if command -v weston >/dev/null && [ -n "$plugin" ]; then
        runtime="$work/xdg"
        mkdir -m 700 -p "$runtime"
        socket="quarlow-check-$$"
        XDG_RUNTIME_DIR="$runtime" weston --backend=headless-backend.so --socket="$socket" --idle-time=0 \
            >"$work/weston.log" 2>&1 &
        weston=$!
        for _ in $(seq 100); do [ -S "$runtime/$socket" ] && break; sleep 0.1; done
        if [ -S "$runtime/$socket" ]; then
            wl=(env -u DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket")
            run_for 2 TERM wayland-term "${wl[@]}" QT_QPA_PLATFORM=wayland "$exe"
            run_for 2 INT wayland-int "${wl[@]}" QT_QPA_PLATFORM=wayland "$exe"
            # With only a Wayland display and no platform asked for, the game picks Wayland itself.
            run_for 2 TERM wayland-chosen "${wl[@]}" "$exe"
            ran=1
        else
            fail "weston did not start"
            cat "$work/weston.log"
        fi
        kill "$weston" 2>/dev/null
        wait "$weston" 2>/dev/null
    fi
    if [ -n "${DISPLAY:-}" ]; then
        # A desktop session has its private runtime folder; without one Qt says so.
        mkdir -m 700 -p "$work/xdg-x11"
        x11=(env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/xdg-x11")
        run_for 2 TERM x11-term "${x11[@]}" "$exe"
        run_for 2 INT x11-int "${x11[@]}" "$exe"
        ran=1
    fi
    [ "$ran" -eq 1 ] || skip "neither weston with qt6-wayland nor an X11 display"
    finish
    ;;

nodisplay)
    exe=${QUARLOW_EXE:-$build/quarlow}
    runtime="$work/xdg"
    mkdir -m 700 -p "$runtime"
    n=90
    while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
    base=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime")
    # label | environment added
    cases=(
        "nothing set|"
        "X11 display that is not there|DISPLAY=:$n"
        "X11 asked for, display not there|DISPLAY=:$n QT_QPA_PLATFORM=xcb"
        "Wayland socket that is not there|WAYLAND_DISPLAY=quarlow-none"
        "Wayland asked for, socket not there|WAYLAND_DISPLAY=quarlow-none QT_QPA_PLATFORM=wayland"
        "both not there|DISPLAY=:$n WAYLAND_DISPLAY=quarlow-none"
    )
    for c in "${cases[@]}"; do
        label=${c%%|*}
        # shellcheck disable=SC2206
        extra=(${c#*|})
        "${base[@]}" "${extra[@]}" "$exe" >"$work/out" 2>"$work/err" </dev/null
        status=$?
        lines=$(wc -l <"$work/err")
        if [ "$status" -eq 1 ] && [ "$lines" -eq 1 ] && [ ! -s "$work/out" ] &&
            grep -q '^Quarlow needs a graphical display: no .* could be opened\.$' "$work/err"; then
            echo "$label: $(cat "$work/err")"
        else
            fail "$label: status $status, $lines lines on stderr:"
            cat "$work/err" "$work/out"
        fi
    done
    finish
    ;;

*)
    echo "unknown check: $check"
    exit 2
    ;;
esac
