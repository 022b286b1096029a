// Splits of copies of the samples whose named-property map's entry stream was rewritten one
// entry shorter, its block sound (checksum, trailer and size made again): the live map no longer
// files what its buckets hold and is not taken, nor is any older copy the file holds. A copy not
// taken was not used, so a failed checksum of its blocks is not claimed for the map: only what
// the split used counts. Every block encoding alike.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "split/DamagedCopySplit.h"
#include "support/DamagedCopies.h"
#include "support/Fixtures.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;

using NameMapCandidates = test::DamagedCopySplit;

TEST_F(NameMapCandidates, AMapCopyNotTakenClaimsNoFailedChecksum) {
    struct Case {
        std::string Sample;
        uint64_t MapBlock;  // the data block of the map's node (0x61)
        uint8_t Encoding;
    };
    constexpr uint16_t kEntryStream = 0x0003;
    const Case cases[] = {
        {"pst2john-2003_high-encryption_quickquick.pst", 0x31c8, 2},
        {"pst2john-2003_no-encryption_quickquick.pst", 0x1fe4, 0},
        {"pstreader-2003_compressable-encryption_quickbrownfox.pst", 0x661c, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Sample);
        const fs::path copy = Scratch / ("short-map-" + c.Sample);
        ASSERT_GT(test::CopyWithBlockRewritten(
                      test::Fixture(c.Sample), copy, c.MapBlock,
                      test::HeapValueShortened(c.Encoding, c.MapBlock, kEntryStream, 8)),
                  0);
        const Split split = RunSplit(copy, "short-map-" + c.Sample);
        ASSERT_FALSE(split.Summary.is_null());
        EXPECT_FALSE(split.Summary["completed"].get<bool>());
        EXPECT_EQ(split.Summary["checksum_failed_blocks"].get<int>(), 0);
        const std::string log = split.Log();
        EXPECT_EQ(log.find("Named-property map read despite a failed checksum"), std::string::npos)
            << log;
        EXPECT_EQ(ItemsRead(split, "read-" + c.Sample).size(), size_t(split.Written()));
    }
}

}  // namespace
}  // namespace pelmora
