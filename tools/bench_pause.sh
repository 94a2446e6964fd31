#!/usr/bin/env bash
# Prints what Pause costs on the real clock: CPU seconds and overshoot for Pause(10), median of 5.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/common.sh
install_packages $BUILD_PACKAGES
build_tree build -DCMAKE_BUILD_TYPE=RelWithDebInfo
QT_QPA_PLATFORM=offscreen ./build/pause_benchmark "${1:-10}" "${2:-5}"
