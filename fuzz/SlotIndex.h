#pragma once
// The fixed index of the fuzz targets that read blocks of the input: slot k holds one block
// of each of four size classes, external and internal, all starting at k * spacing, so that
// every read lands on overlapping ranges of the fuzzed bytes. It is written as the scan
// writes its rows.
#include <array>
#include <cstdint>
#include <vector>

#include "scan/ScanIndexDb.h"
#include "support/ScanTables.h"

namespace pelmora::fuzz {

// Block id of slot k with size class s; internal blocks have bit 0x2 set.
inline uint64_t SlotBlockId(uint64_t k, unsigned s, bool internal) {
    return ((k * 4 + s) << 2) | (internal ? 2 : 0);
}

inline bool WriteSlotIndex(ScanIndexDb& index, uint64_t slots, uint64_t spacing,
                           const std::array<uint32_t, 4>& sizes) {
    std::vector<PackedBlockRow> copies;
    for (uint64_t k = 0; k < slots; ++k) {
        for (unsigned s = 0; s < sizes.size(); ++s) {
            for (bool internal : {false, true}) {
                copies.push_back(
                    test::BlockCopy(SlotBlockId(k, s, internal), k * spacing, sizes[s]));
            }
        }
    }
    return test::WriteScanTables(index, {}, copies);
}

}  // namespace pelmora::fuzz
