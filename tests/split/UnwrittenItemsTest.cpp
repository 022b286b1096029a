// Items a split found and did not write, for a reason of the output's side rather than the
// source's: a store that refuses to create an item, a writer that throws. Each is counted and
// named, never taken for an item the job left out, and the split does not say it completed.
// What the outputs hold is read back by pffexport.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "split/DamagedCopySplit.h"
#include "support/Fixtures.h"
#include "support/HarnessSplit.h"

namespace pelmora {
namespace {

const std::string kSeventeenMails = "gopst-support.pst";

class UnwrittenItems : public test::DamagedCopySplit {};

// The store refuses to create the third item of a split into outputs of one item each: as a
// refused save, it ends the split. The two outputs finished before it stay, each with its
// item; the one the store refused an item of is removed, and the refused item and each one the
// split then no longer reached are counted as not saved.
TEST_F(UnwrittenItems, AnItemTheStoreRefusesToCreateIsCountedAsNotSaved) {
    const std::string oneItemEach = "--by size --size-bytes 1";
    const test::HarnessSplit whole =
        RunSplit(test::Fixture(kSeventeenMails), "whole", test::kOneOutputBySize);
    ASSERT_TRUE(whole.Summary["completed"].get<bool>()) << whole.Log();
    ASSERT_EQ(whole.Written(), 17);

    const test::HarnessSplit refused =
        RunSplit(test::Fixture(kSeventeenMails), "refused", oneItemEach + " --refuse-create 3");
    EXPECT_EQ(refused.Status, 1);
    EXPECT_FALSE(refused.Summary["completed"].get<bool>());
    EXPECT_EQ(refused.Written(), 2);
    EXPECT_EQ(refused.Summary["items_not_saved"].get<int>(), 15) << refused.Summary.dump();
    const std::string log = refused.Log();
    EXPECT_NE(log.find("Split incomplete: the store refused to save an item in "),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("the store refused to create it"), std::string::npos) << log;
    EXPECT_EQ(refused.OutputPaths().size(), 2u);
    EXPECT_EQ(ItemsRead(refused, "refused-read").size(), 2u);
}

// A writer that throws loses the item it was given, and only that one: the split writes the
// others, counts the lost one among the items the file lists that were not written, names it
// with its folder, and does not say it completed.
TEST_F(UnwrittenItems, AnItemWhoseWriterThrowsIsCountedAndNamed) {
    const test::HarnessSplit thrown =
        RunSplit(test::Fixture(kSeventeenMails), "thrown",
                 std::string(test::kOneOutputBySize) + " --throw-in-writer 3");
    EXPECT_EQ(thrown.Status, 1);
    EXPECT_FALSE(thrown.Summary["completed"].get<bool>());
    EXPECT_EQ(thrown.Written(), 16);
    EXPECT_EQ(thrown.Summary["items_left_unwritten"].get<int>(), 1) << thrown.Summary.dump();
    EXPECT_EQ(thrown.Summary["items_not_saved"].get<int>(), 0);
    const std::string log = thrown.Log();
    EXPECT_NE(log.find("Item the file lists not written, in folder Root/"), std::string::npos)
        << log;
    EXPECT_EQ(ItemsRead(thrown, "thrown-read").size(), 16u);
}

}  // namespace
}  // namespace pelmora
