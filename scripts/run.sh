#!/usr/bin/env bash
# Installs what is missing, builds Pelmora in the normal build (the one the tests run in) and
# starts its window. The output store library (libpststore.so) is built beside the program,
# where the program loads it from. `--build-only` builds and stops there: the build needs no
# display, only the window does.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-config.sh

bash scripts/install-deps.sh
pelmora_configure_normal
cmake --build build -j "$pelmora_jobs" --target pelmora
if [[ ${1:-} == --build-only ]]; then
  exit 0
fi
# The build's own installer settings (its version and name, written by the build) stand where an
# installer would have put them.
export XDG_CONFIG_DIRS="$PWD/build/etc/xdg:${XDG_CONFIG_DIRS:-/etc/xdg}"
exec build/program/pelmora "$@"
