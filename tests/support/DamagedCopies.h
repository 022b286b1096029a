#pragma once
// Damaged copies of sample PST files, as a failing disk, a crash or a careless copy leaves
// them: each writes the damaged copy and says where it changed the file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "format/FileLayout.h"
#include "support/IndexFiller.h"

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

// Copies source to copy with the pages of size bytes at first and second swapped, as a disk
// that wrote sectors to the wrong place leaves them.
void CopyWithPagesSwapped(const std::filesystem::path& source, const std::filesystem::path& copy,
                          uint64_t first, uint64_t second, uint64_t size);
// Copies source to copy with the size bytes at from written over those at to as well, as a
// disk that wrote a block to a second place leaves them.
void CopyWithRangeCopiedOver(const std::filesystem::path& source, const std::filesystem::path& copy,
                             uint64_t from, uint64_t to, uint64_t size);
// Copies source (512-byte pages) to copy with the heap of the first message's recipient table
// spoiled: the stored byte of its signature zeroed and the block's checksum made to match, so
// that the block reads as sound and its heap does not parse. The offset changed; -1 when no
// message has a recipient table.
int64_t CopyWithRecipientHeapSpoiled(const std::filesystem::path& source,
                                     const std::filesystem::path& copy);
// Copies source to copy with size bytes from offset zeroed.
void CopyWithRangeZeroed(const std::filesystem::path& source, const std::filesystem::path& copy,
                         uint64_t offset, uint64_t size);
// Copies source to copy with size bytes from offset overwritten by noise (the same for one
// seed), the checksum of what holds them left as it was.
void CopyWithRangeScrambled(const std::filesystem::path& source, const std::filesystem::path& copy,
                            uint64_t offset, uint64_t size, uint32_t seed);
// Copies source (a Unicode file of 512-byte pages) to copy with an older copy of the node
// B-tree leaf page that lists node, naming oldParent as the node's parent, in the last free page
// of the file's first allocation map behind the live leaf (or, beforeLive, the first free page
// ahead of it, so that file order meets the older page first): what a mail program leaves when
// it moves a mail and writes the changed leaf elsewhere. The page's checksum and signature are
// sound. The offset of the page written; -1 when the node or a free page is not found.
int64_t CopyWithOldNodeLeaf(const std::filesystem::path& source, const std::filesystem::path& copy,
                            uint32_t node, uint32_t oldParent, bool beforeLive = false);
// Copies source to copy with every leaf page of the node B-tree other than the live one (older
// pages left in free space) that lists node naming oldParent as its parent, each page's
// checksum made to match: the node's older copies then stand in the folder it was moved from.
// The pages changed; nothing is written when none lists the node.
int CopyWithOlderEntriesMoved(const std::filesystem::path& source,
                              const std::filesystem::path& copy, uint32_t node, uint32_t oldParent);
// Copies source to copy with the live node B-tree's entry of node naming parent as its parent,
// its leaf page's checksum made to match. The page's offset; -1 when the tree does not list
// the node.
int64_t CopyWithLiveParent(const std::filesystem::path& source, const std::filesystem::path& copy,
                           uint32_t node, uint32_t parent);
// Copies source to copy with the live node B-tree's entry of node given the id id, its leaf
// page's checksum made to match; the caller keeps the page's key order. The page's offset; -1
// when the tree does not list the node.
int64_t CopyWithLiveNodeRenamed(const std::filesystem::path& source,
                                const std::filesystem::path& copy, uint32_t node, uint32_t id);
// Copies source to copy with the level of the live node B-tree's leaf page that lists node set
// to level, the page's checksum made to match: a reader that holds the page against its place
// in the tree takes it for no leaf. The page's offset; -1 when the tree does not list the node.
int64_t CopyWithNodeLeafLevel(const std::filesystem::path& source,
                              const std::filesystem::path& copy, uint32_t node, uint8_t level);
// The same with the low byte of another of the page's counts (the layout's field count: its
// entries, most entries or entry size) set to value.
int64_t CopyWithNodeLeafCount(const std::filesystem::path& source,
                              const std::filesystem::path& copy, uint32_t node,
                              uint32_t FileLayoutDescription::*count, uint8_t value);
// Copies source (512-byte pages) to copy with a reference to a page of its node B-tree
// (nodeTree) or block B-tree naming another page of that tree in its place, of the highest id
// whose checksum fits (its trailer keeps its own id), as a write of the reference's offset alone
// leaves it: the header's reference to the root (any other page of the tree, live or older),
// or (child) the root's first entry (an older page one level below the root), the root's
// checksum made to match. The other page's offset; -1 when the file holds none, or the root is
// a leaf where a child was asked for.
int64_t CopyWithOlderTreePage(const std::filesystem::path& source,
                              const std::filesystem::path& copy, bool nodeTree, bool child);
