// Splits of messages that the item writers do not all know, or that cannot be read whole: a
// class no writer names, a class value whose heap id names nothing, an attachment object its
// table does not list, a recipient table an appointment's values promise and its subnodes lack.
// Every message is written (by the message writer where its kind is not known) and what it lost
// is counted; outputs are read back by pffexport.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "format/LittleEndian.h"
#include "format/PropertySets.h"
#include "pststore/ReaderOutputs.h"
#include "split/DamagedCopySplit.h"
#include "support/DamagedCopies.h"
#include "support/Fixtures.h"
#include "support/IndexFiller.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;

using MessageReading = test::DamagedCopySplit;

// The meeting "Updated: Olympus training for new hires" of gopst-32-bit.pst.
constexpr uint32_t kOlympusMeeting = 0x200024;

// The read-back items that carry subject, with the folder each stands in.
std::vector<std::pair<std::string, pststore::test::ReaderItem>> ItemsWithSubject(
    const pststore::test::ReaderFolders& folders, const std::string& subject) {
    std::vector<std::pair<std::string, pststore::test::ReaderItem>> found;
    for (const auto& [folder, items] : folders)
        for (const auto& item : items)
            if (item.Subject == subject) found.emplace_back(folder, item);
    return found;
}

// What pst-extractor reads from every output of a split, by folder path. pffexport and
// readpst pass over a message of a class they do not know, in the source as in an output, and
// give no recipients of a meeting; pst-extractor reads both.
pststore::test::ReaderFolders ExtractorFolders(const test::HarnessSplit& split) {
    const fs::path modules = pststore::test::PstExtractorModules();
    EXPECT_FALSE(modules.empty()) << "pst-extractor is not installed";
    pststore::test::ReaderFolders all;
    if (modules.empty()) return all;
    for (const fs::path& output : split.OutputPaths()) {
        pststore::test::ReaderRun read = pststore::test::ReadWithPstExtractor(output, modules);
        EXPECT_EQ(read.Status, 0) << output;
        for (auto& [folder, items] : read.Folders)
            all[folder].insert(all[folder].end(), items.begin(), items.end());
    }
    return all;
}

// The message node of a sample for which build makes a copy (the first it takes); 0 for none.
template <class Build>
uint32_t FirstMessageBuilt(const fs::path& sample, Build build) {
    const auto trees = test::ReadPstBTrees(sample);
    if (!trees) return 0;
    for (const test::BTreeNode& node : trees->Nodes)
        if ((node.NodeId & 0x1F) == 0x04 && build(uint32_t(node.NodeId)) > 0)
            return uint32_t(node.NodeId);
    return 0;
}

// Healthy samples keep a free/busy message of class IPM.Microsoft.ScheduleData.FreeBusy in
// their "Freebusy Data" folder: no row of the kind table names it, so the message writer writes
// it under its own class and it is counted as a mail, in a split by size as in one by folders.
TEST_F(MessageReading, AMessageOfAClassNoWriterKnowsIsWrittenAsAMail) {
    for (const std::string& sample :
         std::vector<std::string>{"javalibpst-dist-list.pst", "pstreader-hughbe_Outlook.pst"}) {
        for (const std::string& mode :
             {std::string(test::kOneOutputBySize), std::string("--by folders")}) {
            SCOPED_TRACE(sample + " " + mode);
            const std::string name = sample + (mode == "--by folders" ? "-folders" : "-size");
            const Split split = RunSplit(test::Fixture(sample), name, mode);
            ASSERT_FALSE(split.Summary.is_null());
            EXPECT_TRUE(split.Summary["completed"].get<bool>()) << split.Log();
            EXPECT_EQ(split.Summary["written_counts"]["mail"],
                      split.Summary["source_counts"]["mail"]);
            const auto found = ItemsWithSubject(ExtractorFolders(split), "LocalFreebusy");
            ASSERT_EQ(found.size(), 1u);
            EXPECT_NE(found.front().first.find("Freebusy Data"), std::string::npos)
                << found.front().first;
        }
    }
}

// A mail whose class value's heap id names an allocation its heap lacks: the kind cannot be
// told, so the message writer writes it with what can be read, and it is counted as written
// incompletely, never as left out by the job. A split by every mail ID the file gives takes
// its addresses as a mail's: "test", the only mail to its recipient, is written.
TEST_F(MessageReading, AMessageWhoseClassCannotBeReadIsWrittenIncompletely) {
    struct Case {
        std::string Sample;
        uint32_t Node;
        std::string Subject;
        std::string Mode;
    };
    const Case cases[] = {
        {"gopst-support.pst", 0x200224, "test", "--by mail-id"},
        {"alpha-beta-gamma-delta.pst", 0x200024, "Alpha", test::kOneOutputBySize},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Sample);
        const std::string name = "class-lost-" + c.Sample;
        const fs::path copy = Scratch / name;
        ASSERT_GT(test::CopyWithValueHeapIdLost(test::Fixture(c.Sample), copy, c.Node, 0x001A), 0);
        const Split whole = RunSplit(test::Fixture(c.Sample), "whole-" + name, c.Mode);
        const Split split = RunSplit(copy, name, c.Mode);
        ASSERT_FALSE(split.Summary.is_null());
        ASSERT_EQ(ItemsWithSubject(FoldersRead(whole, "read-whole-" + name), c.Subject).size(), 1u);
        EXPECT_FALSE(split.Summary["completed"].get<bool>());
        EXPECT_EQ(split.Summary["incomplete"].get<int>(), 1);
        EXPECT_EQ(split.Written(), whole.Written());
        EXPECT_EQ(split.Summary["written_counts"]["mail"], whole.Summary["written_counts"]["mail"]);
        const std::string log = split.Log();
        EXPECT_NE(log.find("Item written incompletely, in folder Root/"), std::string::npos) << log;
        char node[16];
        std::snprintf(node, sizeof node, "0x%X", unsigned(c.Node));
        EXPECT_NE(log.find("\"" + c.Subject + "\" (node " + node + ")"), std::string::npos) << log;
        EXPECT_NE(
            log.find("its property 0x001A001F (its heap id names no allocation) could not be read"),
            std::string::npos)
            << log;
        EXPECT_EQ(ItemsWithSubject(FoldersRead(split, "read-" + name), c.Subject).size(), 1u);
    }
}

