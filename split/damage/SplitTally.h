#pragma once
// What a split of one source left unwritten or decided on its way, and the one table that says,
// for each count, how the log names it, how the harness reports it and whether it leaves the
// split incomplete. The run's end, the log's lines, the sum over a batch and the harness all
// read the table, so a new count is added in one place.
#include <array>
#include <cstdint>

#include "state/NamedStrings.h"

namespace pelmora {

struct SplitTally {
    uint64_t UnreadableRows = 0;   // COMMON rows whose node could not be decoded
    uint64_t UnreadableNodes = 0;  // message nodes of the file no version of which decodes
    uint64_t MissingItems = 0;     // rows of folders' contents tables whose item is not in the file
    // Only copies of blocks, read although their CRC fails, that went into what the split
    // wrote or decided.
    uint64_t ChecksumFailedBlocks = 0;
    uint64_t ItemsWithoutDestination = 0;  // decoded items of a folder that got no destination
    uint64_t OlderVersionsSkipped = 0;     // further versions of a node already chosen once
    uint64_t HeldCopiesDeleted = 0;        // embedded copies whose outer item was not written
    // Items the store refused to save, items of an output that could not be finished, and
    // items left out for a value no output can take (ItemsNotCarried).
    uint64_t ItemsNotSaved = 0;
    // Of those, the items left out before the store was asked: a value damaged in the source,
    // or larger than one value of an output holds. The split goes on past them.
    uint64_t ItemsNotCarried = 0;
    // Items written without a part of them: one the source could not give (a table, an
    // attachment's data, a body, a value) or one the store refused.
    uint64_t ItemsWrittenIncompletely = 0;
    // Live items whose live data the damage took, written from an older copy of their node
    // that the file still holds: written, but perhaps not as the item last was.
    uint64_t ItemsFromOlderCopies = 0;
    // Folders the file lists whose own data could not be read: kept under the name their
    // parent gives, with their items.
    uint64_t UnreadFolders = 0;
    // Live items whose folder the file no longer gives, written under Lost&Found.
    uint64_t ItemsInLostAndFound = 0;
    // What the reconciliation at the split's end found that no earlier stage counted: folders
    // the file's live records name that were not written, items they name that were not
    // written (and, as the walk meets them, items whose writer threw), and items written
    // otherwise than they say (another folder, more than once, or where the records disagree).
    uint64_t FoldersNotWritten = 0;
    uint64_t ItemsLeftUnwritten = 0;
    uint64_t ItemsNotAsListed = 0;
    // Live items whose trees name a block the file's block B-tree disputes: stored at another
    // size than its entry gives, or named by more trees than its reference count allows.
    uint64_t ItemsOnDisputedBlocks = 0;
    // Items written whose node the live node B-tree no longer lists: deleted items whose data
    // the file still holds in free space. Written, counted in the totals, and no loss: a mail
    // program shows fewer items than the split writes by this many.
    uint64_t RecoveredDeletedItems = 0;
    // Of those, the items written without a part their values name or from a block that failed
    // its checksum. Their blocks lie in free space, which the file reuses: a sound file holds
    // such items too, so they are named and counted but leave the split complete.
    uint64_t RecoveredItemsAltered = 0;

    // The items the store itself refused, or that went with an output it could not finish.
    uint64_t StoreRefusals() const { return ItemsNotSaved - ItemsNotCarried; }