// Copies source to copy with the live node B-tree's entry of node taken out of its leaf page
// (the entries after it moved up, the count lowered, the checksum made to match), as a crash
// between two writes of the tree leaves it. The page's offset; -1 when the tree does not list
// the node.
int64_t CopyWithLiveEntryDropped(const std::filesystem::path& source,
                                 const std::filesystem::path& copy, uint32_t node);
// Copies source to copy with the live node B-tree's entry of node naming no subnode list (its
// subnode block id 0), its leaf page's checksum made to match: the node's tables, attachments
// and large values are then cut off without a trace. The page's offset; -1 when the tree does
// not list the node or the entry names no subnode list.
int64_t CopyWithLiveSubnodesCleared(const std::filesystem::path& source,
                                    const std::filesystem::path& copy, uint32_t node);
// Copies source to copy with the live node B-tree's entry of node naming the data and subnode
// blocks of the entry of from, its leaf page's checksum made to match: two nodes then share
// one set of data. The page's offset; -1 when the tree does not list either node.
int64_t CopyWithLiveDataOf(const std::filesystem::path& source, const std::filesystem::path& copy,
                           uint32_t node, uint32_t from);
// The same with the two entries' data and subnode blocks swapped: each node has the other's.
int64_t CopyWithLiveDataSwapped(const std::filesystem::path& source,
                                const std::filesystem::path& copy, uint32_t node, uint32_t other);
// Copies source to copy with a second live entry of node beside its own in the same leaf page,
// ahead of it or after it (the entries behind moved down, the count raised, the checksum made
// to match), naming parent as its parent and the data and subnode blocks of the entry of from.
// The page's offset; -1 when the tree does not list either node or the page is full.
int64_t CopyWithSecondLiveEntry(const std::filesystem::path& source,
                                const std::filesystem::path& copy, uint32_t node, uint32_t parent,
                                uint32_t from, bool ahead);
// Copies the first size bytes of source to copy, as a copy cut short leaves it.
void CopyTruncated(const std::filesystem::path& source, const std::filesystem::path& copy,
                   uint64_t size);
// Copies source (a Unicode file of 512-byte pages) to copy with the data block that the live
// node B-tree's entry of node under parent names copied to a block of a lower id (the highest
// one the block B-tree's leaf page of the block leaves free below it), and that entry naming the
// copy. The copy is sound: written in space the first allocation map marks free and then marks
// in use, encoded for its id, its trailer naming it, and listed in that leaf page, each page's
// checksum made to match. The node's data is then the same under two block ids. The copy's
// offset; -1 when the entry, a free id or place, or room in the leaf page is not found.
int64_t CopyWithDataCopiedBelow(const std::filesystem::path& source,
                                const std::filesystem::path& copy, uint32_t node, uint32_t parent);

// Copies source (512-byte pages) to copy with the data block of node lost to a reader though its
// bytes and their checksum stay whole: a bit of the block id in its trailer flipped, and the
// block B-tree's entry of that block spoiled (its offset moved, the page's checksum made to
// match), so that neither names the block where it lies. The offset of the trailer byte
// changed; -1 when the node or its block is not found.
int64_t CopyWithNodeBlockLost(const std::filesystem::path& source,
                              const std::filesystem::path& copy, uint32_t node);

// Copies source (512-byte pages) to copy with the heap id of property's value in the property
// context of node (a one-block heap) naming an allocation past the last of its heap, the
// block's checksum made to match: the value cannot be read, the rest of the context can. The
// offset of the heap id changed; -1 when the node's context holds no such value.
int64_t CopyWithValueHeapIdLost(const std::filesystem::path& source,
                                const std::filesystem::path& copy, uint32_t node,
                                uint16_t property);
// A field of a property context's record: the property id, the type, or the value (in place,
// or the HNID that names it).
enum class RecordField : unsigned { Id = 0, Type = 2, Value = 4 };
// Copies source (512-byte pages) to copy with one field of the record of property in the
// property context of node (a one-block heap whose BTH is one leaf) set to value, the block's
// checksum made to match: a record retagged (then out of the key order, or giving a property
// another record gives), of a type changed, or naming other bytes. The offset of the field
// changed; -1 when the context holds no such record.
int64_t CopyWithPropertyRecordSet(const std::filesystem::path& source,
                                  const std::filesystem::path& copy, uint32_t node,
                                  uint16_t property, RecordField field, uint32_t value);
