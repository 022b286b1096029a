"""What lies inside a file's blocks, read and written again for the fault campaign: data trees
(XBLOCKs), subnode blocks, heaps on nodes, their B-trees on heap, property contexts and table
contexts. Every write makes the block's trailer checksum and the block B-tree's size agree again,
so that only the file's own records can disagree with one another."""
import os
import re


def _table(name):
    """A byte table of the block encoding, taken from the reader's own source (one copy)."""
    source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "format",
                          "BlockEncoding.cpp")
    with open(source) as f:
        text = f.read()
    body = re.search(name + r"\s*=\s*\{([^}]*)\}", text).group(1)
    return bytes(int(v, 16) for v in re.findall(r"0x[0-9A-Fa-f]{2}", body))


_ENCODE, _DECODE = None, None


def _permute(raw, encode):
    global _ENCODE, _DECODE
    if _ENCODE is None:
        _ENCODE, _DECODE = _table("mpbbR"), _table("mpbbI")
    return bytes(raw).translate(_ENCODE if encode else _DECODE)


def u16(b, at):
    return int.from_bytes(b[at:at + 2], "little")


def u32(b, at):
    return int.from_bytes(b[at:at + 4], "little")


class Blocks:
    """The blocks of one file as the block B-tree lists them, decoded; and their writing back."""

    def __init__(self, data, structure):
        self.data, self.s = data, structure

    def external(self, bid):
        return not bid & 2

    def read(self, bid):
        """A block's content, decoded; None for a block not listed, or one whose encoding this
        does not undo (the cyclic one)."""
        where = self.s.blocks.get(bid & ~1)
        if where is None or where[0] + where[1] > len(self.data):
            return None
        raw = bytes(self.data[where[0]:where[0] + where[1]])
        if not self.external(bid) or self.s.crypt == 0:
            return raw
        return _permute(raw, False) if self.s.crypt == 1 else None

    def leaves(self, bid, depth=0):
        """The data blocks of a data tree, in order; None when part of it cannot be read."""
        if self.external(bid):
            return [bid] if bid & ~1 in self.s.blocks else None
        raw = self.read(bid)
        if raw is None or len(raw) < 8 or raw[0] != 1 or depth > 2:
            return None
        found = []
        for i in range(u16(raw, 2)):
            below = self.leaves(self.bid_at(raw, 8 + i * self.s.idw), depth + 1)
            if below is None:
                return None
            found += below
        return found

    def bid_at(self, raw, at):
        return int.from_bytes(raw[at:at + self.s.idw], "little") & ~1

    def sl_layout(self):
        """Where a subnode block's entries start and their size."""
        return (4, 12) if self.s.ansi else (8, 24)

    def subnodes(self, bid, depth=0):
        """The entries of a subnode tree: (nid, data block, subnode block, the leaf block that
        holds the entry, its index)."""
        raw = self.read(bid) if bid else None
        if raw is None or len(raw) < 4 or raw[0] != 2 or depth > 2:
            return []
        first, size = self.sl_layout()
        idw = self.s.idw
        found = []
        for i in range(min(u16(raw, 2), (len(raw) - first) // size if raw[1] == 0 else 99)):
            at = first + i * size
            if raw[1] == 0:
                found.append((u32(raw, at), self.bid_at(raw, at + idw),
                              self.bid_at(raw, at + 2 * idw), bid, i))
            else:
                found += self.subnodes(self.bid_at(raw, at + idw), depth + 1)
        return found

    def write(self, data, bid, content):
        """Writes a block's new content in its place (encoded as the file's blocks are), with
        its trailer at the end of its new span, the checksum made again, and the block B-tree's
        size of it set; False when it does not fit the span the block had."""
        s = self.s
        offset, length = s.blocks[bid & ~1]
        start, end = s.span((offset, length))
        new_end = s.span((offset, len(content)))[1]
        if new_end > end or bid & ~1 not in s.block_entries:
            return False
        stored = _permute(content, True) if self.external(bid) and s.crypt == 1 else bytes(
            content)
        sig = bytes(data[end - s.trailer + 2:end - s.trailer + 4])
        data[start:end] = bytes(end - start)
        data[offset:offset + len(stored)] = stored
        check = crc32(stored).to_bytes(4, "little")
        ident = (bid & ~1).to_bytes(s.idw, "little")
        trailer = len(stored).to_bytes(2, "little") + sig + (
            ident + check if s.ansi else check + ident)
        data[new_end - s.trailer:new_end] = trailer
        entry, page = s.block_entries[bid & ~1]
        data[entry + 2 * s.idw:entry + 2 * s.idw + 2] = len(stored).to_bytes(2, "little")
        s.reseal(data, page)
        return True


crc32 = None  # set by the campaign to its checksum helper


class Heap:
    """A heap on a node: its pages (the data blocks of the node's data tree), read and laid out
    again after an allocation changes."""

    def __init__(self, blocks, data_bid):
        self.blocks, self.bids, self.pages = blocks, blocks.leaves(data_bid) or [], []
        self.changed = set()
        for bid in self.bids:
            raw = blocks.read(bid)
            if raw is None:
                self.bids, self.pages = [], []
                return
            self.pages.append(bytearray(raw))

    @property
    def ok(self):
        return bool(self.pages) and len(self.pages[0]) >= 12 and self.pages[0][2] == 0xEC and \
            self.page_map(0) is not None

    @property
    def client(self):
        return self.pages[0][3]

    @property
    def root(self):
        return u32(self.pages[0], 4)

    def page_map(self, p):
        """A page's allocation offsets (count + 1 of them), None when they are not sound."""
        page = self.pages[p]
        at = u16(page, 0)
        if at + 4 > len(page):
            return None
        count = u16(page, at)
        offsets = [u16(page, at + 4 + 2 * i) for i in range(count + 1)]
        if at + 4 + 2 * (count + 1) > len(page) or offsets != sorted(offsets) or \
                offsets[-1] > at:
            return None
        return offsets

    def alloc(self, hid):
        """An allocation's bytes; None when the heap lacks it."""
        if not hid or hid & 0x1F:
            return None
        p, k = hid >> 16, (hid >> 5) & 0x7FF
        if p >= len(self.pages):
            return None
        offsets = self.page_map(p)
        if offsets is None or not 1 <= k < len(offsets):
            return None
        return bytes(self.pages[p][offsets[k - 1]:offsets[k]])

    def count(self, p):
        return len(self.page_map(p)) - 1

    def set_alloc(self, hid, content):
        """Lays the page out again with one allocation's new content."""
        p, k = hid >> 16, (hid >> 5) & 0x7FF
        page, offsets = self.pages[p], self.page_map(p)
        allocs = [bytes(page[offsets[i]:offsets[i + 1]]) for i in range(len(offsets) - 1)]
        allocs[k - 1] = bytes(content)
        at = u16(page, 0)
        free = u16(page, at + 2)
        out = bytearray(page[:offsets[0]])
        starts = []
        for a in allocs:
            starts.append(len(out))
            out += a
        starts.append(len(out))
        if len(out) % 2:
            out.append(0)
        out[0:2] = len(out).to_bytes(2, "little")
        out += len(allocs).to_bytes(2, "little") + free.to_bytes(2, "little")
        out += b"".join(v.to_bytes(2, "little") for v in starts)
        self.pages[p] = out
        self.changed.add(p)

    def save(self, data):
        """Writes the changed pages back; False when one no longer fits its block."""
        return all(self.blocks.write(data, self.bids[p], self.pages[p])
                   for p in sorted(self.changed))

    def records(self, bth_hid):
        """The leaf records of a B-tree on the heap: (allocation, offset in it, key, value);
        None when it cannot be read."""
        header = self.alloc(bth_hid)
        if header is None or len(header) < 8 or header[0] != 0xB5:
            return None
        key, value, levels, root = header[1], header[2], header[3], u32(header, 4)
        if not root:
            return []
        return self._records(root, key, value, levels, 0)

    def _records(self, hid, key, value, level, depth):
        raw = self.alloc(hid)
        if raw is None or depth > 4 or key == 0:
            return None
        size = key + (value if level == 0 else 4)
        found = []
        for at in range(0, len(raw) - size + 1, size):
            if level == 0:
                found.append((hid, at, raw[at:at + key], raw[at + key:at + size]))
            else:
                below = self._records(u32(raw, at + key), key, value, level - 1, depth + 1)
                if below is None:
                    return None
                found += below
        return found

    def properties(self):
        """A property context's values by property id: (type, value or heap id, where the
        record is: its allocation and offset); None when it is no property context."""
        if not self.ok or self.client != 0xBC:
            return None
        records = self.records(self.root)
        if records is None:
            return None
        return {u16(k, 0): (u16(v, 0), u32(v, 2), (hid, at)) for hid, at, k, v in records
                if len(k) == 2 and len(v) == 6}

    def table(self):
        """A table context's header: row width, row index B-tree, where its rows are, and its
        columns by property tag (offset, size); None when it is no table context."""
        if not self.ok or self.client != 0x7C:
            return None
        info = self.alloc(self.root)
        if info is None or len(info) < 22 or info[0] != 0x7C:
            return None
        columns = {u32(info, 22 + 8 * i): (u16(info, 26 + 8 * i), info[28 + 8 * i])
                   for i in range(info[1]) if 30 + 8 * i <= len(info)}
        bits = {u32(info, 22 + 8 * i): info[29 + 8 * i]
                for i in range(info[1]) if 30 + 8 * i <= len(info)}
        return {"width": u16(info, 8), "row_index": u32(info, 10), "rows": u32(info, 14),
                "columns": columns, "bits": bits, "bitmap": u16(info, 6)}


def table_rows(blocks, sub_bid, heap, info):
    """The rows of a table context, each as its bytes (no row straddles two blocks of a row
    matrix kept in a subnode); None where they cannot be read."""
    width, rows = info["width"], info["rows"]
    if not rows or not width:
        return []
    if not rows & 0x1F:
        raw = heap.alloc(rows)
        return None if raw is None else [raw[r * width:(r + 1) * width]
                                         for r in range(len(raw) // width)]
    for nid, bid, _, _, _ in blocks.subnodes(sub_bid):
        if nid == rows:
            parts = [blocks.read(leaf) for leaf in blocks.leaves(bid) or []]
            if not parts or None in parts:
                return None
            return [raw[r * width:(r + 1) * width] for raw in parts
                    for r in range(len(raw) // width)]
    return None


def cell(info, row, tag):
    """A 32-bit cell of a table row; None where the table has no such column."""
    place = info["columns"].get(tag)
    if place is None or place[0] + 4 > len(row):
        return None
    return u32(row, place[0])


def present(info, row, tag):
    """Whether a row's cell-existence bitmap says the row holds a value in column tag."""
    bit = info["bits"].get(tag)
    at = info["bitmap"] + (bit or 0) // 8
    return bit is not None and at < len(row) and bool(row[at] >> (7 - bit % 8) & 1)


def string_value(heap, kind, value, codepage=1252):
    """A string property's text, from its heap allocation; an 8-bit one in the code page."""
    raw = heap.alloc(value)
    if raw is None:
        return None
    try:
        return raw.decode("utf-16-le" if kind == 0x1F else "cp%d" % codepage, errors="replace")
    except LookupError:
        return raw.decode("cp1252", errors="replace")
