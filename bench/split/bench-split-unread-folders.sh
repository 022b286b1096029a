#!/usr/bin/env bash
# Folders whose own block cannot be read: a generated PST of FOLDERS folders of one small mail
# each is split by size into one output, once as made and once with every folder's own data
# block zeroed (the block B-tree, the node B-tree, the hierarchy and contents tables left
# sound), with wall seconds and peak memory of each. Each unread folder is named by its
# parent's hierarchy table: work repeated per folder over its siblings shows here as the
# damaged split's time growing faster than the undamaged one's.
#
# usage: bench/split/bench-split-unread-folders.sh BUILD_DIR [SCRATCH_DIR] [FOLDERS]
set -euo pipefail

build=${1:?usage: bench-split-unread-folders.sh BUILD_DIR [SCRATCH_DIR] [FOLDERS]}
scratch=${2:-$(mktemp -d)}
folders=${3:-4000}
harness="$build/tests/pelmora-harness"
mkdir -p "$scratch"
source="$scratch/bench-unread.pst"
damaged="$scratch/bench-unread-zeroed.pst"
trap 'rm -rf "$scratch"/bench-unread*' EXIT

python3 - "$folders" >"$scratch/bench-unread.test-pst.json" <<'PY'
import json, sys
folders = int(sys.argv[1])
item = {"class": "IPM.Note", "subject": "mail {n}", "body": "body {n}"}
print(json.dumps({"layout": "unicode", "encoding": "permute", "displayName": "folders",
                  "folders": [{"name": f"Folder {i}", "class": "IPF.Note", "items": [item]}
                              for i in range(folders)]}))
PY
"$harness" make-pst "$scratch/bench-unread.test-pst.json" "$source" >/dev/null

# Zeroes the data block of every normal folder node (type 2) but the root's, found through the
# header's node and block B-tree roots (Unicode layout, 512-byte pages).
python3 - "$source" "$damaged" <<'PY'
import sys
data = bytearray(open(sys.argv[1], "rb").read())
u64 = lambda at: int.from_bytes(data[at:at + 8], "little")
nodes, blocks = [], {}
def walk(page, block_tree):
    count, size, level = data[page + 488], data[page + 490], data[page + 491]
    for i in range(count):
        entry = page + i * size
        if level > 0:
            walk(u64(entry + 16), block_tree)
        elif block_tree:
            blocks[u64(entry) & ~1] = (u64(entry + 8), int.from_bytes(data[entry + 16:entry + 18], "little"))
        else:
            nodes.append((int.from_bytes(data[entry:entry + 4], "little"), u64(entry + 8) & ~1))
walk(u64(224), False)
walk(u64(240), True)
zeroed = 0
for nid, bid in nodes:
    if nid & 0x1F == 2 and nid != 0x122 and bid in blocks:
        offset, length = blocks[bid]
        data[offset:offset + length] = bytes(length)
        zeroed += 1
open(sys.argv[2], "wb").write(data)
print("folder blocks zeroed:", zeroed)
PY
cat "$source" "$damaged" >/dev/null  # both start from the page cache
echo "source: $folders folders of one mail, $(($(stat -c %s "$source") / 1048576)) MB"

timed() {  # timed NAME SOURCE: wall seconds and peak memory of a split into one output
    local name=$1 file=$2 out="$scratch/bench-unread-out-$1"
    mkdir -p "$out"
    /usr/bin/time -f '%e %M' -o "$scratch/bench-unread-time.txt" "$harness" split "$file" \
        --dest "$out" --by size --size-bytes 4000000000 >"$scratch/bench-unread-$name.json" \
        2>/dev/null || true
    read -r wall kb < <(tail -n 1 "$scratch/bench-unread-time.txt")
    printf '%-9s wall %7.2f s  peak %4d MB  %s\n' "$name" "$wall" $((kb / 1024)) \
        "$(tail -n 1 "$scratch/bench-unread-$name.json" | python3 -c \
            'import json,sys; s=json.load(sys.stdin); print("completed" if s.get("completed") else "incomplete", "unread_folders", s.get("unread_folders"))')"
}

timed intact "$source"
timed zeroed "$damaged"

# A stop (SIGTERM, as the Stop button) a set time into the damaged split, at whatever stage it
# is then: the seconds from the signal to the end of the run.
stop_after=${STOP_AFTER:-2}
mkdir -p "$scratch/bench-unread-out-stop"
"$harness" split "$damaged" --dest "$scratch/bench-unread-out-stop" --by size \
    --size-bytes 4000000000 >/dev/null 2>&1 &
pid=$!
sleep "$stop_after"
start=$(date +%s.%N)
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" || true
printf 'stopped   %s s in, ended %.2f s after the signal\n' "$stop_after" \
    "$(echo "$(date +%s.%N) - $start" | bc)"
