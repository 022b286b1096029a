// Splits of copies of the samples damaged below the item: a subnode list, an attachment object
// or a message's own data block that the file no longer gives. An item is written with what
// can be read, counted as written incompletely and named with its folder and the part it
// lacks; a message whose own data does not decode is counted as unreadable. Neither run reads
// as complete. What was written is read back by pffexport.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "format/BlockEncoding.h"
#include "format/LittleEndian.h"
#include "format/PropertyTypes.h"
#include "split/DamagedCopySplit.h"
#include "support/DamagedCopies.h"
#include "support/Fixtures.h"
#include "support/IndexFiller.h"
#include "support/Sha256.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;

using DamagedParts = test::DamagedCopySplit;

// Damage the issues' users met, each in a copy of one mail's sample. Below the mail: its
// subnode list lost (a zeroed page of the block B-tree; a flipped bit in the node's entry), an
// attachment object lost (two pages swapped), its recipient table's heap spoiled in a block
// whose checksum still holds. Around it: the live node's data block zeroed (the tail of the
// file), so the split writes the copy of the mail left in free space, which lacks its
// attachment's bytes; the live subnode list zeroed, the same; the pages of the name-to-id map
// zeroed, so the mail and its embedded message lose the names of their named values. The mail
// is written with its subject, counted and named with what it lacks.
TEST_F(DamagedParts, AnItemWhosePartCannotBeReadIsWrittenCountedAndNamed) {
    using Damage = std::function<void(const fs::path&, const fs::path&)>;
    struct Case {
        std::string Name;
        std::string Sample;
        Damage Spoil;
        std::string Subject;
        std::string Part;
        // The digest of what an attachment holds when another block's bytes are read as its
        // own: no output may hold it.
        std::string AlteredSha256 = {};
        // The recipients pffexport reads from the written item, where the case tells.
        int Recipients = -1;
        // pffexport lists mails alone: the others are read back by the log only.
        bool Mail = true;
        // The items the sample holds, one of them damaged.
        int Items = 1;
    };
    auto zeroed = [](uint64_t offset, uint64_t size) -> Damage {
        return [=](const fs::path& from, const fs::path& to) {
            test::CopyWithRangeZeroed(from, to, offset,
                                      size != 0 ? size : fs::file_size(from) - offset);
        };
    };
    const std::string embedding = "This is a message which has an embedded message attached";
    // The value of property on the heap of the message 0x200024's own values cut by bytes at
    // its end (the allocations after it move up).
    auto valueCut = [](uint16_t property, size_t bytes) -> Damage {
        return [=](const fs::path& from, const fs::path& to) {
            ASSERT_GE(test::CopyWithPropertyValueEdited(
                          from, to, 0x200024, property,
                          [bytes](std::vector<uint8_t>& value) {
                              value.resize(value.size() - std::min(bytes, value.size()));
                          }),
                      0);
        };
    };
    // One field of a record of node's own values set to value.
    auto recordSet = [](uint32_t node, uint16_t property, uint32_t value) -> Damage {
        return [=](const fs::path& from, const fs::path& to) {
            ASSERT_GE(test::CopyWithPropertyRecordSet(from, to, node, property,
                                                      test::RecordField::Value, value),
                      0);
        };
    };
    // The type of the record of property in node's own values set to type.
    auto recordTyped = [](uint32_t node, uint16_t property, uint16_t type) -> Damage {
        return [=](const fs::path& from, const fs::path& to) {
            ASSERT_GE(test::CopyWithPropertyRecordSet(from, to, node, property,
                                                      test::RecordField::Type, type),
                      0);
        };
    };
    // A table of the sample's message, at the given place among those of its id (its embedded
    // messages' tables follow its own), changed by edit with its checksum made again.
    auto tableEdited = [](uint32_t table, test::TableHeapEdit edit) -> Damage {
        return [=](const fs::path& from, const fs::path& to) {
            const auto trees = test::ReadPstBTrees(from);
            ASSERT_TRUE(trees);
            for (const test::BTreeNode& node : trees->Nodes)
                if (NodeTypeOf(node.NodeId) == NormalMessageNode &&
                    test::CopyWithTableEdited(from, to, uint32_t(node.NodeId), table, 0, edit) >= 0)
                    return;
            FAIL() << "no table to edit";
        };
    };
    // Each block for which edit, given its bytes decoded, says it changed them, written back
    // with its checksum made again.
    using BlockEdit = std::function<bool(std::vector<uint8_t> & bytes, const test::PstBTrees&)>;
    auto blockEdited = [](BlockEdit edit) -> Damage {
        return [=](const fs::path& from, const fs::path& to) {
            ASSERT_GT(test::CopyWithDecodedBlocksEdited(from, to, edit), 0) << "no block to edit";
        };
    };
    // The name-to-id map's record of LID 0x80C2 (of the address property set) naming a property
    // set past the end of the map's list, wherever the map files it.
    const BlockEdit setPastList = [](std::vector<uint8_t>& bytes, const test::PstBTrees&) {
        bool changed = false;
        for (size_t at = 0; at + 8 <= bytes.size(); at += 2) {
            if (Get32(&bytes[at]) != 0x80C2 || (bytes[at + 4] & 1) != 0 ||
                Get16(&bytes[at + 4]) >> 1 < 3)
                continue;
            Put16(&bytes[at + 4], uint16_t(0x7FFF << 1));
            changed = true;
        }
        return changed;
    };
    // The data tree of the message's compressed RTF (the one tree of 9,109 bytes) one block
    // shorter, its total lowered to match: a tree that agrees with itself, and a stream shorter
    // than its own header says.
    const BlockEdit rtfTreeShortened = [](std::vector<uint8_t>& tree,
                                          const test::PstBTrees& trees) {
        if (tree.size() < 12 || tree[0] != 1 || tree[1] != 1 || Get32(&tree[4]) != 9109)
            return false;
        const unsigned count = Get16(&tree[2]);
        const uint32_t last = Get32(&tree[8 + 4 * (count - 1)]);
        const auto child = std::ranges::find_if(
            trees.Blocks, [last](const BlockRef& block) { return (block.C4Id & ~1ull) == last; });
        if (child == trees.Blocks.end()) return false;
        tree.resize(8 + 4 * (count - 1));
        Put16(&tree[2], uint16_t(count - 1));
        Put32(&tree[4], 9109 - child->Size);
        return true;
    };
    // The header of each compressed RTF stream held in one block (a stream starts with its
    // sizes, then "LZFu", then its CRC), one field of it changed by change: the stream's own
    // checksum covers only its data, so a changed size still passes it.
    auto rtfHeaderEdited = [](size_t field, std::function<uint32_t(uint32_t)> change) {
        return [=](std::vector<uint8_t>& bytes, const test::PstBTrees&) {
            const std::string signature = "LZFu";
            bool changed = false;
            for (auto at = bytes.begin(); (at = std::search(at, bytes.end(), signature.begin(),
                                                            signature.end())) != bytes.end();
                 ++at) {
                const size_t start = size_t(at - bytes.begin());
                if (start < 8 || start + 8 > bytes.size()) continue;
                uint8_t* value = &bytes[start - 8 + field];
                Put32(value, change(Get32(value)));
                changed = true;
            }
            return changed;
        };
    };
    const auto plusOne = [](uint32_t value) { return value + 1; };
    const auto minusOne = [](uint32_t value) { return value - 1; };
    // The one data tree of a sample whose total is total, changed by edit: its type or level
    // set to one no data tree has. The tree's bytes were once read as the data they list.
    auto dataTreeEdited = [](uint32_t total, std::function<void(std::vector<uint8_t>&)> edit) {
        return [=](std::vector<uint8_t>& tree, const test::PstBTrees&) {
            if (tree.size() < 8 || tree[0] != 1 || tree[1] != 1 || Get32(&tree[4]) != total)
                return false;
            edit(tree);
            return true;
        };
    };
    // In the subnode list of attachAndInline's mail, the data block of its named binary value
    // 0x8028 (subnode 0x807F) set to the subnode list of its attachment 0x8025, with the
    // reserved bit set: a list where data belongs, once read as the value's bytes.
    const BlockEdit dataNamesList = [](std::vector<uint8_t>& list, const test::PstBTrees&) {
        constexpr size_t kEntries = 8, kEntrySize = 24;
        if (list.size() < kEntries || list[0] != 2 || list[1] != 0) return false;
        uint64_t attachmentList = 0;
        size_t value = 0;
        for (size_t at = kEntries; at + kEntrySize <= list.size(); at += kEntrySize) {
            // A node id takes the low half of its 8 bytes.
            if (Get32(&list[at]) == 0x8025) attachmentList = Get64(&list[at + 16]);
            if (Get32(&list[at]) == 0x807F) value = at;
        }
        if (attachmentList == 0 || value == 0) return false;
        Put64(&list[value + 8], attachmentList | 1);
        return true;
    };
    // In the subnode list of Hello-CJK's mail, the recipient table (subnode 0x692) naming the
    // data block of the attachment table (0x671): a sound table of other columns and rows, once
    // written as the mail's recipients.
    const BlockEdit recipientsNameAttachments = [](std::vector<uint8_t>& list,
                                                   const test::PstBTrees&) {
        constexpr size_t kEntries = 8, kEntrySize = 24;
        if (list.size() < kEntries || list[0] != 2 || list[1] != 0) return false;
        size_t recipients = 0;
        uint64_t attachments = 0;
        for (size_t at = kEntries; at + kEntrySize <= list.size(); at += kEntrySize) {
            if (Get32(&list[at]) == 0x692) recipients = at;
            if (Get32(&list[at]) == 0x671) attachments = Get64(&list[at + 8]);
        }
        if (recipients == 0 || attachments == 0) return false;
        Put64(&list[recipients + 8], attachments);
        return true;
    };
    const std::string rtfInFull =
        "its RTF body in full (its stream does not match the sizes its header gives) could not be "
        "read";
    const Case cases[] =
        {
            {"leaf-zeroed", "pstsdk-sample2.pst", zeroed(16384, 4096), "Here is a sample message",
             "its list of subnodes could not be read"},
            {"bit-flipped", "attachAndInline.pst",
             [](const fs::path& from, const fs::path& to) {
                 test::CopyWithBitFlipped(from, to, 75829, 1);
             },
             "Attach and inline", "its list of subnodes could not be read"},
            {"pages-swapped", "Hello-CJK.pst",
             [](const fs::path& from, const fs::path& to) {
                 test::CopyWithPagesSwapped(from, to, 53760, 23040, 512);
             },
             "Hello +CJK", "attachment \"C 你好.png\" could not be read"},
            {"recipients-unparsable", "pstsdk-sample1.pst",
             [](const fs::path& from, const fs::path& to) {
                 ASSERT_GT(test::CopyWithRecipientHeapSpoiled(from, to), 0);
             },
             "Here is a sample message", "its recipient table"},
            {"older-copy", "pstsdk-sample1.pst", zeroed(135680, 0), "Here is a sample message",
             "the data of attachment \"leah_thumper.jpg\" could not be read"},
            {"subnodes-zeroed", "pstsdk-submessage.pst", zeroed(81920, 4096), embedding,
             "its list of subnodes could not be read"},
            {"name-map-zeroed", "pstsdk-submessage.pst", zeroed(73728, 4096), embedding,
             "the message embedded in attachment \"This is an embedded message\": the names of 16 "
             "of "
             "its values could not be read"},
            // The signature and the id in the trailer of the block that holds the map's string
            // stream flipped, so that nothing names the block: the names of the embedded message's
            // two string-named values are lost with it.
            {"name-strings-unread", "msgInMsg.pst",
             [](const fs::path& from, const fs::path& to) {
                 test::CopyWithBitFlipped(from, to, 76466, 7);
                 test::CopyWithBitFlipped(to, to, 76473, 4);
             },
             "I have attachments!",
             "the message embedded in attachment \"Microsoft Outlook テスト メッセージ\": the "
             "names of "
             "2 "
             "of its values could not be read"},
            // Whole blocks, trailers and checksums and all, where other blocks belong: two of the
            // attachment's blocks swapped, and a block of the recipient table's heap overwritten by
            // a copy of another block. Neither is read as the block its place was asked for.
            {"blocks-swapped", "pstsdk-sample1.pst",
             [](const fs::path& from, const fs::path& to) {
                 test::CopyWithPagesSwapped(from, to, 0xcc00, 0x18c00, 8192);
             },
             "Here is a sample message",
             "the data of attachment \"leah_thumper.jpg\" could not be read",
             "91961e2f704fdb6588597d751beae4d56a3b90e9a42cd2210a0ee76514770eef"},
            {"block-copied-over", "200-recipients.pst",
             [](const fs::path& from, const fs::path& to) {
                 test::CopyWithRangeCopiedOver(from, to, 0xf200, 0x13200, 8192);
             },
             "200 recipients", "its recipient table could not be read"},
            // Tables that disagree with themselves, each record sound: the row index one entry
            // short of the row matrix (the recipient the matrix holds is still written), and the
            // cell of the address column moved past the 52-byte row.
            {"row-index-short",
             "Hello-CJK.pst",
             tableEdited(0x692, test::RowIndexEntryDropped()),
             "Hello +CJK",
             "its recipient table could not be read",
             {},
             1},
            {"column-past-row",
             "Hello-CJK.pst",
             tableEdited(0x692, test::ColumnMovedTo(0x3003, 64)),
             "Hello +CJK",
             "its recipient table could not be read",
             {},
             1},
            // Column descriptors a store never writes: the tag of the attachment's column
            // 0x6909 cleared (a column of no type), and the recipient's display type cell moved
            // one byte back, onto the cell before it (either value was written as it read).
            {"column-tag-cleared", "Hello-CJK.pst",
             tableEdited(0x671, test::ColumnTagSetTo(0x6909, 0)), "Hello +CJK",
             "its attachment table could not be read"},
            {"column-overlaps-neighbour", "pstsdk-sample2.pst",
             tableEdited(0x692, test::ColumnMovedTo(0x3905, 0x2F)), "Here is a sample message",
             "its recipient table could not be read"},
            // Recipient cells their row's place or their meanings deny: the order of the first
            // row made 1, its track status one none defines, its flags bits none defines, its
            // entry id naming no bytes.
            {"recipient-order", "attachAndInline.pst",
             tableEdited(0x692, test::CellSetTo(0, 0x5FDF, 1)), "Attach and inline",
             "its recipient table could not be read"},
            {"recipient-track-status", "attachAndInline.pst",
             tableEdited(0x692, test::CellSetTo(0, 0x5FFF, 0xFFFFFFFF)), "Attach and inline",
             "its recipient table could not be read"},
            {"recipient-flags", "attachAndInline.pst",
             tableEdited(0x692, test::CellSetTo(0, 0x5FFD, 0xFFFFFFFF)), "Attach and inline",
             "its recipient table could not be read"},
            {"recipient-entry-id-empty", "attachAndInline.pst",
             tableEdited(0x692, test::CellSetTo(0, 0x5FF7, 0)), "Attach and inline",
             "its recipient table could not be read"},
            // The heap's boundary before the first row's entry id moved one byte back: the entry
            // id then opens with a byte before its provider (zero flags still), and the record
            // key before it, a binary of any length, is cut. (The sample's other three mails are
            // whole; the log alone tells which one was damaged.)
            {"recipient-entry-id-shifted",
             "tika-testPST_variousBodyTypes.pst",
             tableEdited(0x692, test::CellValueStartMovedBack(0, 0x0FFF)),
             "original email",
             "its recipient table could not be read",
             {},
             -1,
             false,
             4},
            // A display type its entry id denies: a directory entry's mail user made a list,
            // and a one-off one's. A name emptied beside the value that gives it: the first
            // letter of the address type, the transmittable display name. (gopst-32-bit holds an
            // appointment, which the mail reader does not read back.)
            {"recipient-display-type-directory",
             "gopst-32-bit.pst",
             tableEdited(0x692, test::CellSetTo(0, 0x3900, 1)),
             "Updated: Olympus training for new hires",
             "its recipient table could not be read",
             {},
             -1,
             false},
            {"recipient-display-type-one-off", "attachAndInline.pst",
             tableEdited(0x692, test::CellSetTo(0, 0x3900, 1)), "Attach and inline",
             "its recipient table could not be read"},
            // Rich text taken where the row's one-off entry id says the recipient takes none.
            {"recipient-rich-text", "attachAndInline.pst",
             tableEdited(0x692, test::CellSetTo(0, 0x3A40, 1)), "Attach and inline",
             "its recipient table could not be read"},
            // How the recipient takes internet mail given bits none defines.
            {"recipient-internet-encoding",
             "gopst-32-bit.pst",
             tableEdited(0x692, test::CellSetTo(6, 0x3A71, 0xFFFFFFFF)),
             "Updated: Olympus training for new hires",
             "its recipient table could not be read",
             {},
             -1,
             false},
            {"recipient-first-letter-emptied",
             "gopst-32-bit.pst",
             tableEdited(0x692, test::CellSetTo(6, 0x403D, 0)),
             "Updated: Olympus training for new hires",
             "its recipient table could not be read",
             {},
             -1,
             false},
            // The heap's boundary before an attendee's name to send moved one byte back: the
            // alias before it loses its last letter, a text still, and the name gains it.
            {"recipient-transmittable-name-shifted",
             "gopst-32-bit.pst",
             tableEdited(0x692, test::CellValueStartMovedBack(5, 0x3A20)),
             "Updated: Olympus training for new hires",
             "its recipient table could not be read",
             {},
             -1,
             false},
            // An extended display type whose local type (a list) is not the row's display type
            // (a mail user); an SMTP address emptied beside the SIP address that names it.
            {"recipient-display-type-ex", "pstsdk-sample1.pst",
             tableEdited(0x692, test::CellSetTo(0, 0x3905, 0x40000001)), "Here is a sample message",
             "its recipient table could not be read"},
            {"recipient-smtp-emptied", "pstsdk-submessage.pst",
             tableEdited(0x692, test::CellSetTo(0, 0x39FE, 0)), embedding,
             "its recipient table could not be read"},
            {"recipient-transmittable-name-emptied", "pstsdk-sample1.pst",
             tableEdited(0x692, test::CellSetTo(0, 0x3A20, 0)), "Here is a sample message",
             "its recipient table could not be read"},
            {"set-past-list",
             "contacts.pst",
             blockEdited(setPastList),
             "contact \"コム ドット イグザンプル 殿\"",
             "the property set of its named value 0x803F could not be read",
             {},
             -1,
             false},
            {"rtf-tree-shortened", "nonUnicodeCP932.pst", blockEdited(rtfTreeShortened),
             "日本語 Non Unicode タイトル", rtfInFull},
            // The stream's CRC one more: its data is not what the checksum was made from.
            {"rtf-crc", "attachAndInline.pst", blockEdited(rtfHeaderEdited(12, plusOne)),
             "Attach and inline",
             "its RTF body as stored (its stream fails its own checksum) could not be read"},
            // Its raw size one more or one less than its data gives before the end marker.
            {"rtf-raw-size-longer", "attachAndInline.pst", blockEdited(rtfHeaderEdited(4, plusOne)),
             "Attach and inline", rtfInFull},
            {"rtf-raw-size-shorter", "attachAndInline.pst",
             blockEdited(rtfHeaderEdited(4, minusOne)), "Attach and inline", rtfInFull},
            // The data tree of the attachment's 93,142 bytes, its type or its level damaged.
            {"data-tree-type", "pstsdk-sample1.pst",
             blockEdited(dataTreeEdited(93142, [](std::vector<uint8_t>& tree) { tree[0] = 0; })),
             "Here is a sample message",
             "the data of attachment \"leah_thumper.jpg\" could not be read"},
            {"data-tree-level", "pstsdk-sample1.pst",
             blockEdited(dataTreeEdited(93142, [](std::vector<uint8_t>& tree) { tree[1] = 0; })),
             "Here is a sample message",
             "the data of attachment \"leah_thumper.jpg\" could not be read"},
            {"data-names-list", "attachAndInline.pst", blockEdited(dataNamesList),
             "Attach and inline", "its property 0x8028 could not be read"},
            // The recipient's row marking every cell absent, its row id too.
            {"row-bitmap-zeroed", "Hello-CJK.pst", tableEdited(0x692, test::FirstRowBitmapZeroed()),
             "Hello +CJK", "its recipient table could not be read"},
            // The recipient's address cell naming the allocation of its display name, and then that
            // of the row matrix: each allocation has one owner, so neither value can be trusted
            // (the address was written as the name).
            {"cell-names-another-cell", "Hello-CJK.pst",
             tableEdited(0x692, test::CellSetTo(0, 0x3003, 0xE0)), "Hello +CJK",
             "its recipient table could not be read"},
            {"cell-names-matrix", "Hello-CJK.pst",
             tableEdited(0x692, test::CellSetTo(0, 0x3003, 0x80)), "Hello +CJK",
             "its recipient table could not be read"},
            // The attachment object and its row in the attachment table at odds: its rendering
            // position changed in the object, which is written; the tree of its values emptied, so
            // that it was written with none (0 bytes where the row gives its size, without a word).
            {"object-unlike-row", "Hello-CJK.pst",
             tableEdited(0x8025, test::PropertyRecordSetTo(0x370B, test::RecordField::Value, 1)),
             "Hello +CJK",
             "property 0x370B of attachment \"C 你好.png\" (its row in the attachment table gives "
             "it "
             "otherwise) could not be read"},
            {"object-values-lost", "Hello-CJK.pst",
             tableEdited(0x8025, test::PropertyTreeEmptied()), "Hello +CJK",
             "of attachment \"C 你好.png\" (its row in the attachment table gives it otherwise) "
             "could "
             "not be read"},
            // Parts that read as sound and are not the message's: the recipient table another
            // table, of no recipient types; the recipient's type made Cc, where the mail's To list
            // names it; an attachment's data record naming no bytes (HNID 0) where the attachment's
            // size counts 920 of them (each was written without a word).
            {"recipients-another-table", "Hello-CJK.pst", blockEdited(recipientsNameAttachments),
             "Hello +CJK", "its recipient table could not be read"},
            {"recipient-type-changed", "Hello-CJK.pst",
             tableEdited(0x692, test::CellSetTo(0, 0x0C15, 2)), "Hello +CJK",
             "its recipients as its To, Cc and Bcc lists name them could not be read"},
            {"attachment-data-empty", "Hello-CJK.pst",
             tableEdited(0x8025, test::PropertyRecordSetTo(0x3701, test::RecordField::Value, 0)),
             "Hello +CJK",
             "the values of attachment \"C 你好.png\" in full (they add up to less than its "
             "attachment size) could not be read"},
            // An attachment that its size, its method or its row gives away: the row's size one
            // more than the object's; the object's size one byte short of its 920 bytes; the bytes
            // one byte shorter, and a long file name the row does
            // not give cut by 10 bytes, so that its values add up to less than its size; the
            // bytes' record retagged 0x3700, so that an attachment by value holds no bytes (each
            // was written without a word).
            {"size-unlike-row", "Hello-CJK.pst",
             tableEdited(0x671, test::CellSetTo(0, 0x0E20, 996)), "Hello +CJK",
             "property 0x0E20 of attachment \"C 你好.png\" (its row in the attachment table gives "
             "it otherwise) could not be read"},
            {"attachment-data-cut", "Hello-CJK.pst",
             tableEdited(0x8025, test::PropertyValueCut(0x3701, 1)), "Hello +CJK",
             "the values of attachment \"C 你好.png\" in full (they add up to less than its "
             "attachment size) could not be read"},
            {"long-name-cut", "unicodeAttachmentFilename.pst",
             tableEdited(0x8025, test::PropertyValueCut(0x3707, 10)),
             "Using Japanese in attachment filename",
             "in full (they add up to less than its attachment size) could not be read"},
            {"size-below-data", "Hello-CJK.pst",
             tableEdited(0x8025, test::PropertyRecordSetTo(0x0E20, test::RecordField::Value, 919)),
             "Hello +CJK",
             "the data of attachment \"C 你好.png\" at the length its attachment size allows could "
             "not be read"},
            // A size one byte under what the values add up to, as a value grown by a byte
            // leaves it.
            {"size-a-byte-under-the-sum", "Hello-CJK.pst",
             tableEdited(0x8025, test::PropertyRecordSetTo(0x0E20, test::RecordField::Value, 994)),
             "Hello +CJK",
             "the data of attachment \"C 你好.png\" at the length its attachment size allows could "
             "not be read"},
            // A size two bytes over the data, as bytes cut by two leave a size that was their
            // length (as some writers give it).
            {"size-a-few-bytes-over-the-data", "Hello-CJK.pst",
             tableEdited(0x8025, test::PropertyRecordSetTo(0x0E20, test::RecordField::Value, 922)),
             "Hello +CJK",
             "the values of attachment \"C 你好.png\" in full (they add up to less than its "
             "attachment size) could not be read"},
            // An attachment's long file name moved to the unassigned id below it; a recipient
            // row's address book provider, a 16-byte id, emptied.
            {"long-name-retagged", "unicodeAttachmentFilename.pst",
             tableEdited(0x8045, test::PropertyRecordSetTo(0x3707, test::RecordField::Id, 0x3706)),
             "Using Japanese in attachment filename",
             "0x3706001F (its id is no standard property's, and the property beside it"},
            {"recipient-provider-emptied", "pstsdk-sample1.pst",
             tableEdited(0x692, test::CellSetTo(0, 0x3D01, 0)), "Here is a sample message",
             "its recipient table could not be read"},
            {"attachment-data-retagged", "Hello-CJK.pst",
             tableEdited(0x8025, test::PropertyRecordSetTo(0x3701, test::RecordField::Id, 0x3700)),
             "Hello +CJK", "the data of attachment \"C 你好.png\" could not be read"},
            // Values another of the item's records gives away: the sender's search key no longer
            // ended by its NUL; the conversation topic and the address type of whom it was
            // received for emptied beside a subject and an address; the locale made a value no LCID
            // has; the recipient table's first row marking absent the cells of its bitmap's first
            // byte, which hold bytes (its recipient type among them); the transport headers' record
            // naming no subnode, which the item's subnodes still hold (each was written without a
            // word).
            {
                "search-key-altered", "Hello-CJK.pst",
                [](const fs::path& from, const fs::path& to) {
                    ASSERT_GE(test::CopyWithPropertyValueEdited(
                                  from, to, 0x200024, 0x0C1D,
                                  [](std::vector<uint8_t>& key) { key.back() = 'X'; }),
                              0);
                },
                "Hello +CJK", "0x0C1D0102 (its search key does not give the address type"},
            {"topic-emptied", "Hello-CJK.pst", recordSet(0x200024, 0x0070, 0), "Hello +CJK",
             "0x0070001F (it is empty while the subject gives one)"},
            {"locale-no-lcid", "Hello-CJK.pst", recordSet(0x200024, 0x3FF1, 0xFFFFFFFF),
             "Hello +CJK", "0x3FF10003 (its property never takes this value)"},
            {"address-type-emptied", "Hello-CJK.pst", recordSet(0x200024, 0x0075, 0), "Hello +CJK",
             "0x0075001F (it is empty while the address beside it gives one)"},
            {"recipient-bitmap-cut", "attachAndInline.pst",
             tableEdited(0x692, test::FirstRowBitmapZeroed(1)), "Attach and inline",
             "its recipient table could not be read"},
            {"headers-unnamed", "Hello-CJK.pst", recordSet(0x200024, 0x007D, 0), "Hello +CJK",
             "0x007D"},
            // Values cut by their allocation: the address type of whom the mail was received for
            // ("EX") by a byte, which its search key still gives whole; the topic to its first
            // word and the space after it; the sender's name emptied beside the represented
            // sender's name.
            {"address-type-cut", "pstsdk-sample2.pst", valueCut(0x0077, 1),
             "Here is a sample message",
             "0x0077001E (its search key does not give the address type and address beside it)"},
            {"topic-cut", "Hello-CJK.pst", valueCut(0x0070, 8), "Hello +CJK",
             "0x0070001F (it is not the subject without its prefix)"},
            {"sender-name-emptied", "pstsdk-sample2.pst", valueCut(0x0C1A, 14),
             "Here is a sample message",
             "0x0C1A001E (it is empty while another value of the item gives it)"},
            // Values another record of the item repeats: the represented sender's SMTP address cut
            // to its first half beside the sender's (one entry id names both); the internet
            // article number one more than its copy; the read receipt's flag set on a note.
            {"represented-smtp-cut", "pstsdk-submessage.pst", valueCut(0x5D02, 22), embedding,
             "0x5D02001F (another value of the item that repeats it gives it otherwise)"},
            {"article-number-altered", "pstsdk-sample1.pst", recordSet(0x200024, 0x0E23, 0x14EBE),
             "Here is a sample message",
             "0x0E230003 (another value of the item that repeats it gives it otherwise)"},
            {"read-receipt-set", "pstsdk-sample2.pst", recordSet(0x200024, 0x802B, 1),
             "Here is a sample message", "0x802B000B (the item's message class never has it)"},
            // Who it was received for, whose entry id was emptied beside his name and address;
            // a contact filed under a choice it does not list, and the display name of its first
            // fax number retyped a list of numbers.
            {"received-for-id-emptied", "pstsdk-sample2.pst", recordSet(0x200024, 0x0043, 0),
             "Here is a sample message",
             "0x00430102 (it is empty while another value of the item gives it)"},
            {"file-under-unlisted",
             "contacts.pst",
             recordSet(0x200024, 0x8029, 0x8016),
             "",
             "0x80290003 (its property never takes this value)",
             {},
             -1,
             false},
            {"fax-name-retyped",
             "contacts.pst",
             recordTyped(0x200024, 0x803E, PT_MV_LONG),
             "",
             "0x803E1003 (its type is not the one its property has)",
             {},
             -1,
             false},
            // The object value that names the embedded message cut to no bytes: the attachment
            // says it embeds a message and names none (the message was dropped without a word).
            {"embedded-object-empty", "msgInMsg.pst",
             tableEdited(0x8025, test::PropertyRecordSetTo(0x3701, test::RecordField::Value, 0)),
             "I have attachments!", "the message embedded in attachment \"Microsoft Outlook"},
        };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const fs::path copy = Scratch / (c.Name + ".pst");
        c.Spoil(test::Fixture(c.Sample), copy);
        const Split split = RunSplit(copy, c.Name);
        ASSERT_FALSE(split.Summary.is_null());
        ExpectOneWrittenIncompletely(split);
        EXPECT_EQ(split.Summary["not_written"].get<int>(), 0);
        EXPECT_EQ(split.Written(), c.Items);
        const std::string log = split.Log();
        EXPECT_NE(log.find(c.Subject), std::string::npos) << log;
        EXPECT_NE(log.find(c.Part), std::string::npos) << log;
        EXPECT_NE(log.find("Items Written Incompletely:\t1"), std::string::npos) << log;
        EXPECT_EQ(split.Summary["messages"].dump().find("Splitting completed."), std::string::npos);
        // The damage may also fail a block's checksum; the end names each reason apart.
        const std::string messages = split.Summary["messages"].dump();
        EXPECT_NE(messages.find("The split did not complete: "), std::string::npos) << messages;
        // An item written from an older copy is said as such beside it.
        const std::string counted = "Items Written Incompletely: 1";
        const size_t count = messages.find(counted);
        ASSERT_NE(count, std::string::npos) << messages;
        EXPECT_TRUE(std::string(".;").find(messages[count + counted.size()]) != std::string::npos)
            << messages;
        ASSERT_EQ(split.Outputs.size(), 1u);
        // The line stands with the other named losses, after the output the heading lists, and
        // ends as every line of the log does.
        const std::string output = split.OutputPaths()[0].string();
        EXPECT_NE(log.find("Splitted File: \r\n " + output + "\r\n "), std::string::npos) << log;
        EXPECT_GT(log.find("\r\n Item written incompletely, in folder Root/"), log.find(output));
        for (std::size_t at = log.find('\n'); at != std::string::npos; at = log.find('\n', at + 1))
            ASSERT_TRUE(at > 0 && log[at - 1] == '\r') << "a bare line feed at " << at << ":\n"
                                                       << log;
        if (!c.Mail) continue;
        const auto items = ItemsRead(split, "read-" + c.Name);
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].Subject, c.Subject);
        if (c.Recipients >= 0) {
            EXPECT_EQ(int(items[0].RecipientNames.size()), c.Recipients);
        }
        for (const auto& attachment : items[0].Attachments) {
            const auto* bytes = reinterpret_cast<const uint8_t*>(attachment.Bytes.data());
            EXPECT_NE(test::Sha256Hex({bytes, attachment.Bytes.size()}), c.AlteredSha256)
                << attachment.Name;
        }
    }
}

