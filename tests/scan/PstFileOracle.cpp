/*
 * Reads a PST file's node and block B-trees by walking them from the root references in the
 * header, without the whole-file scan. The whole file is loaded into memory, and each page's
 * entries are read with little-endian reads whose width depends on whether the file is Unicode.
 * Leaf entries go into the Blocks or Nodes lists, and any error is thrown as an exception.
 */
#include "scan/PstFileOracle.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace pelmora::test {
namespace {

uint64_t Le(const std::vector<uint8_t>& d, uint64_t at, unsigned bytes) {
    // A reference past the end, as in a cut file, throws instead of reading beyond the buffer.
    if (at + bytes > d.size()) throw std::out_of_range("tree entry outside the file");
    uint64_t value = 0;
    for (unsigned i = 0; i < bytes; ++i) value |= static_cast<uint64_t>(d[at + i]) << (8 * i);
    return value;
}

void WalkPage(const std::vector<uint8_t>& d, bool unicode, uint64_t page, bool blocks,
              TreeContents& out, int depth) {
    // Stops page references that loop back from recursing without end.
    if (depth > 8) throw std::runtime_error("tree too deep");
    const uint64_t counts = page + (unicode ? 488 : 496);
    const unsigned entries = static_cast<unsigned>(Le(d, counts, 1));
    const unsigned entrySize = static_cast<unsigned>(Le(d, counts + 2, 1));
    const unsigned level = static_cast<unsigned>(Le(d, counts + 3, 1));
    const unsigned id = unicode ? 8 : 4;
    for (unsigned i = 0; i < entries; ++i) {
        // Entries sit back to back from the page start, so entry 3 of size 24 starts at page + 72.
        const uint64_t e = page + uint64_t{i} * entrySize;
        if (level > 0) {
            // Below the leaf level, the field after key and id is the child page's offset.
            WalkPage(d, unicode, Le(d, e + 2 * id, id), blocks, out, depth + 1);
        } else if (blocks) {
            out.Blocks.push_back(
                {Le(d, e, id), Le(d, e + id, id), static_cast<uint32_t>(Le(d, e + 2 * id, 2))});
        } else {
            out.Nodes.push_back(
                {Le(d, e, id), Le(d, e + id, id), Le(d, e + 2 * id, id), Le(d, e + 3 * id, 4)});
        }
    }
}

}  // namespace

TreeContents WalkPstTrees(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    TreeContents out;
    // An empty or short file throws here, since offset 10 lies outside it.
    out.Unicode = Le(d, 10, 2) >= 23;
    // The root record's references to the node and block trees.
    const uint64_t nbt = out.Unicode ? Le(d, 224, 8) : Le(d, 188, 4);
    const uint64_t bbt = out.Unicode ? Le(d, 240, 8) : Le(d, 196, 4);
    WalkPage(d, out.Unicode, bbt, true, out, 0);
    WalkPage(d, out.Unicode, nbt, false, out, 0);
    return out;
}

}  // namespace pelmora::test
