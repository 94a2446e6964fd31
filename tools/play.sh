#!/usr/bin/env bash
# Installs what is missing, builds the game (only the game: the tests and tools are left to the
# test command), and starts Quarlow. Run it as yourself: sudo is asked for only to install packages.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/common.sh
install_packages $BUILD_PACKAGES
configure_tree build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target quarlow
give_back build
exec ./build/quarlow
