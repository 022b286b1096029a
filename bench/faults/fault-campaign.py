#!/usr/bin/env python3
"""Fault campaign: splits damaged copies of every sample PST and looks for runs that claim more
than they did.

For each sample the undamaged split is the reference: the items it writes, read back by
pffexport (an independent reader, never ours), each with its folder, subject, body (for an item
that is no mail, its values as pffexport lists them too), recipients and attachments (by size
and SHA-256, embedded messages included), and every folder by its path, empty ones too.
pffexport exports no message of a class outside the set it knows, which the split writes as a
mail: where it gives fewer items than a split says it wrote, the outputs are read by the tests'
third reader too (pst-extractor, which opens no ANSI file and no file of the cyclic encoding),
and each item only that reader gives is added with its folder, its subject and its attachments
(stored ones by size and digest, embedded ones by number), which are what it is held against. Each
damaged copy is split with `pelmora-harness split` and read back the same way, in one of the
modes, each asked to keep every item (size: one output of any size; date: a range that takes in
every item; mail ID: every address; folders: every folder the copy shows ticked); run n of a
kind takes the (n mod count)th of the modes chosen, and is held against the undamaged split in
the same mode. The damage: bit flips inside data blocks, zeroed 512-byte and 4 KB pages, zeroed tails, swapped
pages, and damage aimed at the file's structure, found by walking its trees from the header: a
folder's own block or one of its tables (zeroed, a bit flipped in it or in its trailer), a node
B-tree page (a bit flipped among its entries, or zeroed), any block's trailer (a bit flipped),
misdirected writes (a whole block, trailer and all, written over another of the same span, or
two such blocks swapped: "blockcopy", "blockswap"), node B-tree leaf entries edited with the
page's checksum made again (the parent changed to a node that is no folder, the entry dropped,
the subnode link cleared: "parent", "dropentry", "subnode"), and a search folder's own block or
its contents table (zeroed or a bit flipped: "search").

Record edits change what one of the file's own records says and make every checksum and size
agree again (block trailers, B-tree page checksums, the block B-tree's size of a block whose size
changed), so that only the records can disagree: a message's class made an unknown one or its
heap id pointed at an allocation the heap lacks ("class"); a heap allocation made to run past
its page map, or a property's heap id pointed at a missing allocation ("heap"); a data tree's
block of block ids with an entry removed and its total kept, its total changed, or an entry
naming the tree itself or another tree ("datatree"); a block of a table's row matrix, or the
heap allocation holding the rows, cut short ("rowmatrix"); a row of a message's attachment table
removed with its row index made to agree, the attachment kept in the subnodes ("attachrow"); a
subnode entry dropped, a recipient or attachment table half the time ("subnodeentry"); a second
node B-tree entry for a message carrying another message's data, or two messages' data ids
swapped ("dupnode"); a folder made its own parent or given a parent that does not exist
("folderloop"); and the file cut short at a page boundary ("truncate"). The blocks' contents are
read through the reader's own byte table for the file's encoding; a file of the cyclic encoding
has no target for the edits that need a heap. Field mutations ("f-header", "f-btpage",
"f-trailer", "f-xblock", "f-slblock", "f-heap", "f-bth", "f-pc", "f-tc", "f-namemap", "f-rtf",
found by fields.py) change one field of one structure of their family to 0, to all ones, to its
value plus or minus one, past its bounds or to another valid value of its kind, every checksum
made again; each run names its field and mutation, and the figures are given by field as
well. A sample that has nothing such a kind
aims at (no search folder, no two blocks of one span) is not run for it; the figures count
those as "no target". A run is a lie when it says completed while an item of the reference is missing from
its output, written with a part that differs (body, recipients, an attachment, its subject or
folder, or any property record pffexport dumps of it, of its recipients' rows or of its
attachments and embedded messages at every depth) or written more often than the reference writes it, or while a folder of the reference
is missing, moved or written twice. Runs that crash (a signal, a timeout or no summary line) and
outputs pffexport cannot read are listed too. The figures by kind count the lies that lost a
live item, moved one to another folder, wrote a part of one that differs, wrote one twice, or
lost, moved or doubled a folder (a run may count under several), and the items written twice in
any run.

The split also recovers leftovers: items of node B-tree pages left in free space, which the
file's own trees no longer list. Damage that touches no page or block the live trees reach
leaves the file itself whole; what such a run loses or changes is counted apart ("leftovers"),
not as a lie, since nothing in the damaged file shows that anything was there. So is a run
whose differing items and folders are all leftovers, whatever else its damage touched: the
items and folders pffexport exports from the undamaged sample itself are the live ones, and a
differing one among none of them is a leftover.

A field mutation that sets a value kept in a message's or attachment's own property record (a
16-bit or 32-bit integer, a float, a boolean), or in a recipient row, to another value of its
type, where no other record of the file gives that property again (no table row that holds it,
no size, id, type, offset, count or flag that other records give), leaves a file that merely states another
value: no reader can tell it from the value it was, and an output that carries it is faithful.
Such a run, completed with parts of live items differing and nothing lost, moved or doubled, is
counted apart ("stated"), not as a lie. A run said incomplete whose counts cover fewer of the
live items its outputs lack or hold otherwise than the damaged file's surviving records say it
lost (the messages its node B-tree or a readable contents table still names and no longer holds
whole, the items a readable hierarchy row counts for a folder whose contents table is gone) is
listed as well ("UNCOUNTED"), with the numbers.

Every sample is split undamaged first, whatever kinds are chosen. That split must complete with
every loss count 0, its outputs read by pffexport (one that does not is a false alarm, and its
sample is left out), and must not report blocks read despite a failed checksum: their count is
printed for every sample that has any. Its outputs must also hold every message the sample's node
B-tree lists, those of associated contents tables aside, matched by subject: each one missing is
printed ("UNLISTED"), to be judged by hand, as a split drops a message with nothing in it.
Messages pffexport exports from neither the sample nor the outputs are looked for with the
third reader as well.

usage: fault-campaign.py BUILD_DIR [--fixtures DIR] [--per-kind N] [--seed S] [--jobs J]
                         [--samples NAME,...] [--kinds KIND,...] [--modes MODE,...]
The run count is bounded: samples x kinds x N (default 6: about 5,700 runs of the samples, less
the kinds a sample has no target for), besides one undamaged split per sample and mode. A run is
named by its sample, kind, number and mode; the same seed makes the same copy again. Runs go side by side (--jobs, all
cores by default); each run's copy and outputs are removed as soon as it is judged.
"""
import argparse
import collections
import concurrent.futures
import functools
import hashlib
import json
import multiprocessing
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time
import zlib

import fields
import layout

KINDS = ["bitflip", "zero512", "zero4k", "tail", "swap", "folder", "nbt", "trailer", "blockcopy",
         "blockswap", "parent", "dropentry", "subnode", "search", "class", "heap", "datatree",
         "rowmatrix", "attachrow", "subnodeentry", "dupnode", "folderloop", "truncate"] + list(
             fields.FAMILIES)
SPLIT_TIMEOUT = 600
EXPORT_TIMEOUT = 300
BODY_FILES = ("Message.txt", "Message.html", "Message.rtf")
SUBJECT_LINE = re.compile(r"^Subject:[ \t]*(.*)$", re.M)
STORE_TIMES = (b"Creation time:", b"Modification time:")


def digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()[:16]


def item_of(folder, kind, directory):
    """One exported item: its place, its subject and a digest of each of its parts. An item
    that is no mail (a contact, an appointment, a distribution list...) has its values in a
    file named after its kind, which counts as a part of its body; its creation and
    modification times are left out, as a store may set those itself."""
    subject = ""
    details = os.path.join(directory, kind + ".txt")
    headers = os.path.join(directory, "OutlookHeaders.txt")
    for values in (headers, details):
        if subject or not os.path.exists(values):
            continue
        with open(values, "r", encoding="utf-8", errors="replace") as f:
            found = SUBJECT_LINE.search(f.read())
            subject = found.group(1).strip() if found else ""
    body = tuple((name, digest(os.path.join(directory, name)))
                 for name in BODY_FILES if os.path.exists(os.path.join(directory, name)))
    if kind != "Message" and os.path.exists(details):
        with open(details, "rb") as f:
            kept = b"".join(line for line in f if not line.startswith(STORE_TIMES))
        body += ((kind + ".txt", hashlib.sha256(kept).hexdigest()[:16]),)
    recipients_file = os.path.join(directory, "Recipients.txt")
    recipients = digest(recipients_file) if os.path.exists(recipients_file) else ""
    records = records_of(directory, "")
    attachments = []
    attached = os.path.join(directory, "Attachments")
    for root, _, files in os.walk(attached):
        for name in files:
            path = os.path.join(root, name)
            if name in VALUE_FILES:
                continue
            attachments.append((os.path.relpath(path, attached), os.path.getsize(path),
                                digest(path)))
        records += records_of(root, os.path.relpath(root, directory) + "/")
    return {"folder": folder, "kind": kind, "subject": subject, "body": body,
            "recipients": recipients, "attachments": tuple(sorted(attachments)),
            "records": tuple(sorted(records))}


