// Splits of copies of the samples whose data is shorter or longer than its own records say: a
// data tree that lost an entry while its total stayed, a block of a tree cut short with its
// trailer and the block B-tree agreeing, a block of a table's row matrix cut short while the
// row index still lists every row, and a tree whose entry names a tree where a data block
// belongs. Each block reads as sound on its own: only the records held against each other tell
// that something is missing. The item is written with what can be read, counted as written
// incompletely and named with the part it lacks. What was written is read back by pffexport.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "split/DamagedCopySplit.h"
#include "support/DamagedCopies.h"
#include "support/Fixtures.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;

using ShortData = test::DamagedCopySplit;

TEST_F(ShortData, AValueOrTableShorterThanItsRecordsIsCountedAndNamed) {
    using Edit = std::function<void(std::vector<uint8_t>&)>;
    struct Case {
        std::string Name;
        std::string Sample;
        uint64_t Block;
        Edit Change;
        std::string Subject;
        std::string Part;
        // The attachment's size in the sample; a copy written from what can be read is shorter.
        size_t WholeAttachment = 0;
    };
    const std::string jpg = "the data of attachment \"leah_thumper.jpg\" could not be read";
    const Case cases[] = {
        // The compressed RTF's tree lost its second entry; its total still counts it.
        {"tree-entry-dropped", "attachAndInline.pst", 0x19a, test::TreeEntryDropped(1, 8),
         "Attach and inline", "its RTF body could not be read"},
        {"block-a-byte-short", "pstsdk-sample2.pst", 0x18c, test::BlockShortened(1),
         "Here is a sample message", jpg, 93142},
        // The recipient table's row matrix: 8,176 bytes of rows with no padding to spare.
        {"row-matrix-short", "200-recipients.pst", 0x130, test::BlockShortened(8), "200 recipients",
         "its recipient table could not be read"},
        {"tree-lists-itself", "pstsdk-sample1.pst", 0x176, test::TreeEntryNaming(0, 8, 0x176),
         "Here is a sample message", jpg, 93142},
        // A subnode list where the attachment's first data block belongs.
        {"tree-lists-a-subnode-list", "pstsdk-sample1.pst", 0x176,
         test::TreeEntryNaming(3, 8, 0x1ba), "Here is a sample message", jpg, 93142},
        {"ansi-tree-lists-itself", "nonUnicodeCP932.pst", 0x1ca, test::TreeEntryNaming(1, 4, 0x1ca),
         "日本語 Non Unicode タイトル", "its RTF body could not be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const fs::path copy = Scratch / (c.Name + ".pst");
        ASSERT_GT(test::CopyWithBlockRewritten(test::Fixture(c.Sample), copy, c.Block, c.Change),
                  0);
        const Split split = RunSplit(copy, c.Name);
        ASSERT_FALSE(split.Summary.is_null());
        ExpectOneWrittenIncompletely(split);
        EXPECT_EQ(split.Summary["not_written"].get<int>(), 0);
        const std::string log = split.Log();
        // The part among those the item's line names.
        const size_t line = log.find("\"" + c.Subject + "\" (node 0x200024): ");
        ASSERT_NE(line, std::string::npos) << log;
        const size_t part = log.find(c.Part, line);
        EXPECT_LT(part, log.find('\n', line)) << log;
        const auto items = ItemsRead(split, "read-" + c.Name);
        EXPECT_EQ(items.size(), size_t(split.Written()));
        for (const auto& item : items) {
            if (item.Subject != c.Subject || c.WholeAttachment == 0) continue;
            for (const auto& attachment : item.Attachments)
                EXPECT_LT(attachment.Bytes.size(), c.WholeAttachment);
        }
    }
}

}  // namespace
}  // namespace pelmora