// Copies source (512-byte pages) to copy with the heap allocation that holds the value of
// property in node's property context (a one-block heap) changed by edit, which may shorten it
// (the allocations after it move up, and the page map with them), never lengthen it; the
// block's size and checksum, and its block B-tree entry, made to match. The offset of the
// block; -1 when the value is not on the heap or edit lengthened it.
int64_t CopyWithPropertyValueEdited(const std::filesystem::path& source,
                                    const std::filesystem::path& copy, uint32_t node,
                                    uint16_t property,
                                    const std::function<void(std::vector<uint8_t>&)>& edit);
// Copies source (512-byte pages) to copy with the entry of subnode taken out of node's
// (one-level) subnode list, the block's size and checksum, and its block B-tree entry, made to
// match: a consistent list that no longer holds it. The offset of the list; -1 when it does not
// name subnode.
int64_t CopyWithSubnodeDropped(const std::filesystem::path& source,
                               const std::filesystem::path& copy, uint32_t node, uint32_t subnode);
// The same with the entry of subnode given the id id instead, the list's order as it falls.
int64_t CopyWithSubnodeRenamed(const std::filesystem::path& source,
                               const std::filesystem::path& copy, uint32_t node, uint32_t subnode,
                               uint32_t id);
// Copies source (512-byte pages) to copy with the row of attachment (its subnode id) taken out
// of node's attachment table (a one-block heap): out of its rows and its row index, the block's
// size and checksum, and its block B-tree entry, made to match. The attachment object stays in
// the node's subnodes. The offset of the table's block; -1 when the table has no such row.
int64_t CopyWithAttachmentRowDropped(const std::filesystem::path& source,
                                     const std::filesystem::path& copy, uint32_t node,
                                     uint32_t attachment);
// The same for the row of row (its row id) of the table node table (a folder's hierarchy or
// contents table, a one-block heap).
int64_t CopyWithTableRowDropped(const std::filesystem::path& source,
                                const std::filesystem::path& copy, uint32_t table, uint32_t row);
// An edit of a table context's heap held in one block (decoded): false when the table is not
// laid out as the edit needs.
using TableHeapEdit = std::function<bool(std::vector<uint8_t>& heap)>;
// The row index's entry of the matrix's last row taken out, the matrix kept: the index lists one
// row fewer than the matrix holds.
TableHeapEdit RowIndexEntryDropped();
// The cell of the column of property moved to offset in the row (its descriptor's ibData).
TableHeapEdit ColumnMovedTo(uint16_t property, uint16_t offset);
// The tag of the column of property set to tag (its descriptor's tag).
TableHeapEdit ColumnTagSetTo(uint16_t property, uint32_t tag);
// The cell-existence bitmap of the matrix's first row (a matrix on the heap) zeroed: the row
// then marks every cell absent, its own row id too. Only its first bytes when given: the row
// then marks absent the cells of those bits alone.
TableHeapEdit FirstRowBitmapZeroed(std::size_t bytes = SIZE_MAX);
// The cell of the column of property in row (from 0) of a matrix on the heap set to value (its
// low bytes, for a cell narrower than 4 bytes; none wider is set): a heap id changed to name
// another allocation, a flag set.
TableHeapEdit CellSetTo(std::size_t row, uint16_t property, uint32_t value);
// The page map's start of the allocation that the cell of the column of property in row (from 0)
// of a matrix on the heap names moved one byte back: the allocation before it loses its last
// byte, and the cell's value gains it in front.
TableHeapEdit CellValueStartMovedBack(std::size_t row, uint16_t property);
// Edits of a property context's one-page heap, for CopyWithTableEdited on a subnode that holds
// one (an attachment object): one field of the record of property set to value, as
// CopyWithPropertyRecordSet sets it; the root of its tree cleared, so that it lists no record.
TableHeapEdit PropertyRecordSetTo(uint16_t property, RecordField field, uint32_t value);
TableHeapEdit PropertyTreeEmptied();
// The value of property, held on the heap, cut by bytes at its end: the allocations after it
// move up, and the page map with them.
TableHeapEdit PropertyValueCut(uint16_t property, unsigned bytes);
// Copies source (512-byte pages) to copy with the table subnode table (0x692 the recipient
// table, 0x671 the attachment table, or any subnode whose heap the edit reads) of node changed
// by edit, the block's size and checksum,
// and its block B-tree entry, made to match. The node's subnodes are searched depth first,
// nested lists too (the tables of its embedded messages), and the table met after occurrence
// others of its id is the one changed. The offset of the table's block; -1 when there is no
// such table or the edit refused it.
int64_t CopyWithTableEdited(const std::filesystem::path& source, const std::filesystem::path& copy,
                            uint32_t node, uint32_t table, unsigned occurrence,
                            const TableHeapEdit& edit);