# The property records pffexport dumps (-d): an item's, its recipients' rows and, below its
# Attachments, each attachment's and each embedded message's, at every depth.
VALUE_FILES = ("ItemValues.txt", "RecipientsItemValues.txt")
# Records the writing store works out itself: the message size follows every other value.
STORE_MADE = (0x0E08,)
RECORD_HEAD = (b"Entry:", b"Entry type:", b"Value type:")


def records_of(directory, where):
    """The property records of one exported item, attachment or recipient table: (where,
    file, row, tag, type, digest of the value). A record is the lines from one that opens
    with "Set:" to the next: its set (the row), entry, tag and type, then its value. The
    dump is read as bytes and cut at its records' first lines: a pattern that looks ahead for
    the next record at every byte took most of a campaign's time."""
    found = []
    for name in VALUE_FILES:
        try:
            with open(os.path.join(directory, name), "rb") as f:
                text = b"\n" + f.read()
        except FileNotFoundError:
            continue
        for record in text.split(b"\nSet:")[1:]:
            lines = record.split(b"\n", 4)
            if len(lines) < 4 or any(not line.startswith(head)
                                     for line, head in zip(lines[1:], RECORD_HEAD)):
                continue
            try:
                row, tag, kind = int(lines[0]), int(lines[2][11:], 16), int(lines[3][11:], 16)
            except ValueError:
                continue
            if tag in STORE_MADE:
                continue
            value = lines[4].strip() if len(lines) > 4 else b""
            found.append((where + name, row, tag, kind, hashlib.sha256(value).hexdigest()[:12]))
    return found


ITEM_DIR = re.compile(r"^([A-Za-z]+)\d{5}$")


def exported(export_root):
    """Every item pffexport wrote under one export folder (a folder named like Message00001 or
    Contact00001 that holds its files; embedded messages, below an item's Attachments, belong
    to that item) and every folder, empty ones included, by its path."""
    items, folders = [], []
    for root, dirs, files in os.walk(export_root):
        match = ITEM_DIR.match(os.path.basename(root))
        if match and files:
            folder = os.path.relpath(os.path.dirname(root), export_root)
            items.append(item_of(folder, match.group(1), root))
            dirs[:] = []
        elif root != export_root:
            folders.append(os.path.relpath(root, export_root))
    return items, folders


THIRD_READER = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                            "../../tests/pststore/pst-extractor")


def third_reader_items(path):
    """The items the tests' third reader (pst-extractor, a node package installed beside
    tests/pststore/pst-extractor/read-pst.js) reads from a file, each with its folder, its
    subject and, in place of the parts pffexport writes, its attachments: the stored ones by
    size and digest, the embedded ones by number. None where it cannot read the file: it opens
    no ANSI file and no file of the cyclic encoding."""
    modules = os.path.join(THIRD_READER, "node_modules")
    if not os.path.isdir(modules) or shutil.which("node") is None:
        return None
    try:
        proc = subprocess.run(["node", os.path.join(THIRD_READER, "read-pst.js"), modules, path],
                              capture_output=True, text=True, errors="replace",
                              timeout=EXPORT_TIMEOUT)
    except subprocess.TimeoutExpired:
        return None
    if proc.returncode != 0:
        return None
    items = []
    for line in proc.stdout.splitlines():
        try:
            read = json.loads(line)
        except ValueError:
            continue
        if not isinstance(read, dict) or "subject" not in read:
            continue
        attachments = read.get("attachments") or []
        stored = tuple(sorted((a["size"], a["sha256"][:16]) for a in attachments
                              if not a.get("embedded") and a.get("size")))
        embedded = sum(1 for a in attachments if a.get("embedded"))
        items.append({"folder": read["folder"], "kind": "Item",
                      "subject": read.get("subject") or "", "body": (), "recipients": "",
                      "attachments": (), "third": (stored, embedded)})
    return items


def skipped_by_pffexport(pff_items, path):
    """The items of a file that pffexport leaves out and the third reader reads: those beyond
    pffexport's count of the same folder and subject. pffexport (and readpst) export no
    message of a class outside the set they know, which the split writes as a mail. None where
    the third reader cannot read the file."""
    third = third_reader_items(path)
    if third is None:
        return None
    key = lambda i: (i["folder"], plain_subject(i["subject"]))
    left = collections.Counter(key(i) for i in pff_items)
    skipped = []
    for item in third:
        if left[key(item)] > 0:
            left[key(item)] -= 1
        else:
            skipped.append(item)
    return skipped


# pffexport writes its dump of values (-d) a few bytes per write call: millions of calls for an
# output of a few hundred mails, most of a run's time (over 30 s an output). buffered-writes.c,
# preloaded, gathers them into large writes; the exported files are the same byte for byte.
BUFFERED_WRITES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "buffered-writes.c")
EXPORT_ENV = None  # the environment pffexport runs in, set by build_buffered_writes


def build_buffered_writes(work):
    """Builds the write-gathering library into work and has pffexport preload it; without a C
    compiler, or where it cannot be built, pffexport runs as it is."""
    global EXPORT_ENV
    compiler = shutil.which("cc") or shutil.which("gcc") or shutil.which("clang")
    library = os.path.join(work, "buffered-writes.so")
    if compiler and subprocess.run([compiler, "-shared", "-fPIC", "-O2", "-o", library,
                                    BUFFERED_WRITES, "-ldl"], capture_output=True).returncode == 0:
        EXPORT_ENV = dict(os.environ, LD_PRELOAD=library)
    else:
        print("pffexport runs unbuffered: %s could not be built" % BUFFERED_WRITES,
              file=sys.stderr)


def read_outputs(outputs, work, written=None):
    """The items and folders of every output, read by pffexport; None when an output cannot
    be read. Where pffexport gives fewer items than the split says it wrote, each output is
    read by the third reader too, and the items only it reads are added: the split's own count
    is never taken for them."""
    items, folders, per_output = [], [], []
    for n, output in enumerate(outputs):
        target = os.path.join(work, "export%d" % n)
        try:
            subprocess.run(["pffexport", "-q", "-d", "-f", "all", "-t", target, output],
                           capture_output=True, timeout=EXPORT_TIMEOUT, env=EXPORT_ENV)
        except subprocess.TimeoutExpired:
            return None
        root = target + ".export"
        if not os.path.isdir(root):
            return None
        found_items, found_folders = exported(root)
        shutil.rmtree(root, ignore_errors=True)
        per_output.append(found_items)
        items.extend(found_items)
        folders.extend(found_folders)
    if written is not None and len(items) < written:
        for output, found_items in zip(outputs, per_output):
            items.extend(skipped_by_pffexport(found_items, output) or [])
    return items, folders


# How each mode is asked to keep every item: one output of any size, dates that take in every
# item, every address (the harness's default), every folder the split's own scan-mode run shows
# ticked (the harness's default: a list of paths read another way, as the harness's folders
# command reads them from the live trees alone, names a folder the scan places elsewhere by
# another path, and leaves it unticked).
MODES = {"size": ["--size-bytes", str(1 << 40)], "date": ["--between", "1900-01-01", "2100-12-31"],
         "mail-id": [], "folders": []}


def split(harness, source, work, mode="size"):
    """Splits source in one mode, keeping every item, and reads the outputs back; the run's own
    folder is removed before returning."""
    run_dir = tempfile.mkdtemp(dir=work)
    dest = os.path.join(run_dir, "out")
    os.mkdir(dest)
    try:
        try:
            options = MODES[mode]
            proc = subprocess.run(
                [harness, "split", source, "--dest", dest, "--by", mode] + options,
                capture_output=True, text=True, errors="replace", timeout=SPLIT_TIMEOUT,
                cwd=run_dir)
        except subprocess.TimeoutExpired:
            return {"crash": "timeout"}
        if proc.returncode < 0:
            return {"crash": "signal %d" % -proc.returncode}
        summary, outputs = None, []
        for line in proc.stdout.splitlines():
            try:
                parsed = json.loads(line)
            except ValueError:
                continue
            if not isinstance(parsed, dict):
                continue
            if "completed" in parsed:
                summary = parsed
            elif "path" in parsed:
                outputs.append(os.path.join(run_dir, parsed["path"]))
        if summary is None:
            return {"crash": "no summary (exit %d)" % proc.returncode}
        outputs = [p for p in outputs if os.path.exists(p)]
        written = sum(summary["written_counts"].values())
        read = read_outputs(outputs, run_dir, written)
        return {
            "completed": summary["completed"],
            "written": written,
            "not_written": summary.get("not_written", 0),
            "unreadable": summary.get("unreadable", 0),
            "missing": summary.get("missing", 0),
            "checksum_failed": summary.get("checksum_failed_blocks", 0),
            "counted": {k: summary[k] for k in LOSS_COUNTS if summary.get(k)},
            "summary": {k: v for k, v in summary.items() if isinstance(v, int)},
            "items": read[0] if read else None,
            "folders": read[1] if read else None,
        }
    finally:
        shutil.rmtree(run_dir, ignore_errors=True)


def content(item):
    return (item["body"], item["recipients"], item["attachments"], item.get("third"),
            item.get("records"))


