#!/usr/bin/env bash
# A split's peak memory against the size of its output: for each size in GB, a generated PST
# of that size split by size into one output holding every item (the limit above the file's
# size), by pelmora-harness split. Prints the mails, the seconds and the peak memory (maximum
# resident set, in KB and in MB to a tenth: a growth of a few MB per GB is lost in whole MB) of
# each split, the machine's load, and the growth from the first size to the last. Each generated
# file is deleted before the next is made; 10 GB needs about twice that free under SCRATCH_DIR.
#
# usage: bench/split/bench-split-memory.sh BUILD_DIR [SCRATCH_DIR] [SIZES_GB (default "1 5 10")]
set -euo pipefail

build=${1:?usage: bench-split-memory.sh BUILD_DIR [SCRATCH_DIR] [SIZES_GB]}
scratch=${2:-$(mktemp -d)}
sizes=${3:-1 5 10}
harness="$build/tests/pelmora-harness"
mkdir -p "$scratch"
source="$scratch/bench-source.pst"
trap 'rm -rf "$scratch"/bench-*' EXIT

first_gb= first_kb=
printf '%8s %9s %9s %10s %9s  %s\n' "output" "mails" "seconds" "peak KB" "peak MB" "load"
for gb in $sizes; do
    made=$("$harness" make-big "$source" --mb $((gb * 1024)))
    mails=$(echo "$made" | sed -n 's/.*"messages":\([0-9]*\).*/\1/p')
    sync "$source"
    cat "$source" >/dev/null
    load=$(cut -d' ' -f1-3 /proc/loadavg)
    mkdir -p "$scratch/bench-out"
    /usr/bin/time -f '%e %M' -o "$scratch/bench-time.txt" "$harness" split "$source" \
        --dest "$scratch/bench-out" --by size --size-bytes $(((gb + 1) << 30)) \
        >"$scratch/bench-log.txt"
    outputs=$(grep -c '"path"' "$scratch/bench-log.txt" || true)
    [ "$outputs" = 1 ] || echo "expected one output, got $outputs" >&2
    read -r wall kb <"$scratch/bench-time.txt"
    printf '%6d GB %9d %9.1f %10d %9.1f  %s\n' "$gb" "$mails" "$wall" "$kb" \
        "$(echo "scale=1; $kb / 1024" | bc)" "$load"
    rm -rf "$scratch/bench-out" "$source"
    [ -n "$first_gb" ] || { first_gb=$gb; first_kb=$kb; }
    last_gb=$gb last_kb=$kb
done
if [ "$last_gb" != "$first_gb" ]; then
    printf 'growth: %.2f MB per GB of output (%d GB to %d GB)\n' \
        "$(echo "scale=4; ($last_kb - $first_kb) / 1024 / ($last_gb - $first_gb)" | bc)" \
        "$first_gb" "$last_gb"
fi
