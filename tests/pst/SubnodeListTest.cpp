/*
 * Tests how subnode blocks are read in both file layouts. The cases cover flattening leaf and
 * intermediate lists together with the lists nested under their entries, leaving out tables,
 * finding one subnode's own list, bounding counts, and refusing wrong block types and deep or
 * looping chains. SubnodeBlock builds block bytes with the layout's id width, and SyntheticSource
 * stores them. Each test must call Finish before it reads, and every test runs once per layout.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "SyntheticSource.h"
#include "pst/BlockReader.h"
#include "pst/NodeData.h"

namespace pelmora {

// Declared in namespace pelmora beside PstFormat, so googletest finds it by argument-dependent
// lookup when printing the parameter.
void PrintTo(PstFormat format, std::ostream* out);

namespace {

using test::PutLe;
using test::SyntheticSource;

// One entry of a subnode block; an intermediate block ignores SubnodeBlockId.
struct Slot {
    uint64_t NodeId, DataBlockId, SubnodeBlockId;
};

// An SLBLOCK (level 0) or, with SubnodeBlockId unused, an SIBLOCK (level 1).
std::vector<uint8_t> SubnodeBlock(uint8_t level, const std::vector<Slot>& slots, unsigned w,
                                  size_t count = SIZE_MAX) {
    // Type byte 0x02 and the level come first, then a 2-byte count that may overstate the entries.
    // With 8-byte ids, 4 padding bytes follow. Entries hold two or three ids of w bytes each, so a
    // Unicode leaf entry is 24 bytes.
    std::vector<uint8_t> block = {0x02, level};
    PutLe(block, count == SIZE_MAX ? slots.size() : count, 2);
    if (w == 8) PutLe(block, 0, 4);
    for (const Slot& slot : slots) {
        PutLe(block, slot.NodeId, w);
        PutLe(block, slot.DataBlockId, w);
        if (level == 0) PutLe(block, slot.SubnodeBlockId, w);
    }
    return block;
}

std::vector<uint64_t> Ids(const std::vector<SubnodeEntry>& entries) {
    std::vector<uint64_t> ids;
    for (const auto& entry : entries) ids.push_back(entry.NodeId);
    return ids;
}

class SubnodeLists : public ::testing::TestWithParam<PstFormat> {};

// A message's list: recipient table (with a nested list), attachment table, two attachments
// (the first with its own two subnodes), an entry without data and one whose data is unknown.
TEST_P(SubnodeLists, FlattenNestedListsInOrder) {
    SyntheticSource source(GetParam());
    const unsigned w = source.Engine().Reader.Layout.IdWidth();
    // Four-byte data blocks 0x100 to 0x140, step 4; list[3].DataBlock.Size is checked as 4 below.
    for (uint64_t id = 0x100; id <= 0x140; id += 4) source.Add(id, {uint8_t(id), 1, 2, 3});
    source.Add(0x202, SubnodeBlock(0, {{0x8001, 0x100, 0}}, w));  // under the recipients
    source.Add(0x206, SubnodeBlock(0, {{0x8002, 0x104, 0}, {0x8003, 0x108, 0x20A}},
                                   w));                               // under attachment 1
    source.Add(0x20A, SubnodeBlock(0, {{0x8004, 0x10C, 0x206}}, w));  // points back up
    const BlockRef message = source.Add(0x20E, SubnodeBlock(0,
                                                            {{0x692, 0x110, 0x202},
                                                             {0x671, 0x114, 0},
                                                             {0x8025, 0x118, 0x206},
                                                             {0x8045, 0, 0},
                                                             {0x8065, 0x999, 0x206},
                                                             {0x8085, 0x11C, 0x20E}},
                                                            w));
    source.Finish();
    auto& engine = source.Engine();

    // Each entry is followed at once by its nested list: 0x692 by 0x8001, and 0x8025 by 0x8002,
    // 0x8003 and 0x8004. 0x8045, whose data id is 0, and 0x8065, whose data block 0x999 is
    // unknown, are left out. 0x8085 points back at the message's own block and adds nothing more.
    EXPECT_EQ(
        Ids(engine.ReadSubnodeList(message)),
        (std::vector<uint64_t>{0x692, 0x8001, 0x671, 0x8025, 0x8002, 0x8003, 0x8004, 0x8085}));
    // Leaving out the tables also drops 0x8001, which is nested under the recipient table.
    EXPECT_EQ(Ids(engine.ReadSubnodeListWithoutTables(message)),
              (std::vector<uint64_t>{0x8025, 0x8002, 0x8003, 0x8004, 0x8085}));
    const auto list = engine.ReadSubnodeList(message);
    // Index 3 is 0x8025, and its block reference carries the data block's id and size.
    EXPECT_EQ(list[3].DataBlock.C4Id, 0x118u);
    EXPECT_EQ(list[3].DataBlock.Size, 4u);

    // FindSubnode gives the named entry's nested list, without the entry itself.
    EXPECT_EQ(Ids(engine.FindSubnode(0x8025, message)),
              (std::vector<uint64_t>{0x8002, 0x8003, 0x8004}));
    // 0x8003's list starts at 0x20A with 0x8004, whose pointer back to 0x206 adds 0x8002 and
    // 0x8003. The walk then stops at the block already seen.
    EXPECT_EQ(Ids(engine.FindSubnode(0x8003, message)),
              (std::vector<uint64_t>{0x8004, 0x8002, 0x8003}))
        << "nested two levels deep; the loop back is listed once";
    EXPECT_TRUE(engine.FindSubnode(0x671, message).empty()) << "no subnode block";
    EXPECT_TRUE(engine.FindSubnode(0x9999, message).empty());
}

// The intermediate block points at two leaves, whose entries are joined in order. The top block
// points at another intermediate block, so it yields nothing. 0x61 is found under intermediate but
// has no subnode block of its own, which gives an empty result.
TEST_P(SubnodeLists, IntermediateBlocksJoinTheirLeaves) {
    SyntheticSource source(GetParam());
    const unsigned w = source.Engine().Reader.Layout.IdWidth();
    for (uint64_t id = 0x100; id <= 0x10C; id += 4) source.Add(id, {1, 2, 3, 4});
    source.Add(0x202, SubnodeBlock(0, {{0x21, 0x100, 0}, {0x41, 0x104, 0}}, w));
    source.Add(0x206, SubnodeBlock(0, {{0x61, 0x108, 0}, {0x692, 0x10C, 0}}, w));
    source.Add(0x20A, SubnodeBlock(1, {{0x21, 0x202, 0}, {0x61, 0x206, 0}}, w));
    const BlockRef top =
        source.Add(0x20E, SubnodeBlock(1, {{0x21, 0x20A, 0}}, w));  // a level-1 child is wrong
    const BlockRef intermediate =
        source.Add(0x212, SubnodeBlock(1, {{0x21, 0x202, 0}, {0x61, 0x206, 0}}, w));
    source.Finish();
    auto& engine = source.Engine();
    EXPECT_EQ(Ids(engine.ReadSubnodeList(intermediate)),
              (std::vector<uint64_t>{0x21, 0x41, 0x61, 0x692}));
    EXPECT_EQ(Ids(engine.ReadSubnodeListWithoutTables(intermediate)),
              (std::vector<uint64_t>{0x21, 0x41, 0x61}));
    EXPECT_TRUE(engine.ReadSubnodeList(top).empty());
    EXPECT_EQ(engine.FindSubnode(0x61, intermediate).size(), 0u);
}

// A leaf with cap + 61 entries gives cap entries (339 for Unicode, 680 for ANSI). A count of 3
// over two entries gives 2, and a count of 0 gives none. Type byte 0x01 is not a subnode block,
// and an unknown id at a far offset cannot be read, so both give empty lists.
TEST_P(SubnodeLists, CountsAreBoundedByTheCapAndTheBlock) {
    SyntheticSource source(GetParam());
    const bool unicode = source.Engine().Reader.Layout.IsUnicode();
    const unsigned w = source.Engine().Reader.Layout.IdWidth();
    source.Add(0x100, {1, 2, 3, 4});
    const size_t cap = unicode ? 339 : 680;
    const BlockRef many =
        source.Add(0x202, SubnodeBlock(0, std::vector<Slot>(cap + 61, Slot{0x21, 0x100, 0}), w));
    const BlockRef overstated =
        source.Add(0x206, SubnodeBlock(0, {{0x21, 0x100, 0}, {0x41, 0x100, 0}}, w, 3));
    const BlockRef zero = source.Add(0x20A, SubnodeBlock(0, {{0x21, 0x100, 0}}, w, 0));
    std::vector<uint8_t> wrongType = SubnodeBlock(0, {{0x21, 0x100, 0}}, w);
    wrongType[0] = 0x01;
    const BlockRef notAList = source.Add(0x20E, wrongType);
    source.Finish();
    auto& engine = source.Engine();
    EXPECT_EQ(engine.ReadSubnodeList(many).size(), cap);
    EXPECT_EQ(engine.ReadSubnodeList(overstated).size(), 2u);
    EXPECT_TRUE(engine.ReadSubnodeList(zero).empty());
    EXPECT_TRUE(engine.ReadSubnodeList(notAList).empty());
    EXPECT_TRUE(engine.ReadSubnodeList(BlockRef{0x999, 1u << 30, 64, 0}).empty());
}

// A message's direct subnodes rise by id, as every writer files them: an id given twice names
// two subnodes of which neither is read (both are lost), and a list out of order is not whole.
TEST_P(SubnodeLists, ChildrenOutOfOrderOrGivenTwiceAreNamed) {
    SyntheticSource source(GetParam());
    const unsigned w = source.Engine().Reader.Layout.IdWidth();
    source.Add(0x100, {1, 2, 3, 4});
    source.Add(0x104, {5, 6, 7, 8});
    const BlockRef rising =
        source.Add(0x202, SubnodeBlock(0, {{0x671, 0x100, 0}, {0x801F, 0x104, 0}}, w));
    const BlockRef twice = source.Add(
        0x206, SubnodeBlock(0, {{0x692, 0x100, 0}, {0x801F, 0x100, 0}, {0x801F, 0x104, 0}}, w));
    const BlockRef falling =
        source.Add(0x20A, SubnodeBlock(0, {{0x801F, 0x104, 0}, {0x671, 0x100, 0}}, w));
    source.Finish();
    // The children are read directly with a BlockReader over the engine's source, so the
    // SubnodeLosses can be inspected.
    const BlockSource blocks = source.Engine().Source();
    const BlockReader reader(blocks);
    auto ids = [](const std::vector<SubnodeChild>& children) {
        std::vector<uint32_t> found;
        for (const SubnodeChild& child : children) found.push_back(child.NodeId);
        return found;
    };
    SubnodeLosses losses;
    // Rising ids keep the list whole.
    EXPECT_EQ(ids(ReadSubnodeChildren(reader, rising, &losses)),
              (std::vector<uint32_t>{0x671, 0x801F}));
    EXPECT_TRUE(losses.ListWhole);
    // Each read starts with fresh losses.
    losses = {};
    // Both entries with 0x801F are dropped, while 0x692 stays.
    EXPECT_EQ(ids(ReadSubnodeChildren(reader, twice, &losses)), (std::vector<uint32_t>{0x692}));
    EXPECT_FALSE(losses.ListWhole);
    EXPECT_TRUE(losses.Lost(0x801F));
    losses = {};
    // Falling ids are still returned in stored order, but the list is not whole.
    EXPECT_EQ(ids(ReadSubnodeChildren(reader, falling, &losses)),
              (std::vector<uint32_t>{0x801F, 0x671}));
    EXPECT_FALSE(losses.ListWhole);
}

// A chain of 5000 leaves in which block 0x1002 + 4i points at 0x1006 + 4i. The last one points at
// a block never added. The listing must stop somewhere between 16 entries and the full chain, and
// the deepest node must not be found.
TEST_P(SubnodeLists, DeepChainsEndWithoutExhaustingTheStack) {
    SyntheticSource source(GetParam());
    const unsigned w = source.Engine().Reader.Layout.IdWidth();
    source.Add(0x100, {1, 2, 3, 4});
    constexpr uint64_t links = 5000;
    BlockRef first;
    for (uint64_t i = 0; i < links; ++i) {
        const BlockRef added = source.Add(
            0x1002 + 4 * i, SubnodeBlock(0, {{0x21 + 32 * i, 0x100, 0x1006 + 4 * i}}, w));
        if (i == 0) first = added;
    }
    source.Finish();
    const size_t listed = source.Engine().ReadSubnodeList(first).size();
    EXPECT_GT(listed, 16u);
    EXPECT_LT(listed, links);
    EXPECT_TRUE(source.Engine().FindSubnode(0x21 + 32 * (links - 1), first).empty());
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, SubnodeLists,
                         ::testing::Values(PstFormat::Unicode, PstFormat::Ansi),
                         [](const auto& info) {
                             // Names the instances by layout, so each test shows "Ansi" or
                             // "Unicode".
                             return info.param == PstFormat::Ansi ? "Ansi" : "Unicode";
                         });

}  // namespace

// Test names and failure messages show the layout by name.
void PrintTo(PstFormat format, std::ostream* out) {
    *out << (format == PstFormat::Ansi ? "Ansi" : "Unicode");
}

}  // namespace pelmora