def attachment_summary(item):
    """An item's attachments as the third reader gives them: the stored ones by size and
    digest (empty ones aside), the embedded messages by number."""
    if "third" in item:
        return item["third"]
    stored = tuple(sorted((size, sha) for name, size, sha in item["attachments"]
                          if "/" not in name and size))
    embedded = len({name.split("/", 1)[0] for name, _, _ in item["attachments"] if "/" in name})
    return stored, embedded


def attachment_groups(attachments):
    """An item's attachments by the name pffexport gives each: a file, or the folder of an
    embedded message with everything below it as one."""
    groups = collections.defaultdict(list)
    for name, size, sha in attachments:
        groups[name.split("/", 1)[0]].append((name, size, sha))
    return groups


def differing_parts(reference, found):
    parts = ["moved to %s" % found["folder"]] if reference["folder"] != found["folder"] else []
    if "third" in reference or "third" in found or reference["kind"] != found["kind"]:
        # One side read by the third reader, or exported as another kind (its class changed):
        # its subject and its attachments are what the two sides give alike.
        if plain_subject(reference["subject"]) != plain_subject(found["subject"]):
            parts.append("subject")
        if attachment_summary(reference) != attachment_summary(found):
            parts.append("attachments")
        return parts
    parts += [part for part in ("subject", "body", "recipients") if reference[part] != found[part]]
    if reference.get("records") != found.get("records"):
        parts.append(differing_records(reference.get("records") or (),
                                       found.get("records") or ()))
    if reference["attachments"] != found["attachments"]:
        wanted = attachment_groups(reference["attachments"])
        got = attachment_groups(found["attachments"])
        named = False
        for name, files in sorted(wanted.items()):
            if got.get(name) == files:
                continue
            named = True
            if name not in got:
                parts.append("attachment %s missing" % name)
            elif len(files) > 1 or "/" in files[0][0]:
                parts.append("embedded message %s differs" % name)
            else:
                size, other = files[0][1], got[name][0][1]
                parts.append("attachment %s (%d bytes) written with %d bytes%s" % (
                    name, size, other, "" if other != size else ", other content"))
        if not named:
            parts.append("attachments added")
    return parts


def differing_records(reference, found):
    """The property records two exports of one item do not share, by where, row and tag."""
    ours, theirs = set(reference), set(found)
    named = sorted({(where, row, tag, kind) for where, row, tag, kind, _ in ours ^ theirs})
    shown = ["%s%s 0x%04x/0x%04x %s" % (
        where.replace("ItemValues.txt", "values"), "" if not row else " row %d" % row, tag, kind,
        "missing" if all(r[:4] != (where, row, tag, kind) for r in found) else
        "added" if all(r[:4] != (where, row, tag, kind) for r in reference) else "differs")
        for where, row, tag, kind in named[:6]]
    return "records: " + "; ".join(shown) + (" (+%d)" % (len(named) - 6) if len(named) > 6
                                            else "")


def moved(part):
    return part.startswith("moved to ")


def compare(reference, found):
    """Pairs the reference items with the items found, closest first, and gives what differs:
    a list of (item description, parts); parts is None for an item not written at all."""
    left = list(range(len(found)))
    pairs = {}
    # Then by folder and subject whatever the kind: pffexport exports an item by its class, so
    # one whose class the damage changed is exported as another kind, and an item only the
    # third reader read has no kind at all.
    keys = [
        lambda i: (i["folder"], i["kind"], i["subject"], content(i)),
        lambda i: (i["folder"], i["kind"], i["subject"]),
        lambda i: (i["kind"], i["subject"], content(i)),
        lambda i: (i["kind"], i["subject"]),
        lambda i: (i["folder"], plain_subject(i["subject"])),
        lambda i: plain_subject(i["subject"]),
        lambda i: (i["folder"], i["kind"]),
    ]
    for key in keys:
        waiting = collections.defaultdict(collections.deque)
        for f in left:
            waiting[key(found[f])].append(f)
        for r, item in enumerate(reference):
            if r in pairs:
                continue
            candidates = waiting.get(key(item))
            if candidates:
                f = candidates.popleft()
                pairs[r] = f
                left.remove(f)
    differences = []
    for r, item in enumerate(reference):
        name = item_name(item)
        if r not in pairs:
            differences.append((name, None))
            continue
        parts = differing_parts(item, found[pairs[r]])
        if parts:
            differences.append((name, parts))
    return differences


def compare_folders(reference, found):
    """The folders of the reference missing from the output, moved (missing where they were,
    present under the same name elsewhere) or written more than once: a list of (folder,
    what). Folders the reference lacks are not listed unless a missing one went there."""
    wanted = collections.Counter(below_top(f) for f in reference)
    got = collections.Counter(below_top(f) for f in found)
    added = [f for f in got if got[f] > wanted[f]]
    differences = []
    for folder in sorted(wanted):
        if got[folder] > wanted[folder] and wanted[folder]:
            differences.append((folder, "written %d times" % got[folder]))
        if got[folder] >= wanted[folder]:
            continue
        leaf = os.path.basename(folder)
        elsewhere = [f for f in added if os.path.basename(f) == leaf and f != folder]
        differences.append((folder, "moved to %s" % elsewhere[0] if elsewhere else "missing"))
    return differences


def written_twice(reference, found):
    """Items the output holds more often than the reference (in any folder): a list of (item
    description, times)."""
    key = lambda i: (i["kind"], i["subject"], content(i))
    wanted = collections.Counter(key(i) for i in reference)
    got = collections.Counter(key(i) for i in found)
    names = {key(i): item_name(i) for i in reference}
    twice = [(names[k], got[k]) for k in sorted(names) if got[k] > wanted[k]]
    # An item exported as another kind (its class changed) or read by the third reader alone
    # has another key: by subject, too, the output holds none more often than the reference.
    subject = lambda i: plain_subject(i["subject"])
    wanted = collections.Counter(subject(i) for i in reference)
    got = collections.Counter(subject(i) for i in found)
    named = {name for name, _ in twice}
    for item in reference:
        name = item_name(item)
        if got[subject(item)] > wanted[subject(item)] and name not in named:
            named.add(name)
            twice.append((name, got[subject(item)]))
    return twice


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


class Structure:
    """What the file's own trees reach from its header (512-byte pages only; the samples have
    no others): the pages of the node and block B-trees, the blocks the block B-tree lists, and
    the node entries of the node B-tree's leaves."""

    def __init__(self, data):
        self.ansi = int.from_bytes(data[10:12], "little") <= 15
        self.idw = 4 if self.ansi else 8
        self.trailer = 12 if self.ansi else 16  # a block's trailer
        self.nbt_pages, self.bbt_pages = [], []  # (offset, entries, entry size)
        self.blocks = {}  # block id (its lowest bit cleared) -> (offset, length)
        self.nodes = []  # Node, one per entry of the node B-tree's leaves
        self.block_entries = {}  # block id -> (its block B-tree entry, that entry's page)
        self.crypt = data[461 if self.ansi else 513]
        self._data, self._seen = data, set()
        nbt_ref, bbt_ref = (188, 196) if self.ansi else (224, 240)
        self._walk(self._little(nbt_ref, self.idw), False, 0)
        self._walk(self._little(bbt_ref, self.idw), True, 0)

    def _little(self, at, width):
        return int.from_bytes(self._data[at:at + width], "little")

    def _walk(self, page, block_tree, depth):
        data, idw = self._data, self.idw
        if page in self._seen or page + 512 > len(data) or depth > 8:
            return
        self._seen.add(page)
        count, size, level = (data[page + at] for at in ((496, 498, 499) if self.ansi else
                                                         (488, 490, 491)))
        (self.bbt_pages if block_tree else self.nbt_pages).append((page, count, size))
        for i in range(count):
            entry = page + i * size
            if entry + size > page + 512:
                break
            if level > 0:
                self._walk(self._little(entry + 2 * idw, idw), block_tree, depth + 1)
            elif block_tree:
                bid = self._little(entry, idw) & ~1
                self.blocks[bid] = (self._little(entry + idw, idw),
                                    self._little(entry + 2 * idw, 2))
                self.block_entries[bid] = (entry, page)
            else:
                self.nodes.append(Node(self._little(entry, 4), self._little(entry + idw, idw) & ~1,
                                       self._little(entry + 2 * idw, idw) & ~1,
                                       self._little(entry + 3 * idw, 4), page, i, size))

    def add_scanned_leaves(self):
        """Adds the entries of every sound leaf page of the node and block B-trees the file
        holds that the walk from the header did not reach (a page of a tree whose upper pages
        are lost, or an older one in free space), as a scan finds them: a node's entries then
        stand side by side, and copies keeps every place a block is found at."""
        self.copies = collections.defaultdict(set)
        for bid, where in self.blocks.items():
            self.copies[bid].add(where)
        data, idw = self._data, self.idw
        trailer, covered, crc_at = (500, 500, 508) if self.ansi else (496, 496, 500)
        for page in range(0, len(data) - 511, 512):
            if page in self._seen or data[page + trailer] not in (0x80, 0x81) or \
                    data[page + trailer] != data[page + trailer + 1] or \
                    data[page + (499 if self.ansi else 491)] != 0:
                continue
            if crc(data[page:page + covered]) != self._little(crc_at + page, 4):
                continue
            count, size = (data[page + at] for at in ((496, 498) if self.ansi else (488, 490)))
            for i in range(count):
                entry = page + i * size
                if size == 0 or entry + size > page + (496 if self.ansi else 488):
                    break
                if data[page + trailer] == 0x80:
                    bid = self._little(entry, idw) & ~1
                    self.copies[bid].add((self._little(entry + idw, idw),
                                          self._little(entry + 2 * idw, 2)))
                    self.blocks.setdefault(bid, (self._little(entry + idw, idw),
                                                 self._little(entry + 2 * idw, 2)))
                else:
                    self.nodes.append(Node(self._little(entry, 4),
                                           self._little(entry + idw, idw) & ~1,
                                           self._little(entry + 2 * idw, idw) & ~1,
                                           self._little(entry + 3 * idw, 4), page, i, size))

    def span(self, block):
        """The bytes a block takes with its trailer, 64-byte aligned."""
        offset, length = block
        return offset, offset + (length + self.trailer + 63) // 64 * 64

    def live_ranges(self):
        ranges = [(page, page + 512) for page, _, _ in self.nbt_pages + self.bbt_pages]
        return ranges + [self.span(block) for block in self.blocks.values()]

    def data_blocks(self, node_types):
        """The data blocks of the nodes of these types."""
        return sorted({self.blocks[node.data] for node in self.nodes
                       if node.nid & 0x1F in node_types and node.data in self.blocks})

    def folder_blocks(self):
        """The data blocks of the folders and of their hierarchy and contents tables."""
        return self.data_blocks(FOLDER_NODE_TYPES)

    def twins(self):
        """Pairs of live blocks that take the same span, trailer included: one written where the
        other belongs puts a whole block, with a sound trailer, in its place."""
        by_span = collections.defaultdict(list)
        for block in sorted(self.blocks.values()):
            start, end = self.span(block)
            by_span[end - start].append(block)
        return [group for group in by_span.values() if len(group) > 1]

    def reseal(self, data, page):
        """Makes a node or block B-tree page's checksum match its entries again."""
        covered, at = (500, 508) if self.ansi else (496, 500)
        data[page + at:page + at + 4] = crc(data[page:page + covered]).to_bytes(4, "little")


