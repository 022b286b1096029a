#pragma once
// Finds the leaf pages of a file's node B-tree from the root its header names, so that layout
// detection can look at them without searching the whole file for them. Our own writer puts
// the node B-tree at the end of the file, where a search from the start meets it last.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "scan/LayoutDetection.h"

namespace pelmora {

// The probe hits of the windows of the leaf pages of the node B-tree that the header names
// (in the layout its version gives), at or after `from`, in file order, at most `wanted`.
// Empty when the header names no layout or the tree leads to no page that shows a hit; a
// damaged tree only gives fewer pages.
std::vector<LayoutHit> NodeTreeLeafHits(int fd, uint64_t fileSize, uint64_t from,
                                        std::size_t wanted);

}  // namespace pelmora
