#!/usr/bin/env bash
# Splitting speed: a generated PST of about 1 GB split by size into outputs of 200 MB, beside
# pffexport exporting every item of the same file and cp copying it, in one run. Prints each
# tool's seconds, MB/s of source, the ratios to the split, and the split's peak memory.
#
# usage: bench/split/bench-split.sh BUILD_DIR [SCRATCH_DIR] [SOURCE_MB]
set -euo pipefail

build=${1:?usage: bench-split.sh BUILD_DIR [SCRATCH_DIR] [SOURCE_MB]}
scratch=${2:-$(mktemp -d)}
source_mb=${3:-1024}
harness="$build/tests/pelmora-harness"
mkdir -p "$scratch"
source="$scratch/bench-source.pst"
trap 'rm -rf "$scratch"/bench-*' EXIT

seconds() {  # runs a command, prints its wall seconds; peak memory in KB goes to bench-time.txt
    local start end
    start=$(date +%s.%N)
    /usr/bin/time -f '%M' -o "$scratch/bench-time.txt" "$@" >"$scratch/bench-out.txt" 2>/dev/null || true
    end=$(date +%s.%N)
    echo "$end - $start" | bc
}

"$harness" make-big "$source" --mb "$source_mb" >/dev/null
sync
bytes=$(stat -c %s "$source")
mb=$(echo "scale=1; $bytes / 1048576" | bc)
echo "source: $mb MB"
cat "$source" >/dev/null  # all three start from the page cache

mkdir -p "$scratch/bench-split-out"
split_s=$(seconds "$harness" split "$source" --dest "$scratch/bench-split-out" --by size --size-bytes 209715200)
split_kb=$(cat "$scratch/bench-time.txt")
tail -1 "$scratch/bench-out.txt" | cut -c1-400
grep -c '"path"' "$scratch/bench-out.txt" | sed 's/^/outputs: /'
rm -rf "$scratch/bench-split-out"

pff_s=$(seconds pffexport -q -m all -f all -t "$scratch/bench-pff" "$source")
rm -rf "$scratch"/bench-pff*
cp_s=$(seconds cp "$source" "$scratch/bench-copy.pst")
rm -f "$scratch/bench-copy.pst"

report() { printf '%-10s %8.2f s %8.1f MB/s\n' "$1" "$2" "$(echo "scale=3; $mb / $2" | bc)"; }
report split "$split_s"
report pffexport "$pff_s"
report cp "$cp_s"
printf 'split / pffexport time: %.2f\n' "$(echo "scale=3; $split_s / $pff_s" | bc)"
printf 'split / cp time: %.1f\n' "$(echo "scale=3; $split_s / $cp_s" | bc)"
echo "split peak memory: $(( split_kb / 1024 )) MB"
