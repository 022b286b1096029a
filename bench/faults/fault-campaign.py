#!/usr/bin/env python3
"""Fault campaign: splits damaged copies of every sample PST and looks for runs that claim more
than they did.

For each sample the undamaged split is the reference: the items it writes, read back by
pffexport (an independent reader, never ours), each with its folder, subject, body (for an item
that is no mail, its values as pffexport lists them too), recipients and attachments (by size
and SHA-256, embedded messages included), and every folder by its path, empty ones too. Each
damaged copy is split by size with `pelmora-harness split` and read back the same way. The
damage: bit flips inside data blocks, zeroed 512-byte and 4 KB pages, zeroed tails, swapped
pages, and damage aimed at the file's structure, found by walking its trees from the header: a
folder's own block or one of its tables (zeroed, a bit flipped in it or in its trailer), a node
B-tree page (a bit flipped among its entries, or zeroed), any block's trailer (a bit flipped),
misdirected writes (a whole block, trailer and all, written over another of the same span, or
two such blocks swapped: "blockcopy", "blockswap"), node B-tree leaf entries edited with the
page's checksum made again (the parent changed to a node that is no folder, the entry dropped,
the subnode link cleared: "parent", "dropentry", "subnode"), and a search folder's own block or
its contents table (zeroed or a bit flipped: "search"). A sample that has nothing such a kind
aims at (no search folder, no two blocks of one span) is not run for it; the figures count
those as "no target". A run is a lie when it says completed while an item of the reference is missing from
its output, written with a part that differs (body, recipients, an attachment, its subject or
folder) or written more often than the reference writes it, or while a folder of the reference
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

Every sample is split undamaged first, whatever kinds are chosen. That split must complete with
every loss count 0, its outputs read by pffexport (one that does not is a false alarm, and its
sample is left out), and must not report blocks read despite a failed checksum: their count is
printed for every sample that has any.

usage: fault-campaign.py BUILD_DIR [--fixtures DIR] [--per-kind N] [--seed S] [--jobs J]
                         [--samples NAME,...] [--kinds KIND,...]
The run count is bounded: samples x kinds x N (default 6: over 2,000 runs of the samples). Runs go side by side (--jobs, all
cores by default); each run's copy and outputs are removed as soon as it is judged.
"""
import argparse
import collections
import concurrent.futures
import hashlib
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import zlib

KINDS = ["bitflip", "zero512", "zero4k", "tail", "swap", "folder", "nbt", "trailer", "blockcopy",
         "blockswap", "parent", "dropentry", "subnode", "search"]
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
    attachments = []
    attached = os.path.join(directory, "Attachments")
    for root, _, files in os.walk(attached):
        for name in files:
            path = os.path.join(root, name)
            attachments.append((os.path.relpath(path, attached), os.path.getsize(path),
                                digest(path)))
    return {"folder": folder, "kind": kind, "subject": subject, "body": body,
            "recipients": recipients, "attachments": tuple(sorted(attachments))}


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


def read_outputs(outputs, work):
    """The items and folders of every output, read by pffexport; None when an output cannot
    be read."""
    items, folders = [], []
    for n, output in enumerate(outputs):
        target = os.path.join(work, "export%d" % n)
        try:
            subprocess.run(["pffexport", "-q", "-f", "all", "-t", target, output],
                           capture_output=True, timeout=EXPORT_TIMEOUT)
        except subprocess.TimeoutExpired:
            return None
        root = target + ".export"
        if not os.path.isdir(root):
            return None
        found_items, found_folders = exported(root)
        items.extend(found_items)
        folders.extend(found_folders)
    return items, folders


