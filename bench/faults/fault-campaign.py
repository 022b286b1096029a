#!/usr/bin/env python3
"""Fault campaign: splits damaged copies of every sample PST and looks for runs that claim more
than they did.

For each sample the undamaged split gives the number of items written. Each damaged copy (bit
flips inside data blocks, zeroed 512-byte and 4 KB pages, zeroed tails, swapped pages) is split
by size with `pelmora-harness split`; a run is a lie when it says completed while it wrote fewer
items than the undamaged source. Runs that crash (a signal, or no summary line) are listed too.

The split also recovers leftovers: items of node B-tree pages left in free space, which the
file's own trees no longer list. Damage that touches no page or block the live trees reach
leaves the file itself whole; what such a run loses is counted apart ("leftovers lost"), not as
a lie, since nothing in the damaged file shows that anything was there.

usage: fault-campaign.py BUILD_DIR [--fixtures DIR] [--per-kind N] [--seed S] [--jobs J]
The run count is bounded: samples x 5 kinds x N (default 4).
"""
import argparse
import concurrent.futures
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile

KINDS = ["bitflip", "zero512", "zero4k", "tail", "swap"]


def split(harness, source, work):
    dest = tempfile.mkdtemp(dir=work)
    try:
        proc = subprocess.run(
            [harness, "split", source, "--dest", dest, "--by", "size", "--size-bytes", str(1 << 40)],
            capture_output=True, text=True, errors="replace", timeout=600)
    except subprocess.TimeoutExpired:
        return {"crash": "timeout"}
    finally:
        shutil.rmtree(dest, ignore_errors=True)
    if proc.returncode < 0:
        return {"crash": "signal %d" % -proc.returncode}
    summary = None
    for line in proc.stdout.splitlines():
        try:
            parsed = json.loads(line)
        except ValueError:
            continue
        if isinstance(parsed, dict) and "completed" in parsed:
            summary = parsed
    if summary is None:
        return {"crash": "no summary (exit %d)" % proc.returncode}
    return {
        "completed": summary["completed"],
        "written": sum(summary["written_counts"].values()),
        "not_written": summary.get("not_written", 0),
        "unreadable": summary.get("unreadable", 0),
        "missing": summary.get("missing", 0),
    }


def blocks_of(harness, source):
    out = subprocess.run([harness, "blocks", source], capture_output=True, text=True).stdout
    found = []
    for line in out.splitlines():
        try:
            block = json.loads(line)
        except ValueError:
            continue
        if "offset" in block and block.get("size", 0) > 0:
            found.append((block["offset"], block["size"]))
    return found


