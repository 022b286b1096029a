#!/usr/bin/env bash
# Attachments larger than any value read in memory: for each size in MB, a generated source of
# 200 small mails and one mail with an attachment of that size (and the same source without
# it), each split by size into one output by pelmora-harness split. Prints the seconds and peak
# memory (maximum resident set) of both splits and their difference, and whether pffexport
# exports the output's attachment byte for byte as it exports the source's. The files of one
# size are deleted before the next; 1 GB needs about four times that free under SCRATCH_DIR.
#
# usage: bench/split/bench-split-attachments.sh BUILD_DIR [SCRATCH_DIR] [SIZES_MB (default "300 1024")]
set -euo pipefail

build=${1:?usage: bench-split-attachments.sh BUILD_DIR [SCRATCH_DIR] [SIZES_MB]}
scratch=${2:-$(mktemp -d)}
sizes=${3:-300 1024}
harness="$build/tests/pelmora-harness"
mkdir -p "$scratch"
trap 'rm -rf "$scratch"/bench-*' EXIT

# A description of the source; with a size, its last mail carries an attachment of that many
# bytes.
describe() {
    local attachment=""
    [ -n "${1:-}" ] && attachment=",{\"class\":\"IPM.Note\",\"subject\":\"large attachment\",
        \"body\":\"attached\",\"attachments\":[{\"filename\":\"large.bin\",\"size\":$1,\"fill\":\"counter\"}]}"
    cat <<JSON
{"layout":"unicode","folders":[{"name":"Inbox","class":"IPF.Note","items":[
  {"class":"IPM.Note","repeat":200,"subject":"small {n}","body":"a small mail",
   "attachments":[{"filename":"small.txt","text":"a small attachment"}]}$attachment]}]}
JSON
}

# Splits $1 into one output under $2; prints "seconds peak_MB".
split_one() {
    mkdir -p "$2"
    cat "$1" >/dev/null
    /usr/bin/time -f '%e %M' -o "$scratch/bench-time.txt" "$harness" split "$1" --dest "$2" \
        --by size --size-bytes $((8 << 30)) >"$scratch/bench-log.txt"
    grep -q '"completed":true' "$scratch/bench-log.txt" || echo "the split of $1 did not complete" >&2
    read -r wall kb <"$scratch/bench-time.txt"
    echo "$wall $((kb / 1024))"
}

# The exported attachment large.bin of a file.
exported() {
    pffexport -q -f all -t "$2" "$1" >/dev/null 2>&1
    find "$2.export" -name '*_large.bin' -type f
}

printf '%9s %9s %9s %9s %9s %9s  %s\n' "attachment" "s without" "MB without" "s with" \
    "MB with" "MB more" "pffexport"
for mb in $sizes; do
    describe >"$scratch/bench-without.test-pst.json"
    describe $((mb << 20)) >"$scratch/bench-with.test-pst.json"
    "$harness" make-pst "$scratch/bench-without.test-pst.json" "$scratch/bench-without.pst"
    "$harness" make-pst "$scratch/bench-with.test-pst.json" "$scratch/bench-with.pst"
    read -r wall0 peak0 < <(split_one "$scratch/bench-without.pst" "$scratch/bench-out-without")
    read -r wall1 peak1 < <(split_one "$scratch/bench-with.pst" "$scratch/bench-out-with")
    output=$(find "$scratch/bench-out-with" -name '*.pst' -type f)
    source_copy=$(exported "$scratch/bench-with.pst" "$scratch/bench-export-source")
    output_copy=$(exported "$output" "$scratch/bench-export-output")
    verdict="differs"
    if [ -n "$source_copy" ] && [ -n "$output_copy" ] && cmp -s "$source_copy" "$output_copy"; then
        verdict="identical, $(stat -c %s "$output_copy") bytes"
    fi
    printf '%7d MB %9.1f %9d %9.1f %9d %9d  %s\n' "$mb" "$wall0" "$peak0" "$wall1" "$peak1" \
        $((peak1 - peak0)) "$verdict"
    rm -rf "$scratch"/bench-*
done
