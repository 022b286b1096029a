// The split walks: the folders of the scratch index level by level, each folder's item rows
// decoded from the source and handed to the writer of their kind, into the current output
// store; a size split rolls over to the next numbered output when the output grows past the
// limit, a criteria split only at the store's own cap.
//
// One item can have several COMMON rows (versions of its node); a split writes each node once,
// from the row OlderItemRows chooses.
#include <chrono>
#include <cstdio>
#include <exception>
#include <optional>
#include <unordered_set>

#include "platform/DebugTrace.h"
#include "pst/PstItem.h"
#include "scan/ScanIndexDb.h"
#include "scan/SqliteStatement.h"
#include "split/ItemWriters.h"
#include "split/OutputNames.h"
#include "split/PstSplitEngine.h"
#include "split/StoreReasonText.h"
#include "split/damage/ListedRows.h"
#include "split/damage/NodeVersions.h"
#include "state/MainFrame.h"

namespace pelmora {
namespace {

// Mails of one source folder per destination folder in a criteria split of a Unicode source;
// more continue in a numbered sibling.
constexpr uint32_t kMailsPerFolder = 90000;
constexpr uint32_t kOpenByIdFlags = 16;

constexpr const char* kFolderQuery = "SELECT Id, FolderPath, Type FROM FOLDER ORDER BY Level, Id;";
// The top of the user's folders has this node id in every PST; its name varies with the
// language of the program that made the file.
constexpr uint64_t kIpmSubtreeId = 0x8022;
constexpr const char* kTopOfPersonalFolders = "Top of Personal Folders";
constexpr const char* kTopNameQuery = "SELECT FolderName FROM FOLDER WHERE Id = ?1;";
// No index of COMMON starts with ParentId, so finding one folder's items read the whole table,
// once for every folder. An index of folder and row, made once in the scratch file, finds them
// directly in their stored order; being on disk, it takes no memory however many items there are
// (a table of the connection's own would be held in memory whole).
constexpr const char* kFolderItemsIndex =
    "CREATE INDEX IF NOT EXISTS COMMON_PARENT_INDX ON COMMON(ParentId);";
constexpr const char* kItemQuery =
    "SELECT rowid, Id, C4Id, C4IdOffset, C4IdSize, IndexId, IndexIdOffset, IndexIdSize, "
    "C4IdIsDel FROM COMMON WHERE ParentId = ?1 ORDER BY rowid;";
const char* ContainerClassOf(ItemKind type) {
    switch (type) {
        case ItemKind::Appointment:
            return "IPF.Appointment";
        case ItemKind::Contact:
        case ItemKind::DistList:
            return "IPF.Contact";
        case ItemKind::Journal:
            return "IPF.Journal";
        case ItemKind::StickyNote:
            return "IPF.StickyNote";
        case ItemKind::Task:
            return "IPF.Task";
        default:
            return "IPF.Note";
    }
}

// The "/"-ended path of the destination: the stored path without its leading "Root".
std::string DestinationPathOf(const std::string& folderPath) {
    const std::size_t slash = folderPath.find('/');
    if (slash == std::string::npos) return {};
    return folderPath.substr(slash + 1) + "/";
}

// An item's subject as the log names it; empty when it has none.
std::string SubjectOf(const PstItem& item) {
    const bool hasSubject = item.Message && item.Message->Subject && item.Message->Subject->Text;
    return hasSubject ? *item.Message->Subject->Text : std::string();
}

NodeLocator LocatorOfRow(sqlite3_stmt* row, uint64_t folderId) {
    NodeLocator locator;
    locator.BcId = ColumnU64(row, 1);
    locator.ParentId = folderId;
    const BlockRef data{ColumnU64(row, 2), ColumnU64(row, 3),
                        static_cast<uint32_t>(sqlite3_column_int64(row, 4)),
                        static_cast<uint32_t>(sqlite3_column_int64(row, 8) & 0xFF)};
    const BlockRef subnodes{ColumnU64(row, 5), ColumnU64(row, 6),
                            static_cast<uint32_t>(sqlite3_column_int64(row, 7)), 0};
    if (data.C4Id != 0) locator.DataBlock = data;
    // A subnode block the scan did not find has no offset and no size.
    if (subnodes.C4Id != 0 && subnodes.Size != 0) locator.SubnodeBlock = subnodes;
    locator.SubnodeListLost = subnodes.C4Id != 0 && subnodes.Size == 0;
    return locator;
}

}  // namespace

// One walk serves both options and both layouts; what differs is named where it happens.
class SplitWalk {
  public:
    SplitWalk(PstSplitEngine& engine, bool bySize)
        : engine_(engine),
          frame_(*engine.MainFrame),
          index_(ScanIndexOf(frame_)),
          bySize_(bySize) {}