def live_ranges(data):
    """The byte ranges of the pages of the node and block B-trees reached from the header, and
    of the blocks the block B-tree lists (512-byte pages only; the samples have no others)."""
    ansi = int.from_bytes(data[10:12], "little") <= 15
    idw, trailer_at, block_trailer = (4, 500, 12) if ansi else (8, 496, 16)
    back = (-4, -2, -1) if ansi else (-8, -6, -5)
    nbt_ref, bbt_ref = (188, 196) if ansi else (224, 240)
    ranges, seen = [], set()

    def little(at, width):
        return int.from_bytes(data[at:at + width], "little")

    def walk(page, block_tree, depth):
        if page in seen or page + 512 > len(data) or depth > 8:
            return
        seen.add(page)
        ranges.append((page, page + 512))
        t = page + trailer_at
        count, size, level = (data[t + b] for b in back)
        for i in range(count):
            entry = page + i * size
            if level > 0:
                walk(little(entry + 2 * idw, idw), block_tree, depth + 1)
            elif block_tree:
                offset, length = little(entry + idw, idw), little(entry + 2 * idw, 2)
                ranges.append((offset, offset + (length + block_trailer + 63) // 64 * 64))

    walk(little(nbt_ref, idw), False, 0)
    walk(little(bbt_ref, idw), True, 0)
    return ranges


def touches(ranges, changed):
    return any(a < cb and ca < b for a, b in ranges for ca, cb in changed)


def damage(data, kind, rng, blocks):
    data = bytearray(data)
    size = len(data)
    first = 0x4400  # past the header and the first allocation map
    if kind == "bitflip" and blocks:
        offset, length = rng.choice(blocks)
        at = offset + rng.randrange(length)
        data[at] ^= 1 << rng.randrange(8)
        return data, "flip at %d" % at, [(at, at + 1)]
    if kind in ("zero512", "zero4k", "bitflip"):
        page = 4096 if kind == "zero4k" else 512
        at = rng.randrange(first // page, size // page) * page
        data[at:at + page] = bytes(page)
        return data, "zero %d at %d" % (page, at), [(at, at + page)]
    if kind == "tail":
        at = size * rng.choice([50, 66, 75, 90]) // 100 // 512 * 512
        data[at:] = bytes(size - at)
        return data, "zero tail from %d" % at, [(at, size)]
    a = rng.randrange(first // 512, size // 512) * 512
    b = rng.randrange(first // 512, size // 512) * 512
    data[a:a + 512], data[b:b + 512] = data[b:b + 512], data[a:a + 512]
    return data, "swap %d and %d" % (a, b), [(a, a + 512), (b, b + 512)]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--fixtures", default=os.path.join(os.path.dirname(__file__),
                                                           "../../../shared/fixtures"))
    parser.add_argument("--per-kind", type=int, default=4)
    parser.add_argument("--seed", type=int, default=38)
    parser.add_argument("--jobs", type=int, default=2)
    args = parser.parse_args()
    harness = os.path.join(args.build, "tests", "pelmora-harness")
    samples = sorted(os.path.join(args.fixtures, f) for f in os.listdir(args.fixtures)
                     if f.endswith(".pst"))
    work = tempfile.mkdtemp(prefix="pelmora-faults-")
    rng = random.Random(args.seed)
    runs, lies, crashes, honest_losses, leftovers_lost = 0, [], [], 0, 0
    try:
        jobs = []
        for sample in samples:
            base = split(harness, sample, work)
            if "crash" in base or not base["completed"]:
                print("skipped (undamaged split did not complete): %s" % sample, file=sys.stderr)
                continue
            data = open(sample, "rb").read()
            blocks = blocks_of(harness, sample)
            live = live_ranges(data)
            for kind in KINDS:
                for n in range(args.per_kind):
                    damaged, what, changed = damage(data, kind, rng, blocks)
                    path = os.path.join(work, "%s.%s.%d.pst" % (os.path.basename(sample), kind, n))
                    open(path, "wb").write(damaged)
                    jobs.append((sample, base, kind, what, path, touches(live, changed)))
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            results = pool.map(lambda job: (job, split(harness, job[4], work)), jobs)
            for (sample, base, kind, what, path, live_hit), result in results:
                runs += 1
                os.unlink(path)
                name = os.path.basename(sample)
                if "crash" in result:
                    crashes.append("%s %s: %s" % (name, what, result["crash"]))
                    continue
                fewer = result["written"] < base["written"]
                if result["completed"] and fewer and not live_hit:
                    leftovers_lost += 1
                elif result["completed"] and fewer:
                    lies.append("%s %s: wrote %d of %d, said completed (unreadable %d, "
                                "missing %d, not written %d)" % (
                                    name, what, result["written"], base["written"],
                                    result["unreadable"], result["missing"],
                                    result["not_written"]))
                elif fewer:
                    honest_losses += 1
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for line in lies:
        print("LIE " + line)
    for line in crashes:
        print("CRASH " + line)
    print(json.dumps({"runs": runs, "lies": len(lies), "crashes": len(crashes),
                      "losses_reported": honest_losses, "leftovers_lost": leftovers_lost}))
    return 1 if lies or crashes else 0


if __name__ == "__main__":
    sys.exit(main())
