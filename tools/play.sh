#!/usr/bin/env bash
# Installs what is missing, builds, and starts Quarlow.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/common.sh
install_packages $BUILD_PACKAGES
build_tree build -DCMAKE_BUILD_TYPE=RelWithDebInfo
exec ./build/quarlow