    void Run() {
        Start();
        if (engine_.Results.LastSplitFailure.empty() && !frame_.Run.StopRequested) WalkFolders();
        // A failed look-up read as a block the file lacks: what was written from then on may
        // lack what the file holds.
        if (const std::string failure = engine_.BlockLookupFailure(); !failure.empty())
            Fail(UiText(frame_.Ui, sid::IndexNotReadReason, {failure}));
        End();
    }

  private:
    PstSplitEngine& engine_;
    CMainFrame& frame_;
    ScanIndexDb& index_;
    const bool bySize_;
    // Embedded messages met while an item is decoded are written into the output's holding
    // folder ("Deleted Items") first; the outer item's writer then attaches and removes them.
    std::optional<EmbeddedMessageWriter> sink_;
    bool outputOpen_ = false;
    // An output that nothing was handed to is never full: its next item goes into it, so a
    // limit below an empty store's size still gives one item per output, never empty ones.
    bool outputHasItems_ = false;
    std::unordered_set<int64_t> olderVersions_;
    // What the damage survey read of the live contents tables, and the items settled.
    std::optional<ListedRows> listed_;
    std::string topFolderName_;
    // The last row handed to its writer in the folder being walked (0: none yet), and the items
    // a failure kept the walk from reaching.
    int64_t lastRow_ = 0;
    uint64_t unreached_ = 0;

    // The current source folder's destination; after a roll-over or a continuation it is made
    // again only when an item needs it, so no output keeps a folder it got nothing for.
    FolderDispatch destination_;
    bool destinationPending_ = false;
    std::string containerClass_;
    std::string folderPath_;

    void Fail(const std::string& why) {
        if (engine_.Results.LastSplitFailure.empty()) engine_.Results.LastSplitFailure = why;
    }
    // That an output could not be made, and the system's reason where its folder gives one.
    void FailOutput(int reasonId) {
        const std::string& path = frame_.Job.OutputPstPathBase;
        // The folder's own problem says most; else the store's reason for refusing the file.
        std::string problem = OutputFolderProblem(frame_.Ui, path);
        if (problem.empty()) problem = StoreReasonText(frame_.Ui, engine_.Output.LogonRefusal);
        Fail(UiText(frame_.Ui, reasonId, {path}) + (problem.empty() ? "" : ": " + problem));
    }
    bool Criteria() const { return !bySize_; }

