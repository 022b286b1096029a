/*
 * Builds test heaps byte by byte. PutU16 and PutU32 write little-endian, HeapBuilder collects
 * allocations per page, and Build lays out each page as header, allocation bytes, even padding and
 * page map. AddBth and the property and table context builders all allocate through Add, so every
 * heap id follows from its page and the order it was added. SetUserRoot must run before Build for
 * page 0's header to carry the root. BuildTableContext can also return the row matrix as separate
 * blocks for a subnode.
 */
#include "pst/HeapTestBuilder.h"

#include <algorithm>

#include "format/HeapOnNode.h"
#include "pst/PropertyValue.h"

namespace pelmora::test {

void PutU16(Bytes& bytes, uint16_t value) {
    bytes.push_back(uint8_t(value));
    bytes.push_back(uint8_t(value >> 8));
}

void PutU32(Bytes& bytes, uint32_t value) {
    PutU16(bytes, uint16_t(value));
    PutU16(bytes, uint16_t(value >> 16));
}

Bytes Utf16(const std::u16string& text) {
    Bytes bytes;
    for (char16_t c : text) PutU16(bytes, c);
    return bytes;
}

// Finds the page from bits 16 and up, and the one-based allocation index from bits 5 to 15. The
// map's offset list begins 4 bytes in, after the count and the zero, so heap id 0x20 reads the
// entry at mapOffset + 4.
size_t AllocationOffset(const LeafBlocks& pages, uint32_t hid) {
    const Bytes& page = pages[hid >> 16];
    size_t mapOffset = page[0] | (page[1] << 8);
    size_t entry = mapOffset + 4 + 2 * (((hid >> 5) & 0x7FF) - 1);
    return page[entry] | (page[entry + 1] << 8);
}

// The index is the page's size after the push, so the first allocation gets 1, and the low five
// bits stay zero.
uint32_t HeapBuilder::Add(const Bytes& allocation, size_t page) {
    pages_[page].push_back(allocation);
    return (uint32_t(page) << 16) | (uint32_t(pages_[page].size()) << 5);
}

LeafBlocks HeapBuilder::Build() const {
    LeafBlocks blocks;
    for (size_t p = 0; p < pages_.size(); ++p) {
        // Page 0 starts with a 12-byte header: map offset, signature, client signature, user root,
        // then zeros. Every other page starts with just the 2-byte map offset.
        size_t header = p == 0 ? 12 : 2;
        Bytes page(header, 0);
        // Each allocation pushes its end, so n allocations give n + 1 offsets. Entry i + 1 is both
        // the end of allocation i and the start of the next one.
        std::vector<uint16_t> offsets{uint16_t(header)};
        for (const auto& allocation : pages_[p]) {
            page.insert(page.end(), allocation.begin(), allocation.end());
            offsets.push_back(uint16_t(page.size()));
        }
        // Pads the page to an even length, so the page map starts at an even offset.
        if (page.size() % 2) page.push_back(0);
        uint16_t mapOffset = uint16_t(page.size());
        page[0] = uint8_t(mapOffset);
        page[1] = uint8_t(mapOffset >> 8);
        if (p == 0) {
            page[2] = 0xEC;
            page[3] = clientSig_;
            page[4] = uint8_t(userRoot_);
            page[5] = uint8_t(userRoot_ >> 8);
            page[6] = uint8_t(userRoot_ >> 16);
            page[7] = uint8_t(userRoot_ >> 24);
        }
        // The map is the allocation count, a zero, then the offsets. For one 4-byte allocation on
        // page 0 it holds 1, 0, 12, 16, with the map itself at 16.
        PutU16(page, uint16_t(pages_[p].size()));
        PutU16(page, 0);
        for (uint16_t offset : offsets) PutU16(page, offset);
        blocks.push_back(page);
    }
    return blocks;
}

uint32_t HeapBuilder::AddBth(unsigned keySize, unsigned entrySize,
                             const std::vector<Bytes>& records, size_t fanout, size_t page) {
    // Build the leaf level, then index levels over it until one allocation holds the root.
    std::vector<std::pair<Bytes, uint32_t>> level;  // first key, hid
    // Each leaf takes up to fanout consecutive records and is keyed by the first keySize bytes of
    // its first record. With no records the level stays empty, so the header gets root 0 and 0
    // levels.
    for (size_t at = 0; at < records.size(); at += fanout) {
        Bytes node;
        for (size_t i = at; i < std::min(records.size(), at + fanout); ++i)
            node.insert(node.end(), records[i].begin(), records[i].end());
        level.emplace_back(Bytes(records[at].begin(), records[at].begin() + keySize),
                           Add(node, page));
    }
    unsigned levels = 0;
    // Each index record is a child's first key followed by its 4-byte heap id. The loop stops once
    // a single allocation holds the root, and levels counts only the index levels above the
    // leaves.
    while (level.size() > 1) {
        std::vector<std::pair<Bytes, uint32_t>> upper;
        for (size_t at = 0; at < level.size(); at += fanout) {
            Bytes node;
            for (size_t i = at; i < std::min(level.size(), at + fanout); ++i) {
                node.insert(node.end(), level[i].first.begin(), level[i].first.end());
                PutU32(node, level[i].second);
            }
            upper.emplace_back(level[at].first, Add(node, page));
        }
        level = std::move(upper);
        ++levels;
    }
    Bytes header{0xB5, uint8_t(keySize), uint8_t(entrySize), uint8_t(levels)};
    PutU32(header, level.empty() ? 0 : level[0].second);
    return Add(header, page);
}

LeafBlocks BuildPropertyContext(const std::vector<PcProperty>& properties) {
    HeapBuilder heap(HeapPropertyContext);
    std::vector<Bytes> records;
    for (const auto& property : properties) {
        // A present Slot is stored as is. Otherwise HeapValue is allocated, in input order and
        // before the BTH, and its heap id becomes the slot.
        uint32_t slot = property.Slot ? *property.Slot : heap.Add(property.HeapValue);
        Bytes record;
        PutU16(record, property.Id);
        PutU16(record, property.Type);
        PutU32(record, slot);
        records.push_back(record);
    }
    // A context keeps its records in key order (the 16-bit id, stored little-endian).
    std::stable_sort(records.begin(), records.end(), [](const Bytes& a, const Bytes& b) {
        return (a[0] | a[1] << 8) < (b[0] | b[1] << 8);
    });
    heap.SetUserRoot(heap.AddBth(2, 6, records));
    return heap.Build();
}

TcBuild BuildTableContext(const std::vector<TcColumn>& columns, size_t rowCount,
                          uint32_t matrixSubnode, size_t rowsPerBlock, size_t padding,
                          size_t indexFanout) {
    HeapBuilder heap(HeapTableContext);
    // Row layout: the row id first, then the cells in column order, then the bitmap.
    std::vector<uint16_t> offsets;
    // Cells start after the 4-byte row id, each at the running sum of the widths, and the bitmap
    // follows with one bit per column rounded up to whole bytes. Widths 4 and 8 give offsets 4 and
    // 8, a bitmap at 16 and a row width of 17.
    uint16_t at = 4;
    for (const auto& column : columns) {
        offsets.push_back(at);
        at = uint16_t(at + column.Width);
    }
    uint16_t bitmapOffset = at;
    uint16_t rowWidth = uint16_t(bitmapOffset + (columns.size() + 7) / 8);

    Bytes matrix;
    for (size_t r = 0; r < rowCount; ++r) {
        Bytes row(rowWidth, 0);
        // Only the first byte of the row id is written, as r + 1, and the other three stay zero.
        row[0] = uint8_t(r + 1);
        for (size_t c = 0; c < columns.size(); ++c) {
            const auto& cell = columns[c].Cells[r];
            if (!cell) continue;
            // Bits run from the most significant bit down, so column 0 is 0x80 of the first bitmap
            // byte and column 9 is 0x40 of the second.
            row[bitmapOffset + c / 8] |= uint8_t(0x80 >> (c % 8));
            Bytes stored = *cell;
            // Cells of a non-inline type go to the heap and are replaced by their 4-byte heap id,
            // except 8-byte types in an 8-wide column. The copy stops at the column width, and a
            // shorter value leaves the rest zero.
            if (!IsInlineType(columns[c].Type) &&
                !(IsEightByteType(columns[c].Type) && columns[c].Width == 8)) {
                stored.clear();
                PutU32(stored, heap.Add(*cell));
            }
            std::copy(stored.begin(),
                      stored.begin() + std::min<size_t>(stored.size(), columns[c].Width),
                      row.begin() + offsets[c]);
        }
        matrix.insert(matrix.end(), row.begin(), row.end());
    }

    std::vector<Bytes> index;
    // The row index BTH maps row id r + 1 to row number r, using a 4-byte key and a 4-byte value.
    for (size_t r = 0; r < rowCount; ++r) {
        Bytes record;
        PutU32(record, uint32_t(r + 1));
        PutU32(record, uint32_t(r));
        index.push_back(record);
    }
    uint32_t rowIndex = heap.AddBth(4, 4, index, indexFanout);

    TcBuild build;
    uint32_t rowsId = 0;
    // With a subnode, the matrix is cut into blocks of rowsPerBlock rows, each followed by padding
    // bytes of 0xEE. Without one, the rows form a single heap allocation. No rows leaves rowsId at
    // 0.
    if (matrixSubnode) {
        rowsId = matrixSubnode;
        for (size_t r = 0; r < rowCount; r += rowsPerBlock) {
            size_t rows = std::min(rowsPerBlock, rowCount - r);
            Bytes block(matrix.begin() + r * rowWidth, matrix.begin() + (r + rows) * rowWidth);
            block.insert(block.end(), padding, 0xEE);
            build.MatrixBlocks.push_back(block);
        }
    } else if (rowCount) {
        rowsId = heap.Add(matrix);
    }

    // The info starts with 0x7C and the column count, then four u16 values: bitmapOffset three
    // times, then rowWidth. Next come the row index heap id, the rows id and a zero. Each column
    // then adds 8 bytes: type, id, cell offset, width and its bit index c.
    Bytes info{0x7C, uint8_t(columns.size())};
    for (uint16_t rgib : {bitmapOffset, bitmapOffset, bitmapOffset, rowWidth}) PutU16(info, rgib);
    PutU32(info, rowIndex);
    PutU32(info, rowsId);
    PutU32(info, 0);
    for (size_t c = 0; c < columns.size(); ++c) {
        PutU16(info, columns[c].Type);
        PutU16(info, columns[c].Id);
        PutU16(info, offsets[c]);
        info.push_back(columns[c].Width);
        info.push_back(uint8_t(c));
    }
    // The info allocation is added last and becomes the user root, which Build writes into page
    // 0's header.
    heap.SetUserRoot(heap.Add(info));
    build.Heap = heap.Build();
    return build;
}

}  // namespace pelmora::test
