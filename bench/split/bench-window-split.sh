#!/usr/bin/env bash
# The window's split beside the harness's: a generated PST of about 1 GB split by size into
# outputs of 200 MB by the program's window, offscreen, through its run lifecycle and port
# (build/bench/bench-window-split), and by pelmora-harness split, in turns, both from the page
# cache. Prints each run's seconds, the best of each, their ratio (window /
# harness), and the machine's load: on a busy machine compare only runs made back to back.
#
# usage: bench/split/bench-window-split.sh BUILD_DIR [SCRATCH_DIR] [SOURCE_MB] [RUNS]
set -euo pipefail

build=${1:?usage: bench-window-split.sh BUILD_DIR [SCRATCH_DIR] [SOURCE_MB] [RUNS]}
scratch=${2:-$(mktemp -d)}
source_mb=${3:-1024}
runs=${4:-3}
harness="$build/tests/pelmora-harness"
window="$build/bench/bench-window-split"
mkdir -p "$scratch"
source="$scratch/bench-source.pst"
trap 'rm -rf "$scratch"/bench-*' EXIT

seconds() {  # runs a command into a fresh output folder, prints its wall and CPU seconds
    rm -rf "$scratch/bench-out"
    mkdir -p "$scratch/bench-out"
    /usr/bin/time -f '%e %U %S' -o "$scratch/bench-time.txt" "$@" >"$scratch/bench-log.txt" 2>&1 ||
        { cat "$scratch/bench-log.txt" >&2; return 1; }
    awk '{ printf "%s %.2f\n", $1, $2 + $3 }' "$scratch/bench-time.txt"
}

"$harness" make-big "$source" --mb "$source_mb" >/dev/null
sync "$source"
echo "source: $(echo "scale=1; $(stat -c %s "$source") / 1048576" | bc) MB, $(nproc) cores"
cat "$source" >/dev/null

best_harness="" best_window=""
for run in $(seq "$runs"); do
    echo "run $run: load $(cut -d' ' -f1-3 /proc/loadavg)"
    read -r h hcpu < <(seconds "$harness" split "$source" --dest "$scratch/bench-out" \
        --by size --size-bytes $((200 << 20)))
    read -r w wcpu < <(seconds "$window" "$source" "$scratch/bench-out" 200)
    printf '  harness %7.2f s (CPU %6.2f s)   window %7.2f s (CPU %6.2f s)   window / harness %.2f (CPU %.2f)\n' \
        "$h" "$hcpu" "$w" "$wcpu" "$(echo "scale=3; $w / $h" | bc)" "$(echo "scale=3; $wcpu / $hcpu" | bc)"
    if [ -z "$best_harness" ] || [ "$(echo "$h < $best_harness" | bc)" = 1 ]; then best_harness=$h; fi
    if [ -z "$best_window" ] || [ "$(echo "$w < $best_window" | bc)" = 1 ]; then best_window=$w; fi
done
rm -rf "$scratch/bench-out"
printf 'best: harness %.2f s, window %.2f s, window / harness %.2f\n' "$best_harness" \
    "$best_window" "$(echo "scale=3; $best_window / $best_harness" | bc)"