    void Start() {
        engine_.Output.OutlookUsesUnicode = frame_.OutlookUsesUnicode;
        if (engine_.Writers != nullptr) sink_.emplace(engine_, *engine_.Writers);
        engine_.Item.CurrentItem = nullptr;
        engine_.Item.TempFileList.clear();
        engine_.Item.AttachedMails.clear();
        engine_.Item.HasAttachedMails = false;
        index_.OpenOrCreate(frame_.Scan.IndexPath);
        if (!index_.IsOpen())
            return Fail(UiText(frame_.Ui, sid::IndexNotOpenedReason, {index_.LastError}));
        if (!engine_.LoadFailedChecksumBlocks())
            return Fail(UiText(frame_.Ui, sid::IndexNotReadReason, {index_.LastError}));
        if (!engine_.LoadSourceNamedPropMap(frame_))
            return Fail(UiText(frame_.Ui, sid::IndexNotReadReason, {index_.LastError}));
        engine_.CountChecksumFailures(engine_.TakeChecksumFailedReads(),
                                      frame_.Ui.Text(sid::ChecksumFailedNameMap));
        engine_.LoadSourceBlocks();
        // By mail ID and chosen folders split from the tables the scan-mode run built for the
        // user's choice.
        if (frame_.Job.Mode != SplitMode::MailId && frame_.Job.Mode != SplitMode::Folders &&
            !engine_.RunExtractionSequence()) {
            return Fail(UiText(frame_.Ui, sid::IndexNotReadReason, {index_.LastError}));
        }
        // The extraction decoded every version of every node to sort them; the walk reads
        // again what it writes.
        engine_.DropChecksumFailedReads();
        if (frame_.Run.PollStop()) return;
        // Which version of each item is live is decided before anything is counted of it.
        auto older = OlderItemRows(engine_, index_.Handle);
        if (!older)
            return Fail(
                UiText(frame_.Ui, sid::IndexNotReadReason, {sqlite3_errmsg(index_.Handle)}));
        olderVersions_ = std::move(*older);
        // What the source lost before any item is written: unreadable nodes, items its folders
        // name but the file no longer holds.
        listed_.emplace(index_.Handle);
        if (!listed_->Sound())
            return Fail(
                UiText(frame_.Ui, sid::IndexNotReadReason, {sqlite3_errmsg(index_.Handle)}));
        if (!engine_.SurveyDamage([this](uint64_t folder) { return Selected(folder); },
                                  olderVersions_, *listed_))
            return Fail(UiText(frame_.Ui, sid::IndexNotReadReason, {index_.LastError}));
        if (frame_.Run.PollStop()) return;
        const std::optional<std::string> topName = TopFolderName();
        if (!topName)
            return Fail(
                UiText(frame_.Ui, sid::IndexNotReadReason, {sqlite3_errmsg(index_.Handle)}));
        topFolderName_ = *topName;
        engine_.Output.OutputStem = OutputStemOf(frame_.Job.OutputPstPathBase);
        engine_.Output.OutputNumber = 0;
        const bool opened =
            bySize_ ? engine_.OpenNextOutputStoreBySize() : engine_.OpenOutputStore();
        if (!opened) return FailOutput(sid::OutputNotCreatedReason);
        outputOpen_ = true;
    }

    void WalkFolders() {
        if (sqlite3_exec(index_.Handle, kFolderItemsIndex, nullptr, nullptr, nullptr) != SQLITE_OK)
            return Fail(
                UiText(frame_.Ui, sid::IndexNotReadReason, {sqlite3_errmsg(index_.Handle)}));
        int result = SQLITE_OK;
        StatementPtr folders = PrepareStatement(index_.Handle, kFolderQuery, result);
        StatementPtr items = PrepareStatement(index_.Handle, kItemQuery, result);
        if (!folders || !items)
            return Fail(
                UiText(frame_.Ui, sid::IndexNotReadReason, {sqlite3_errmsg(index_.Handle)}));
        while ((result = sqlite3_step(folders.get())) == SQLITE_ROW) {
            const uint64_t id = ColumnU64(folders.get(), 0);
            const auto* path = sqlite3_column_text(folders.get(), 1);
            const std::string folderPath = path ? reinterpret_cast<const char*>(path) : "";
            const auto type = static_cast<ItemKind>(sqlite3_column_int64(folders.get(), 2));
            if (!WalkFolder(id, folderPath, type, items.get()) || frame_.Run.PollStop() ||
                !outputOpen_) {
                return CountUnreached(id, folders.get(), items.get());
            }
        }
        if (result != SQLITE_DONE)
            Fail(UiText(frame_.Ui, sid::IndexNotReadReason, {sqlite3_errmsg(index_.Handle)}));
    }

