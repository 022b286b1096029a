/*
 * Runs PstSplitEngine's item-node parsing over a real fixture and over synthetic nodes built in
 * memory. NestedMessages writes property contexts, attachment tables and subnode blocks into a
 * SyntheticSource so that each message embeds the next. The chain can loop back to the first
 * message or reach its outer subnode list through an intermediate block. The tests check the
 * nesting depth reached, the order in which embedded messages reach an EmbeddedMessageSink, the
 * nesting cap and the stop on a loop. One test tries name-map candidates through LoadNamedPropMap.
 * Another checks that a classification-scope decode agrees with a whole-item decode on every node
 * of every PST fixture.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/CodePage.h"
#include "pst/EmbeddedMessageSink.h"
#include "pst/HeapTestBuilder.h"
#include "pst/PstItem.h"
#include "pst/SyntheticSource.h"
#include "scan/ScanIndexDb.h"
#include "split/MailIdTexts.h"
#include "state/HeadlessUiPort.h"
#include "state/MainFrame.h"
#include "support/Fixtures.h"
#include "support/IndexFiller.h"

namespace pelmora {
namespace {

using test::Bytes;

// Records the subject text of each embedded message the engine hands over, in call order. A
// message with no subject, or a subject with no text, records an empty string, so the positions
// stay aligned.
class RecordingSink : public EmbeddedMessageSink {
  public:
    std::vector<std::string> Subjects;
    void WriteEmbeddedMessage(PstItem& item) override {
        Subjects.push_back(
            item.Message && item.Message->Subject ? item.Message->Subject->Text.value_or("") : "");
    }
};

// Returns a four-byte value written by test::PutU32. It is used for table cells and for the parts
// of an attachment's object value.
Bytes U32(uint32_t value) {
    Bytes bytes;
    test::PutU32(bytes, value);
    return bytes;
}

// One row of a subnode block: the node id, the block holding its data, and optionally the block of
// its own subnodes, which is written as id 0 when absent.
struct SubnodeRow {
    uint32_t NodeId;
    BlockRef Data;
    std::optional<BlockRef> Subnodes;
};

// Builds a subnode block with an eight-byte header (bytes 0x02 and 0x00, the row count, then
// zeros), followed by 24 bytes per row: node id, data block id and subnode block id. The count is
// stored in one byte, so a block holds at most 255 rows.
Bytes SubnodeBlock(const std::vector<SubnodeRow>& rows) {
    Bytes block{0x02, 0x00, uint8_t(rows.size()), 0, 0, 0, 0, 0};
    for (const auto& row : rows) {
        test::PutLe(block, row.NodeId, 8);
        test::PutLe(block, row.Data.C4Id, 8);
        test::PutLe(block, row.Subnodes ? row.Subnodes->C4Id : 0, 8);
    }
    return block;
}

// Messages that each hold the next one as an embedded message, levels deep; with loop set
// the last message's attachment names the first message's data again. With intermediate set
// the outermost subnode list is reached through an intermediate (SIBLOCK) block.
class NestedMessages {
  public:
    // Builds the levels from the innermost outward. Every level gets a property context holding
    // the message class and a subject. Every level except an unlooped last one also gets: an
    // attachment table (node 0x671) with one row of attach method 5; an attachment context (node
    // 0x8025) whose object value names node 0x8045; and a list mapping 0x8045 to the next level's
    // data and subnodes.
    NestedMessages(int levels, bool loop, bool intermediate = false) {
        uint64_t nextId = 0x100;
        // Each call adds 8 and sets bit 1 for internal blocks. The first call gives 0x108, and a
        // first internal call would give 0x10A, so no id is handed out twice.
        auto id = [&](bool internal) { return (nextId += 8) | (internal ? 2 : 0); };
        std::vector<BlockRef> data(levels);
        std::vector<std::optional<BlockRef>> subnodes(levels);
        // From the innermost message outwards, so each level knows the blocks of the next.
        for (int level = levels - 1; level >= 0; --level) {
            // Level 0 is "Level A", level 1 is "Level B" and so on. With 20 levels the innermost
            // is "Level T".
            std::u16string subject = u"Level " + std::u16string(1, char16_t(u'A' + level));
            // Only the first page returned by the builder is stored. These two-property contexts
            // fit in that one page.
            data[level] = source.Add(
                id(false), test::BuildPropertyContext({
                               {0x001A, PT_UNICODE, std::nullopt, test::Utf16(u"IPM.Note")},
                               {0x0037, PT_UNICODE, std::nullopt, test::Utf16(subject)},
                           })[0]);
            bool last = level == levels - 1;
            // Without loop, the innermost message has no attachment, so the chain ends there.
            if (last && !loop) continue;
            // With loop, the innermost message points back at level 0's data with no subnodes.
            // subnodes[0] is only filled when the loop reaches level 0, after this level.
            const BlockRef& innerData = last ? data[0] : data[level + 1];
            const std::optional<BlockRef>& innerSubnodes =
                last ? std::nullopt : subnodes[level + 1];
            BlockRef innerList =
                source.Add(id(true), SubnodeBlock({{0x8045, innerData, innerSubnodes}}));
            // The object value is the node id 0x8045 followed by a size of 100, each four bytes.
            // 0x8045 is the node that innerList maps to the embedded message's blocks.
            Bytes objectValue = U32(0x8045);
            Bytes size = U32(100);
            objectValue.insert(objectValue.end(), size.begin(), size.end());
            BlockRef object =
                source.Add(id(false), test::BuildPropertyContext({
                                          {0x3705, PT_LONG, 5u, {}},
                                          {0x3701, PT_OBJECT, std::nullopt, objectValue},
                                      })[0]);
            // A one-row attachment table: attach method 5, and a row-id cell naming 0x8025, the
            // node of the attachment's own context.
            auto table = test::BuildTableContext(
                {{0x3705, PT_LONG, 4, {U32(5)}}, {0x67F2, PT_LONG, 4, {U32(0x8025)}}}, 1);
            BlockRef tableBlock = source.Add(id(false), table.Heap[0]);
            // The message's subnode list names the attachment table and the attachment context.
            // The context carries innerList as its own subnodes, which is how the next level is
            // reached.
            subnodes[level] = source.Add(id(true), SubnodeBlock({{0x671, tableBlock, std::nullopt},
                                                                 {0x8025, object, innerList}}));
        }
        outer.BcId = 0x200024;
        outer.DataBlock = data[0];
        outer.SubnodeBlock = subnodes[0];
        // The intermediate block is added only when level 0 has a subnode list. That is false when
        // the only level is an unlooped innermost one.
        if (intermediate && subnodes[0]) {
            // Same header layout as SubnodeBlock, but with second byte 1 and one 16-byte entry: a
            // key and the id of the real subnode block. The key 0x671 equals the first node id in
            // that block.
            Bytes block{0x02, 0x01, 1, 0, 0, 0, 0, 0};
            test::PutLe(block, 0x671, 8);
            test::PutLe(block, subnodes[0]->C4Id, 8);
            outer.SubnodeBlock = source.Add(id(true), block);
        }
        // Called after every block has been added and before a test takes the engine from source.
        source.Finish();
    }

    // Holds every block built above and supplies the engine that parses them.
    test::SyntheticSource source;
    // Locator of level 0, the message that the tests hand to ParseItemNode.
    NodeLocator outer;
};

// Length of the longest chain of embedded messages under item. An item with no embedded attachment
// gives 0; one holding a message that holds another gives 2.
int Depth(const PstItem& item) {
    int depth = 0;
    for (const auto& attachment : item.Attachments)
        if (attachment.EmbeddedMessage)
            depth = std::max(depth, 1 + Depth(*attachment.EmbeddedMessage));
    return depth;
}

// Parses the fixture's message nodes twice: first with no sink, then with RecordingSink, so only
// the second pass is recorded. Alpha holds Beta, which holds Gamma, which holds Delta, and the
// sink must receive them innermost first.
TEST(ItemNodeParserTest, EmbeddedMessagesGoToTheSinkInnermostFirst) {
    HeadlessUiPort ui;
    CMainFrame frame(ui);
    auto scratch = test::MakeScratchDir("pelmora-nodes");
    frame.IndexTempFolder = scratch.string();
    PstSplitEngine engine;
    // The node list comes from the fixture's B-trees. FillIndexFromBTrees then fills the frame's
    // scan index so that FindBlock64 can turn block ids into block locations.
    auto trees = test::ReadPstBTrees(test::Fixture("alpha-beta-gamma-delta.pst"));
    ASSERT_TRUE(trees);
    ASSERT_TRUE(
        test::FillIndexFromBTrees(test::Fixture("alpha-beta-gamma-delta.pst"), frame, engine));
    RecordingSink sink;
    for (RecordingSink* used : {static_cast<RecordingSink*>(nullptr), &sink}) {
        engine.Item.EmbeddedSink = used;
        for (const auto& node : trees->Nodes) {
            // Only nodes whose low five bits equal 0x04 are parsed as items here. All other node
            // types are skipped.
            if ((node.NodeId & 0x1F) != 0x04) continue;
            // A locator holds the node id, its parent, its subnode block and its data block, each
            // block looked up in the scan index by id.
            NodeLocator locator{node.NodeId, node.ParentId,
                                ScanIndexOf(frame).FindBlock64(node.SubnodeBlockId),
                                ScanIndexOf(frame).FindBlock64(node.DataBlockId)};
            auto item = engine.ParseItemNode(locator);
            ASSERT_TRUE(item);
            EXPECT_EQ(item->Message->Subject->Text, "Alpha");
            EXPECT_EQ(Depth(*item), 3);
        }
    }
    EXPECT_EQ(sink.Subjects, (std::vector<std::string>{"Delta", "Gamma", "Beta"}));
    // Closes the scan index before deleting the scratch folder that was set as the frame's index
    // temp folder.
    ScanIndexOf(frame).Close();
    std::filesystem::remove_all(scratch);
}

// Twenty nested levels come out only 16 deep, so the engine caps nesting. In the looped case, the
// innermost of three messages names level 0's data again. That repeat is not decoded, leaving a
// depth of 2 and a sink that receives C and then B.
TEST(ItemNodeParserTest, NestingIsCappedAndLoopsEnd) {
    NestedMessages deep(20, false);
    auto item = deep.source.Engine().ParseItemNode(deep.outer);
    ASSERT_TRUE(item);
    EXPECT_EQ(*item->Message->Subject->Text, "Level A");
    EXPECT_EQ(Depth(*item), 16);

    NestedMessages looping(3, true);
    RecordingSink sink;
    looping.source.Engine().Item.EmbeddedSink = &sink;
    auto looped = looping.source.Engine().ParseItemNode(looping.outer);
    ASSERT_TRUE(looped);
    EXPECT_EQ(Depth(*looped), 2) << "the message that names the outermost one again is not decoded";
    EXPECT_EQ(sink.Subjects, (std::vector<std::string>{"Level C", "Level B"}));
}

// The outermost subnode list is reached only through an intermediate block. Its attachment must
// still be found, with method 5 and an embedded message "Level B".
TEST(ItemNodeParserTest, SubnodesBehindAnIntermediateBlockAreRead) {
    NestedMessages nested(2, false, true);
    auto item = nested.source.Engine().ParseItemNode(nested.outer);
    ASSERT_TRUE(item);
    ASSERT_EQ(item->Attachments.size(), 1u);
    EXPECT_EQ(item->Attachments[0].AttachMethod, 5u);
    ASSERT_TRUE(item->Attachments[0].EmbeddedMessage);
    EXPECT_EQ(*item->Attachments[0].EmbeddedMessage->Message->Subject->Text, "Level B");
}

TEST(ItemNodeParserTest, NameMapCandidatesAreTriedUntilOneHoldsAWholeMap) {
    // The newest copy's hash buckets file one of its two records: it is not read whole. The
    // next files both, in one of its 251 buckets: a map of few values is a map all the same.
    test::SyntheticSource source;
    // Builds one name-map candidate. It holds two entry records with LIDs lid+3 and lid+4, GUID
    // word 2<<1 and indexes 3 and 4, a bucket count of 251, and a bucket holding only the first
    // `filed` records. The node is stored under blockId with node id 0x61.
    auto candidate = [&](uint64_t blockId, uint32_t lid, size_t filed) {
        Bytes entries;
        for (uint16_t index : {3, 4}) {
            test::PutU32(entries, lid + index);
            test::PutU16(entries, 2 << 1);
            test::PutU16(entries, index);
        }
        // Each record is eight bytes, so filed = 1 keeps only the first record in the bucket and
        // filed = 2 keeps both.
        const Bytes bucket(entries.begin(), entries.begin() + std::ptrdiff_t(8 * filed));
        std::vector<test::PcProperty> properties{{0x0001, PT_LONG, 251u, {}},
                                                 {0x0003, PT_BINARY, std::nullopt, entries},
                                                 {0x1007, PT_BINARY, std::nullopt, bucket}};
        NodeLocator locator;
        locator.BcId = 0x61;
        locator.DataBlock = source.Add(blockId, test::BuildPropertyContext(properties)[0]);
        return locator;
    };
    // The torn copy: LIDs 0x8603 and 0x8604, with the second record missing from its bucket.
    NodeLocator torn = candidate(0x80, 0x8600, 1);
    // The whole copy: LIDs 0x8513 and 0x8514, with both records in its bucket.
    NodeLocator whole = candidate(0x40, 0x8510, 2);
    source.Finish();
    PstSplitEngine& engine = source.Engine();
    // Candidates are tried in this order, the torn copy first.
    ScanIndexOf(*engine.MainFrame).NameMapNodes64 = {torn, whole};
    // Index -1 with the pending flag set restarts the search before the first candidate. The loop
    // then calls LoadNamedPropMap until a map is kept or nothing is pending.
    engine.Reader.NameMapCandidateIndex = -1;
    engine.Reader.NameMapPending = true;
    while (!engine.Reader.NamedPropMap && engine.Reader.NameMapPending) engine.LoadNamedPropMap();
    ASSERT_TRUE(engine.Reader.NamedPropMap);
    // Index 1 shows that the torn copy was passed over and the whole copy was kept.
    EXPECT_EQ(engine.Reader.NameMapCandidateIndex, 1);
    // Map ids 0x8003 and 0x8004 come from indexes 3 and 4 added to 0x8000. They map to the whole
    // copy's LIDs, not the torn copy's 0x8603 and 0x8604.
    EXPECT_EQ(engine.Reader.NamedPropMap->Find(0x8003)->Lid, 0x8513u);
    EXPECT_EQ(engine.Reader.NamedPropMap->Find(0x8004)->Lid, 0x8514u);

    // With the map dropped and no candidates left, loading fails and clears the pending flag, so a
    // caller looping as above stops.
    engine.Reader.NamedPropMap.reset();
    ScanIndexOf(*engine.MainFrame).NameMapNodes64.clear();
    engine.Reader.NameMapCandidateIndex = -1;
    EXPECT_FALSE(engine.LoadNamedPropMap());
    EXPECT_FALSE(engine.Reader.NameMapPending);
}

// What the extraction judges an item by, nested through its embedded messages.
nlohmann::json ClassificationOf(const PstItem& item) {
    using nlohmann::json;
    // An absent text becomes JSON null, so it compares unequal to an empty string.
    auto text = [](const Text& t) { return t ? json(*t) : json(); };
    // What must agree between the two decode scopes: the item kind, message class, display name,
    // and which of the message, folder, contact and appointment parts are present.
    json summary = {{"kind", int(item.Kind)},
                    {"class", text(item.MessageClass)},
                    {"name", text(item.DisplayName)},
                    {"parts",
                     {item.Message.has_value(), item.Folder.has_value(), item.Contact.has_value(),
                      item.Appointment.has_value()}}};
    if (item.Message) {
        const PstItemMessage& m = *item.Message;
        // A message with no subject record gives "-". A subject record whose text is absent gives
        // null, so the two cases stay distinct.
        summary["message"] = {m.Subject ? text(m.Subject->Text) : json("-"),
                              m.ConversationTopic.has_value(),
                              m.Body.has_value(),
                              m.BodyHtml.has_value(),
                              m.RtfCompressed.has_value(),
                              text(m.DisplayTo),
                              text(m.DisplayCc),
                              text(m.DisplayBcc),
                              text(m.ReceivedRepresentingName),
                              text(m.ReceivedByEmailAddress),
                              text(m.SentRepresentingName)};
    }
    // Each attachment contributes its row id, its attach method and, recursively, its embedded
    // message's summary. Attachment data is left out because a classification does not read it.
    for (const ItemAttachment& a : item.Attachments) {
        summary["attachments"].push_back(
            {a.RowId, a.AttachMethod,
             a.EmbeddedMessage ? ClassificationOf(*a.EmbeddedMessage) : json()});
    }
    for (const ItemRecipient& r : item.Recipients) {
        summary["recipients"].push_back({r.RecipientType, text(r.DisplayName), text(r.AddressType),
                                         text(r.EmailAddress), text(r.SmtpAddress)});
    }
    return summary;
}

// Adds up the attachment data bytes under item, including the attachments of embedded messages,
// recursively. An attachment with no data counts zero.
uint64_t AttachmentBytes(const PstItem& item) {
    uint64_t bytes = 0;
    for (const ItemAttachment& a : item.Attachments) {
        bytes += a.Data ? a.Data->size() : 0;
        if (a.EmbeddedMessage) bytes += AttachmentBytes(*a.EmbeddedMessage);
    }
    return bytes;
}

// A classification leaves bodies and attachment data unread, yet every node of every fixture
// comes out as the same kind of item with the same parts, texts, attachments, embedded
// messages, recipients, recipient completeness and mail addresses as from a whole decode.
TEST(ItemNodeParserTest, AClassificationTellsEveryFixtureNodeAsAWholeDecodeDoes) {
    // Attachment byte totals from each decode scope, summed over all fixtures and compared at the
    // end.
    uint64_t wholeBytes = 0, classifiedBytes = 0;
    std::size_t items = 0;
    for (const auto& pst : test::AllPstFixtures()) {
        SCOPED_TRACE(pst.filename().string());
        const auto scratch = test::MakeScratchDir("classify");
        HeadlessUiPort ui;
        CMainFrame frame(ui);
        frame.IndexTempFolder = scratch.string();
        PstSplitEngine engine;
        const auto trees = test::ReadPstBTrees(pst);
        ASSERT_TRUE(trees && test::FillIndexFromBTrees(pst, frame, engine));
        CodePageConverter converter;
        for (const auto& node : trees->Nodes) {
            const NodeLocator locator{node.NodeId, node.ParentId,
                                      ScanIndexOf(frame).FindBlock64(node.SubnodeBlockId),
                                      ScanIndexOf(frame).FindBlock64(node.DataBlockId)};
            // Decodes the same node with code page 1252. The two calls differ only in the scope
            // passed.
            auto decode = [&](DecodeScope scope) {
                return PstSplitEngine::DecodeItemNode(engine.Source(), converter, 1252, nullptr,
                                                      nullptr, locator, {}, scope);
            };
            const auto whole = decode(DecodeScope::WholeItem);
            const auto classified = decode(DecodeScope::Classification);
            // Both scopes must agree on whether the node decodes to an item at all, and on the
            // recipients grouped by type.
            ASSERT_EQ(whole.Item == nullptr, classified.Item == nullptr) << node.NodeId;
            EXPECT_EQ(whole.Recipients.ByType, classified.Recipients.ByType) << node.NodeId;
            if (!whole.Item) continue;
            ++items;
            EXPECT_EQ(ClassificationOf(*whole.Item), ClassificationOf(*classified.Item))
                << node.NodeId;
            // The mail-identifying texts built from each decode, with their recipients, must also
            // match.
            EXPECT_EQ(MailIdTexts(*whole.Item, whole.Recipients.ByType),
                      MailIdTexts(*classified.Item, classified.Recipients.ByType));
            wholeBytes += AttachmentBytes(*whole.Item);
            classifiedBytes += AttachmentBytes(*classified.Item);
        }
        ScanIndexOf(frame).Close();
        std::filesystem::remove_all(scratch);
    }
    // Guards that the comparison was really exercised: more than 500 items, and more than a
    // million attachment bytes in the whole decodes.
    EXPECT_GT(items, 500u);
    EXPECT_GT(wholeBytes, 1000000u);
    // Only attachment bytes kept in the heap of the attachment itself are still there.
    EXPECT_LT(classifiedBytes, wholeBytes / 10);
}

}  // namespace
}  // namespace pelmora
