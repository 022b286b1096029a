#!/usr/bin/env bash
# Writing throughput of the store library: make-big at 1 GB beside dd on the same disk, with
# the writer's peak memory. Also writes the two large files the store must handle (100,000
# messages; over 2 GB with sparse attachments) and checks them strictly.
#
# usage: bench/store_write/bench-store-write.sh BUILD_DIR [SCRATCH_DIR] [--large]
set -euo pipefail

build=${1:?usage: bench-store-write.sh BUILD_DIR [SCRATCH_DIR] [--large]}
scratch=${2:-$(mktemp -d)}
large=${3:-}
harness="$build/tests/pelmora-harness"
mkdir -p "$scratch"
trap 'rm -f "$scratch"/bench-*.pst "$scratch"/bench-dd.bin' EXIT

measure() {  # prints the JSON line of make-big and the peak memory in MB
    local out=$1; shift
    /usr/bin/time -f '%M' -o "$scratch/bench-time.txt" "$harness" make-big "$out" "$@"
    echo "peak_rss_mb=$(( $(cat "$scratch/bench-time.txt") / 1024 ))"
}

echo "== dd, 1 GB with fsync"
dd if=/dev/zero of="$scratch/bench-dd.bin" bs=1M count=1024 conv=fsync 2>&1 | tail -1
rm -f "$scratch/bench-dd.bin"

echo "== make-big, 1 GB"
measure "$scratch/bench-1g.pst" --mb 1024
sync
"$harness" check-pst "$scratch/bench-1g.pst" | cut -c1-200
rm -f "$scratch/bench-1g.pst"

if [ "$large" = "--large" ]; then
    echo "== make-big, 100,000 messages"
    measure "$scratch/bench-100k.pst" --mb 100000 --messages 100000
    "$harness" check-pst "$scratch/bench-100k.pst" | cut -c1-200
    rm -f "$scratch/bench-100k.pst"
    echo "== make-big, 2.2 GB of sparse attachments"
    measure "$scratch/bench-2g.pst" --mb 2200 --sparse
    "$harness" check-pst "$scratch/bench-2g.pst" | cut -c1-200
    pffinfo "$scratch/bench-2g.pst" | grep -E "File size|File type"
fi