    // A split that a failure ended (a full disk, an output that could not be finished) did not
    // reach the rest of the source: each item it would still have written is counted as not
    // saved, so that the report's count is every item the split did not write, not the one it
    // ended at. The rows it met in the folder it ended in are passed over; a stopped split
    // counts nothing more.
    void CountUnreached(uint64_t folderId, sqlite3_stmt* folders, sqlite3_stmt* items) {
        if (engine_.Results.LastSplitFailure.empty() || frame_.Run.StopRequested) return;
        // Nothing more goes to the store: the writers only say which items they would write.
        destination_.ReleaseDispatch();
        engine_.Output.TargetItems.ReleaseDispatch();
        for (uint64_t folder = folderId;; folder = ColumnU64(folders, 0)) {
            if (Selected(folder)) {
                sqlite3_reset(items);
                BindU64(items, 1, folder);
                while (sqlite3_step(items) == SQLITE_ROW && !frame_.Run.PollStop()) {
                    if (folder != folderId || sqlite3_column_int64(items, 0) > lastRow_)
                        CountUnreachedRow(items, folder);
                }
            }
            if (frame_.Run.PollStop() || sqlite3_step(folders) != SQLITE_ROW) break;
        }
        if (unreached_ != 0)
            engine_.Results.NoteLoss(
                UiText(frame_.Ui, sid::ItemsNotReached, {std::to_string(unreached_)}));
    }

    // An item counts where the walk would have handed it to its writer. Only a filter (dates,
    // mail IDs) needs the item decoded to tell.
    void CountUnreachedRow(sqlite3_stmt* row, uint64_t folderId) {
        if (olderVersions_.contains(sqlite3_column_int64(row, 0))) return;
        const bool filtered = frame_.Job.ItemFilterActive && (frame_.Job.Mode == SplitMode::Date ||
                                                              frame_.Job.Mode == SplitMode::MailId);
        if (!filtered || engine_.Writers == nullptr) {
            ++unreached_;
            return;
        }
        const NodeLocator locator = LocatorOfRow(row, folderId);
        engine_.Item.CurrentLocator = locator;
        engine_.Item.EmbeddedSink = nullptr;
        std::unique_ptr<PstItem> item = engine_.ParseItemNode(locator);
        engine_.DropChecksumFailedReads();
        if (!item) {
            ++engine_.Results.Tally.UnreadableRows;
            return;
        }
        const uint64_t taken = engine_.Item.ItemsWithoutStore;
        try {
            WriteItemOfKind(*engine_.Writers, engine_, destination_, *item, 0);
        } catch (const std::exception&) {
            // A writer that throws would have lost this item too: it stays counted as found.
        }
        if (engine_.Item.ItemsWithoutStore != taken) ++unreached_;
    }

    bool Selected(uint64_t folderId) const {
        if (bySize_ || !frame_.Job.UseFolderSelection) return true;
        // A folder the tree does not show has no tick and is not chosen.
        const auto tick = frame_.Job.FolderTicks.find(folderId);
        return tick != frame_.Job.FolderTicks.end() && tick->second == TickState::Ticked;
    }

    // The name of the top of the source's folders, empty when it has no row; none when the
    // index could not be read.
    std::optional<std::string> TopFolderName() {
        int result = SQLITE_OK;
        StatementPtr query = PrepareStatement(index_.Handle, kTopNameQuery, result);
        if (!query) return std::nullopt;
        BindU64(query.get(), 1, kIpmSubtreeId);
        result = sqlite3_step(query.get());
        if (result == SQLITE_DONE) return std::string();
        if (result != SQLITE_ROW) return std::nullopt;
        const auto* name = sqlite3_column_text(query.get(), 0);
        return std::string(name ? reinterpret_cast<const char*>(name) : "");
    }

    // The top of the source's folders, whatever its name ("Outlook データ ファイルのトップ",
    // "Top of Outlook data file"), is the output's top, as "Top of Personal Folders" is.
    void PrepareDestination(const std::string& folderPath) {
        engine_.Output.FolderPathList.clear();
        engine_.SplitFolderPath(DestinationPathOf(folderPath));
        auto& list = engine_.Output.FolderPathList;
        if (!topFolderName_.empty() && !list.empty() && list.front() == topFolderName_) {
            list.front() = kTopOfPersonalFolders;
        }
    }