def crc(raw):
    """The file's checksum: CRC-32 started from 0, not inverted at the end."""
    return (~zlib.crc32(bytes(raw), 0xFFFFFFFF)) & 0xFFFFFFFF


layout.crc32 = crc
fields.crc = crc


class Node:
    """One entry of a node B-tree leaf: the node, its data and subnode blocks, its parent, and
    where the entry lies (its page, its index there and the entries' size)."""

    def __init__(self, nid, data, sub, parent, page, index, size):
        self.nid, self.data, self.sub, self.parent = nid, data, sub, parent
        self.page, self.index, self.size = page, index, size

    @property
    def at(self):
        return self.page + self.index * self.size


# What a split counts as lost or damaged: an undamaged sample's split that completes counts none.
LOSS_COUNTS = ("not_written", "unreadable", "missing", "checksum_failed_blocks", "incomplete",
               "older_copies", "items_in_lost_and_found", "unread_folders", "items_not_saved",
               "items_without_destination", "folders_not_written", "items_left_unwritten",
               "items_not_as_listed")

# Node types of a folder's own object and of its hierarchy, contents and associated contents
# tables; of a search folder's own object and its contents table; of a normal folder and of a
# message.
FOLDER_NODE_TYPES = (0x02, 0x0D, 0x0E, 0x0F)
SEARCH_NODE_TYPES = (0x03, 0x10)
NORMAL_FOLDER, MESSAGE = 0x02, 0x04
# The kinds whose damage needs a target the sample may not have (a search folder, two blocks of
# one span, a message or folder entry): a sample without one is not run for that kind.
AIMED_KINDS = ("blockcopy", "blockswap", "parent", "dropentry", "subnode", "search")


def touches(ranges, changed):
    return any(a < cb and ca < b for a, b in ranges for ca, cb in changed)


def aimed_damage(data, kind, rng, structure):
    """Damage aimed through the file's own trees at a target the sample may lack; None when it
    has none. A misdirected write: a whole block, trailer and all, over another of the same
    span, or two such blocks swapped. A node B-tree leaf entry edited with its page's checksum
    made again: its parent changed to a node that is no folder, the entry dropped, or its
    subnode link cleared. A search folder's own block or its contents table, zeroed or with a
    bit flipped."""
    if kind in ("blockcopy", "blockswap"):
        twins = structure.twins()
        if not twins:
            return None
        (a, a_len), (b, b_len) = rng.sample(rng.choice(twins), 2)
        a_start, a_end = structure.span((a, a_len))
        b_start, b_end = structure.span((b, b_len))
        moved = bytes(data[b_start:b_end])
        if kind == "blockswap":
            data[b_start:b_end] = data[a_start:a_end]
            what = "blocks at %d and %d (%d bytes each) swapped, trailers and all" % (
                a_start, b_start, a_end - a_start)
        else:
            what = "block at %d overwritten by the block at %d (%d bytes), trailer and all" % (
                a_start, b_start, a_end - a_start)
        data[a_start:a_end] = moved
        return data, what, [(a_start, a_end), (b_start, b_end)]
    if kind == "search":
        targets = structure.data_blocks(SEARCH_NODE_TYPES)
        if not targets:
            return None
        offset, length = rng.choice(targets)
        if rng.randrange(2) == 0:
            data[offset:offset + length] = bytes(length)
            return data, "zero %d at %d (a search folder's block)" % (length, offset), [
                (offset, offset + length)]
        return flip(data, offset + rng.randrange(length), rng, " (a search folder's block)")
    wanted = {"subnode": lambda node: node.sub != 0}.get(
        kind, lambda node: node.nid & 0x1F in (NORMAL_FOLDER, MESSAGE))
    entries = [node for node in structure.nodes if wanted(node)]
    if not entries:
        return None
    node = rng.choice(entries)
    idw, at = structure.idw, node.at
    if kind == "parent":
        known = {n.nid for n in structure.nodes}
        messages = [n.nid for n in structure.nodes if n.nid & 0x1F == MESSAGE and n.nid != node.nid]
        if messages and rng.randrange(2) == 0:
            parent, named = rng.choice(messages), "a message"
        else:
            parent = rng.randrange(0x1000, 0x7FFFF) << 5 | NORMAL_FOLDER
            while parent in known:
                parent += 1 << 5
            named = "no node"
        data[at + 3 * idw:at + 3 * idw + 4] = parent.to_bytes(4, "little")
        what = "parent of node 0x%x changed from 0x%x to 0x%x (%s)" % (
            node.nid, node.parent, parent, named)
    elif kind == "subnode":
        data[at + 2 * idw:at + 3 * idw] = bytes(idw)
        what = "subnode link 0x%x of node 0x%x cleared" % (node.sub, node.nid)
    else:
        count_at = node.page + (496 if structure.ansi else 488)
        end = node.page + data[count_at] * node.size
        data[at:end - node.size] = data[at + node.size:end]
        data[end - node.size:end] = bytes(node.size)
        data[count_at] -= 1
        what = "entry of node 0x%x (parent 0x%x) dropped" % (node.nid, node.parent)
    structure.reseal(data, node.page)
    return data, what + " on the node B-tree leaf at %d, checksum made again" % node.page, [
        (node.page, node.page + 512)]


# Record edits: each changes what one of the file's own records says and makes every checksum
# and size agree again (block trailers, B-tree page checksums, the block B-tree's sizes), so
# that only the records can tell the damage. Each takes the copy's bytes, the random source and
# the sample's Layout, and gives (bytes, what, changed ranges), or None without a target.
UNKNOWN_CLASSES = ("IPM.Microsoft.ScheduleData.FreeBusy", "IPM.Conflict.Message",
                   "IPM.SkypeTeams.Message", "REPORT.IPM.Note.IPNNRN")
HEAP_TYPES = (0x0005, 0x0014, 0x0040, 0x0048, 0x001E, 0x001F, 0x0102)  # values kept on the heap
MESSAGE_CLASS, ROW_ID = 0x001A, 0x67F20003
RECIPIENTS, ATTACHMENTS = 0x692, 0x671


class Layout:
    """A sample's objects, as its node B-tree and their subnode trees list them: (owner node,
    node id, data block, subnode block); a heap is read for each when an edit needs it."""

    def __init__(self, data, structure):
        self.structure, self.blocks = structure, layout.Blocks(data, structure)
        self.objects = []
        for node in structure.nodes:
            self.objects.append((node, node.nid, node.data, node.sub))
            for nid, bid, sub, _, _ in self.blocks.subnodes(node.sub):
                self.objects.append((node, nid, bid, sub))

    def heaps(self, wanted):
        """(object, heap) for the objects wanted keeps, whose heap can be read."""
        for obj in self.objects:
            if wanted(obj):
                heap = layout.Heap(self.blocks, obj[2])
                if heap.ok:
                    yield obj, heap

    def span(self, bid):
        return self.structure.span(self.structure.blocks[bid & ~1])

    def saved(self, data, heap, what, obj):
        if not heap.save(data):
            return None
        return data, "%s (node 0x%x of 0x%x)" % (what, obj[1], obj[0].nid), [
            self.span(heap.bids[p]) for p in heap.changed]


