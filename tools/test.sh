#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds, and runs every test: once as built
# for players, then again built with AddressSanitizer and UndefinedBehaviorSanitizer; last,
# every fuzz target for 30 seconds. A virtual display (Xvfb) and a sound server with a silent
# output (PulseAudio null sink) run for the duration. The player build's tests include the game
# as installed: a staged prefix, the desktop metadata, the Debian package through lintian,
# Wayland (a headless weston) and the quit signals.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/common.sh
install_packages $BUILD_PACKAGES $TEST_PACKAGES clang-format
bash tools/check_format.sh

work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
    give_back build build-asan
}
trap cleanup EXIT

# Whatever a test forgets to set, nothing of the suite reads or writes the real user's files.
export XDG_DATA_HOME="$work/user/data" XDG_CONFIG_HOME="$work/user/config" XDG_STATE_HOME="$work/user/state" \
    XDG_CACHE_HOME="$work/user/cache"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_STATE_HOME" "$XDG_CACHE_HOME"

# The sound server and the virtual display, private to this run.
start_sound_server "$work"
start_display "$work"
export QUARLOW_SOUND_SERVER=1 QUARLOW_XVFB=1

build_tree build -DCMAKE_BUILD_TYPE=RelWithDebInfo
ctest --test-dir build --output-on-failure

build_tree build-asan -DCMAKE_BUILD_TYPE=Debug -DQUARLOW_SANITIZE=ON
# Leaks inside system libraries are listed in tests/lsan.supp; any other leak fails the run.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
    ctest --test-dir build-asan --output-on-failure

# The readers of the game's files on arbitrary bytes (tools/fuzz.sh; longer runs by hand).
bash tools/fuzz.sh 30