    void MakeDestination() {
        destination_ = engine_.GetOrCreateTargetFolder(containerClass_);
        engine_.Output.TargetItems = ItemCollectionDispatch(destination_.GetItems().Value);
        destinationPending_ = false;
    }

    // False when the walk must end (the index failed, or no output could be opened).
    bool WalkFolder(uint64_t folderId, const std::string& folderPath, ItemKind type,
                    sqlite3_stmt* items) {
        lastRow_ = 0;
        if (!Selected(folderId)) return true;
        engine_.Results.WalkedFolders.push_back(uint32_t(folderId));
        folderPath_ = folderPath;
        containerClass_ = ContainerClassOf(type);
        engine_.Item.SourceFolderPath = folderPath;
        PrepareDestination(folderPath);
        if (!RollOverIfFull()) return false;
        MakeDestination();
        uint32_t mailCount = 0;
        uint32_t continuation = 0;

        sqlite3_reset(items);
        BindU64(items, 1, folderId);
        int result = SQLITE_OK;
        while ((result = sqlite3_step(items)) == SQLITE_ROW) {
            if (olderVersions_.contains(sqlite3_column_int64(items, 0))) {
                ++engine_.Results.Tally.OlderVersionsSkipped;
                continue;
            }
            // The size is tested before each row rather than after it, so that a split never
            // ends with an output that nothing was written to.
            if (!RollOverIfFull()) return false;
            lastRow_ = sqlite3_column_int64(items, 0);
            const bool wroteMail = WriteRow(items, folderId);
            // A save the store refused (a full disk) ends the split.
            if (!engine_.Results.LastSplitFailure.empty()) return false;
            if (frame_.Run.PollStop()) break;
            if (wroteMail && Criteria() && engine_.Reader.Layout.IsUnicode() &&
                ++mailCount >= kMailsPerFolder) {
                // The folder goes on in a sibling named after it with a number: Inbox1, ...
                PrepareDestination(folderPath + std::to_string(++continuation));
                destination_.ReleaseDispatch();
                engine_.Output.TargetItems.ReleaseDispatch();
                destinationPending_ = true;
                mailCount = 0;
            }
        }
        if (result != SQLITE_DONE && result != SQLITE_ROW) {
            Fail(UiText(frame_.Ui, sid::IndexNotReadReason, {sqlite3_errmsg(index_.Handle)}));
            return false;
        }
        return true;
    }