// A message some of whose values cannot be read is written with the rest, counted as written
// incompletely and named with what it lacks: one whose property context spans heap pages, one
// of them lost to the reader; one whose records lie in an allocation that runs into the heap's
// page map, so that its tree lists nothing and it looks like a mail without content (it was
// once taken for an empty mail and dropped without a word). A record that cannot be read as it
// says is named by its tag, and no value is taken from another record or trimmed to fit: a
// record retagged with a property another record gives beside it (either may be the damaged
// one, so neither is taken; the boolean was written as the conversation index); a heap id
// naming another value's allocation or the tree's own (their bytes were written as its); a
// body of a type no reader knows (it was read as 8-bit text); a UTF-16 text of odd length (its
// last byte was dropped); an 8-bit list whose count runs past its values (left out without a
// word); a named value whose LID the name map's entry stream and hash bucket give apart (it
// was written under the entry stream's); a Unicode text stored as 8-bit, and a boolean stored
// as 2 (both were written as they were read); a class whose heap id names no allocation (a
// meeting's named time value of LID 0x1A was taken for it, and no reader showed the item); a mail
// whose subject, topic and body all name no allocation, which only what its classification said
// kept from being taken for an empty mail. The outputs read back hold every item the undamaged
// split writes.
TEST_F(MessageReading, AMessageWhoseValuesCannotBeReadIsWrittenWithTheRest) {
    struct Case {
        std::string Sample;
        std::string Logged;  // what the log says of the item, from its node on
        std::function<int64_t(const fs::path& source, const fs::path& copy)> Damage;
        // Checks what the readers read back against the undamaged split; by default pffexport
        // reads as many items from both.
        std::function<void(const Split& whole, const Split& split, const std::string& name)>
            ReadBack{};
    };
    auto recordSet = [](uint16_t property, test::RecordField field, uint32_t value) {
        return [=](const fs::path& source, const fs::path& copy) {
            return test::CopyWithPropertyRecordSet(source, copy, 0x200024, property, field, value);
        };
    };
    auto recordSetIn = [](uint32_t node, uint16_t property, test::RecordField field,
                          uint32_t value) {
        return [=](const fs::path& source, const fs::path& copy) {
            return test::CopyWithPropertyRecordSet(source, copy, node, property, field, value);
        };
    };
    // The value of property of node, on the heap, cut by its last byte.
    auto lastByteCut = [](uint32_t node, uint16_t property) {
        return [=](const fs::path& source, const fs::path& copy) {
            return test::CopyWithPropertyValueEdited(
                source, copy, node, property,
                [](std::vector<uint8_t>& value) { value.pop_back(); });
        };
    };
    auto valueEdited = [](uint16_t property, std::function<void(std::vector<uint8_t>&)> edit) {
        return [=](const fs::path& source, const fs::path& copy) {
            return test::CopyWithPropertyValueEdited(source, copy, 0x200024, property, edit);
        };
    };
    // The name-to-id map's record of a numeric name (LID, GUID word, index) given another LID,
    // in the entry stream (where the record of index stands at 8 * index) or in the hash bucket
    // that files it: the two copies of the record then disagree.
    auto nameRecordEdited = [](uint32_t lid, uint16_t guidWord, uint16_t index, bool inEntries) {
        return [=](const fs::path& source, const fs::path& copy) -> int64_t {
            return test::CopyWithDecodedBlocksEdited(
                source, copy, [=](std::vector<uint8_t>& bytes, const test::PstBTrees&) {
                    for (size_t at = 0; at + 8 <= bytes.size(); at += 2) {
                        if (Get32(&bytes[at]) != lid || Get16(&bytes[at + 4]) != guidWord ||
                            Get16(&bytes[at + 6]) != index || (at == 8u * index) != inEntries)
                            continue;
                        Put32(&bytes[at], lid + 1);
                        return true;
                    }
                    return false;
                });
        };
    };
    // The values of key (as pffexport names it) that pffexport reads back from the damaged copy's
    // split are those of the undamaged split but the one the damage took: none other, none
    // altered.
    auto oneValueLess = [this](const std::string& key) {
        return [this, key](const Split& whole, const Split& split, const std::string& name) {
            auto valuesOf = [&key](const auto& items) {
                std::multiset<std::pair<uint32_t, std::string>> found;
                for (const auto& values : items)
                    if (const auto value = values.find(key); value != values.end())
                        found.emplace(value->second.Type, value->second.Bytes);
                return found;
            };
            const auto before = valuesOf(ValuesRead(whole, "whole-" + name));
            const auto after = valuesOf(ValuesRead(split, "damaged-" + name));
            ASSERT_FALSE(before.empty()) << key;
            EXPECT_EQ(after.size() + 1, before.size()) << key;
            for (const auto& value : after) EXPECT_TRUE(before.contains(value)) << key;
        };
    };
    const std::vector<Case> cases = {
        {"tika-testPST_variousBodyTypes.pst", "0x200044): some of its values",
         [](const fs::path& source, const fs::path& copy) {
             return test::CopyWithHeapPageLost(source, copy, 0x200044, 1);
         }},
        {"gopst-support.pst", "0x200104): some of its values",  // "Release 9.5.2"
         [](const fs::path& source, const fs::path& copy) {
             return test::CopyWithPropertyRecordsPastMap(source, copy, 0x200104);
         }},
        // Its delete-after-submit flag retagged as its conversation index.
        {"attachAndInline.pst",
         "0x200024): its property 0x00710102 (another record gives the same property) could "
         "not be read; its property 0x0071000B (another record gives the same property)",
         recordSet(0x0E01, test::RecordField::Id, 0x0071), oneValueLess("71")},
        // Its HTML body retagged as its plain one.
        {"Hello-CJK.pst",
         "0x200024): its property 0x1000001F (another record gives the same property) could "
         "not be read; its property 0x10000102 (another record gives the same property)",
         recordSet(0x1013, test::RecordField::Id, 0x1000), oneValueLess("1000")},
        {"msgInMsg.pst", "0x200024): its property 0x10008001 (its type is none the format defines)",
         recordSet(0x1000, test::RecordField::Type, 0x8001), oneValueLess("1000")},
        // Its LID 0x8518 named by the map's entry stream as LID 0x8519, and by its bucket as
        // it was; then its bucket's record changed alike, the entry stream as it was.
        {"alpha-beta-gamma-delta.pst",
         "0x200024): the name of its named value 0x8017 (the name map's two copies of it "
         "disagree)",
         nameRecordEdited(0x8518, 0x000A, 0x17, true), oneValueLess("8518")},
        {"alpha-beta-gamma-delta.pst",
         "0x200024): the name of its named value 0x8017 (the name map's two copies of it "
         "disagree)",
         nameRecordEdited(0x8518, 0x000A, 0x17, false), oneValueLess("8518")},
        // Its Unicode body preview stored under the type of an 8-bit text, its UTF-16 bytes read
        // as one: a NUL after each ASCII character.
        {"Hello-CJK.pst", "0x200024): its property 0x0076001E (its bytes are no value of its type)",
         recordSet(0x0076, test::RecordField::Type, 0x001E), oneValueLess("76")},
        // Its request for a delivery report, a boolean, stored as 2.
        {"alpha-beta-gamma-delta.pst",
         "0x200024): its property 0x0023000B (its bytes are no value of its type)",
         recordSet(0x0023, test::RecordField::Value, 2), oneValueLess("23")},
        // "test dist list" one byte short.
        {"javalibpst-passworded.pst",
         "0x200024): its property 0x0037001F (its bytes are no value of its type)",
         valueEdited(0x0037, [](std::vector<uint8_t>& text) { text.pop_back(); }),
         oneValueLess("37")},
        // Its categories, a list of two 8-bit texts, counted as five.
        {"pstsdk-sample2.pst",
         "0x200024): its property 0x8012101E (its bytes are no value of its type)",
         valueEdited(0x8012, [](std::vector<uint8_t>& list) { list[0] = 5; }),
         oneValueLess("Keywords")},
        {"gopst-32-bit.pst", "0x200024): its property 0x001A001E (its heap id names no allocation)",
         [](const fs::path& source, const fs::path& copy) {
             return test::CopyWithValueHeapIdLost(source, copy, 0x200024, 0x001A);
         },
         // Written by the message writer, under its class: pffexport shows it.
         [this](const Split&, const Split& split, const std::string& name) {
             EXPECT_EQ(ItemsWithSubject(FoldersRead(split, "read-" + name),
                                        "Updated: Olympus training for new hires")
                           .size(),
                       1u);
         }},
        // Its HTML body's subnode id set to its recipient table's: a table is no value.
        {"gopst-32-bit.pst",
         "0x200024): its property 0x1013001E (its subnode id names no subnode a value is kept "
         "in)",
         recordSet(0x1013, test::RecordField::Value, 0x692)},
        // Its transport headers' subnode id set to its HTML body's: either may be the damaged
        // record, so neither is taken.
        {"Hello-CJK.pst",
         "0x200024): its property 0x007D001F (another record names the same subnode) could not "
         "be read; its property 0x10130102 (another record names the same subnode)",
         recordSet(0x007D, test::RecordField::Value, 0x803F)},
        // Its topic's heap id set to its subject's allocation, and then to the leaf of the tree
        // of its records: each allocation has one owner, so of two records that name one
        // neither is taken (the subject was written as the topic, the records' bytes as a text).
        {"alpha-beta-gamma-delta.pst",
         "0x200024): its property 0x0037001F (another record names the same heap allocation) "
         "could not be read; its property 0x0070001F (another record names the same heap "
         "allocation)",
         recordSet(0x0070, test::RecordField::Value, 0xE0)},
        {"alpha-beta-gamma-delta.pst",
         "0x200024): its property 0x0070001F (another record names the same heap allocation)",
         recordSet(0x0070, test::RecordField::Value, 0x60), oneValueLess("70")},
        // Its last named value retagged with an id past every name the map holds: the value
        // has no name, and none is made up for it (it was written without a word).
        {"alpha-beta-gamma-delta.pst", "0x200024): the names of 1 of its values",
         recordSet(0x8019, test::RecordField::Id, 0xFFF0)},
        // "Test appointment"'s sender entry id (one-off) cut by its last byte: its address ends
        // in no NUL (it was written cut).
        {"javalibpst-dist-list.pst",
         "0x2000C4): its property 0x0C190102 (its bytes are no value of its type)",
         lastByteCut(0x2000c4, 0x0C19), oneValueLess("c19")},
        // "Here is a sample message"'s plain body cut by its last byte, between the two of a
        // line break (it was written cut).
        {"pstsdk-sample2.pst",
         "0x200024): its property 0x1000001E (its bytes are no value of its type)",
         lastByteCut(0x200024, 0x1000), oneValueLess("1000")},
        // Its delivery time's heap id zeroed: a time stored empty, which no value of a fixed
        // size is (an empty text or binary is a sound one). The store gives the output a
        // delivery time of its own.
        {"msgInMsg.pst", "0x200024): its property 0x0E060040 (its bytes are no value of its type)",
         recordSet(0x0E06, test::RecordField::Value, 0)},
        // Its compressed RTF body's subnode id zeroed: a stream stored empty, which no stream
        // is (it was passed over as a contact without an RTF body).
        {"contacts.pst", "0x200024): its RTF body", recordSet(0x1009, test::RecordField::Value, 0)},
        // A value of a type its property never has: a flags value retyped as a 16-bit number
        // (its low half was written), a boolean as an error value (it was dropped without a
        // word), and a contact set's boolean as a binary (a binary was written).
        {"pst2john-2003_no-encryption_quickquick.pst",
         "0x200164): its property 0x401B0002 (its type is not the one its property has)",
         recordSetIn(0x200164, 0x401B, test::RecordField::Type, 0x0002)},
        {"alpha-beta-gamma-delta.pst",
         "0x200024): its property 0x0023000A (its type is not the one its property has)",
         recordSet(0x0023, test::RecordField::Type, 0x000A)},
        {"200-recipients.pst",
         "0x200024): its property 0x80250102 (its type is not the one its property has)",
         recordSet(0x8025, test::RecordField::Type, 0x0102)},
        // A named read receipt's flag stored as an error (it was dropped without a word).
        {"pstsdk-submessage.pst",
         "0x200024): its property 0x802A000A (its type is not the one its property has)",
         recordSet(0x802A, test::RecordField::Type, 0x000A)},
        // A sender's address that its entry id gives (one-off, or a directory entry's name):
        // retagged as another property of its type (the represented sender's address was lost
        // without a word, and written as the original sender's address type), and stored empty
        // (an empty address was written).
        {"Hello-CJK.pst",
         "0x200024): its property 0x0065001F (the entry id beside it gives the address "
         "otherwise)",
         recordSet(0x0065, test::RecordField::Id, 0x0066)},
        {"pstsdk-sample1.pst",
         "0x200024): its property 0x0C1F001F (the entry id beside it gives the address "
         "otherwise)",
         recordSet(0x0C1F, test::RecordField::Value, 0)},
        // "Desktop exploits suspension notice": subject, topic and HTML body.
        {"gopst-support.pst",
         "0x200024): its property 0x0037001F (its heap id names no allocation) could not be "
         "read; its property 0x0070001F (its heap id names no allocation) could not be read; "
         "its property 0x10130102 (its heap id names no allocation)",
         [](const fs::path& source, const fs::path& copy) {
             return test::CopyWithValueHeapIdLost(source, copy, 0x200024, 0x0037) > 0 &&
                            test::CopyWithValueHeapIdLost(copy, copy, 0x200024, 0x0070) > 0
                        ? test::CopyWithValueHeapIdLost(copy, copy, 0x200024, 0x1013)
                        : -1;
         }},
        // Named values of a type their property never has: a meeting's message class (a text) as
        // an object, its calendar type as a 16-bit number, and an internet header's text as a
        // number; a value kept as a 32-bit number by every file as a float.
        {"gopst-32-bit.pst",
         "0x200024): its property 0x8018000D (its type is not the one its property has)",
         recordSet(0x8018, test::RecordField::Type, 0x000D)},
        {"gopst-32-bit.pst",
         "0x200024): its property 0x80310002 (its type is not the one its property has)",
         recordSet(0x8031, test::RecordField::Type, 0x0002)},
        {"tika-testPST_variousBodyTypes.pst",
         "0x200024): its property 0x80310003 (its type is not the one its property has)",
         recordSet(0x8031, test::RecordField::Type, 0x0003)},
        {"tika-testPST_variousBodyTypes.pst",
         "0x200024): its property 0x0E2F0004 (its type is not the one its property has)",
         recordSet(0x0E2F, test::RecordField::Type, 0x0004)},
        // A 16-bit number whose unused half of its slot is no longer zero.
        {"gopst-32-bit.pst",
         "0x200024): its property 0x803D0002 (its bytes are no value of its type)",
         recordSet(0x803D, test::RecordField::Value, 0xFFFFFFFF)},
        // The represented sender's search key retagged as the report name, a text.
        {"unicodeAttachmentFilename.pst",
         "0x200024): its property 0x003A0102 (its type is not the one its property has)",
         recordSet(0x003B, test::RecordField::Id, 0x003A)},
        // The sender's search key retagged as the type of its transfer system's user, a number;
        // the represented sender's as the X.400 content type, bytes too: that value is the key
        // its address type and address give, and the key is gone.
        {"pstsdk-submessage.pst",
         "0x200024): its property 0x0C1C0102 (its type is not the one its property has)",
         recordSet(0x0C1D, test::RecordField::Id, 0x0C1C), oneValueLess("c1d")},
        {"gopst-support.pst",
         "0x200044): its property 0x003B0102 (it is gone while another value of the item gives "
         "it) could not be read; its property 0x003C0102 (it holds the value of another property "
         "of the item)",
         recordSetIn(0x200044, 0x003B, test::RecordField::Id, 0x003C), oneValueLess("3b")},
        // The (empty) subject prefix of "[TEST] Release 9.5.2" retagged as the non-receipt
        // reason, a number.
        {"gopst-support.pst",
         "0x200084): its property 0x003E001F (its type is not the one its property has)",
         recordSetIn(0x200084, 0x003D, test::RecordField::Id, 0x003E)},
        // 8-bit texts of an 8-bit file retyped as UTF-16: the last modifier's name and a named
        // time zone description.
        {"pstsdk-sample2.pst",
         "0x200024): its property 0x3FFA001F (its type is not the one its property has)",
         recordSet(0x3FFA, test::RecordField::Type, 0x001F), oneValueLess("3ffa")},
        {"gopst-32-bit.pst",
         "0x200024): its property 0x805A001F (its type is not the one its property has)",
         recordSet(0x805A, test::RecordField::Type, 0x001F)},
        // The locale of a message whose RTF body is written in Japanese's code page made
        // Italian.
        {"contacts.pst",
         "0x200024): its property 0x3FF10003 (its language's code page is not the one its RTF "
         "body is written in)",
         recordSet(0x3FF1, test::RecordField::Value, 0x410), oneValueLess("3ff1")},
        // A text retyped as an object, whose bytes name no subnode.
        {"unicodeAttachmentFilename.pst",
         "0x200024): its property 0x6619000D (its bytes are no value of its type)",
         recordSet(0x6619, test::RecordField::Type, 0x000D), oneValueLess("6619")},
        // A value retagged onto a neighbour no store keeps, which another of the item gives: the
        // message id its transport headers carry.
        {"unicodeAttachmentFilename.pst",
         "0x200024): its property 0x1034001F (its id is no standard property's, and the property "
         "beside it, of its type, is missing) could not be read; its property 0x1035001F (it is "
         "gone while another value of the item gives it)",
         recordSet(0x1035, test::RecordField::Id, 0x1034)},
        // "Test appointment"'s compressed RTF body retagged onto the unassigned id above it (its
        // body was written without its RTF, and the bytes under an id no reader knows).
        {"javalibpst-dist-list.pst",
         "0x2000C4): its property 0x100A0102 (its id is no standard property's, and the "
         "property beside it, of its type, is missing)",
         recordSetIn(0x2000C4, 0x1009, test::RecordField::Id, 0x100A), oneValueLess("1009")},
        // A journal entry's sender name retagged onto the id beside it, while the sender's
        // one-off entry id gives the name (the name was lost without a word).
        {"pstreader-hughbe_Outlook.pst",
         "0x200124): its property 0x0C1B001F (its id is no standard property's, and the property "
         "beside it, of its type, is missing) could not be read; its property 0x0C1A001F (it is "
         "gone while another value of the item gives it)",
         recordSetIn(0x200124, 0x0C1A, test::RecordField::Id, 0x0C1B)},
        // The same entry's version history a byte short of the one entry its count gives.
        {"pstreader-hughbe_Outlook.pst",
         "0x200124): its property 0x0E340102 (its property never takes this value)",
         lastByteCut(0x200124, 0x0E34), oneValueLess("e34")},
        // The internet account's name retagged onto an internet header the map names, beside
        // the account's stamp.
        {"200-recipients.pst",
         "0x200024): its property 0x800D001F (it is gone while another value of the item gives "
         "it)",
         recordSet(0x800D, test::RecordField::Id, 0x800C)},
        // Its received-by search key retagged as the received-representing one, which it kept
        // without: the key is gone beside the address that gives it.
        {"Hello-CJK.pst",
         "0x200024): its property 0x00510102 (it is gone while another value of the item gives "
         "it)",
         recordSet(0x0051, test::RecordField::Id, 0x0052)},
        // Its internet code page retagged onto the unassigned id above it.
        {"Hello-CJK.pst",
         "0x200024): its property 0x3FDF0003 (its id is no standard property's, and the "
         "property beside it, of its type, is missing)",
         recordSet(0x3FDE, test::RecordField::Id, 0x3FDF)},
        // "Welcome to Microsoft Outlook 2000!"'s transport headers retagged onto the unassigned
        // envelope id below them.
        {"pstreader-2003_compressable-encryption_quickbrownfox.pst",
         "0x200644): its property 0x007C001F (its id is no standard property's, and the "
         "property beside it, of its type, is missing)",
         recordSetIn(0x200644, 0x007D, test::RecordField::Id, 0x007C), oneValueLess("7d")},
        // A distribution list's members retagged away from their one-off copies and checksum,
        // and its checksum away from its members.
        {"javalibpst-dist-list.pst",
         "0x200024): its property 0x80911102 (it is gone while another value of the item gives "
         "it)",
         recordSet(0x8091, test::RecordField::Id, 0x8092)},
        {"pstreader-hughbe_Outlook.pst",
         "0x2000C4): its property 0x81900003 (it is gone while another value of the item gives "
         "it)",
         recordSetIn(0x2000C4, 0x8190, test::RecordField::Id, 0x8191)},
        // Values their property never takes, or another value of the item refutes: a status of
        // bits none defines, an internet code page that is none, or one its HTML body's
        // character set (UTF-8) does not name; who received it emptied beside the name of the
        // same person it was received for, a tracking text beside the conversation index it
        // repeats.
        {"gopst-support.pst",
         "0x200164): its property 0x0E170003 (its property never takes this value)",
         recordSetIn(0x200164, 0x0E17, test::RecordField::Value, 0xFFFFFFFF)},
        {"msgInMsg.pst", "0x200024): its property 0x3FDE0003 (its property never takes this value)",
         recordSet(0x3FDE, test::RecordField::Value, 0x25E83)},
        // A single appointment's recurrence type made none defined, and made daily beside its
        // clear recurring flag and no pattern.
        {"gopst-32-bit.pst",
         "0x200024): its property 0x804C0003 (its property never takes this value)",
         recordSet(0x804C, test::RecordField::Value, 0xFFFFFFFF)},
        {"gopst-32-bit.pst",
         "0x200024): its property 0x804C0003 (another value of the item that repeats it gives it "
         "otherwise)",
         recordSet(0x804C, test::RecordField::Value, 1)},
        {"gopst-support.pst",
         "0x200164): its property 0x3FDE0003 (it is not the code page of the character set its "
         "HTML body names)",
         recordSetIn(0x200164, 0x3FDE, test::RecordField::Value, 65000)},
        {"pstsdk-sample1.pst",
         "0x200024): its property 0x0040001F (it is empty while another value of the item gives "
         "it)",
         recordSet(0x0040, test::RecordField::Value, 0), oneValueLess("40")},
        {"pstsdk-submessage.pst",
         "0x200024): its property 0x8027001F (it is empty while another value of the item gives "
         "it)",
         recordSet(0x8027, test::RecordField::Value, 0)},
        // The name map's appointment set altered into the task set: its LIDs are none of the task
        // set's, so which set they belong to cannot be told.
        {"gopst-32-bit.pst", "0x200024): the property set of its named value 0x8013",
         [](const fs::path& source, const fs::path& copy) {
             return test::CopyWithDecodedBlocksEdited(
                 source, copy, [](std::vector<uint8_t>& bytes, const test::PstBTrees&) {
                     const std::array<uint8_t, 16> appointment = kPsetIdAppointment.Bytes;
                     const auto at = std::search(bytes.begin(), bytes.end(), appointment.begin(),
                                                 appointment.end());
                     if (at == bytes.end()) return false;
                     *at = 0x03;
                     return true;
                 });
         }},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.Sample + " " + c.Logged);
        const std::string name = std::to_string(i) + "-" + c.Sample;
        const fs::path copy = Scratch / ("values-lost-" + name);
        ASSERT_GT(c.Damage(test::Fixture(c.Sample), copy), 0);
        const Split whole = RunSplit(test::Fixture(c.Sample), "whole-" + name);
        const Split split = RunSplit(copy, "values-lost-" + name);
        ASSERT_FALSE(split.Summary.is_null());
        EXPECT_FALSE(split.Summary["completed"].get<bool>());
        EXPECT_EQ(split.Summary["incomplete"].get<int>(), 1);
        EXPECT_EQ(split.Written(), whole.Written());
        const std::string log = split.Log();
        EXPECT_NE(log.find("(node " + c.Logged + " could not be read"), std::string::npos) << log;
        if (c.ReadBack)
            c.ReadBack(whole, split, name);
        else
            EXPECT_EQ(ItemsRead(split, "read-" + name).size(),
                      ItemsRead(whole, "read-whole-" + name).size());
    }
}

