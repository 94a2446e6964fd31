#!/usr/bin/env bash
# Fails when a C++ source differs from what clang-format 14 makes of it with the committed
# .clang-format; lists the differences. Fix them with: clang-format -i FILE...
set -euo pipefail
cd "$(dirname "$0")/.."
version=$(clang-format --version)
case "$version" in
*" version 14."*) ;;
*) echo "clang-format 14 is needed, found: $version"; exit 1 ;;
esac
mapfile -t files < <(find . \( -path './build*' -o -path ./out -o -path './.git' \) -prune -o \
    -type f \( -name '*.cpp' -o -name '*.h' \) -print | sort)
clang-format --dry-run --Werror "${files[@]}"
echo "formatting: ${#files[@]} files as .clang-format wants them"
