#pragma once
// Where the file's own block B-tree puts each block it lists. The whole-file scan takes a
// block's id from its trailer; a trailer whose id was altered while the block's bytes stayed
// whole would pass for another block (or for one no node names). The scan asks the block
// B-tree only about such doubtful trailers, so a healthy file never pays for this table.
#include <cstdint>
#include <optional>
#include <vector>

#include "format/FileLayout.h"

namespace pelmora {

class LiveBlockPlaces {
  public:
    // The leaf entries of every page of the block B-tree whose checksum holds; pages that fail
    // it, are not pages of the tree or lie past the file's end are passed over.
    static LiveBlockPlaces Read(int fd, uint64_t fileSize, const PstLayout& layout);

    // The id the tree gives the block of this size stored at offset (its reserved bit cleared);
    // nothing when the tree lists no such block there.
    std::optional<uint64_t> IdAt(uint64_t offset, uint32_t size) const;

  private:
    struct Place {
        uint64_t Offset = 0;
        uint64_t Id = 0;
        uint32_t Size = 0;
    };
    std::vector<Place> places_;  // by offset
};

// The id the file's header gives the next block written (bidNextB): no block of the file has
// an id as large. Nothing when the header cannot be read.
std::optional<uint64_t> NextBlockIdInHeader(int fd, const PstLayout& layout);

}  // namespace pelmora
