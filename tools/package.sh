#!/usr/bin/env bash
# Builds the Debian package of the game, build/quarlow_<version>_<arch>.deb. Run it as yourself:
# sudo is asked for only to install packages. Install the result with
#   sudo apt-get install ./build/quarlow_<version>_<arch>.deb
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/common.sh
# cpack finds the library dependencies with dpkg-shlibdeps (dpkg-dev), which needs file.
install_packages $BUILD_PACKAGES dpkg-dev file
configure_tree build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target quarlow
(cd build && cpack -G DEB)
give_back build
ls build/quarlow_*.deb