// The recipient table of a message embedded one and two levels down in the live mail, its row
// index one entry short of its row matrix: the mail is written, counted and named with the
// embedded message's table, and the recipient the matrix holds is not lost without a word.
TEST_F(DamagedParts, AnEmbeddedMessageWhoseTableDisagreesWithItselfIsNamed) {
    const fs::path sample = test::Fixture("processpst-four_nesting_levels.pst");
    const auto trees = test::ReadPstBTrees(sample);
    ASSERT_TRUE(trees);
    for (const unsigned depth : {1u, 2u}) {
        SCOPED_TRACE(depth);
        const fs::path copy = Scratch / ("nested-" + std::to_string(depth) + ".pst");
        bool edited = false;
        for (const test::BTreeNode& node : trees->Nodes)
            edited =
                edited || (NodeTypeOf(node.NodeId) == NormalMessageNode &&
                           test::CopyWithTableEdited(sample, copy, uint32_t(node.NodeId), 0x692,
                                                     depth, test::RowIndexEntryDropped()) >= 0);
        ASSERT_TRUE(edited);
        const Split split = RunSplit(copy, "nested-" + std::to_string(depth));
        ASSERT_FALSE(split.Summary.is_null());
        EXPECT_FALSE(split.Summary["completed"].get<bool>());
        EXPECT_GE(split.Summary["incomplete"].get<int>(), 1);
        const std::string log = split.Log();
        const size_t line = log.find("Item written incompletely, in folder Root/");
        ASSERT_NE(line, std::string::npos) << log;
        const std::string named = log.substr(line, log.find('\r', line) - line);
        size_t embeddings = 0;
        for (size_t at = named.find("the message embedded in"); at != std::string::npos;
             at = named.find("the message embedded in", at + 1))
            ++embeddings;
        EXPECT_EQ(embeddings, depth) << named;
        EXPECT_NE(named.find("its recipient table could not be read"), std::string::npos) << named;
        EXPECT_FALSE(ItemsRead(split, "read-nested-" + std::to_string(depth)).empty());
    }
}

