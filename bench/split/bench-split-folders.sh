#!/usr/bin/env bash
# Many folders: a generated PST of FOLDERS folders with MESSAGES small mails each, scanned (the
# scan-mode run) and split by size into one output, with wall seconds, microseconds per item
# and peak memory of each. Work that is repeated for every folder over every item shows here
# long before it shows on the 1 GB file of bench-split.sh, which has 16 folders.
#
# usage: bench/split/bench-split-folders.sh BUILD_DIR [SCRATCH_DIR] [FOLDERS] [MESSAGES]
set -euo pipefail

build=${1:?usage: bench-split-folders.sh BUILD_DIR [SCRATCH_DIR] [FOLDERS] [MESSAGES]}
scratch=${2:-$(mktemp -d)}
folders=${3:-1000}
messages=${4:-100}
harness="$build/tests/pelmora-harness"
mkdir -p "$scratch"
source="$scratch/bench-folders.pst"
trap 'rm -rf "$scratch"/bench-folders*' EXIT

python3 - "$folders" "$messages" >"$scratch/bench-folders.test-pst.json" <<'EOF'
import json, sys
folders, messages = int(sys.argv[1]), int(sys.argv[2])
item = {"class": "IPM.Note", "repeat": messages, "subject": "mail {n}", "body": "body {n}"}
print(json.dumps({"layout": "unicode", "encoding": "permute", "displayName": "folders",
                  "folders": [{"name": f"Folder {i}", "class": "IPF.Note", "items": [item]}
                              for i in range(folders)]}))
EOF
"$harness" make-pst "$scratch/bench-folders.test-pst.json" "$source" >/dev/null
cat "$source" >/dev/null  # both start from the page cache
items=$((folders * messages))
echo "source: $folders folders, $items mails, $(($(stat -c %s "$source") / 1048576)) MB"

timed() {  # timed NAME COMMAND...: wall seconds, microseconds per item and peak memory
    local name=$1
    shift
    /usr/bin/time -f '%e %M' -o "$scratch/bench-folders-time.txt" "$@" >/dev/null 2>&1
    read -r wall kb <"$scratch/bench-folders-time.txt"
    printf '%-5s wall %6.2f s  %6.1f us per mail  peak %4d MB\n' "$name" "$wall" \
        "$(echo "scale=3; $wall * 1000000 / $items" | bc)" $((kb / 1024))
}

timed scan "$harness" scan "$source" --index "$scratch/bench-folders-index.DAT"
mkdir -p "$scratch/bench-folders-out"
timed split "$harness" split "$source" --dest "$scratch/bench-folders-out" --by size \
    --size-bytes 4000000000
