#include "support/DamagedCopies.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

namespace pelmora::test {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

uint64_t Little(const std::vector<uint8_t>& bytes, std::size_t at, unsigned width) {
    uint64_t value = 0;
    for (unsigned i = 0; i < width && at + i < bytes.size(); ++i)
        value |= uint64_t{bytes[at + i]} << (8 * i);
    return value;
}

// Where a B-tree page keeps its entry count, entry size and level, from its trailer back, and
// where the trailer and the header's node B-tree root lie (512-byte pages).
struct PageShape {
    unsigned IdSize, TrailerAt, RootRef;
    int Count, EntrySize, Level;
};
PageShape ShapeOf(const std::vector<uint8_t>& file) {
    // wVer of the header: 14 and 15 are the 32-bit layout.
    const bool ansi = Little(file, 10, 2) <= 15;
    return ansi ? PageShape{4, 500, 188, -4, -2, -1} : PageShape{8, 496, 224, -8, -6, -5};
}

}  // namespace

int64_t CopyWithTextPatched(const fs::path& source, const fs::path& copy,
                            const std::string& asciiText) {
    std::vector<uint8_t> file = ReadAll(source);
    std::vector<uint8_t> wide;
    for (char c : asciiText) wide.insert(wide.end(), {uint8_t(c), 0});
    const auto found = std::search(file.begin(), file.end(), wide.begin(), wide.end());
    if (found == file.end()) return -1;
    *found ^= 0x20;
    WriteAll(copy, file);
    return found - file.begin();
}

ZeroedLeaf CopyWithNodeLeafZeroed(const fs::path& source, const fs::path& copy) {
    std::vector<uint8_t> file = ReadAll(source);
    const PageShape shape = ShapeOf(file);
    constexpr std::size_t kPage = 512;
    auto field = [&](uint64_t page, int back) { return file[page + shape.TrailerAt + back]; };
    const uint64_t root = Little(file, shape.RootRef, shape.IdSize);
    ZeroedLeaf best;
    if (root + kPage > file.size() || field(root, shape.Level) != 1) return best;
    for (unsigned i = 0; i < field(root, shape.Count); ++i) {
        const uint64_t child =
            Little(file, root + i * field(root, shape.EntrySize) + 2 * shape.IdSize, shape.IdSize);
        if (child + kPage > file.size()) continue;
        int messages = 0;
        for (unsigned e = 0; e < field(child, shape.Count); ++e) {
            const uint64_t node = Little(file, child + e * field(child, shape.EntrySize), 4);
            if ((node & 0x1F) == 0x04) ++messages;
        }
        if (messages > best.Messages) best = {int64_t(child), messages};
    }
    if (best.Offset < 0) return best;
    std::fill_n(file.begin() + best.Offset, kPage, 0);
    WriteAll(copy, file);
    return best;
}

void CopyWithTailZeroed(const fs::path& source, const fs::path& copy) {
    std::vector<uint8_t> file = ReadAll(source);
    std::fill(file.begin() + std::ptrdiff_t(file.size() / 2), file.end(), 0);
    WriteAll(copy, file);
}

bool CopyWithBitFlipped(const fs::path& source, const fs::path& copy, uint64_t offset,
                        unsigned bit) {
    std::vector<uint8_t> file = ReadAll(source);
    if (offset >= file.size() || bit > 7) return false;
    file[offset] ^= uint8_t(1u << bit);
    WriteAll(copy, file);
    return true;
}

}  // namespace pelmora::test
