#pragma once
// Damaged copies of sample PST files, as a failing disk, a crash or a careless copy leaves
// them: each writes the damaged copy and says where it changed the file.
#include <cstdint>
#include <filesystem>
#include <string>

namespace pelmora::test {

// Copies source to copy with one bit of the first UTF-16 copy of text changed (the case of
// its first letter): the block that holds it then fails its checksum. The offset changed;
// -1 when the text is not in the file.
int64_t CopyWithTextPatched(const std::filesystem::path& source, const std::filesystem::path& copy,
                            const std::string& asciiText);
// Copies source to copy with the leaf page of the node B-tree that lists the most messages
// zeroed (the header's root is followed one level down). The page's offset and the messages
// it listed.
struct ZeroedLeaf {
    int64_t Offset = -1;
    int Messages = 0;
};
ZeroedLeaf CopyWithNodeLeafZeroed(const std::filesystem::path& source,
                                  const std::filesystem::path& copy);
// Copies source to copy with everything from the middle on zeroed, at its full length.
void CopyWithTailZeroed(const std::filesystem::path& source, const std::filesystem::path& copy);
// Copies source to copy with one bit of the byte at offset flipped, as a failing disk does;
// false when the file has no such byte.
bool CopyWithBitFlipped(const std::filesystem::path& source, const std::filesystem::path& copy,
                        uint64_t offset, unsigned bit);

}  // namespace pelmora::test