def is_message(obj):
    return obj[1] == obj[0].nid and obj[1] & 0x1F == MESSAGE


def edit_class(data, rng, view):
    """A message's class made an unknown one, or its heap id pointed at an allocation the heap
    lacks."""
    targets = [(o, h) for o, h in view.heaps(is_message)
               if (h.properties() or {}).get(MESSAGE_CLASS, (0, 0))[0] in (0x1E, 0x1F)]
    if not targets:
        return None
    obj, heap = rng.choice(targets)
    kind, value, (hid, at) = heap.properties()[MESSAGE_CLASS]
    if rng.randrange(2) == 0 and heap.alloc(value) is not None:
        new = rng.choice(UNKNOWN_CLASSES)
        what = "message class %s made %s" % (layout.string_value(heap, kind, value), new)
        heap.set_alloc(value, new.encode("utf-16-le" if kind == 0x1F else "cp1252"))
        made = view.saved(data, heap, what, obj)
        if made:
            return made
        # A longer class that no longer fits the heap's block: its heap id is edited instead.
        heap = layout.Heap(view.blocks, obj[2])
    missing = point_past_heap(heap, hid, at, value, rng)
    what = "message class heap id 0x%x made 0x%x (no such allocation)" % (value, missing)
    return view.saved(data, heap, what, obj)


def point_past_heap(heap, hid, at, value, rng):
    """Points the heap id value, stored in the record at offset at of allocation hid, at an
    allocation past the last of its heap page; the new heap id."""
    missing = (value & ~0xFFE0) | (heap.count(value >> 16) + 1 + rng.randrange(4)) << 5
    record = bytearray(heap.alloc(hid))
    record[at + 4:at + 8] = missing.to_bytes(4, "little")
    heap.set_alloc(hid, record)
    return missing


def edit_heap(data, rng, view):
    """A heap allocation made to run past its page map, or a heap id of a property context
    pointed at an allocation the heap lacks."""
    if rng.randrange(2) == 0:
        targets = list(view.heaps(lambda o: True))
        if not targets:
            return None
        obj, heap = rng.choice(targets)
        p = rng.randrange(len(heap.pages))
        page = heap.pages[p]
        at = layout.u16(page, 0)
        count = layout.u16(page, at)
        end = at + 4 + 2 * count
        past = rng.choice([at + 2, at + 4 + 2 * count, len(page) + 2, 0xFFF0])
        page[end:end + 2] = past.to_bytes(2, "little")
        heap.changed.add(p)
        what = "last allocation of heap page %d runs to %d (page map at %d)" % (p, past, at)
        return view.saved(data, heap, what, obj)
    targets = []
    for obj, heap in view.heaps(lambda o: o[1] & 0x1F in (NORMAL_FOLDER, MESSAGE, 0x05)):
        for prop, (kind, value, where) in sorted((heap.properties() or {}).items()):
            if kind in HEAP_TYPES or kind & 0x1000:
                if value and not value & 0x1F:
                    targets.append((obj, heap, prop, value, where))
    if not targets:
        return None
    obj, heap, prop, value, (hid, at) = rng.choice(targets)
    missing = point_past_heap(heap, hid, at, value, rng)
    what = "heap id of property 0x%04x made 0x%x (no such allocation)" % (prop, missing)
    return view.saved(data, heap, what, obj)


