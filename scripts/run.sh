#!/usr/bin/env bash
# Installs what is missing, builds Pelmora and starts its window. The output store library
# (libpststore.so) is built beside the program, where the program loads it from.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target pelmora
# The build's own installer settings (its version and name, written by the build) stand where an
# installer would have put them.
export XDG_CONFIG_DIRS="$PWD/build/etc/xdg:${XDG_CONFIG_DIRS:-/etc/xdg}"
exec build/program/pelmora "$@"