// A split by date tests each message's dates, one by mail ID its addresses. Where the values it
// tests cannot be trusted (the delivery time's heap id names nothing, or its value is too short
// for a time; a zeroed page, read despite its failed checksum, took the mail's dates and left
// it unlike its contents-table row; the sender's name cannot be read), whether the message lies
// within the criteria is not known: it is counted and named as not written, never taken for
// one the job left out, and a split that wrote nothing does not say that nothing lay within
// its dates. The other messages are written.
TEST_F(MessageReading, AMessageLeftOutOnDatesThatCannotBeReadIsCounted) {
    struct Case {
        std::string Name;
        std::string Sample;
        std::string Subject;
        std::string Mode;
        std::function<bool(const fs::path& source, const fs::path& copy)> Damage;
    };
    const std::string byDate = "--by date --between 1990-01-01 2030-12-31";
    std::vector<Case> cases = {
        {"heap-id", "msgInMsg.pst", "I have attachments!", byDate,
         [](const fs::path& source, const fs::path& copy) {
             return test::CopyWithValueHeapIdLost(source, copy, 0x200024, 0x0E06) > 0;
         }},
        {"zeroed", "tika-testPST_variousBodyTypes.pst", "FW: original email", byDate,
         [](const fs::path& source, const fs::path& copy) {
             test::CopyWithRangeZeroed(source, copy, 102400, 4096);
             return true;
         }},
        // "RCS Support" sends 16 of its 17 mails and names no recipient of them.
        {"sender", "gopst-support.pst", "Desktop exploits suspension notice",
         "--by mail-id --mail-ids \"RCS Support\"",
         [](const fs::path& source, const fs::path& copy) {
             return test::CopyWithValueHeapIdLost(source, copy, 0x200024, 0x0042) > 0;
         }},
    };
    // The only mail of attachAndInline, its delivery time (its only date) stored in 4, 5 or 7
    // bytes: no item of the file is written.
    for (const unsigned cut : {4u, 3u, 1u})
        cases.push_back(
            {"short-time-" + std::to_string(cut), "attachAndInline.pst", "Attach and inline",
             byDate, [cut](const fs::path& source, const fs::path& copy) {
                 return test::CopyWithPropertyValueEdited(source, copy, 0x200024, 0x0E06,
                                                          [cut](std::vector<uint8_t>& time) {
                                                              time.resize(time.size() - cut);
                                                          }) > 0;
             }});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name + " " + c.Sample);
        const fs::path copy = Scratch / (c.Name + "-" + c.Sample);
        ASSERT_TRUE(c.Damage(test::Fixture(c.Sample), copy));
        const Split whole = RunSplit(test::Fixture(c.Sample), "whole-" + c.Name, c.Mode);
        const Split split = RunSplit(copy, c.Name, c.Mode);
        ASSERT_FALSE(split.Summary.is_null());
        EXPECT_FALSE(split.Summary["completed"].get<bool>());
        EXPECT_EQ(split.Summary["items_left_unwritten"].get<int>(), 1) << split.Summary.dump();
        const std::string said = split.Summary["messages"].dump();
        EXPECT_EQ(said.find("lies within the dates"), std::string::npos) << said;
        EXPECT_EQ(split.Written(), whole.Written() - 1);
        const std::string log = split.Log();
        EXPECT_NE(log.find("Item not written: the split's criteria were tested on values that "
                           "could not be read whole, in folder Root/"),
                  std::string::npos)
            << log;
        EXPECT_NE(log.find(": " + c.Subject), std::string::npos) << log;
        EXPECT_EQ(log.find("lies within the dates"), std::string::npos) << log;
        if (split.Written() > 0) {
            EXPECT_EQ(ItemsRead(split, "read-" + c.Name).size(),
                      ItemsRead(whole, "read-whole-" + c.Name).size() - 1);
        }
    }
}

