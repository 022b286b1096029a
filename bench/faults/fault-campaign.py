#!/usr/bin/env python3
"""Fault campaign: splits damaged copies of every sample PST and looks for runs that claim more
than they did.

For each sample the undamaged split gives the number of items written. Each damaged copy (bit
flips inside data blocks, zeroed 512-byte and 4 KB pages, zeroed tails, swapped pages) is split
by size with `pelmora-harness split`; a run is a lie when it says completed while it wrote fewer
items than the undamaged source. Runs that crash (a signal, or no summary line) are listed too.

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


def damage(data, kind, rng, blocks):
    data = bytearray(data)
    size = len(data)
    first = 0x4400  # past the header and the first allocation map
    if kind == "bitflip" and blocks:
        offset, length = rng.choice(blocks)
        at = offset + rng.randrange(length)
        data[at] ^= 1 << rng.randrange(8)
        return data, "flip at %d" % at
    if kind in ("zero512", "zero4k", "bitflip"):
        page = 4096 if kind == "zero4k" else 512
        at = rng.randrange(first // page, size // page) * page
        data[at:at + page] = bytes(page)
        return data, "zero %d at %d" % (page, at)
    if kind == "tail":
        at = size * rng.choice([50, 66, 75, 90]) // 100 // 512 * 512
        data[at:] = bytes(size - at)
        return data, "zero tail from %d" % at
    a = rng.randrange(first // 512, size // 512) * 512
    b = rng.randrange(first // 512, size // 512) * 512
    data[a:a + 512], data[b:b + 512] = data[b:b + 512], data[a:a + 512]
    return data, "swap %d and %d" % (a, b)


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
    runs, lies, crashes, honest_losses = 0, [], [], 0
    try:
        jobs = []
        for sample in samples:
            base = split(harness, sample, work)
            if "crash" in base or not base["completed"]:
                print("skipped (undamaged split did not complete): %s" % sample, file=sys.stderr)
                continue
            data = open(sample, "rb").read()
            blocks = blocks_of(harness, sample)
            for kind in KINDS:
                for n in range(args.per_kind):
                    damaged, what = damage(data, kind, rng, blocks)
                    path = os.path.join(work, "%s.%s.%d.pst" % (os.path.basename(sample), kind, n))
                    open(path, "wb").write(damaged)
                    jobs.append((sample, base, kind, what, path))
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            results = pool.map(lambda job: (job, split(harness, job[4], work)), jobs)
            for (sample, base, kind, what, path), result in results:
                runs += 1
                os.unlink(path)
                name = os.path.basename(sample)
                if "crash" in result:
                    crashes.append("%s %s: %s" % (name, what, result["crash"]))
                    continue
                fewer = result["written"] < base["written"]
                if result["completed"] and fewer:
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
                      "losses_reported": honest_losses}))
    return 1 if lies or crashes else 0


if __name__ == "__main__":
    sys.exit(main())