    SplitTally& operator+=(const SplitTally& other);
    // Items that could not be read, or that the file's tables name and it no longer holds.
    uint64_t UnreadOrMissing() const;
    // Items of the source that were found, or named by its tables, and not written.
    uint64_t ItemsLost() const;
    // Whether any count that leaves a split incomplete is not 0.
    bool AnyEndsIncomplete() const;
};

// How a count bears on the end of a split.
enum class TallyEnd {
    Noted,              // reported, never leaves a split incomplete
    InLostSentence,     // summed into the one "items could not be read or are missing" reason
    Named,              // named with its count among the reasons the split did not complete
    NamedUnlessFailed,  // named so unless a failure (a refused save) already accounts for it
};

struct TallyEntry {
    uint64_t SplitTally::*Member;
    // The log's label (0: no line of its own) and the tabs between its colon and the count.
    // Neighbouring entries with one label are summed into one line.
    int LogLabel;
    const char* LogTabs;
    // The key of the harness summary (null: none); entries with one key are summed.
    const char* JsonKey;
    TallyEnd End;
    // Counts items found or named by the source and not written.
    bool ItemNotWritten;
};

// In the order the log lists them.
inline constexpr std::array<TallyEntry, 19> kTallyEntries{{
    {&SplitTally::UnreadableRows, sid::UnreadableItems, "\t\t", "unreadable",
     TallyEnd::InLostSentence, true},
    {&SplitTally::UnreadableNodes, sid::UnreadableItems, "\t\t", "unreadable",
     TallyEnd::InLostSentence, true},
    {&SplitTally::MissingItems, sid::MissingItems, "\t\t", "missing", TallyEnd::InLostSentence,
     true},
    {&SplitTally::ItemsWithoutDestination, sid::ItemsWithoutFolder, "\t",
     "items_without_destination", TallyEnd::NamedUnlessFailed, true},
    {&SplitTally::ItemsNotSaved, sid::ItemsNotSaved, "\t\t", "items_not_saved",
     TallyEnd::NamedUnlessFailed, true},
    {&SplitTally::ItemsWrittenIncompletely, sid::ItemsWrittenIncompletely, "\t", "incomplete",
     TallyEnd::Named, false},
    {&SplitTally::ItemsFromOlderCopies, sid::ItemsFromOlderCopies, "\t", "older_copies",
     TallyEnd::Named, false},
    {&SplitTally::ItemsInLostAndFound, sid::ItemsInLostAndFound, "\t", "items_in_lost_and_found",
     TallyEnd::Named, false},
    {&SplitTally::UnreadFolders, sid::UnreadFolders, "\t", "unread_folders", TallyEnd::Named,
     false},
    {&SplitTally::ChecksumFailedBlocks, sid::ChecksumFailedBlocks, "\t", "checksum_failed_blocks",
     TallyEnd::Named, false},
    {&SplitTally::FoldersNotWritten, sid::FoldersNotWritten, "\t", "folders_not_written",
     TallyEnd::Named, false},
    {&SplitTally::ItemsLeftUnwritten, sid::ItemsLeftUnwritten, "\t", "items_left_unwritten",
     TallyEnd::Named, true},
    {&SplitTally::ItemsNotAsListed, sid::ItemsNotAsListed, "\t", "items_not_as_listed",
     TallyEnd::Named, false},
    {&SplitTally::ItemsOnDisputedBlocks, sid::ItemsOnDisputedBlocks, "\t", "disputed_blocks",
     TallyEnd::Named, false},
    {&SplitTally::OlderVersionsSkipped, 0, "", "older_versions_skipped", TallyEnd::Noted, false},
    {&SplitTally::HeldCopiesDeleted, 0, "", "held_copies_deleted", TallyEnd::Noted, false},
    // Said on a line of its own ahead of the losses (ReportEndLines): written, no loss.
    {&SplitTally::RecoveredDeletedItems, 0, "", "recovered_deleted", TallyEnd::Noted, false},
    {&SplitTally::RecoveredItemsAltered, sid::RecoveredItemsAltered, "\t", "recovered_altered",
     TallyEnd::Noted, false},
    // Part of ItemsNotSaved, said by it.
    {&SplitTally::ItemsNotCarried, 0, "", nullptr, TallyEnd::Noted, false},
}};
// Every count is in the table: a count added to the tally without a row fails here.
static_assert(sizeof(SplitTally) == kTallyEntries.size() * sizeof(uint64_t));

}  // namespace pelmora