    // Decodes and writes one row; true when it handed a mail to the mail writer.
    bool WriteRow(sqlite3_stmt* row, uint64_t folderId) {
        const NodeLocator locator = LocatorOfRow(row, folderId);
        engine_.Item.CurrentLocator = locator;
        engine_.Item.HasToRecipient = engine_.Item.HasCcRecipient = false;
        engine_.Item.HasOriginatorRecipient = engine_.Item.HasBccRecipient = false;
        // Embedded messages are held only for an item that will be written.
        if (destinationPending_) MakeDestination();
        engine_.Item.EmbeddedSink = destination_.IsEmpty() || !sink_ ? nullptr : &*sink_;
        engine_.DropChecksumFailedReads();
        const uint64_t writtenBefore = WrittenItems();
        const uint64_t lostBefore = engine_.Results.Tally.ItemsLost();
        std::unique_ptr<PstItem> item = engine_.ParseItemNode(locator);
        engine_.Item.EmbeddedSink = nullptr;
        // A recovered deleted item is written with what is left of it, and what it lacks is
        // said of it apart from the losses (NoteRecoveredAltered).
        const bool recovered = item && engine_.RecoveredDeletedItem(locator.BcId, *listed_);
        const bool partsLost = recovered && !item->UnreadParts.empty();
        if (recovered) item->UnreadParts.clear();
        bool wroteMail = false;
        // Items found in free space are written as live ones are (IncludeDeletedItems).
        if (!item) {
            ++engine_.Results.Tally.UnreadableRows;
        } else if (destination_.IsEmpty()) {
            ++engine_.Results.Tally.ItemsWithoutDestination;
        } else if (engine_.Writers != nullptr) {
            outputHasItems_ = true;
            const uint64_t refused = engine_.Results.Tally.StoreRefusals();
            engine_.Item.CurrentItem = item.get();
            try {
                WriteItemOfKind(*engine_.Writers, engine_, destination_, *item, 0);
                wroteMail = item->Kind == ItemKind::Mail;
            } catch (const std::exception&) {
                // A writer that throws loses this item only: it is counted and named, never
                // taken for one the job left out.
                if (WrittenItems() == writtenBefore) {
                    ++engine_.Results.Tally.ItemsLeftUnwritten;
                    engine_.Results.NoteLoss(
                        UiText(frame_.Ui, sid::ItemNotWrittenIn, {folderPath_, SubjectOf(*item)}));
                }
            }
            engine_.Item.CurrentItem = nullptr;
            if (engine_.Results.Tally.StoreRefusals() != refused)
                Fail(UiText(frame_.Ui, sid::ItemRefusedReason, {frame_.Job.OutputPstPathBase}));
        }
        const bool written = WrittenItems() != writtenBefore;
        const std::vector<uint64_t> failed = engine_.TakeChecksumFailedReads();
        RowOutcome outcome = written ? RowOutcome::Written
                             : engine_.Results.Tally.ItemsLost() != lostBefore
                                 ? RowOutcome::Counted
                                 : RowOutcome::LeftOut;
        if (outcome == RowOutcome::LeftOut && item && !recovered &&
            LeftOutOnDamagedValues(locator, *item, failed))
            outcome = RowOutcome::Counted;
        engine_.Results.WalkedRows.push_back(
            {uint32_t(locator.BcId), uint32_t(folderId), outcome,
             written && engine_.Reader.LiveNodeOf(locator.BcId) == nullptr});
        if (recovered)
            NoteRecoveredAltered(*item, written, partsLost, !failed.empty());
        else if (written)
            NoteChecksumFailures(*item, failed);
        if (written) NoteOlderCopy(locator, *item);
        if (written) NoteDataNotAsListed(locator, *item);
        if (written && engine_.RecoveredDeletedItem(locator.BcId, *listed_))
            ++engine_.Results.Tally.RecoveredDeletedItems;
        DeleteUnclaimedHeldCopies();
        engine_.Item.AttachedMails.clear();
        engine_.Item.HasAttachedMails = false;
        if (item && engine_.Reader.Layout.IsUnicode() && engine_.Output.AutoSplitAtCap)
            ++engine_.Output.ItemsSinceSizeCheck;
        return wroteMail;
    }

    uint64_t WrittenItems() const {
        uint64_t written = 0;
        for (uint32_t count : engine_.Results.WrittenItemCounts) written += count;
        return written;
    }

    // The blocks of a written item (its own, its recipient and attachment tables, its
    // attachments and embedded messages, its values kept in the source) that were read
    // despite a failed checksum are counted, and the item is named with its folder. An item
    // left out (filtered, unreadable, not saved) wrote nothing of them.
    void NoteChecksumFailures(const PstItem& item, const std::vector<uint64_t>& failed) {
        if (failed.empty()) return;
        engine_.CountChecksumFailures(
            failed, UiText(frame_.Ui, sid::ChecksumFailedItemIn, {folderPath_, SubjectOf(item)}));
    }