def edit_data_tree(data, rng, view):
    """A data tree's block of block ids: an entry removed with its total kept, its total
    changed, or an entry naming the tree itself or another tree where a data block belongs."""
    blocks = view.blocks
    trees = sorted(bid for bid in view.structure.blocks if bid & 2 and
                   (blocks.read(bid) or b"\0")[0] == 1)
    if not trees:
        return None
    bid = rng.choice(trees)
    raw = bytearray(blocks.read(bid))
    count, idw = layout.u16(raw, 2), view.structure.idw
    way = rng.randrange(3)
    if way == 0 and count > 1:
        i = rng.randrange(count)
        at = 8 + i * idw
        gone = blocks.bid_at(raw, at)
        raw[at:8 + count * idw - idw] = raw[at + idw:8 + count * idw]
        raw = raw[:8 + (count - 1) * idw]
        raw[2:4] = (count - 1).to_bytes(2, "little")
        what = "entry %d (0x%x) of %d removed, total %d kept" % (i, gone, count, layout.u32(raw, 4))
    elif way == 1 or count == 0:
        total = layout.u32(raw, 4)
        new = max(0, total + rng.choice([-1, 1, -4096, 8176, -(total // 2)]))
        raw[4:8] = new.to_bytes(4, "little")
        what = "total %d made %d" % (total, new)
    else:
        i = rng.randrange(count)
        others = [t for t in trees if t != bid]
        named = bid if raw[1] != 1 or not others or rng.randrange(2) == 0 else rng.choice(others)
        raw[8 + i * idw:8 + (i + 1) * idw] = named.to_bytes(idw, "little")
        what = "entry %d made 0x%x (%s)" % (i, named, "the tree itself" if named == bid else
                                              "another tree")
    if not blocks.write(data, bid, raw):
        return None
    return data, "data tree 0x%x: %s" % (bid, what), [view.span(bid)]


def tables(view):
    """(object, heap, table header) for every table context the sample's objects hold."""
    for obj, heap in view.heaps(lambda o: True):
        info = heap.table()
        if info and info["width"]:
            yield obj, heap, info


def edit_row_matrix(data, rng, view):
    """A block of a table's row matrix shortened: a data block of a row matrix kept in a
    subnode (its trailer and block B-tree entry agreeing), or the heap allocation that holds
    the rows."""
    targets = []
    for obj, heap, info in tables(view):
        rows = info["rows"]
        if rows & 0x1F:
            for nid, bid, _, _, _ in view.blocks.subnodes(obj[3]):
                if nid == rows:
                    targets += [(obj, None, info, leaf) for leaf in view.blocks.leaves(bid) or []]
        elif heap.alloc(rows):
            targets.append((obj, heap, info, rows))
    if not targets:
        return None
    obj, heap, info, where = rng.choice(targets)
    width = info["width"]
    raw = heap.alloc(where) if heap else view.blocks.read(where)
    cut = rng.choice([1, width // 2, width, width + 1])
    cut = max(1, min(cut, len(raw)))
    if heap:
        heap.set_alloc(where, raw[:-cut])
        return view.saved(data, heap, "row matrix on the heap cut by %d of %d bytes (rows of %d)"
                          % (cut, len(raw), width), obj)
    if not view.blocks.write(data, where, raw[:-cut]):
        return None
    return data, "row matrix block 0x%x cut by %d of %d bytes (rows of %d; node 0x%x of 0x%x)" % (
        where, cut, len(raw), width, obj[1], obj[0].nid), [view.span(where)]


def edit_attachment_row(data, rng, view):
    """A row of a message's attachment table removed, its row index and row count made to agree,
    the attachment object kept in the message's subnodes."""
    targets = []
    for obj, heap, info in tables(view):
        if obj[1] != ATTACHMENTS or info["rows"] & 0x1F:
            continue
        rows = heap.alloc(info["rows"])
        index = heap.records(info["row_index"])
        if rows and index and len(rows) >= info["width"]:
            targets.append((obj, heap, info, rows, index))
    if not targets:
        return None
    obj, heap, info, rows, index = rng.choice(targets)
    width = info["width"]
    count = len(rows) // width
    r = rng.randrange(count)
    row_id = layout.u32(rows, r * width)
    heap.set_alloc(info["rows"], rows[:r * width] + rows[(r + 1) * width:count * width])
    by_alloc = collections.defaultdict(list)
    for hid, at, key, value in index:
        by_alloc[hid].append((key, value))
    for hid, records in by_alloc.items():
        kept = bytearray()
        for key, value in records:
            if layout.u32(key, 0) == row_id:
                continue
            position = int.from_bytes(value, "little")
            if position > r:
                position -= 1
            kept += key + position.to_bytes(len(value), "little")
        heap.set_alloc(hid, kept)
    return view.saved(data, heap, "attachment row %d of %d (row id 0x%x) removed" % (
        r, count, row_id), obj)


def edit_subnode_entry(data, rng, view):
    """An entry of a subnode block dropped: the recipient or attachment table of a message, an
    attachment, or any other."""
    entries = [e for node in view.structure.nodes for e in view.blocks.subnodes(node.sub)]
    if not entries:
        return None
    tables_ = [e for e in entries if e[0] in (RECIPIENTS, ATTACHMENTS)]
    nid, _, _, bid, i = rng.choice(tables_ if tables_ and rng.randrange(2) == 0 else entries)
    raw = bytearray(view.blocks.read(bid))
    first, size = view.blocks.sl_layout()
    count = layout.u16(raw, 2)
    del raw[first + i * size:first + (i + 1) * size]
    raw[2:4] = (count - 1).to_bytes(2, "little")
    if not view.blocks.write(data, bid, raw[:first + (count - 1) * size]):
        return None
    return data, "subnode entry 0x%x (%d of %d) dropped from block 0x%x" % (nid, i, count, bid), [
        view.span(bid)]


def edit_duplicate_node(data, rng, view):
    """A second node B-tree entry for a message, carrying another message's data and subnodes;
    or two messages' data and subnode ids swapped."""
    s = view.structure
    messages = [n for n in s.nodes if n.nid & 0x1F == MESSAGE]
    if len(messages) < 2:
        return None
    a, b = rng.sample(messages, 2)
    idw = s.idw
    fields = slice(idw, 3 * idw)
    if rng.randrange(2) == 0:
        page = a.page
        count_at = page + (496 if s.ansi else 488)
        count, most = data[count_at], data[count_at + 1]
        if count < most:
            at = a.at + a.size
            end = page + count * a.size
            data[at + a.size:end + a.size] = data[at:end]
            data[at:at + a.size] = data[a.at:a.at + a.size]
            data[at + idw:at + 3 * idw] = data[b.at + idw if b.page != page or b.at < at
                                               else b.at + a.size + idw:][:2 * idw]
            data[count_at] = count + 1
            s.reseal(data, page)
            return data, "second entry for message 0x%x carrying 0x%x's data, on the node " \
                "B-tree leaf at %d" % (a.nid, b.nid, page), [(page, page + 512)]
    data[a.at + idw:a.at + 3 * idw], data[b.at + idw:b.at + 3 * idw] = \
        data[b.at + idw:b.at + 3 * idw], data[a.at + idw:a.at + 3 * idw]
    for page in {a.page, b.page}:
        s.reseal(data, page)
    return data, "data and subnode ids of messages 0x%x and 0x%x swapped" % (a.nid, b.nid), [
        (a.page, a.page + 512), (b.page, b.page + 512)]


def edit_folder_loop(data, rng, view):
    """A folder made its own parent, or its parent set to a node that does not exist."""
    s = view.structure
    folders = [n for n in s.nodes if n.nid & 0x1F == NORMAL_FOLDER and n.nid != n.parent]
    if not folders:
        return None
    node = rng.choice(folders)
    if rng.randrange(2) == 0:
        parent, named = node.nid, "itself"
    else:
        known = {n.nid for n in s.nodes}
        parent = rng.randrange(0x1000, 0x7FFFF) << 5 | NORMAL_FOLDER
        while parent in known:
            parent += 1 << 5
        named = "no node"
    at = node.at + 3 * s.idw
    data[at:at + 4] = parent.to_bytes(4, "little")
    s.reseal(data, node.page)
    return data, "parent of folder 0x%x made 0x%x (%s)" % (node.nid, parent, named), [
        (node.page, node.page + 512)]


def edit_truncate(data, rng, view):
    """The file cut short at a page boundary."""
    at = rng.randrange(0x4400 // 512, len(data) // 512) * 512
    return data[:at], "file cut at %d of %d" % (at, len(data)), [(at, len(data))]


EDITS = {"class": edit_class, "heap": edit_heap, "datatree": edit_data_tree,
         "rowmatrix": edit_row_matrix, "attachrow": edit_attachment_row,
         "subnodeentry": edit_subnode_entry, "dupnode": edit_duplicate_node,
         "folderloop": edit_folder_loop, "truncate": edit_truncate}


def damage(data, kind, rng, blocks, structure, view):
    data = bytearray(data)
    size = len(data)
    first = 0x4400  # past the header and the first allocation map
    if kind in EDITS:
        return EDITS[kind](data, rng, view)
    if kind in fields.FAMILIES:
        return fields.mutate(data, kind, rng, view.fields, view.blocks)
    if kind in AIMED_KINDS:
        return aimed_damage(data, kind, rng, structure)
    if kind == "bitflip" and blocks:
        offset, length = rng.choice(blocks)
        at = offset + rng.randrange(length)
        return flip(data, at, rng)
    if kind == "folder" and structure.folder_blocks():
        # A folder's own block or one of its tables: zeroed whole, a bit flipped inside it, or
        # a bit flipped in its trailer.
        offset, length = rng.choice(structure.folder_blocks())
        way = rng.randrange(3)
        if way == 0:
            data[offset:offset + length] = bytes(length)
            return data, "zero %d at %d (a folder's block)" % (length, offset), [
                (offset, offset + length)]
        if way == 1:
            return flip(data, offset + rng.randrange(length), rng, " (a folder's block)")
        _, end = structure.span((offset, length))
        return flip(data, end - structure.trailer + rng.randrange(structure.trailer), rng,
                    " (a folder's block trailer)")
    if kind == "nbt" and structure.nbt_pages:
        # A page of the node B-tree: a bit flipped among its entries, or the page zeroed.
        page, count, entry_size = rng.choice(structure.nbt_pages)
        if rng.randrange(4) == 0 or count * entry_size == 0:
            data[page:page + 512] = bytes(512)
            return data, "zero 512 at %d (a node B-tree page)" % page, [(page, page + 512)]
        return flip(data, page + rng.randrange(min(count * entry_size, 488)), rng,
                    " (a node B-tree page)")
    if kind == "trailer" and structure.blocks:
        # A block's trailer: its size, signature, checksum or block id.
        _, end = structure.span(rng.choice(sorted(structure.blocks.values())))
        return flip(data, end - structure.trailer + rng.randrange(structure.trailer), rng,
                    " (a block trailer)")
    if kind in ("zero512", "zero4k", "bitflip", "folder", "nbt", "trailer"):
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


def flip(data, at, rng, where=""):
    bit = rng.randrange(8)
    data[at] ^= 1 << bit
    return data, "bit %d of byte %d flipped%s" % (bit, at, where), [(at, at + 1)]


class Sample:
    """One undamaged sample: its bytes, its blocks, its trees, the ranges they reach, and the
    items and folders of its split; live is what live_of reads of it."""

    def __init__(self, harness, path, bases, live):
        self.path, self.name, self.bases = path, os.path.basename(path), bases
        with open(path, "rb") as f:
            self.data = f.read()
        self.blocks = blocks_of(harness, path)
        self.structure = Structure(self.data)
        self.view = Layout(self.data, self.structure)
        self.view.fields = fields.find_all(self.data, self.structure, self.view)
        self.live = self.structure.live_ranges()
        self.live_items, self.live_folders, self.live_subjects = live
        self.surviving = surviving_losses(self.data)


def listed_messages(sample):
    """The subjects of the messages the sample's node B-tree lists, those of associated
    contents tables aside; None for a file whose blocks this cannot decode."""
    view = sample.view
    associated = set()
    for obj, heap, info in tables(view):
        if obj[1] & 0x1F == 0x0F:
            associated |= {layout.u32(key, 0) for _, _, key, _ in
                           heap.records(info["row_index"]) or []}
    subjects = collections.Counter()
    for node in sample.structure.nodes:
        if node.nid & 0x1F != MESSAGE or node.nid in associated:
            continue
        heap = layout.Heap(view.blocks, node.data)
        values = heap.properties() if heap.ok else None
        if values is None:
            if view.structure.crypt == 2:
                return None
            subjects["(node 0x%x, unreadable here)" % node.nid] += 1
            continue
        kind, value, _ = values.get(0x0037, (0, 0, None))
        # An 8-bit subject is kept as its bytes: its code page is for the reader to find.
        raw = (heap.alloc(value) if kind in (0x1E, 0x1F) else None) or b""
        subjects[plain_subject(raw.decode("utf-16-le", errors="replace") if kind == 0x1F
                               else raw)] += 1
    return subjects


def plain_subject(text):
    """A subject without its prefix marker and control characters, as exports show it."""
    if text[:1] in ("\x01", b"\x01") and len(text) >= 2:
        text = text[2:]
    if isinstance(text, bytes):
        return bytes(c for c in text if c >= 0x20).strip()
    return "".join(c for c in text if c >= " ").strip()


ANSI_CODE_PAGES = ("cp1252", "cp932", "cp936", "cp949", "cp950", "cp1250", "cp1251", "cp1253",
                   "cp1254", "cp1255", "cp1256", "cp1257", "cp1258")


def subject_count(subjects, subject):
    """How many of a Counter of exported subjects match a listed one, an 8-bit one in any
    common code page."""
    if not isinstance(subject, bytes):
        return subjects[subject]
    found = 0
    for text, times in subjects.items():
        for codepage in ANSI_CODE_PAGES:
            try:
                if text.encode(codepage) == subject:
                    found += times
                    break
            except UnicodeError:
                continue
    return found


def not_written_listed(sample, base):
    """The listed messages a healthy split's outputs lack, by subject: those pffexport exports
    from the sample itself but not from the outputs. Listed messages it exports from neither
    are held against the split's own count of what it wrote. The split drops messages with
    nothing in them, so what is found is to be judged by hand."""
    listed = listed_messages(sample)
    if listed is None:
        return []
    written = collections.Counter(plain_subject(i["subject"]) for i in base["items"])
    found, unseen = [], 0
    for subject, times in sorted(listed.items(), key=lambda pair: repr(pair[0])):
        exported_too = min(times, subject_count(sample.live_subjects, subject))
        unseen += times - exported_too
        if exported_too > subject_count(written, subject):
            found.append("%d listed message(s) \"%s\" not in the outputs" % (
                exported_too - subject_count(written, subject), subject if isinstance(
                    subject, str) else subject.decode("cp1252", errors="replace")))
    if unseen and base["written"] < sum(listed.values()):
        found.append("%d listed message(s) no export shows, and the split wrote %d of %d" % (
            unseen, base["written"], sum(listed.values())))
    return found


def item_name(item):
    return "%s/%s \"%s\"" % (item["folder"], item["kind"], item["subject"])


def live_of(source, work):
    """The names of the items and the paths of the folders the sample's own trees list, as
    pffexport exports them, with the items it leaves out that the third reader reads."""
    target = os.path.join(work, "live-" + os.path.basename(source))
    subprocess.run(["pffexport", "-q", "-f", "all", "-t", target, source],
                   capture_output=True, timeout=EXPORT_TIMEOUT)
    items, folders = exported(target + ".export")
    shutil.rmtree(target + ".export", ignore_errors=True)
    items += skipped_by_pffexport(items, source) or []
    return {below_top(item_name(item)) for item in items}, {below_top(f) for f in folders}, \
        collections.Counter(plain_subject(item["subject"]) for item in items)


def below_top(name):
    """An item's name or a folder's path without its top folder, whose display name a store
    chooses itself."""
    return name.split("/", 1)[1] if "/" in name else name


def run_damaged(harness, work, seed, sample, kind, n, mode):
    """Writes one damaged copy, splits it and removes it again; None when the sample has no
    target for the kind. Each copy's damage follows from the seed, the sample, the kind and its
    number alone, so that one run can be made again with the same arguments."""
    rng = random.Random("%d/%s/%s/%d" % (seed, sample.name, kind, n))
    try:
        made = damage(sample.data, kind, rng, sample.blocks, sample.structure, sample.view)
    except (IndexError, ValueError, KeyError, TypeError) as error:
        # A sample whose records this reading of them does not follow: no target, said so.
        print("%s [%s #%d]: no edit made (%r)" % (sample.name, kind, n, error), file=sys.stderr)
        made = None
    if made is None:
        return None
    # A field mutation names its field and mutation besides: the figures are kept by field too.
    damaged, what, changed = made[:3]
    field = made[3] if len(made) > 3 else None
    stated = made[4] if len(made) > 4 else False
    path = os.path.join(work, "%s.%s.%d.pst" % (sample.name, kind, n))
    with open(path, "wb") as f:
        f.write(damaged)
    try:
        result = split(harness, path, work, mode)
    finally:
        os.unlink(path)
    if "crash" not in result and not result["completed"]:
        result["surviving"] = surviving_losses(damaged)
    return what, touches(sample.live, changed), result, field, stated


CONTENT_COUNT = 0x36020003


def surviving_losses(data):
    """What the damaged file's surviving records say it lost: the messages its node B-tree (the
    pages its header leads to, and any other sound leaf page of it the file still holds, as a
    scan finds them) or a readable contents table still names whose data the file no longer
    holds whole, and, for each folder a readable hierarchy table lists whose contents table is
    gone, the count of items its row gives. (the messages' ids, {folder id: count})."""
    try:
        s = Structure(data)
        s.add_scanned_leaves()
        view = Layout(data, s)
    except (IndexError, ValueError, KeyError, TypeError):
        return set(), {}
    nodes = collections.defaultdict(list)
    for node in s.nodes:
        nodes[node.nid].append(node)

    def whole(bid):
        return any(offset + length <= len(data) for offset, length in s.copies.get(bid & ~1, ()))

    def readable(nid):
        return any(whole(node.data) and (not node.sub or whole(node.sub)) for node in nodes[nid])

    lost = {nid for nid in list(nodes) if nid & 0x1F == MESSAGE and not readable(nid)}
    by_count = {}
    for obj, heap, info in tables(view):
        if obj[1] != obj[0].nid:
            continue
        kind = obj[1] & 0x1F
        for row in layout.table_rows(view.blocks, obj[3], heap, info) or []:
            rid = layout.cell(info, row, ROW_ID)
            if rid is None:
                continue
            if kind == 0x0E and not readable(rid):
                lost.add(rid)
            elif kind == 0x0D and not readable(rid & ~0x1F | (
                    0x10 if rid & 0x1F == SEARCH_NODE_TYPES[0] else 0x0E)):
                by_count[rid] = layout.cell(info, row, CONTENT_COUNT) or 0
    return lost, by_count


FIELD_COLUMNS = ("runs", "lies", "stated", "undetectable", "crashes/hangs", "outputs unread",
                 "incomplete", "completed, nothing differs", "leftovers", "uncounted")
# The counts of a split's summary that cover a live item of the reference lost (the first,
# which sums every count of items not written) or written otherwise than it was.
LOST_KEYS = ("not_written",)
ALTERED_KEYS = ("incomplete", "older_copies", "items_in_lost_and_found", "items_not_as_listed",
                "checksum_failed_blocks")


def without_named(items):
    """Items with their named properties' records left out: a split that lost an item numbers
    the named properties of the others in another order, which changes no value."""
    return [dict(i, records=tuple(r for r in i.get("records") or () if r[2] < 0x8000))
            for i in items]


def uncounted(sample, result, differences):
    """For a run said incomplete: the live items of the reference its outputs lack or hold
    otherwise, beyond what its counts cover, where the damaged file's surviving records say
    what was lost; "" where the counts cover them or no surviving record gives them."""
    live = [parts for item, parts in differences if below_top(item) in sample.live_items]
    lost = sum(1 for parts in live if parts is None)
    differ = len(live) - lost
    counts = result.get("summary", {})
    counted_lost = sum(counts.get(k, 0) for k in LOST_KEYS)
    counted_altered = sum(counts.get(k, 0) for k in ALTERED_KEYS)
    # What the undamaged sample's own records would count the same way is no loss.
    lost_ids, rows = result.get("surviving", (set(), {}))
    named = len(lost_ids - sample.surviving[0])
    by_count = sum(n for folder, n in rows.items() if folder not in sample.surviving[1])
    given = min(lost + differ, named + by_count)
    if given <= counted_lost + counted_altered:
        return ""
    return "%d missing, %d differ; counted %d lost, %d altered; the surviving records name %d " \
        "lost and their folders' rows count %d" % (lost, differ, counted_lost, counted_altered,
                                                   named, by_count)


def print_field_table(by_field):
    """The field mutations' figures, one line a field: runs, lies (said completed while
    something differs), runs whose outputs carry a value the file merely states or one no
    reader can tell from the value it was, crashes and hangs, outputs no reader reads, runs
    that said incomplete, and runs that completed with nothing differing."""
    if not by_field:
        return
    print("FIELDS %-11s %-30s %s" % ("kind", "field", " ".join(
        "%10s" % c for c in ("runs", "lies", "stated", "undetect", "crash/hang", "unread",
                             "incomplete", "whole", "leftovers", "uncounted"))))
    for (kind, name), tally in sorted(by_field.items()):
        print("FIELD  %-11s %-30s %s" % (kind, name, " ".join(
            "%10d" % tally[c] for c in FIELD_COLUMNS)))


MEMORY_DIR = "/dev/shm"
RUN_ARGS = None  # the jobs and what each run needs, set before the run processes are forked


def forked_pool(count):
    """count processes forked from this one: reading a split's outputs back is Python work,
    which threads of one interpreter would do one at a time."""
    return concurrent.futures.ProcessPoolExecutor(count,
                                                  mp_context=multiprocessing.get_context("fork"))


def split_pair(harness, work, pair):
    return split(harness, pair[0], work, pair[1])


def run_job(index):
    jobs, harness, work, seed = RUN_ARGS
    return run_damaged(harness, work, seed, *jobs[index])


def side_by_side(jobs, harness, work, seed, count):
    """(job, what its run came to) for each job, in order, run count at a time in processes
    forked once the samples are read, which they share."""
    global RUN_ARGS
    RUN_ARGS = (jobs, harness, work, seed)
    with forked_pool(count) as pool:
        yield from zip(jobs, pool.map(run_job, range(len(jobs))))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--fixtures", default=os.path.join(os.path.dirname(__file__),
                                                           "../../../shared/fixtures"))
    parser.add_argument("--per-kind", type=int, default=6)
    parser.add_argument("--seed", type=int, default=38)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--samples", help="only these samples (comma-separated file names)")
    parser.add_argument("--kinds", default=",".join(KINDS))
    parser.add_argument("--modes", default=",".join(MODES),
                        help="the split modes; run n of a kind uses the (n mod count)th")
    args = parser.parse_args()
    modes = [m for m in args.modes.split(",") if m]
    if not modes or set(modes) - set(MODES):
        parser.error("modes are among: %s" % ", ".join(MODES))
    harness = os.path.abspath(os.path.join(args.build, "tests", "pelmora-harness"))
    kinds = [k for k in args.kinds.split(",") if k]
    unknown = sorted(set(kinds) - set(KINDS))
    if unknown:
        parser.error("unknown kinds: %s (known: %s)" % (", ".join(unknown), ", ".join(KINDS)))
    wanted = set(args.samples.split(",")) if args.samples else None
    samples = sorted(os.path.join(args.fixtures, f) for f in os.listdir(args.fixtures)
                     if f.endswith(".pst") and (wanted is None or f in wanted))
    library = tempfile.mkdtemp(prefix="pelmora-faults-")
    build_buffered_writes(library)
    # Each run writes and removes thousands of exported files: in memory where the system has a
    # folder kept there.
    work = tempfile.mkdtemp(prefix="pelmora-faults-", dir=MEMORY_DIR if os.path.isdir(
        MEMORY_DIR) and os.access(MEMORY_DIR, os.W_OK) else None)
    lies, leftovers, crashes, unread, false_alarms, unlisted = [], [], [], [], [], []
    stated_runs, undetectable_runs, uncounted_runs = [], [], []
    by_kind = collections.defaultdict(collections.Counter)
    by_field = collections.defaultdict(collections.Counter)
    undamaged_checksums = {}
    runs = 0
    began = runs_began = time.monotonic()
    try:
        with forked_pool(args.jobs) as pool:
            pairs = [(path, mode) for path in samples for mode in modes]
            split_all = pool.map(functools.partial(split_pair, harness, work), pairs)
            # Each sample read back as it is, side by side with the splits.
            live_all = pool.map(functools.partial(live_of, work=work), samples)
            bases, lives = dict(zip(pairs, split_all)), dict(zip(samples, live_all))
            ready = []
            for path in samples:
                healthy = {}
                for mode in modes:
                    base = bases[(path, mode)]
                    name = "%s (%s)" % (os.path.basename(path), mode)
                    if base.get("checksum_failed"):
                        undamaged_checksums[name] = base["checksum_failed"]
                    if "crash" in base or not base["completed"] or base["items"] is None or \
                            base["counted"]:
                        # An undamaged sample is never said to be damaged; it cannot be a
                        # reference either.
                        false_alarms.append("%s: %s" % (name, base.get("crash") or (
                            "said incomplete" if not base["completed"] else
                            "outputs unread" if base["items"] is None else "said completed") + (
                            " (%s)" % json.dumps(base.get("counted")) if base.get("counted")
                            else "")))
                        continue
                    healthy[mode] = base
                if healthy:
                    sample = Sample(harness, path, healthy, lives[path])
                    ready.append(sample)
                    for mode, base in healthy.items():
                        unlisted += ["%s (%s): %s" % (sample.name, mode, line)
                                     for line in not_written_listed(sample, base)]
            jobs = [(sample, kind, n, modes[n % len(modes)]) for sample in ready
                    for kind in kinds for n in range(args.per_kind)
                    if modes[n % len(modes)] in sample.bases]
            pool.shutdown()  # the undamaged splits' processes, idle from here on
            runs_began = time.monotonic()
            results = side_by_side(jobs, harness, work, args.seed, args.jobs)
            for done, ((sample, kind, n, mode), ran) in enumerate(results):
                if done % 100 == 99:
                    print("%d of %d runs judged" % (done + 1, len(jobs)), file=sys.stderr,
                          flush=True)
                tally = by_kind[kind]
                if ran is None:
                    tally["no target"] += 1
                    continue
                what, live_hit, result, field, stated = ran
                runs += 1
                reference = sample.bases[mode]
                name = "%s [%s #%d, %s]" % (sample.name, kind, n, mode)
                tally["runs"] += 1
                # The figures of a field mutation by its field, too; the others by kind alone.
                of_field = by_field[(kind, field.split()[0])] if field else collections.Counter()
                of_field["runs"] += 1
                before = collections.Counter(of_field)
                try:
                    if "crash" in result:
                        tally["crashes"] += 1
                        of_field["crashes/hangs"] += 1
                        crashes.append("%s %s: %s" % (name, what, result["crash"]))
                        print("CRASH " + crashes[-1], file=sys.stderr, flush=True)
                        continue
                    if result["items"] is None:
                        tally["outputs unread"] += 1
                        of_field["outputs unread"] += 1
                        unread.append("%s %s" % (name, what))
                        continue
                    differences = compare(reference["items"], result["items"])
                    folders = compare_folders(reference["folders"], result["folders"])
                    doubled = written_twice(reference["items"], result["items"])
                    tally["items written twice"] += sum(times - 1 for _, times in doubled)
                    if not result["completed"]:
                        tally["incomplete"] += 1
                        of_field["incomplete"] += 1
                        if differences or doubled:
                            tally["incomplete, items differ"] += 1
                        if folders:
                            tally["incomplete, folders differ"] += 1
                        gap = uncounted(sample, result, compare(
                            without_named(reference["items"]), without_named(result["items"])))
                        if gap:
                            tally["uncounted"] += 1
                            of_field["uncounted"] += 1
                            uncounted_runs.append("%s %s: %s" % (name, what, gap))
                            print("UNCOUNTED " + uncounted_runs[-1], file=sys.stderr, flush=True)
                        continue
                    tally["completed"] += 1
                    if not differences and not folders and not doubled:
                        of_field["completed, nothing differs"] += 1
                        continue
                    lines = ["  %s: %s" % (item, "not written" if parts is None else
                                           ", ".join(parts)) for item, parts in differences]
                    lines += ["  %s: written %d times" % (item, times) for item, times in doubled]
                    lines += ["  folder %s: %s" % (folder, what) for folder, what in folders]
                    head = "%s %s: said completed (wrote %d of %d; unreadable %d, missing %d, " \
                           "not written %d, failed checksums %d)" % (
                               name, what, result["written"], reference["written"],
                               result["unreadable"], result["missing"], result["not_written"],
                               result["checksum_failed"])
                    live = [below_top(item) in sample.live_items for item, _ in differences]
                    live_doubled = [below_top(item) in sample.live_items for item, _ in doubled]
                    live_folders = [folder in sample.live_folders for folder, _ in folders]
                    # A value of its type that no other record of the file gives, changed to
                    # another: the outputs carry what the file states, and no reader can tell
                    # it from the value it was. Only where nothing else differs: no item lost,
                    # moved or written twice, no folder.
                    merely_stated = stated and not doubled and not folders and all(
                        parts and not any(moved(p) for p in parts) for _, parts in differences)
                    if live_hit and merely_stated and any(live) and stated == "undetectable":
                        tally["undetectable"] += 1
                        of_field["undetectable"] += 1
                        undetectable_runs.append("\n".join([head] + lines))
                    elif live_hit and merely_stated and any(live):
                        tally["stated"] += 1
                        of_field["stated"] += 1
                        stated_runs.append("\n".join([head] + lines))
                    elif live_hit and any(live + live_doubled + live_folders):
                        tally["lies"] += 1
                        of_field["lies"] += 1
                        live_parts = [parts for (_, parts), hit in zip(differences, live) if hit]
                        if any(parts is None for parts in live_parts):
                            tally["lies: items lost"] += 1
                        if any(parts and any(moved(p) for p in parts) for parts in live_parts):
                            tally["lies: items moved"] += 1
                        if any(parts and not all(moved(p) for p in parts) for parts in live_parts):
                            tally["lies: parts"] += 1
                        if any(live_doubled):
                            tally["lies: items written twice"] += 1
                        if any(live_folders):
                            tally["lies: folders"] += 1
                        lies.append("\n".join([head] + lines))
                        print("LIE " + lies[-1], file=sys.stderr, flush=True)
                    else:
                        tally["leftovers"] += 1
                        of_field["leftovers"] += 1
                        leftovers.append("\n".join([head] + lines))
                finally:
                    if field:
                        # One line a field run as it is judged, with what it came to: a long
                        # campaign can be read, or stopped, before its end.
                        print("RUN %s %s %s: %s" % (kind, field, name, ", ".join(
                            sorted(k for k in of_field if of_field[k] != before[k]))),
                            file=sys.stderr, flush=True)
    finally:
        shutil.rmtree(work, ignore_errors=True)
        shutil.rmtree(library, ignore_errors=True)
    for line in lies:
        print("LIE " + line)
    for line in stated_runs:
        print("STATED " + line)
    for line in undetectable_runs:
        print("UNDETECTABLE " + line)
    for line in leftovers:
        print("LEFTOVER " + line)
    for line in uncounted_runs:
        print("UNCOUNTED " + line)
    for line in crashes:
        print("CRASH " + line)
    for line in unread:
        print("UNREAD " + line)
    for name, count in sorted(undamaged_checksums.items()):
        print("UNDAMAGED-CHECKSUM %s: %d blocks read despite a failed checksum" % (name, count))
    for line in false_alarms:
        print("FALSE-ALARM " + line)
    for line in unlisted:
        print("UNLISTED " + line)
    print_field_table(by_field)
    ended = time.monotonic()
    print(json.dumps({"samples": len(samples), "runs": runs, "lies": len(lies),
                      "stated": len(stated_runs), "undetectable": len(undetectable_runs),
                      "crashes": len(crashes), "outputs_unread": len(unread),
                      "leftovers": len(leftovers), "uncounted": len(uncounted_runs),
                      "false_alarms": len(false_alarms),
                      "listed_not_written": len(unlisted),
                      "undamaged_checksum_failures": sum(undamaged_checksums.values()),
                      "seconds": round(ended - began), "run_seconds": round(ended - runs_began),
                      "by_kind": {k: dict(v) for k, v in sorted(by_kind.items())},
                      "by_field": {"%s %s" % k: dict(v) for k, v in sorted(by_field.items())}}))
    return 1 if lies or crashes or unread or undamaged_checksums or false_alarms or unlisted \
        else 0


if __name__ == "__main__":
    sys.exit(main())