// attachAndInline's mail with the attachment table's row of attachment 0x8045 taken out, the
// attachment object left in the mail's subnodes: the subnodes vouch for it, so it is written
// from its own values and the missing row is named.
TEST_F(MessageReading, AnAttachmentItsTableDoesNotListIsWrittenFromItsOwnValues) {
    const std::string sample = "attachAndInline.pst";
    const fs::path copy = Scratch / "row-dropped.pst";
    const uint32_t node = FirstMessageBuilt(test::Fixture(sample), [&](uint32_t message) {
        return test::CopyWithAttachmentRowDropped(test::Fixture(sample), copy, message, 0x8045);
    });
    ASSERT_NE(node, 0u);
    const Split whole = RunSplit(test::Fixture(sample), "whole");
    const Split split = RunSplit(copy, "row-dropped");
    ASSERT_FALSE(split.Summary.is_null());
    EXPECT_FALSE(split.Summary["completed"].get<bool>());
    EXPECT_EQ(split.Summary["incomplete"].get<int>(), 1);
    EXPECT_EQ(split.Written(), whole.Written());
    const std::string log = split.Log();
    EXPECT_NE(log.find("the row of its attachment table of attachment \"image001.png\" could "
                       "not be read"),
              std::string::npos)
        << log;
    // The same attachments, with the same bytes, as the undamaged split writes.
    auto attachments = [](const std::vector<pststore::test::ReaderItem>& items) {
        std::vector<std::pair<std::string, std::string>> all;
        for (const auto& item : items)
            for (const auto& attachment : item.Attachments)
                all.emplace_back(attachment.Name, attachment.Bytes);
        std::ranges::sort(all);
        return all;
    };
    const auto written = attachments(ItemsRead(split, "read"));
    EXPECT_EQ(written, attachments(ItemsRead(whole, "read-whole")));
    EXPECT_TRUE(std::ranges::any_of(
        written, [](const auto& a) { return a.first.find("image001.png") != std::string::npos; }));
}