    // An item the job's criteria (dates, mail IDs) left out, tested on values that cannot be
    // trusted: some could not be read, a block was read despite a failed checksum, or its data
    // says of it other than its folder's contents table. Whether it lies within the criteria is
    // not known, so it is counted and named as not written rather than taken for one the job
    // did not ask for.
    bool LeftOutOnDamagedValues(const NodeLocator& locator, const PstItem& item,
                                const std::vector<uint64_t>& failed) {
        if (!frame_.Job.ItemFilterActive ||
            (frame_.Job.Mode != SplitMode::Date && frame_.Job.Mode != SplitMode::MailId))
            return false;
        if (!item.UnreadParts.empty() || !failed.empty()) {
            ++engine_.Results.Tally.ItemsLeftUnwritten;
            engine_.Results.NoteLoss(UiText(frame_.Ui, sid::ItemCriteriaOnDamagedValues,
                                            {folderPath_, SubjectOf(item)}));
            return true;
        }
        // Values read whole that are not the item's: named as its folder's table lists it.
        // Values the criteria do not test (its flags) leave them as sound as they were.
        const DataAsListed listed = DataNotAsListed(*listed_, locator.BcId, item);
        if (listed.Mismatch <= ListedMismatch::OtherValues) return false;
        ++engine_.Results.Tally.ItemsLeftUnwritten;
        engine_.Results.NoteLoss(UiText(frame_.Ui,
                                        listed.Mismatch == ListedMismatch::OtherItem
                                            ? sid::ItemCriteriaOnOtherItemsData
                                            : sid::ItemCriteriaOnDatesNotAsListed,
                                        {folderPath_, listed.ListedSubject}));
        return true;
    }

    // A recovered deleted item written without a part its values name, or from a block that
    // failed its checksum, is named with its folder and counted. Its blocks lie in free space,
    // which the file reuses as it writes: an undamaged file holds such items, so the count is
    // not among those that leave the split incomplete.
    void NoteRecoveredAltered(const PstItem& item, bool written, bool partsLost, bool failed) {
        if (!written || (!partsLost && !failed)) return;
        ++engine_.Results.Tally.RecoveredItemsAltered;
        engine_.Results.NoteLoss(
            UiText(frame_.Ui, sid::RecoveredItemAlteredIn, {folderPath_, SubjectOf(item)}));
    }

    // A live item written from another version than the one the live node B-tree lists: its
    // live data was lost to the damage, and what was written is an older copy of it.
    void NoteOlderCopy(const NodeLocator& locator, const PstItem& item) {
        if (!engine_.Reader.LiveNodeOf(locator.BcId) ||
            IsLiveTreeVersion(engine_.Reader, locator.BcId, locator.DataBlock->C4Id)) {
            return;
        }
        ++engine_.Results.Tally.ItemsFromOlderCopies;
        engine_.Results.NoteLoss(
            UiText(frame_.Ui, sid::ItemFromOlderCopyIn, {folderPath_, SubjectOf(item)}));
    }

    // An item written from the data the live tree gives it that says of itself another subject,
    // class, times or other value than its folder's contents table: the tree gave it another item's
    // data (two items' data swapped) or another version's. Counted once, named as its folder's
    // table lists it; what it lacks, or its older copy, is counted apart.
    void NoteDataNotAsListed(const NodeLocator& locator, const PstItem& item) {
        if (!item.UnreadParts.empty() ||
            !IsLiveTreeVersion(engine_.Reader, locator.BcId, locator.DataBlock->C4Id))
            return;
        const DataAsListed listed = DataNotAsListed(*listed_, locator.BcId, item);
        if (listed.Mismatch == ListedMismatch::None) return;
        ++engine_.Results.Tally.ItemsNotAsListed;
        listed_->Settle(uint32_t(locator.BcId));
        if (listed.Property != 0) {
            char property[16];
            std::snprintf(property, sizeof property, "0x%04X", listed.Property);
            engine_.Results.NoteLoss(UiText(frame_.Ui, sid::ItemValueNotAsListed,
                                            {folderPath_, listed.ListedSubject, property}));
            return;
        }
        engine_.Results.NoteLoss(
            UiText(frame_.Ui, sid::ItemDataNotAsListed, {folderPath_, listed.ListedSubject}));
    }

    // Embedded copies held for an item that its writer did not take (the item was not written,
    // or filtered out) are removed again, so nothing is left behind in "Deleted Items".
    void DeleteUnclaimedHeldCopies() {
        for (const attached_mail& held : engine_.Item.AttachedMails) {
            const Called<DispatchDriver> copy = engine_.Output.RdoSession.OpenItemById(
                held.EntryId, engine_.Output.StoreEntryId, kOpenByIdFlags);
            if (!copy.Ok || copy.Value.IsEmpty()) continue;
            if (MapiItemDispatch(copy.Value).Delete()) ++engine_.Results.Tally.HeldCopiesDeleted;
        }
    }

