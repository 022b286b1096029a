#!/usr/bin/env python3
"""Builds batch files byte by byte with struct, independently of the program's writer, and
states what reading each one must give. Usage: batch_oracle.py OUTDIR; writes OUTDIR/*.dat and
OUTDIR/cases.json: [{"file", "expect": {"kind", "entries"} | {"refused": true},
"write": bool}]. Cases marked "write" hold exactly what the program's writer must produce for
their entries."""
import json
import os
import struct
import sys

TIME_MARKER = "#QuorvelFalkren_TimeSplit_BatchFile#"
SIZE_MARKER = "#QuorvelFalkren_SizeSplit_BatchFile#"
LOAD_TIME = "load"  # a size batch's entries take the time of loading


def length(n):
    if n < 0xFF:
        return struct.pack("<B", n)
    if n < 0xFFFE:
        return struct.pack("<BH", 0xFF, n)
    if n < 0xFFFFFFFF:
        return struct.pack("<BHI", 0xFF, 0xFFFF, n)
    return struct.pack("<BHIQ", 0xFF, 0xFFFF, 0xFFFFFFFF, n)


def wide(text):
    data = text.encode("utf-16-le")
    return b"\xff\xfe\xff" + length(len(data) // 2) + data


def narrow(text, codec="cp1252"):
    data = text.encode(codec)
    return length(len(data)) + data


def time64(seconds):
    return struct.pack("<Iq", 0x8000000A, seconds)


def time32(seconds):
    return struct.pack("<i", seconds)


def entry(e, size_batch, string=wide, time=time64):
    out = struct.pack("<i", e["index"]) + string(e["file_name"]) + string(e["source_path"])
    out += time(e["start"]) + time(e["end"]) + struct.pack("<i", e["state"])
    out += string(e["destination"])
    if size_batch:
        out += struct.pack("<q", e["size_gb"])
    return out


def batch(marker, entries, count=None, **encoding):
    size_batch = marker == SIZE_MARKER
    out = wide(marker) + struct.pack("<i", len(entries) if count is None else count)
    for e in entries:
        out += entry(e, size_batch, **encoding)
    return out


def make(index, name, path, start, end, dest, size=0, state=2):
    return {"index": index, "file_name": name, "source_path": path, "start": start,
            "end": end, "state": state, "destination": dest, "size_gb": size}


def as_loaded(entries, size_batch):
    if not size_batch:
        return entries
    return [dict(e, start=LOAD_TIME, end=LOAD_TIME) for e in entries]


def main(outdir):
    cases = []

    def add(name, data, expect, write=False):
        with open(os.path.join(outdir, name + ".dat"), "wb") as f:
            f.write(data)
        cases.append({"file": name + ".dat", "expect": expect, "write": write})

    def loads(name, marker, entries, write=False, **encoding):
        size_batch = marker == SIZE_MARKER
        add(name, batch(marker, entries, **encoding),
            {"kind": "size" if size_batch else "date", "entries": as_loaded(entries, size_batch)},
            write)

    def refused(name, data):
        add(name, data, {"refused": True})

    two = [make(3, "a.pst", "/data/a.pst", 1612051200, 1614470400, "/out/"),
           make(7, "Caf\u00e9 \u65e5\u672c.pst", "/data/Caf\u00e9 \u65e5\u672c.pst", 0, 0,
                "/out/\u00fc/", state=1)]
    loads("date-two", TIME_MARKER, two, write=True)
    loads("size-one", SIZE_MARKER, [make(1, "b.pst", "/b.pst", 0, 0, "/o/", size=10)], write=True)
    loads("size-large-gb", SIZE_MARKER, [make(1, "b.pst", "/b.pst", 5, 6, "/o/", size=2**40)])
    loads("string-lengths", TIME_MARKER,
          [make(1, "", "p" * 254, 0, 0, "d" * 255), make(2, "x.pst", "q" * 65534, 0, 0, "/o/")],
          write=True)
    loads("string-65535", TIME_MARKER, [make(1, "y" * 65535, "/y.pst", 0, 0, "/o/")], write=True)
    loads("eight-bit", TIME_MARKER,
          [make(1, "Caf\u00e9.pst", "/d/Caf\u00e9.pst", 0, 0, "/\u00e9t\u00e9/"),
           make(2, "n" * 300, "/n.pst", 0, 0, "/o/")], string=narrow)
    loads("time-32bit", TIME_MARKER,
          [make(1, "a.pst", "/a.pst", 1612051200, -86400, "/o/")], time=time32)
    loads("count-zero", TIME_MARKER, [])
    add("marker-eight-bit", narrow(SIZE_MARKER) + struct.pack("<i", 0),
        {"kind": "size", "entries": []})
    # A length in a longer form than needed is still a length.
    long_form = wide(TIME_MARKER) + struct.pack("<i", 1) + struct.pack("<i", 1)
    long_form += b"\xff\xfe\xff\xff\xff\xff" + struct.pack("<I", 1) + "n".encode("utf-16-le")
    long_form += wide("/n") + time64(0) + time64(0) + struct.pack("<i", 2) + wide("/o/")
    add("length-long-form", long_form,
        {"kind": "date", "entries": [make(1, "n", "/n", 0, 0, "/o/")]})

    refused("empty", b"")
    refused("marker-case", batch(TIME_MARKER.lower(), []))
    refused("marker-other", batch("#QuorvelFalkren_MailSplit_BatchFile#", []))
    refused("marker-short", wide(TIME_MARKER)[:40])
    whole = batch(TIME_MARKER, two)
    refused("truncated-entry", whole[: len(whole) - 5])
    refused("count-beyond-entries", batch(TIME_MARKER, two, count=3))
    refused("count-max", batch(TIME_MARKER, two, count=2**31 - 1))
    oversized = wide(TIME_MARKER) + struct.pack("<ii", 1, 1)
    refused("length-oversized-64", oversized + b"\xff\xfe\xff" + length(2**64 - 2) + b"ab")
    refused("length-oversized-32", oversized + b"\xff\xfe\xff" + length(0x7FFFFFFF) + b"ab")
    refused("length-oversized-8bit", oversized + length(200) + b"ab")
    # No writer stores a negative count, nor a NUL inside a path, which would cut it short.
    refused("count-negative", batch(TIME_MARKER, [], count=-5))
    refused("count-negative-with-entries", batch(TIME_MARKER, two, count=-1))
    refused("nul-in-source", batch(TIME_MARKER, [make(1, "a.pst", "/d/a.pst\0/x", 0, 0, "/o/")]))
    refused("nul-in-name", batch(SIZE_MARKER, [make(1, "a\0.pst", "/d/a.pst", 0, 0, "/o/", 1)]))
    refused("nul-in-destination",
            batch(TIME_MARKER, [make(1, "a.pst", "/d/a.pst", 0, 0, "/o/\0../x/")]))
    refused("nul-in-eight-bit-path",
            batch(TIME_MARKER, [make(1, "a.pst", "/d/a\0.pst", 0, 0, "/o/")], string=narrow))
    refused("size-missing-gb", wide(SIZE_MARKER) +
            struct.pack("<i", 1) + entry(make(1, "a", "/a", 0, 0, "/o/"), False))

    with open(os.path.join(outdir, "cases.json"), "w") as f:
        json.dump(cases, f, ensure_ascii=False)


if __name__ == "__main__":
    main(sys.argv[1])