// gopst-32-bit's meeting "Updated: Olympus training for new hires" with its recipient table
// taken out of its subnodes: its values name its attendees, so it promised the table, and it
// is written without them and counted as written incompletely, as a mail is.
TEST_F(MessageReading, AnAppointmentWhoseValuesNameAttendeesPromisesARecipientTable) {
    const std::string sample = "gopst-32-bit.pst";
    const std::string subject = "Updated: Olympus training for new hires";
    const Split whole = RunSplit(test::Fixture(sample), "whole");
    ASSERT_TRUE(whole.Summary["completed"].get<bool>()) << whole.Log();
    const auto before = ItemsWithSubject(ExtractorFolders(whole), subject);
    ASSERT_EQ(before.size(), 1u);
    ASSERT_FALSE(before.front().second.RecipientNames.empty());
    const fs::path copy = Scratch / "recipients-dropped.pst";
    ASSERT_GT(test::CopyWithSubnodeDropped(test::Fixture(sample), copy, kOlympusMeeting, 0x692), 0);
    const Split split = RunSplit(copy, "recipients-dropped");
    ASSERT_FALSE(split.Summary.is_null());
    EXPECT_FALSE(split.Summary["completed"].get<bool>());
    EXPECT_EQ(split.Summary["incomplete"].get<int>(), 1);
    EXPECT_EQ(split.Written(), whole.Written());
    EXPECT_EQ(split.Summary["written_counts"]["appointment"],
              whole.Summary["written_counts"]["appointment"]);
    const std::string log = split.Log();
    EXPECT_NE(log.find("\"" + subject + "\""), std::string::npos) << log;
    EXPECT_NE(log.find("its recipient table could not be read"), std::string::npos) << log;
    const auto after = ItemsWithSubject(ExtractorFolders(split), subject);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after.front().first, before.front().first);
}