    // Tests the output's size and opens the next output when it is full; false when the walk
    // must end.
    bool RollOverIfFull() {
        int full = 0;
        if (!outputHasItems_) return true;
        if (bySize_) {
            full = engine_.IsOutputStoreFull(frame_.Job.OutputPstPathBase, 1,
                                             frame_.Job.SplitSizeBytes);
        } else if (engine_.Output.AutoSplitAtCap &&
                   engine_.Output.ItemsSinceSizeCheck > engine_.Output.SizeCheckInterval) {
            full = engine_.IsOutputStoreFull(frame_.Job.OutputPstPathBase, 0, 0);
            engine_.Output.ItemsSinceSizeCheck = 0;
        }
        if (full == 0) return true;
        if (full < 0) {
            Fail(UiText(frame_.Ui, sid::OutputSizeNotReadReason, {frame_.Job.OutputPstPathBase}));
            return false;
        }
        if (bySize_) engine_.RemoveEmptyFolders();
        destination_.ReleaseDispatch();
        outputOpen_ = false;
        // An output that could not be finished ends the split (the engine says why).
        if (!engine_.CloseOutputStore()) return false;
        const bool opened =
            bySize_ ? engine_.OpenNextOutputStoreBySize() : engine_.OpenOutputStore();
        if (!opened) {
            FailOutput(sid::NextOutputNotCreatedReason);
            return false;
        }
        outputOpen_ = true;
        outputHasItems_ = false;
        destinationPending_ = true;
        return true;
    }

    void End() {
        // What the file's own records vouch for against what was written, for a walk that ran
        // to its end: a stopped or failed split is incomplete already.
        if (engine_.Results.LastSplitFailure.empty() && !frame_.Run.StopRequested) {
            const auto start = std::chrono::steady_clock::now();
            const std::size_t rows = engine_.Results.WalkedRows.size();
            if (!engine_.ReconcileWritten([this](uint64_t folder) { return Selected(folder); },
                                          *listed_))
                Fail(UiText(frame_.Ui, sid::IndexNotReadReason, {index_.LastError}));
            // Its cost, for a developer weighing it against the split's.
            OutputDebugLine("reconciliation: " + std::to_string(rows) + " rows, " +
                            std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(
                                               std::chrono::steady_clock::now() - start)
                                               .count()) +
                            " ms");
        }
        // Its statements end before the index closes.
        listed_.reset();
        index_.Close();
        destination_.ReleaseDispatch();
        // Items read after the file was cut short were lost with it.
        engine_.NoteSourceShortfall();
        // An output without an item is never published: not one a stopped run had not yet
        // written into, nor one a roll-over opened for rows that were then all skipped, nor
        // the only output of a run that will not end complete (one the store refused an item
        // of is removed by its closing, which says why). Only a finished split that found
        // nothing to write keeps its single, empty output.
        if (outputOpen_ && !engine_.OpenOutputHoldsItems() &&
            (frame_.Run.StopRequested || !engine_.Output.OutputPaths.empty() ||
             (engine_.SplitCannotEndComplete() && !engine_.OpenOutputRefusedAnItem()))) {
            engine_.DiscardOutputStore();
            outputOpen_ = false;
        }
        if (outputOpen_ || !engine_.Output.RdoSession.IsEmpty()) engine_.CloseOutputStore();
        // Counted once the open output was closed, which asks whether the store refused it
        // an item.
        engine_.Results.Tally.ItemsNotSaved += unreached_;
        // A size split's entry is written once the split has ended (SplitRun.cpp).
        if (!bySize_) engine_.AppendSplitSummary();
        outputOpen_ = false;
        engine_.Output.FolderPathList.clear();
        engine_.Reader.NamedPropMap.reset();
    }
};

void PstSplitEngine::SplitByCriteria() { SplitWalk(*this, false).Run(); }
void PstSplitEngine::SplitBySize() { SplitWalk(*this, true).Run(); }

}  // namespace pelmora