// Copies source (512-byte pages) to copy with the allocation that holds the records of node's
// property context (a one-block heap whose BTH is one leaf, its last allocation) made to end two
// bytes into the page map, the block's checksum made to match: the heap opens, its tree's only
// leaf cannot be read, and no record of the context is left. The offset changed; -1 when the
// context is not laid out so.
int64_t CopyWithPropertyRecordsPastMap(const std::filesystem::path& source,
                                       const std::filesystem::path& copy, uint32_t node);
// Copies source (512-byte pages) to copy with the root of node's property context's tree (a
// one-block heap whose BTH is one leaf) made heap id 0, the block's checksum made to match: a
// context that reads whole and holds no value. The offset changed; -1 when the context is not
// laid out so.
int64_t CopyWithPropertyTreeEmptied(const std::filesystem::path& source,
                                    const std::filesystem::path& copy, uint32_t node);
// Copies source (512-byte pages) to copy with the heap page numbered page (from 0) of node's
// property context (a heap over a one-level data tree) lost to a reader as
// CopyWithNodeBlockLost loses a block. The offset changed; -1 when the node's heap has no such
// page.
int64_t CopyWithHeapPageLost(const std::filesystem::path& source, const std::filesystem::path& copy,
                             uint32_t node, unsigned page);
// Copies source (512-byte pages) to copy with the stored bytes of block blockId changed by edit,
// which may also shorten them: the block is written back in its place, its padding zeroed, its
// trailer (size, the same signature, a checksum made again) at the new end, and the block
// B-tree's entry given the new size, its page's checksum made to match. A reader that trusts
// the trailer and the tree then takes the changed block as sound. The block's offset; -1 when
// the tree does not list it or edit made it longer than its place.
int64_t CopyWithBlockRewritten(const std::filesystem::path& source,
                               const std::filesystem::path& copy, uint64_t blockId,
                               const std::function<void(std::vector<uint8_t>&)>& edit);
// Copies source (512-byte pages) to copy with every block for which edit, given its bytes
// decoded and the file's trees, says it changed them written back by CopyWithBlockRewritten
// (encoded again). How many blocks were changed.
int CopyWithDecodedBlocksEdited(
    const std::filesystem::path& source, const std::filesystem::path& copy,
    const std::function<bool(std::vector<uint8_t>& bytes, const PstBTrees& trees)>& edit);
// Edits for it. A data tree block (XBLOCK or XXBLOCK) with its entry at index taken out (those
// after it moved up, the count lowered) and its total kept, as a crash between the writes of a
// tree and its blocks leaves it; or with the entry at index naming child instead.
std::function<void(std::vector<uint8_t>&)> TreeEntryDropped(unsigned index, unsigned idSize);
std::function<void(std::vector<uint8_t>&)> TreeEntryNaming(unsigned index, unsigned idSize,
                                                           uint64_t child);
// A block's last bytes cut off.
std::function<void(std::vector<uint8_t>&)> BlockShortened(unsigned bytes);
// A property context's heap, stored in one block encoded with method (0 none, 1 permutative,
// 2 cyclic), with the value of property id on the heap cut as PropertyValueCut cuts it.
std::function<void(std::vector<uint8_t>&)> HeapValueShortened(uint8_t method, uint64_t blockId,
                                                              uint16_t id, unsigned bytes);
// Copies source (512-byte pages) to copy with one bit of the signature in the trailer of block
// blockId flipped; its id, size and checksum stay as they were. The offset of the byte changed;
// -1 when the tree does not list the block.
int64_t CopyWithTrailerSignatureFlipped(const std::filesystem::path& source,
                                        const std::filesystem::path& copy, uint64_t blockId);

// Copies source to copy with the trailer of block giving its size plus delta, its checksum made
// again over that length, the block B-tree's entry left as it was. The trailer's offset; -1 when
// the tree does not list the block or the new size would move the trailer.
int64_t CopyWithTrailerSizeMoved(const std::filesystem::path& source,
                                 const std::filesystem::path& copy, uint64_t blockId, int delta);
// Copies source to copy with the entry of the internal block treeId (a data tree or a subnode
// list) that names block from naming block to instead, the block's checksum made to match. The
// offset changed; -1 when the tree does not list treeId or it names no block from.
int64_t CopyWithTreeEntryRepointed(const std::filesystem::path& source,
                                   const std::filesystem::path& copy, uint64_t treeId,
                                   uint64_t from, uint64_t to);

}  // namespace pelmora::test