// The first bytes of a mail's own data block zeroed: its properties do not decode, so the mail
// is counted as unreadable and named with its folder; the other mails are written.
TEST_F(DamagedParts, AMessageWhoseDataBlockDoesNotDecodeIsCountedAsUnreadable) {
    const std::string sample = "pst2john-2003_no-encryption_quickquick.pst";
    const auto trees = test::ReadPstBTrees(test::Fixture(sample));
    ASSERT_TRUE(trees);
    int64_t offset = -1;
    for (const test::BTreeNode& node : trees->Nodes) {
        if (NodeTypeOf(node.NodeId) != NormalMessageNode || offset >= 0) continue;
        for (const BlockRef& block : trees->Blocks)
            if (block.C4Id == node.DataBlockId && !IsInternalBlock(block.C4Id))
                offset = int64_t(block.Offset);
    }
    ASSERT_GE(offset, 0);
    const fs::path copy = Scratch / "undecodable.pst";
    test::CopyWithRangeZeroed(test::Fixture(sample), copy, uint64_t(offset), 8);
    const Split whole = RunSplit(test::Fixture(sample), "whole");
    const Split damaged = RunSplit(copy, "undecodable");
    ASSERT_TRUE(whole.Summary["completed"].get<bool>());
    EXPECT_EQ(damaged.Status, 1);
    EXPECT_FALSE(damaged.Summary["completed"].get<bool>());
    EXPECT_EQ(damaged.Summary["unreadable"].get<int>(), 1);
    EXPECT_EQ(damaged.Written(), whole.Written() - 1);
    const std::string log = damaged.Log();
    EXPECT_NE(log.find("Item could not be read, in folder Root/"), std::string::npos) << log;
    EXPECT_NE(log.find("Unreadable Items:\t\t1"), std::string::npos) << log;
    EXPECT_EQ(damaged.Summary["messages"].dump().find("Splitting completed."), std::string::npos);
    EXPECT_EQ(damaged.Outputs.size(), 1u);
    EXPECT_EQ(ItemsRead(damaged, "read-undecodable").size(), size_t(damaged.Written()));
}

}  // namespace
}  // namespace pelmora
