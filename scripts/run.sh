#!/usr/bin/env bash
# Installs what is missing, builds Pelmora and starts it. Until the window exists this runs
# the headless harness over a PST file (a sample file when none is given): it scans the file
# into a scratch index and prints every item it decodes, one JSON object per line.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
file=${1:-../shared/fixtures/pstsdk-sample1.pst}
exec build/tests/pelmora-harness items "$file"