// javalibpst-dist-list's "Test appointment" with its recurrence pattern one byte shorter (the
// heap made to agree): the Calendar's contents table gives the pattern too, whole, and the
// appointment is counted and named as written with a value other than its row lists (it was
// written with the shorter pattern, completed: only the start of a value was held).
TEST_F(MessageReading, AValueUnlikeItsContentsRowInItsLastByteIsNamed) {
    const std::string sample = "javalibpst-dist-list.pst";
    const Split whole = RunSplit(test::Fixture(sample), "whole");
    ASSERT_TRUE(whole.Summary["completed"].get<bool>()) << whole.Log();
    const fs::path copy = Scratch / "pattern-shorter.pst";
    ASSERT_GT(test::CopyWithPropertyValueEdited(
                  test::Fixture(sample), copy, 0x2000C4, 0x8003,
                  [](std::vector<uint8_t>& pattern) { pattern.pop_back(); }),
              0);
    const Split split = RunSplit(copy, "pattern-shorter");
    ASSERT_FALSE(split.Summary.is_null());
    EXPECT_FALSE(split.Summary["completed"].get<bool>());
    EXPECT_EQ(split.Written(), whole.Written());
    const std::string log = split.Log();
    EXPECT_NE(log.find("Item written with a value other than its folder's contents table lists"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Test appointment"), std::string::npos) << log;
}

// gopst-support's "Desktop exploits suspension notice" with its attachment table's subnode
// given the id of its transport headers' subnode: the list then names two subnodes 0x801F, and
// which holds the headers no record tells (the table's bytes were written as them). Neither is
// read: the mail is written without its headers and counted as written incompletely.
TEST_F(MessageReading, ASubnodeIdGivenTwiceGivesNeitherSubnode) {
    const std::string sample = "gopst-support.pst";
    const Split whole = RunSplit(test::Fixture(sample), "whole");
    ASSERT_TRUE(whole.Summary["completed"].get<bool>()) << whole.Log();
    const fs::path copy = Scratch / "subnode-twice.pst";
    ASSERT_GT(test::CopyWithSubnodeRenamed(test::Fixture(sample), copy, 0x200024, 0x671, 0x801F),
              0);
    const Split split = RunSplit(copy, "subnode-twice");
    ASSERT_FALSE(split.Summary.is_null());
    EXPECT_FALSE(split.Summary["completed"].get<bool>());
    EXPECT_EQ(split.Summary["incomplete"].get<int>(), 1);
    EXPECT_EQ(split.Written(), whole.Written());
    const std::string log = split.Log();
    EXPECT_NE(log.find("(node 0x200024): its list of subnodes could not be read"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("its property 0x007D could not be read"), std::string::npos) << log;
    auto headers = [](const auto& items) {
        return std::ranges::count_if(items,
                                     [](const auto& values) { return values.contains("7d"); });
    };
    EXPECT_EQ(headers(ValuesRead(split, "damaged")) + 1, headers(ValuesRead(whole, "whole")));
}

}  // namespace
}  // namespace pelmora
