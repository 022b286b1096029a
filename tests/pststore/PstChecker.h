#pragma once
// A strict structural check of a PST file, for the tests: header and checksums, both B-trees,
// every block's trailer, allocation maps against what the B-trees use, reference counts, node
// data trees and subnode lists, heaps, property and table contexts, the nodes every PST has,
// and the folder tables against the node tree.
#include <cstdint>
#include <string>
#include <vector>

namespace pelmora::pststore::check {

struct CheckReport {
    std::vector<std::string> Problems;
    uint32_t Version = 0;
    uint32_t Nodes = 0;
    uint32_t Blocks = 0;
    uint32_t Folders = 0;
    uint32_t Messages = 0;
    uint64_t FileSize = 0;

    bool Ok() const { return Problems.empty(); }
    std::string Summary() const;
};

// Files written by other clients keep some slack that ours never has: blocks no node uses,
// reference counts above the uses, allocated space nothing occupies, a file end inside an
// allocation-map range. Strict also treats those as problems.
enum class Strictness { OtherWriters, OwnFiles };

CheckReport CheckPstFile(const std::string& path, Strictness strictness = Strictness::OwnFiles);

}  // namespace pelmora::pststore::check
