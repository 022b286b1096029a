/*
 * Builds heap-on-node pages and the B-tree, property-context and table-context structures stored
 * in them, and reads property and table contexts back from a node. HeapBuilder hands out heap ids
 * as values are allocated, keeps only its first and last page in memory, and spills every other
 * page to a spill file until PageAt lays the pages out. NodeBuilder puts each value in the heap
 * or, when larger than one allocation, in a data block behind a new subnode; Finish then writes
 * the heap pages as a data tree alongside the subnode list. Tree and table headers are reserved
 * first and filled by Replace once their content is known.
 */
#include "pststore/Heap.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "format/ByteReader.h"
#include "format/MultiValueList.h"
#include "platform/CodePage.h"

namespace pelmora::pststore {

namespace {

// Rounds up to an even count: 7 gives 8, 8 stays 8.
size_t Align2(size_t n) { return (n + 1) & ~size_t(1); }

// Turns a page's free bytes into a 4-bit fill level, the index of the first limit the free bytes
// reach: 3584 or more gives 0, 300 gives 9 (first reached limit 256), and fewer than 8 gives 15.
uint8_t FillLevel(size_t freeBytes) {
    static constexpr size_t kLimits[] = {3584, 2560, 2048, 1792, 1536, 1280, 1024, 768,
                                         512,  256,  128,  64,   32,   16,   8};
    for (uint8_t i = 0; i < 15; ++i)
        if (freeBytes >= kLimits[i]) return i;
    return 15;
}

uint16_t BaseType(uint16_t type) { return type & ~uint16_t(MV_FLAG); }

// Writes one fixed-width value in the width of its base type: integer types take i, the two float
// types take d, a CLSID copies b as given, and any other type writes nothing.
void AppendFixed(Bytes& out, uint16_t base, int64_t i, double d, const Bytes* b) {
    switch (base) {
        case PT_SHORT:
            Append16(out, uint16_t(i));
            break;
        case PT_LONG:
        case PT_ERROR:
        case PT_BOOLEAN:
            Append32(out, uint32_t(i));
            break;
        case PT_FLOAT:
            Append32(out, std::bit_cast<uint32_t>(float(d)));
            break;
        case PT_DOUBLE:
        case PT_APPTIME:
            Append64(out, std::bit_cast<uint64_t>(d));
            break;
        case PT_I8:
        case PT_CURRENCY:
        case PT_SYSTIME:
            Append64(out, uint64_t(i));
            break;
        case PT_CLSID:
            if (b) out.insert(out.end(), b->begin(), b->end());
            break;
        default:
            break;
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Heap building

HeapBuilder::HeapBuilder(uint8_t clientSignature, size_t pageSize)
    : clientSignature_(clientSignature), pageSize_(pageSize) {
    // Starts with one empty page, so pages_.back() always exists for Allocate.
    pages_.emplace_back();
}

// Page 0 holds the full heap header with the first fill levels; pages 8, 136, 264 and so on hold
// 64 bytes of fill levels after their 2-byte map offset; all others hold only the map offset.
size_t HeapBuilder::HeaderSize(size_t page) const {
    if (page == 0) return 12;
    return page % 128 == 8 ? 66 : 2;
}

// Appends data to the last page, opening a new page when it does not fit, and returns the heap id:
// page index in the upper 16 bits and the 1-based slot number from bit 5 up, leaving the low five
// bits zero.
uint32_t HeapBuilder::Allocate(Bytes data) {
    auto fits = [&](size_t index) {
        const Page& p = pages_[index];
        const size_t used = HeaderSize(index) + p.Data.size() + data.size();
        // Room is checked as PageAt will lay the page out: header and data rounded to even, 4
        // bytes of map header, and one offset per allocation plus the new one plus the start
        // offset. Slots stop at 2047 because Replace reads the slot back with an 11-bit mask.
        return Align2(used) + 4 + 2 * (p.Ends.size() + 2) <= pageSize_ && p.Ends.size() < 2047;
    };
    // Only the last page is ever tried, so earlier pages receive no further allocations.
    if (!fits(pages_.size() - 1)) {
        // A full page keeps no room to spare while the rest of the heap is built.
        if (pages_.size() > 1) {
            // Every page but the first goes to the spill file; page 0 stays in memory and is only
            // trimmed.
            Spill(pages_.back());
        } else {
            pages_.back().Data.shrink_to_fit();
            pages_.back().Ends.shrink_to_fit();
        }
        pages_.emplace_back();
    }
    const size_t index = pages_.size() - 1;
    Page& page = pages_[index];
    page.Data.insert(page.Data.end(), data.begin(), data.end());
    page.Ends.push_back(uint16_t(page.Data.size()));
    // Example: the third allocation on page 2 gives (2 << 16) | (3 << 5) = 0x20060.
    return uint32_t(index << 16) | uint32_t(page.Ends.size() << 5);
}

void HeapBuilder::Spill(Page& page) {
    page.DataSize = uint16_t(page.Data.size());
    page.EndCount = uint16_t(page.Ends.size());
    // Ends and data are written back to back; Loaded reads the data at SpillOffset plus the ends'
    // size, and DataSize and EndCount keep the counts once the vectors are emptied.
    page.SpillOffset = spill_.Append(page.Ends.data(), page.Ends.size() * sizeof(uint16_t));
    (void)spill_.Append(page.Data);
    page.Data = {};
    page.Ends = {};
}

// Returns the page itself when it is in memory; for a spilled page, fills the caller's loaded page
// from the spill file and returns that, valid only while loaded lives. Returns null when a read
// fails.
const HeapBuilder::Page* HeapBuilder::Loaded(size_t index, Page& loaded) const {
    const Page& page = pages_[index];
    if (!page.SpillOffset) return &page;
    loaded.Ends.resize(page.EndCount);
    loaded.Data.resize(page.DataSize);
    const uint64_t endBytes = page.EndCount * sizeof(uint16_t);
    if (!spill_.Read(*page.SpillOffset, loaded.Ends.data(), endBytes) ||
        !spill_.Read(*page.SpillOffset + endBytes, loaded.Data.data(), loaded.Data.size()))
        return nullptr;
    return &loaded;
}

void HeapBuilder::Replace(uint32_t hid, Bytes data) {
    Page& page = pages_[hid >> 16];
    // A spilled page is reloaded, changed by the in-memory path below, and spilled again as a new
    // copy; the old copy stays in the spill file unreferenced. A failed reload sets readFailed_,
    // which makes every later PageAt fail.
    if (page.SpillOffset) {
        // Back into memory for the change, and out again as a new copy.
        Page loaded;
        if (!Loaded(hid >> 16, loaded)) {
            readFailed_ = true;
            return;
        }
        page.Data = std::move(loaded.Data);
        page.Ends = std::move(loaded.Ends);
        page.SpillOffset.reset();
        Replace(hid, std::move(data));
        Spill(page);
        return;
    }
    // Slot numbers in heap ids start at 1: hid 0x20060 names slot index 2 of page 2, whose bytes
    // run from the previous end to its own end.
    const size_t slot = ((hid >> 5) & 0x7FF) - 1;
    const size_t begin = slot == 0 ? 0 : page.Ends[slot - 1];
    const size_t oldSize = page.Ends[slot] - begin;
    // A size change cuts the old bytes out, opens a zero gap of the new size and moves this and
    // every later end by the difference; an equal size is simply overwritten.
    if (data.size() != oldSize) {
        const auto at = page.Data.begin() + int64_t(begin);
        page.Data.erase(at, at + int64_t(oldSize));
        page.Data.insert(page.Data.begin() + int64_t(begin), data.size(), 0);
        for (size_t i = slot; i < page.Ends.size(); ++i)
            page.Ends[i] = uint16_t(page.Ends[i] - oldSize + data.size());
    }
    std::copy(data.begin(), data.end(), page.Data.begin() + int64_t(begin));
}

// The length PageAt gives this page, worked out from counts alone, so fill levels need no spilled
// page read back.
size_t HeapBuilder::FinishedSize(size_t index) const {
    const Page& p = pages_[index];
    const size_t dataSize = p.SpillOffset ? p.DataSize : p.Data.size();
    const size_t endCount = p.SpillOffset ? p.EndCount : p.Ends.size();
    return Align2(HeaderSize(index) + dataSize) + 4 + 2 * (endCount + 1);
}

// Lays a page out as header, allocation bytes, padding to an even length, then the page map:
// allocation count, a zero, the start of the first allocation and the end of each one. The first
// two bytes hold the map's offset.
Result<Bytes> HeapBuilder::PageAt(size_t index) const {
    Page loaded;
    const Page* kept = Loaded(index, loaded);
    if (kept == nullptr || readFailed_) return StoreError(StoreReason::HeapPageNotReadBack);
    const Page& p = *kept;
    Bytes page(HeaderSize(index), 0);
    const uint16_t first = uint16_t(page.size());
    page.insert(page.end(), p.Data.begin(), p.Data.end());
    page.resize(Align2(page.size()), 0);
    Put16(page.data(), uint16_t(page.size()));
    Append16(page, uint16_t(p.Ends.size()));
    Append16(page, 0);
    Append16(page, first);
    // Ends are kept relative to the data start, so each is shifted by the header size.
    for (uint16_t end : p.Ends) Append16(page, uint16_t(first + end));
    // The first page, and every 128th from the eighth, carry the fill levels of the pages
    // they head.
    auto level = [&](size_t i) { return FillLevel(pageSize_ - FinishedSize(i)); };
    if (index == 0) {
        // Page 0 also carries the heap signature, the client signature, the user root id, and the
        // levels of pages 0 to 7 in bytes 8 to 11, two to a byte with the even page in the low
        // nibble: page 3 goes to the high nibble of byte 9.
        page[2] = kHeapSignature;
        page[3] = clientSignature_;
        Put32(&page[4], userRoot_);
        for (size_t i = 0; i < 8 && i < pages_.size(); ++i)
            page[8 + i / 2] |= uint8_t(level(i) << (4 * (i % 2)));
    } else if (index % 128 == 8) {
        // Page 136, for example, carries the levels of pages 136 to 263 in bytes 2 to 65.
        for (size_t i = 0; i < 128 && index + i < pages_.size(); ++i)
            page[2 + i / 2] |= uint8_t(level(index + i) << (4 * (i % 2)));
    }
    return page;
}

// Reserves the 8-byte tree header so its heap id is known before the tree exists; BuildHeapTree
// later replaces it in place.
uint32_t ReserveHeapTree(HeapBuilder& heap) { return heap.Allocate(Bytes(8, 0)); }

// Builds a B-tree over count records as heap allocations: leaves of key plus data, then index
// levels of key plus 4-byte heap id until one node remains. Records are taken in the order record
// gives them, with no sorting here. With no records the root and the level count stay 0.
void BuildHeapTree(HeapBuilder& heap, uint32_t header, uint8_t keySize, uint8_t dataSize,
                   size_t count, const HeapTreeRecord& record) {
    uint32_t root = 0;
    uint8_t levels = 0;
    if (count > 0) {
        std::vector<std::pair<uint32_t, uint32_t>> level;  // first key, hid
        // Each leaf holds as many whole records as one heap allocation can.
        const size_t perLeaf = kMaxHeapAllocation / (keySize + dataSize);
        for (size_t start = 0; start < count; start += perLeaf) {
            const size_t end = std::min(count, start + perLeaf);
            Bytes node;
            uint32_t first = 0;
            for (size_t i = start; i < end; ++i) {
                const size_t at = node.size();
                node.resize(at + keySize);
                // record appends the data after the key's room and returns the key; the resize
                // pads short data with zeros or cuts long data to dataSize, then the key is
                // written little-endian into its room.
                const uint32_t key = record(i, node);
                node.resize(at + keySize + dataSize, 0);
                for (uint8_t k = 0; k < keySize; ++k) node[at + k] = uint8_t(key >> (8 * k));
                if (i == start) first = key;
            }
            level.emplace_back(first, heap.Allocate(std::move(node)));
        }
        const size_t perIndex = kMaxHeapAllocation / (keySize + 4);
        while (level.size() > 1) {
            std::vector<std::pair<uint32_t, uint32_t>> next;
            for (size_t start = 0; start < level.size(); start += perIndex) {
                const size_t end = std::min(level.size(), start + perIndex);
                Bytes node;
                for (size_t i = start; i < end; ++i) {
                    for (uint8_t k = 0; k < keySize; ++k)
                        node.push_back(uint8_t(level[i].first >> (8 * k)));
                    Append32(node, level[i].second);
                }
                // Each index entry keeps the first key of the node it points to.
                next.emplace_back(level[start].first, heap.Allocate(std::move(node)));
            }
            level = std::move(next);
            // levels counts index levels only, so a single leaf is the root at level 0.
            ++levels;
        }
        root = level.front().second;
    }
    // Eight bytes, the size ReserveHeapTree allocated: signature, key size, data size, levels and
    // root id.
    Bytes head{HeapBthHeader, keySize, dataSize, levels};
    Append32(head, root);
    heap.Replace(header, std::move(head));
}

// A value that fits one heap allocation returns its heap id; a larger one is written as a data
// block behind a new subnode of type kNidLtp and returns that subnode's id, so callers store
// whichever id comes back.
Result<uint32_t> NodeBuilder::StoreValue(HeapBuilder& heap, Bytes bytes) {
    if (bytes.size() <= kMaxHeapAllocation) return heap.Allocate(std::move(bytes));
    auto bid = db_.WriteData(bytes);
    if (!bid) return bid.ToStatus();
    const uint32_t nid = NewSubnodeNid(kNidLtp);
    subnodes_.push_back({nid, *bid, 0});
    return nid;
}

// Writes every heap page, in order, as one leaf of the node's data tree, then the subnodes
// gathered by StoreValue and AddSubnode, and returns both ids. A page whose spill read failed
// stops it with an error.
Result<std::pair<uint64_t, uint64_t>> NodeBuilder::Finish(const HeapBuilder& heap) {
    DataTreeWriter tree(db_);
    for (size_t i = 0; i < heap.PageCount(); ++i) {
        auto page = heap.PageAt(i);
        if (!page) return page.ToStatus();
        if (Status s = tree.AppendLeaf(*page); !s) return s;
    }
    auto data = tree.Finish();
    if (!data) return data.ToStatus();
    auto sub = db_.WriteSubnodes(subnodes_);
    if (!sub) return sub.ToStatus();
    return std::make_pair(*data, *sub);
}

// ---------------------------------------------------------------------------------------------
// Values

size_t TableCellSize(uint16_t type) {
    // Cell width in a table row: 1 for boolean, 2 for short, 8 for eight-byte types and 4 for
    // everything else, including variable types whose cell holds a heap or subnode id.
    if (type == PT_BOOLEAN) return 1;
    if (type == PT_SHORT) return 2;
    return IsEightByteType(type) ? 8 : 4;
}

// Encodes a value as its stored bytes. Text of either string type is written as UTF-16LE,
// binary-like values as they are, fixed types in their width with a missing number read as 0.
// Multi-valued texts and blobs go through BuildMultiValueList; multi-valued CLSIDs, integers and
// doubles are packed back to back.
Bytes EncodeVariableValue(const PropertyValue& value) {
    Bytes out;
    const uint16_t base = BaseType(value.Type);
    if (!IsMultiValued(value.Type)) {
        if (base == PT_UNICODE || base == PT_STRING8) return Utf8ToUtf16Le(*value.AsText());
        if (base == PT_BINARY || base == PT_SVREID || base == PT_OBJECT) return *value.AsBytes();
        const int64_t i = value.AsInteger() ? *value.AsInteger() : 0;
        const double d = value.AsDouble() ? *value.AsDouble() : 0.0;
        AppendFixed(out, base, i, d, value.AsBytes());
        return out;
    }
    if (const auto* texts = std::get_if<std::vector<std::string>>(&value.Data)) {
        std::vector<Bytes> items;
        for (const auto& t : *texts) items.push_back(Utf8ToUtf16Le(t));
        return BuildMultiValueList(items);
    } else if (const auto* blobs = std::get_if<std::vector<Bytes>>(&value.Data)) {
        if (base != PT_CLSID) return BuildMultiValueList(*blobs);
        for (const Bytes& b : *blobs) out.insert(out.end(), b.begin(), b.end());
    } else if (const auto* ints = std::get_if<std::vector<int64_t>>(&value.Data)) {
        for (int64_t i : *ints) AppendFixed(out, base, i, 0.0, nullptr);
    } else if (const auto* doubles = std::get_if<std::vector<double>>(&value.Data)) {
        for (double d : *doubles) AppendFixed(out, base, 0, d, nullptr);
    }
    return out;
}

// Decodes stored bytes as the given type and sets *ok to false when they cannot be that type; the
// partly filled value is still returned. Eight-bit text comes back retagged as PT_UNICODE, its
// bytes kept unchanged as the string.
PropertyValue DecodeValue(uint16_t type, std::span<const uint8_t> bytes, bool* ok) {
    *ok = true;
    const uint16_t base = BaseType(type);
    PropertyValue v;
    v.Type = type;
    // Shorts and longs are sign-extended while errors and booleans are not: FF FF as PT_SHORT
    // gives -1, but FF FF FF FF as PT_ERROR gives 4294967295.
    auto fixedInt = [&](const uint8_t* p) -> int64_t {
        switch (base) {
            case PT_SHORT:
                return int16_t(Get16(p));
            case PT_LONG:
                return int32_t(Get32(p));
            case PT_ERROR:
            case PT_BOOLEAN:
                return Get32(p);
            default:
                return int64_t(Get64(p));
        }
    };
    auto fixedDouble = [&](const uint8_t* p) -> double {
        return base == PT_FLOAT ? double(std::bit_cast<float>(Get32(p)))
                                : std::bit_cast<double>(Get64(p));
    };
    const bool isDouble = base == PT_FLOAT || base == PT_DOUBLE || base == PT_APPTIME;
    if (!IsMultiValued(type)) {
        if (base == PT_UNICODE) {
            v.Data = Utf16LeToUtf8(bytes);
        } else if (base == PT_STRING8) {
            v.Type = PT_UNICODE;
            v.Data = std::string(bytes.begin(), bytes.end());
        } else if (base == PT_BINARY || base == PT_SVREID || base == PT_OBJECT ||
                   base == PT_CLSID) {
            v.Data = Bytes(bytes.begin(), bytes.end());
            // A CLSID of any length other than 16 fails, though its bytes are kept.
            if (base == PT_CLSID && bytes.size() != 16) *ok = false;
        } else {
            const size_t width = FixedTypeSize(base);
            // Types with no fixed width, or too few bytes, fail.
            if (width == 0 || bytes.size() < width) {
                *ok = false;
                return v;
            }
            if (isDouble)
                v.Data = fixedDouble(bytes.data());
            else
                v.Data = fixedInt(bytes.data());
            // A boolean is read from its first byte only, giving 0 or 1.
            if (base == PT_BOOLEAN) v.Data = int64_t(bytes[0] != 0);
        }
        return v;
    }
    const bool variable =
        base == PT_UNICODE || base == PT_STRING8 || base == PT_BINARY || base == PT_SVREID;
    const bool texts = base == PT_UNICODE || base == PT_STRING8;
    const auto list = SplitMultiValues(type, bytes);
    // A list that cannot be split, or is not intact, fails the whole value.
    if (!list || !list->Intact()) {
        *ok = false;
        return v;
    }
    if (texts) {
        std::vector<std::string> items;
        for (auto item : list->Values)
            items.push_back(base == PT_UNICODE ? Utf16LeToUtf8(item)
                                               : std::string(item.begin(), item.end()));
        // Multi-valued text of either kind comes back as multi-valued PT_UNICODE.
        v.Type = PT_UNICODE | MV_FLAG;
        v.Data = std::move(items);
    } else if (variable || base == PT_CLSID) {
        std::vector<Bytes> items;
        for (auto item : list->Values) items.emplace_back(item.begin(), item.end());
        v.Data = std::move(items);
    } else if (isDouble) {
        std::vector<double> items;
        for (auto item : list->Values) items.push_back(fixedDouble(item.data()));
        v.Data = std::move(items);
    } else {
        std::vector<int64_t> items;
        for (auto item : list->Values) items.push_back(fixedInt(item.data()));
        v.Data = std::move(items);
    }
    return v;
}

// ---------------------------------------------------------------------------------------------
// Property and table contexts

Status BuildPropertyContext(NodeBuilder& node, HeapBuilder& heap, const PropertyBag& properties,
                            const std::map<uint16_t, std::pair<uint16_t, uint32_t>>& presets,
                            uint32_t reservedTree) {
    // Zero means no header was reserved yet; Allocate never returns 0, since every heap id carries
    // a slot of at least 1.
    const uint32_t tree = reservedTree ? reservedTree : ReserveHeapTree(heap);
    std::map<uint32_t, Bytes> byId;
    // A preset gives a property's type and heap id directly and takes the place of any value with
    // that id in properties.
    for (const auto& [id, preset] : presets) {
        Bytes record;
        Append16(record, preset.first);
        Append32(record, preset.second);
        byId[id] = std::move(record);
    }
    for (const auto& [id, value] : properties.Values()) {
        if (presets.count(id)) continue;
        uint32_t hnid = 0;
        // Inline types keep their value in the record itself: a float's bit pattern, a short as 16
        // bits, a boolean as 0 or 1, other inline types as 32 bits; the rest are stored by
        // StoreValue.
        if (IsInlineType(value.Type)) {
            if (value.Type == PT_FLOAT)
                hnid = std::bit_cast<uint32_t>(float(*value.AsDouble()));
            else if (value.Type == PT_SHORT)
                hnid = uint16_t(*value.AsInteger());
            else if (value.Type == PT_BOOLEAN)
                hnid = *value.AsInteger() ? 1 : 0;
            else
                hnid = uint32_t(*value.AsInteger());
        } else {
            auto stored = node.StoreValue(heap, EncodeVariableValue(value));
            if (!stored) return stored.ToStatus();
            hnid = *stored;
        }
        Bytes record;
        Append16(record, value.Type);
        Append32(record, hnid);
        byId[id] = std::move(record);
    }
    // The map has sorted the records by id; each is a 2-byte key and 6 bytes of type and heap id,
    // hence key size 2 and data size 6.
    std::vector<std::pair<uint32_t, Bytes>> records(byId.begin(), byId.end());
    BuildHeapTree(heap, tree, 2, 6, records.size(), [&records](size_t i, Bytes& data) {
        data.insert(data.end(), records[i].second.begin(), records[i].second.end());
        return records[i].first;
    });
    // The tree header becomes the heap's user root, which PageAt writes into page 0.
    heap.SetUserRoot(tree);
    return Status::Ok();
}

// Builds a table context for rowCount rows from rowAt: lays out the row, writes the rows, builds
// the row index as a B-tree from row id to row position, and fills the reserved table header last.
Status BuildTableContext(NodeBuilder& node, HeapBuilder& heap, std::vector<uint32_t> columns,
                         size_t rowCount, const TableRowSource& rowAt, bool wideRowIndex) {
    // Row id and row version are always the first two columns, so they are taken out of the
    // caller's list before it is sorted and cleared of duplicates.
    std::erase_if(columns,
                  [](uint32_t tag) { return tag == kTagLtpRowId || tag == kTagLtpRowVer; });
    std::sort(columns.begin(), columns.end());
    columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
    struct Column {
        uint32_t Tag;
        uint16_t Offset = 0;
        uint8_t Size = 0;
        uint8_t Bit = 0;
    };
    std::vector<Column> cols{{kTagLtpRowId}, {kTagLtpRowVer}};
    for (uint32_t tag : columns) cols.push_back({tag});
    for (size_t i = 0; i < cols.size(); ++i) {
        cols[i].Size = uint8_t(TableCellSize(TagType(cols[i].Tag)));
        // Column bits follow this order, so row id is bit 0 and row version bit 1.
        cols[i].Bit = uint8_t(i);
    }
    // Row layout: row id, row version, then 8-, 4-, 2- and 1-byte cells, then the cell bitmap.
    uint16_t offset = 8;
    cols[0].Offset = 0;
    cols[1].Offset = 4;
    uint16_t ends[4] = {};
    // Cells are placed by width, largest first, from offset 8. Example: PT_SYSTIME, PT_LONG and
    // PT_BOOLEAN columns go to 8, 16 and 20, ends become 20, 20 and 21, and one bitmap byte makes
    // the row 22 bytes.
    for (uint8_t size : {8, 4, 2, 1}) {
        for (size_t i = 2; i < cols.size(); ++i)
            if (cols[i].Size == size) {
                cols[i].Offset = offset;
                offset += size;
            }
        if (size == 4) ends[0] = offset;
        if (size == 2) ends[1] = offset;
        if (size == 1) ends[2] = offset;
    }
    // The cell bitmap takes one bit per column, rounded up to whole bytes.
    const uint16_t rowSize = uint16_t(offset + (cols.size() + 7) / 8);
    ends[3] = rowSize;

    const uint32_t rowIndex = ReserveHeapTree(heap);
    // Reserved at its final size, 22 header bytes and 8 per column, and filled by Replace at the
    // end.
    const uint32_t info = heap.Allocate(Bytes(22 + 8 * cols.size(), 0));
    // Rows that fit one heap allocation go there. More go to a data tree of their own, written
    // block by block as they are made, so that a table of any size never holds them all: rows
    // never span blocks, and every block but the last is padded to the full block size.
    const bool rowsInHeap = uint64_t(rowCount) * rowSize <= kMaxHeapAllocation;
    const size_t blockData = node.Db().Format().MaxBlockData;
    // Example: 8176 data bytes and 22-byte rows give 371 rows a block, 8162 bytes, padded by 14
    // zeros.
    const size_t rowsPerBlock = blockData / rowSize;
    DataTreeWriter rowTree(node.Db());
    Bytes matrix;  // every row, or the rows of the block being filled
    // Row id and position of every row, for the row index: 8 bytes a row, kept in a spill, as
    // rows mostly come in row id order; rows that do not are sorted in memory.
    struct IndexEntry {
        uint32_t RowId = 0;
        uint32_t Position = 0;
    };
    // Written and read back in order: a small buffer and read-ahead serve.
    SpillFile index{64u << 10, 64u << 10};
    // inOrder stays true while row ids never decrease; one decrease means the index must be
    // sorted.
    bool inOrder = true;
    uint32_t lastId = 0;
    PropertyBag scratch;
    for (size_t r = 0; r < rowCount; ++r) {
        const TableRow source = rowAt(r, scratch);
        Bytes row(rowSize, 0);
        uint8_t* bitmap = row.data() + offset;
        Put32(row.data(), source.RowId);
        Put32(row.data() + 4, 0);
        // Bits count from the high bit of each byte, so 0xC0 marks row id and version present;
        // column bit 10 would set 0x20 in byte 1.
        bitmap[0] |= 0xC0;
        for (size_t c = 2; c < cols.size(); ++c) {
            const PropertyValue* value = source.Values ? source.Values->Find(cols[c].Tag) : nullptr;
            // A missing value, or one whose type differs from the column's, leaves the cell zero
            // and its bit clear.
            if (!value || value->Type != TagType(cols[c].Tag)) continue;
            uint8_t* cell = row.data() + cols[c].Offset;
            const uint16_t type = value->Type;
            // Fixed values are copied into the cell, cut to the cell width, a boolean taking one
            // byte; a variable value in a 4-byte cell is stored by StoreValue and the cell holds
            // its id.
            if (cols[c].Size == 8 || (cols[c].Size == 4 && IsInlineType(type)) ||
                cols[c].Size < 4) {
                const Bytes raw = EncodeVariableValue(*value);
                if (type == PT_BOOLEAN)
                    cell[0] = raw.empty() ? 0 : raw[0];
                else
                    std::memcpy(cell, raw.data(), std::min<size_t>(raw.size(), cols[c].Size));
            } else {
                auto stored = node.StoreValue(heap, EncodeVariableValue(*value));
                if (!stored) return stored.ToStatus();
                Put32(cell, *stored);
            }
            bitmap[cols[c].Bit / 8] |= uint8_t(0x80 >> (cols[c].Bit % 8));
        }
        // A full block is flushed before the next row is added, so the last block is never padded
        // and stays in matrix for the end.
        if (!rowsInHeap && matrix.size() == rowsPerBlock * rowSize) {
            matrix.resize(blockData, 0);
            if (Status s = rowTree.AppendLeaf(matrix); !s) return s;
            matrix.clear();
        }
        matrix.insert(matrix.end(), row.begin(), row.end());
        const IndexEntry entry{source.RowId, uint32_t(r)};
        if (r > 0 && entry.RowId < lastId) inOrder = false;
        lastId = entry.RowId;
        (void)index.Append(&entry, sizeof entry);
    }
    std::vector<IndexEntry> byRowId;
    // Out-of-order rows are read back in full and sorted by row id in memory.
    if (!inOrder) {
        byRowId.resize(rowCount);
        if (!index.Read(0, byRowId.data(), rowCount * sizeof(IndexEntry)))
            return StoreError(StoreReason::RowIndexNotReadBack);
        std::sort(byRowId.begin(), byRowId.end(),
                  [](const IndexEntry& a, const IndexEntry& b) { return a.RowId < b.RowId; });
    }
    bool readBack = true;
    // Row index records: 4-byte row id key and the row's position in 4 bytes, or in 16 bits when
    // the index is narrow.
    BuildHeapTree(heap, rowIndex, 4, wideRowIndex ? 4 : 2, rowCount, [&](size_t i, Bytes& data) {
        IndexEntry entry;
        if (!inOrder) {
            entry = byRowId[i];
        } else if (const auto bytes = index.View(i * sizeof entry, sizeof entry)) {
            std::memcpy(&entry, bytes->data(), sizeof entry);
        } else {
            // The callback cannot return an error, so a failed read is noted and reported after
            // the tree is built.
            readBack = false;
        }
        if (wideRowIndex)
            Append32(data, entry.Position);
        else
            Append16(data, uint16_t(entry.Position));
        return entry.RowId;
    });
    if (!readBack) return StoreError(StoreReason::RowIndexNotReadBack);
    uint32_t rowsHnid = 0;
    // Zero rows leave the rows id at 0; heap rows become one allocation; block rows flush the last
    // block and become a subnode of type kNidLtp.
    if (rowCount > 0 && rowsInHeap) {
        rowsHnid = heap.Allocate(std::move(matrix));
    } else if (rowCount > 0) {
        if (Status s = rowTree.AppendLeaf(matrix); !s) return s;
        auto bid = rowTree.Finish();
        if (!bid) return bid.ToStatus();
        rowsHnid = node.NewSubnodeNid(kNidLtp);
        node.AddSubnode({rowsHnid, *bid, 0});
    }
    Bytes head{HeapTableContext, uint8_t(cols.size())};
    for (uint16_t e : ends) Append16(head, e);
    Append32(head, rowIndex);
    Append32(head, rowsHnid);
    Append32(head, 0);
    // Column descriptors are written in tag order, while offsets and bits keep the row layout
    // chosen above.
    std::vector<Column> sorted = cols;
    std::sort(sorted.begin(), sorted.end(),
              [](const Column& a, const Column& b) { return a.Tag < b.Tag; });
    for (const Column& c : sorted) {
        Append32(head, c.Tag);
        Append16(head, c.Offset);
        head.push_back(c.Size);
        head.push_back(c.Bit);
    }
    heap.Replace(info, std::move(head));
    heap.SetUserRoot(info);
    return Status::Ok();
}

// ---------------------------------------------------------------------------------------------
// Reading

Result<NodeContent> OpenNode(const NodeSource& source, uint64_t dataBid, uint64_t subnodeBid) {
    // Reads the node's data blocks as heap pages and maps its subnodes by node id, a later entry
    // with the same id replacing an earlier one.
    auto leaves = source.ReadLeaves(dataBid);
    if (!leaves) return leaves.ToStatus();
    auto heap = HeapOnNode::Open(std::move(*leaves));
    if (!heap) return StoreError(StoreReason::HeapBadFirstPage);
    NodeContent content{std::move(*heap), {}};
    auto subnodes = source.ReadSubnodes(subnodeBid);
    if (!subnodes) return subnodes.ToStatus();
    for (const auto& e : *subnodes) content.Subnodes[e.Nid] = e;
    return content;
}

namespace {

// The leaf blocks of an HNID: one heap allocation, or a subnode's data blocks.
Result<std::vector<Bytes>> ReadHnidBlocks(const NodeSource& source, const NodeContent& node,
                                          uint32_t hnid) {
    if (IsHeapId(hnid)) {
        // Heap id 0 stands for an empty value and yields no blocks.
        if (hnid == 0) return std::vector<Bytes>{};
        auto bytes = node.Heap.Find(hnid);
        if (!bytes) return StoreError(StoreReason::BadHeapId);
        return std::vector<Bytes>{Bytes(bytes->begin(), bytes->end())};
    }
    // Any other id names a subnode, whose data blocks are returned as they are.
    auto found = node.Subnodes.find(hnid);
    if (found == node.Subnodes.end()) return StoreError(StoreReason::MissingSubnode);
    return source.ReadLeaves(found->second.DataBid);
}

// The bytes of an HNID, in one piece.
Result<Bytes> ReadHnid(const NodeSource& source, const NodeContent& node, uint32_t hnid) {
    auto blocks = ReadHnidBlocks(source, node, hnid);
    if (!blocks) return blocks.ToStatus();
    // A single block is returned as it is; several are joined, and none give empty bytes.
    if (blocks->size() == 1) return std::move(blocks->front());
    Bytes all;
    for (const auto& block : *blocks) all.insert(all.end(), block.begin(), block.end());
    return all;
}

// The value of a PC record or a TC cell; objectNids takes the node an object value names.
Result<PropertyValue> ReadStoredValue(const NodeSource& source, const NodeContent& node,
                                      const LtpProperty& stored,
                                      std::map<uint16_t, uint32_t>* objectNids) {
    bool ok = true;
    PropertyValue value;
    if (stored.InPlace) {
        value = DecodeValue(stored.Type, stored.Value(), &ok);
    } else {
        auto bytes = ReadHnid(source, node, stored.Hnid);
        if (!bytes) return bytes.ToStatus();
        // For an object value, the first 4 bytes name the object's node and are kept under the
        // property id.
        if (stored.Type == PT_OBJECT && objectNids && bytes->size() >= 4)
            (*objectNids)[stored.Id] = Get32(bytes->data());
        value = DecodeValue(stored.Type, *bytes, &ok);
    }
    if (!ok) return StoreError(StoreReason::BadValue);
    return value;
}

}  // namespace

Result<PropertyBag> ReadPropertyContext(const NodeSource& source, const NodeContent& node,
                                        std::map<uint16_t, uint32_t>* objectNids) {
    bool whole = true;
    auto records = ReadPropertyContextRecords(node.Heap, &whole);
    if (!records) return StoreError(StoreReason::NotPropertyContext);
    // A context whose tree could be read only in part is refused rather than returned short.
    if (!whole) return StoreError(StoreReason::PropertyContextBranchUnreadable);
    PropertyBag bag;
    for (const LtpProperty& stored : *records) {
        auto value = ReadStoredValue(source, node, stored, objectNids);
        if (!value) return value.ToStatus();
        // The tag uses the decoded type, which differs from the stored one for eight-bit text.
        bag.Set(MakeTag(stored.Id, value->Type), std::move(*value));
    }
    return bag;
}

Result<TableContent> ReadTableContext(const NodeSource& source, const NodeContent& node,
                                      bool wideRowIndex) {
    auto table = TableContextLayout::Open(node.Heap);
    if (!table) return StoreError(StoreReason::NotTableContext);
    if (!table->LayoutSound()) return StoreError(StoreReason::TableColumnOutsideRow);
    TableContent content;
    for (const TableColumn& column : table->Columns()) content.Columns.push_back(column.Tag);
    bool whole = true;
    auto index = table->ReadRowIndex(node.Heap, wideRowIndex ? 4 : 2, &whole);
    if (!index || !whole) return StoreError(StoreReason::TableBadRowIndex);
    // With no index entries no rows are read; the columns alone come back.
    if (index->empty()) return content;
    if (table->RowWidth() == 0) return StoreError(StoreReason::TableEmptyRows);
    auto blocks = ReadHnidBlocks(source, node, table->RowsHnid());
    if (!blocks) return blocks.ToStatus();
    const auto rows = table->SplitRows(*blocks);
    for (const TableRowId& entry : *index) {
        // Each index entry must point inside the split rows, and that row must begin with the same
        // row id.
        if (entry.Position >= rows.size()) return StoreError(StoreReason::TableRowIndexOutsideRows);
        const auto row = rows[entry.Position];
        if (ReadU32(row, 0) != entry.RowId) return StoreError(StoreReason::TableRowIdDiffers);
        PropertyBag bag;
        for (const LtpProperty& stored : table->ReadRow(row)) {
            auto value = ReadStoredValue(source, node, stored, nullptr);
            if (!value) return value.ToStatus();
            bag.Set(MakeTag(stored.Id, value->Type), std::move(*value));
        }
        // Rows come back in the order of the row index.
        content.Rows.emplace_back(entry.RowId, std::move(bag));
    }
    return content;
}

}  // namespace pelmora::pststore
