#!/usr/bin/env bash
# Writing throughput of the store library: make-big at 1 GB beside dd on the same disk in one
# run, with wall and CPU times, the speed ratio to dd and the writer's peak memory. Also writes
# the two large files the store must handle (100,000 messages; over 2 GB with sparse
# attachments) and checks them strictly. On a shared machine repeat the run: wall times are
# noisy, CPU times less so.
#
# usage: bench/store_write/bench-store-write.sh BUILD_DIR [SCRATCH_DIR] [--large]
set -euo pipefail

build=${1:?usage: bench-store-write.sh BUILD_DIR [SCRATCH_DIR] [--large]}
scratch=${2:-$(mktemp -d)}
large=${3:-}
harness="$build/tests/pelmora-harness"
mkdir -p "$scratch"
trap 'rm -f "$scratch"/bench-*.pst "$scratch"/bench-dd.bin "$scratch"/bench-time.txt' EXIT

timed() {  # runs a command; leaves "wall user sys peak_kb" in bench-time.txt
    /usr/bin/time -f '%e %U %S %M' -o "$scratch/bench-time.txt" "$@"
}

report() {  # prints the figures of the last timed command for a file of the given bytes
    local label=$1 bytes=$2
    read -r wall user sys peak < "$scratch/bench-time.txt"
    awk -v l="$label" -v b="$bytes" -v w="$wall" -v u="$user" -v s="$sys" -v p="$peak" 'BEGIN {
        printf "%s: %.0f MB in %.2f s = %.1f MB/s (user %.2f s, sys %.2f s), peak %.0f MB\n",
               l, b / 1048576, w, b / 1048576 / w, u, s, p / 1024 }'
}

echo "== dd, 1 GB with fsync"
timed dd if=/dev/zero of="$scratch/bench-dd.bin" bs=1M count=1024 conv=fsync status=none
report dd $((1 << 30))
dd_rate=$(awk -v b=$((1 << 30)) '{ print b / $1 }' "$scratch/bench-time.txt")
rm -f "$scratch/bench-dd.bin"

echo "== make-big, 1 GB"
timed "$harness" make-big "$scratch/bench-1g.pst" --mb 1024 > /dev/null
bytes=$(stat -c %s "$scratch/bench-1g.pst")
report make-big "$bytes"
awk -v b="$bytes" -v d="$dd_rate" '{ printf "make-big speed / dd speed = %.2f\n", b / $1 / d }' \
    "$scratch/bench-time.txt"
"$harness" check-pst "$scratch/bench-1g.pst" | cut -c1-200
rm -f "$scratch/bench-1g.pst"

if [ "$large" = "--large" ]; then
    echo "== make-big, 100,000 messages"
    timed "$harness" make-big "$scratch/bench-100k.pst" --mb 100000 --messages 100000 > /dev/null
    report make-big-100k "$(stat -c %s "$scratch/bench-100k.pst")"
    "$harness" check-pst "$scratch/bench-100k.pst" | cut -c1-200
    rm -f "$scratch/bench-100k.pst"
    echo "== make-big, 2.2 GB of sparse attachments"
    timed "$harness" make-big "$scratch/bench-2g.pst" --mb 2200 --sparse > /dev/null
    report make-big-sparse "$(stat -c %s "$scratch/bench-2g.pst")"
    "$harness" check-pst "$scratch/bench-2g.pst" | cut -c1-200
    pffinfo "$scratch/bench-2g.pst" | grep -E "File size|File type"
fi
