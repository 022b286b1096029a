#!/usr/bin/env bash
# Scan-mode speed: layout detection, the whole-file scan, the extraction and the folder tree
# of a generated PST of about 1 GB (pelmora-harness scan), beside cat reading the same file,
# both from the page cache, in one run. Prints wall, user and system seconds of each (best of
# RUNS), the ratio of the scan to cat, the scan's peak memory, and the time the harness takes
# to start and do nothing. The machine's load is printed too: on a busy machine the threads of
# the scan find no free core.
#
# usage: bench/scan/bench-scan.sh BUILD_DIR [SCRATCH_DIR] [SOURCE_MB] [RUNS]
set -euo pipefail

build=${1:?usage: bench-scan.sh BUILD_DIR [SCRATCH_DIR] [SOURCE_MB] [RUNS]}
scratch=${2:-$(mktemp -d)}
source_mb=${3:-1024}
runs=${4:-3}
harness="$build/tests/pelmora-harness"
mkdir -p "$scratch"
source="$scratch/bench-source.pst"
trap 'rm -rf "$scratch"/bench-*' EXIT

best() {  # best() NAME COMMAND...: best wall time of RUNS, with its user and system seconds
    local name=$1 line best_line="" best_wall=""
    shift
    for _ in $(seq "$runs"); do
        rm -f "$scratch/bench-index.DAT"
        /usr/bin/time -f '%e %U %S %M' -o "$scratch/bench-time.txt" "$@" >/dev/null
        line=$(cat "$scratch/bench-time.txt")
        if [ -z "$best_wall" ] || [ "$(echo "${line%% *} < $best_wall" | bc)" = 1 ]; then
            best_wall=${line%% *}
            best_line=$line
        fi
    done
    read -r wall user sys kb <<<"$best_line"
    printf '%-6s wall %6.2f s  user %6.2f s  sys %6.2f s  peak %5d MB\n' \
        "$name" "$wall" "$user" "$sys" $((kb / 1024))
    # Times below the clock's resolution count as 0.01 s, so that the ratios stay defined.
    eval "${name}_wall=$(echo "if ($wall < 0.01) 0.01 else $wall" | bc)"
    eval "${name}_cpu=$(echo "t = $user + $sys; if (t < 0.01) 0.01 else t" | bc)"
}

"$harness" make-big "$source" --mb "$source_mb" >/dev/null
sync "$source"  # its write-back would otherwise compete with the timed runs
bytes=$(stat -c %s "$source")
echo "source: $(echo "scale=1; $bytes / 1048576" | bc) MB, $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
cat "$source" >/dev/null  # both start from the page cache

best cat cat "$source"
best scan "$harness" scan "$source" --index "$scratch/bench-index.DAT"
# The harness's own start (loading its libraries) is part of the scan's wall time above; a
# running program does not pay it.
best start "$harness" detect /dev/null
printf 'scan / cat wall time: %.1f\n' "$(echo "scale=3; $scan_wall / $cat_wall" | bc)"
printf 'scan / cat CPU time: %.1f\n' "$(echo "scale=3; $scan_cpu / $cat_cpu" | bc)"
