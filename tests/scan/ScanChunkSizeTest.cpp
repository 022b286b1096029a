/*
 * Checks how the scan chunk size follows the MemAvailable figure parsed from meminfo text: a large
 * figure gives kMaxScanChunkBytes, while a smaller, missing or unreadable one gives 512, or 1024
 * when pages4k is set.
 */
#include <gtest/gtest.h>

#include "scan/ScanChunkSize.h"

namespace pelmora {
namespace {

TEST(ScanChunkSize, FollowsTheAvailableMemoryWithinTheCap) {
    struct Case {
        std::string meminfo;
        bool pages4k;
        std::size_t chunk;
    };
    const std::vector<Case> cases = {
        {"MemTotal: 16000000 kB\nMemAvailable:    8000000 kB\n", false, kMaxScanChunkBytes},
        {"MemAvailable: 300000 kB\n", false, kMaxScanChunkBytes},  // over 256,000,000 bytes
        {"MemAvailable: 200000 kB\n", false, 512},
        {"MemAvailable: 200000 kB\n", true, 1024},
        {"MemTotal: 1000 kB\n", false, 512},  // no figure: the smallest chunk
        {"MemAvailable: lots\n", true, 1024},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScanChunkSize(AvailableMemoryBytes(c.meminfo), c.pages4k), c.chunk) << c.meminfo;
    }
    // A kB here is 1024 bytes: 8 kB parses to 8192.
    EXPECT_EQ(AvailableMemoryBytes("MemAvailable:    8 kB\n"), 8192u);
    // This overload reads the machine's own memory, so only its range is checked.
    EXPECT_GE(ScanChunkSize(false), 512u);
    EXPECT_LE(ScanChunkSize(false), kMaxScanChunkBytes);
}

}  // namespace
}  // namespace pelmora