def split(harness, source, work):
    """Splits source by size into one output and reads it back; the run's own folder is
    removed before returning."""
    run_dir = tempfile.mkdtemp(dir=work)
    dest = os.path.join(run_dir, "out")
    os.mkdir(dest)
    try:
        try:
            proc = subprocess.run(
                [harness, "split", source, "--dest", dest, "--by", "size", "--size-bytes",
                 str(1 << 40)],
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
        read = read_outputs(outputs, run_dir)
        return {
            "completed": summary["completed"],
            "written": sum(summary["written_counts"].values()),
            "not_written": summary.get("not_written", 0),
            "unreadable": summary.get("unreadable", 0),
            "missing": summary.get("missing", 0),
            "checksum_failed": summary.get("checksum_failed_blocks", 0),
            "counted": {k: summary[k] for k in LOSS_COUNTS if summary.get(k)},
            "items": read[0] if read else None,
            "folders": read[1] if read else None,
        }
    finally:
        shutil.rmtree(run_dir, ignore_errors=True)


def content(item):
    return (item["body"], item["recipients"], item["attachments"])


def attachment_groups(attachments):
    """An item's attachments by the name pffexport gives each: a file, or the folder of an
    embedded message with everything below it as one."""
    groups = collections.defaultdict(list)
    for name, size, sha in attachments:
        groups[name.split("/", 1)[0]].append((name, size, sha))
    return groups


def differing_parts(reference, found):
    parts = ["moved to %s" % found["folder"]] if reference["folder"] != found["folder"] else []
    parts += [part for part in ("subject", "body", "recipients") if reference[part] != found[part]]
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


def moved(part):
    return part.startswith("moved to ")


def compare(reference, found):
    """Pairs the reference items with the items found, closest first, and gives what differs:
    a list of (item description, parts); parts is None for an item not written at all."""
    left = list(range(len(found)))
    pairs = {}
    keys = [
        lambda i: (i["folder"], i["kind"], i["subject"], content(i)),
        lambda i: (i["folder"], i["kind"], i["subject"]),
        lambda i: (i["kind"], i["subject"], content(i)),
        lambda i: (i["kind"], i["subject"]),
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
    return [(names[k], got[k]) for k in sorted(names) if got[k] > wanted[k]]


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
            else:
                self.nodes.append(Node(self._little(entry, 4), self._little(entry + idw, idw) & ~1,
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
        crc = (~zlib.crc32(bytes(data[page:page + covered]), 0xFFFFFFFF)) & 0xFFFFFFFF
        data[page + at:page + at + 4] = crc.to_bytes(4, "little")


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


def damage(data, kind, rng, blocks, structure):
    data = bytearray(data)
    size = len(data)
    first = 0x4400  # past the header and the first allocation map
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
    items and folders of its split."""

    def __init__(self, harness, path, base, work):
        self.path, self.name, self.base = path, os.path.basename(path), base
        with open(path, "rb") as f:
            self.data = f.read()
        self.blocks = blocks_of(harness, path)
        self.structure = Structure(self.data)
        self.live = self.structure.live_ranges()
        self.live_items, self.live_folders = live_of(path, work)


def item_name(item):
    return "%s/%s \"%s\"" % (item["folder"], item["kind"], item["subject"])


def live_of(source, work):
    """The names of the items and the paths of the folders the sample's own trees list, as
    pffexport exports them."""
    target = os.path.join(work, "live-" + os.path.basename(source))
    subprocess.run(["pffexport", "-q", "-f", "all", "-t", target, source],
                   capture_output=True, timeout=EXPORT_TIMEOUT)
    items, folders = exported(target + ".export")
    shutil.rmtree(target + ".export", ignore_errors=True)
    return {below_top(item_name(item)) for item in items}, {below_top(f) for f in folders}


def below_top(name):
    """An item's name or a folder's path without its top folder, whose display name a store
    chooses itself."""
    return name.split("/", 1)[1] if "/" in name else name


def run_damaged(harness, work, seed, sample, kind, n):
    """Writes one damaged copy, splits it and removes it again; None when the sample has no
    target for the kind. Each copy's damage follows from the seed, the sample, the kind and its
    number alone, so that one run can be made again with the same arguments."""
    rng = random.Random("%d/%s/%s/%d" % (seed, sample.name, kind, n))
    made = damage(sample.data, kind, rng, sample.blocks, sample.structure)
    if made is None:
        return None
    damaged, what, changed = made
    path = os.path.join(work, "%s.%s.%d.pst" % (sample.name, kind, n))
    with open(path, "wb") as f:
        f.write(damaged)
    try:
        return what, touches(sample.live, changed), split(harness, path, work)
    finally:
        os.unlink(path)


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
    args = parser.parse_args()
    harness = os.path.abspath(os.path.join(args.build, "tests", "pelmora-harness"))
    kinds = [k for k in args.kinds.split(",") if k]
    unknown = sorted(set(kinds) - set(KINDS))
    if unknown:
        parser.error("unknown kinds: %s (known: %s)" % (", ".join(unknown), ", ".join(KINDS)))
    wanted = set(args.samples.split(",")) if args.samples else None
    samples = sorted(os.path.join(args.fixtures, f) for f in os.listdir(args.fixtures)
                     if f.endswith(".pst") and (wanted is None or f in wanted))
    work = tempfile.mkdtemp(prefix="pelmora-faults-")
    lies, leftovers, crashes, unread, false_alarms = [], [], [], [], []
    by_kind = collections.defaultdict(collections.Counter)
    undamaged_checksums = {}
    runs = 0
    try:
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            bases = dict(zip(samples, pool.map(lambda s: split(harness, s, work), samples)))
            ready = []
            for path in samples:
                base = bases[path]
                name = os.path.basename(path)
                if base.get("checksum_failed"):
                    undamaged_checksums[name] = base["checksum_failed"]
                if "crash" in base or not base["completed"] or base["items"] is None or \
                        base["counted"]:
                    # An undamaged sample is never said to be damaged; it cannot be a
                    # reference either.
                    false_alarms.append("%s: %s" % (name, base.get("crash") or (
                        "said incomplete" if not base["completed"] else
                        "outputs unread" if base["items"] is None else "said completed") + (
                        " (%s)" % json.dumps(base.get("counted")) if base.get("counted") else "")))
                    continue
                ready.append(Sample(harness, path, base, work))
            jobs = [(sample, kind, n) for sample in ready for kind in kinds
                    for n in range(args.per_kind)]
            results = pool.map(
                lambda job: (job, run_damaged(harness, work, args.seed, *job)), jobs)
            for (sample, kind, _), ran in results:
                tally = by_kind[kind]
                if ran is None:
                    tally["no target"] += 1
                    continue
                what, live_hit, result = ran
                runs += 1
                name = "%s [%s]" % (sample.name, kind)
                tally["runs"] += 1
                if "crash" in result:
                    tally["crashes"] += 1
                    crashes.append("%s %s: %s" % (name, what, result["crash"]))
                    continue
                if result["items"] is None:
                    tally["outputs unread"] += 1
                    unread.append("%s %s" % (name, what))
                    continue
                differences = compare(sample.base["items"], result["items"])
                folders = compare_folders(sample.base["folders"], result["folders"])
                doubled = written_twice(sample.base["items"], result["items"])
                tally["items written twice"] += sum(times - 1 for _, times in doubled)
                if not result["completed"]:
                    tally["incomplete"] += 1
                    if differences or doubled:
                        tally["incomplete, items differ"] += 1
                    if folders:
                        tally["incomplete, folders differ"] += 1
                    continue
                tally["completed"] += 1
                if not differences and not folders and not doubled:
                    continue
                lines = ["  %s: %s" % (item, "not written" if parts is None else
                                       ", ".join(parts)) for item, parts in differences]
                lines += ["  %s: written %d times" % (item, times) for item, times in doubled]
                lines += ["  folder %s: %s" % (folder, what) for folder, what in folders]
                head = "%s %s: said completed (wrote %d of %d; unreadable %d, missing %d, " \
                       "not written %d, failed checksums %d)" % (
                           name, what, result["written"], sample.base["written"],
                           result["unreadable"], result["missing"], result["not_written"],
                           result["checksum_failed"])
                live = [below_top(item) in sample.live_items for item, _ in differences]
                live_doubled = [below_top(item) in sample.live_items for item, _ in doubled]
                live_folders = [folder in sample.live_folders for folder, _ in folders]
                if live_hit and any(live + live_doubled + live_folders):
                    tally["lies"] += 1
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
                else:
                    tally["leftovers"] += 1
                    leftovers.append("\n".join([head] + lines))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for line in lies:
        print("LIE " + line)
    for line in leftovers:
        print("LEFTOVER " + line)
    for line in crashes:
        print("CRASH " + line)
    for line in unread:
        print("UNREAD " + line)
    for name, count in sorted(undamaged_checksums.items()):
        print("UNDAMAGED-CHECKSUM %s: %d blocks read despite a failed checksum" % (name, count))
    for line in false_alarms:
        print("FALSE-ALARM " + line)
    print(json.dumps({"samples": len(samples), "runs": runs, "lies": len(lies),
                      "crashes": len(crashes), "outputs_unread": len(unread),
                      "leftovers": len(leftovers), "false_alarms": len(false_alarms),
                      "undamaged_checksum_failures": sum(undamaged_checksums.values()),
                      "by_kind": {k: dict(v) for k, v in sorted(by_kind.items())}}))
    return 1 if lies or crashes or unread or undamaged_checksums or false_alarms else 0


if __name__ == "__main__":
    sys.exit(main())
