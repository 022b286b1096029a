// Extraction of folders and items: every node of COMBINED is decoded and becomes a FOLDER row
// (a folder, or a placeholder for a folder that is referred to but not read), a COMMON row (an
// item worth writing) or nothing.
#include <algorithm>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/CodePage.h"
#include "pst/PstItem.h"
#include "scan/FolderExtraction.h"
#include "scan/OrderedPieces.h"
#include "scan/ScanIndexDb.h"
#include "split/CombinedNodeRelations.h"
#include "split/CombinedRowQuery.h"
#include "split/MailIdTexts.h"
#include "split/PstSplitEngine.h"
#include "split/damage/FolderRangeVersions.h"
#include "split/damage/ListedRows.h"
#include "split/damage/LiveFolderVersion.h"
#include "split/damage/NodeVersions.h"
#include "state/MainFrame.h"

namespace pelmora {
namespace {

// Rows read from COMBINED at a time, and handed to one decoding thread at a time.
constexpr std::size_t kRowsPerBatch = 16384;
constexpr std::size_t kRowsPerPiece = 16;

// The items one decoding thread made and the classification is done with. The thread frees
// them itself before its next piece: freeing is a large share of the work, and memory goes
// back fastest to the thread that took it.
class SpentItems {
  public:
    void Add(std::vector<PstSplitEngine::DecodedItem>&& items) {
        std::lock_guard guard(lock_);
        spent_.push_back(std::move(items));
    }
    void Free() {
        std::vector<std::vector<PstSplitEngine::DecodedItem>> spent;
        {
            std::lock_guard guard(lock_);
            spent.swap(spent_);
        }
        // freed here, outside the lock
    }

  private:
    std::mutex lock_;
    std::vector<std::vector<PstSplitEngine::DecodedItem>> spent_;
};

// One piece's decoded items, with the thread that decoded them.
struct DecodedPiece {
    unsigned Worker = 0;
    std::vector<PstSplitEngine::DecodedItem> Items;
};

// One step of the progress bar for an item the scan keeps.
void ShowItemProgress(CMainFrame& frame) {
    if (frame.Job.Mode == SplitMode::MailId) {
        frame.Ui.SetControlText(FormControl::StatusLine, UiText(frame.Ui, sid::GettingEmailIdList));
    } else if (frame.Job.Mode == SplitMode::Folders) {
        frame.Ui.SetControlText(FormControl::StatusLine, UiText(frame.Ui, sid::GettingFolderList));
    } else {
        return;
    }
    frame.Ui.StepProgress(FormControl::ProgressBar);
}

bool HasMailContent(const PstItem& item) {
    if (!item.Attachments.empty()) return true;
    if (!item.Message) return false;
    const PstItemMessage& message = *item.Message;
    return (message.Subject && message.Subject->Text) || message.ConversationTopic ||
           message.Body || message.BodyHtml || message.RtfCompressed;
}

// A message of a class that no writer knows, or whose class could not be read, goes to the
// message writer and is a mail to the split: it is kept, tested and counted as one.
bool IsMailLike(ItemKind kind) {
    return kind == ItemKind::Mail || kind == ItemKind::Other || kind == ItemKind::None;
}

// Items worth a COMMON row. A version found by the version search needs no message part
// except for the mail content test. Only a message node holds an item: another node whose
// data decodes as one was handed a message's block by damage (a block id changed in its
// trailer), and that message is written from its own node, once.
bool IsAcceptedItem(uint64_t node, const PstItem& item, bool messagePartRequired) {
    if (NodeTypeOf(node) != NormalMessageNode) return false;
    if (!IsMailLike(item.Kind)) return item.Message.has_value() || !messagePartRequired;
    // A message that could not be read whole is not known to be empty: it is written with what
    // can be read, and counted as written incompletely.
    if (!item.UnreadParts.empty()) return true;
    if (messagePartRequired && !item.Message) return false;
    return HasMailContent(item);
}

// The folder whose live hierarchy table lists folder, for a folder whose node entry names itself
// or no folder as its parent: none where no live table lists it. Every live table is read once,
// on the first such folder. False when the index failed.
bool FolderListingIt(PstSplitEngine& engine, uint64_t folder, std::optional<uint64_t>& listing) {
    listing.reset();
    auto& listed = engine.Extraction.ListingFolders;
    if (!listed) {
        const SourceReadState& source = engine.Reader;
        std::unordered_map<uint32_t, uint32_t> parents;
        for (const LiveNodeEntry& entry : source.LiveNodes) {
            const uint64_t table = WithNodeType(entry.Node, HierarchyTableNode);
            if (!IsFolderNodeId(entry.Node) || source.LiveNodeOf(table) == nullptr) continue;
            // Only the live tree's own version of the table vouches; the best version is it
            // where it can be read.
            const bool read = engine.ForEachHierarchyTableVersion(
                entry.Node,
                [&](const CombinedRow& version, const std::vector<HierarchyTableRow>& rows) {
                    if (IsLiveTreeVersion(source, table, version.DataBlock.C4Id))
                        for (const HierarchyTableRow& row : rows)
                            if (row.Folder != entry.Node)
                                parents.try_emplace(row.Folder, entry.Node);
                    return false;
                });
            if (!read) return false;
        }
        // The tables were read only to place folders.
        engine.DropChecksumFailedReads();
        listed = std::move(parents);
    }
    const auto at = listed->find(uint32_t(folder));
    if (at != listed->end()) listing = at->second;
    return true;
}

}  // namespace

bool PstSplitEngine::RunExtractionSequence() {
    ScanIndexDb& index = ScanIndexOf(*MainFrame);
    if (!index.ClearExtractedRows() || !index.CreateUnindexedCombined() ||
        !index.CreateCombinedIndex() || !index.InsertLostAndFoundFolder()) {
        return false;
    }
    Extraction.NodeParents.clear();
    Extraction.NodeParents.emplace(kLostAndFoundId, kLostAndFoundId);
    Extraction.ListingFolders.reset();
    if (!ExtractDataFromCombined() || !index.CreateTableIndexes() || !KeepUnreadFoldersInPlace())
        return false;
    if (!MarkDeletedFolders() || !FixRootLevelFolders()) return false;
    Extraction.NodeParents.clear();
    index.HandledFolderIds.clear();
    // A folder counts each of its items once, and an item only where the split writes it: in
    // the folder the live node B-tree gives it, even where an older copy of it is written.
    const std::optional<std::vector<uint64_t>> repeated = index.RepeatedCommonIds();
    if (!repeated) return false;
    const auto older = OlderItemRows(*this, index.Handle, *repeated);
    if (!older || !PlaceOlderCopiesInLiveFolders(index.Handle, Reader, *older)) {
        index.LastError = sqlite3_errmsg(index.Handle);
        return false;
    }
    return index.ComputeFolderPaths(*older) && index.PruneEmptyLostAndFound();
}

bool PstSplitEngine::ExtractDataFromCombined() {
    ScanIndexDb& index = ScanIndexOf(*MainFrame);
    Extraction.PendingStatementCount = 0;
    if (!index.IsOpen()) return false;
    int result = SQLITE_OK;
    StatementPtr query =
        PrepareStatement(index.Handle, std::string(kCombinedColumns) + "COMBINED;", result);
    if (!query) {
        index.LastResult = result;
        index.LastError = sqlite3_errmsg(index.Handle);
        return false;
    }
    auto relations = CombinedNodeRelations::Load(index.Handle);
    auto versions = relations ? FolderRangeVersions::Load(index.Handle) : std::nullopt;
    if (!versions) {
        index.LastError = sqlite3_errmsg(index.Handle);
        return false;
    }
    Extraction.NodeRelations = std::make_shared<const CombinedNodeRelations>(std::move(*relations));
    Extraction.FolderVersions = std::make_shared<const FolderRangeVersions>(std::move(*versions));
    struct ReadOnceReset {
        PstSplitEngine& engine;
        ~ReadOnceReset() {
            engine.Extraction.NodeRelations.reset();
            engine.Extraction.FolderVersions.reset();
        }
    } readOnceReset{*this};
    // Decoding the items is most of the work: it runs ahead on other threads, which find
    // blocks in the index's blocks held in memory, while this thread classifies the rows in
    // their order. Embedded messages handed over as they are decoded keep everything on this
    // thread, as does an index whose blocks are not in memory.
    LoadSourceBlocks();
    std::vector<std::unique_ptr<CodePageConverter>> converters;
    const unsigned threads =
        Extraction.ExtractionThreads != 0 ? Extraction.ExtractionThreads : PieceThreads();
    if (Item.EmbeddedSink == nullptr && Reader.SourceBlocks && threads > 1) {
        for (unsigned i = 0; i < threads; ++i)
            converters.push_back(std::make_unique<CodePageConverter>());
    }
    const BlockSource source = Source();
    // One for each decoding thread; what is left in them at the end is freed here.
    std::vector<SpentItems> spent(converters.size());

    uint64_t previousNode = 0;
    uint64_t previousParent = 0;
    bool failed = false;
    bool stopped = false;
    std::vector<CombinedRow> batch;
    auto decode = [&](std::size_t piece, unsigned worker) {
        DecodedPiece decoded{worker, {}};
        if (converters.empty()) return decoded;
        spent[worker].Free();
        const std::size_t first = piece * kRowsPerPiece;
        for (std::size_t i = first; i < std::min(first + kRowsPerPiece, batch.size()); ++i) {
            const CombinedRow& row = batch[i];
            DecodedItem& item = decoded.Items.emplace_back(DecodeItemNode(
                source, *converters[worker], Reader.LegacyCodePage, Reader.NamedPropMap.get(),
                nullptr, LocatorOf(row, row.ParentId), {}, DecodeScope::Classification));
            // Cut here, so that the classification only adds them.
            if (item.Item && IsMailLike(item.Item->Kind))
                item.MailIds = MailIdEntriesOf(*item.Item, item.Recipients.ByType);
        }
        return decoded;
    };
    auto classify = [&](std::size_t piece, DecodedPiece& decoded) {
        std::vector<DecodedItem>& items = decoded.Items;
        struct HandBack {
            std::vector<SpentItems>& spent;
            DecodedPiece& decoded;
            ~HandBack() {
                if (!decoded.Items.empty()) spent[decoded.Worker].Add(std::move(decoded.Items));
            }
        } handBack{spent, decoded};
        const std::size_t first = piece * kRowsPerPiece;
        for (std::size_t i = first; i < std::min(first + kRowsPerPiece, batch.size()); ++i) {
            const CombinedRow& row = batch[i];
            // Repeats of a node of the version search were handled by it.
            if (VersionSearched(row.NodeId) && row.ParentId != 0 &&
                ((row.NodeId == previousNode && row.ParentId == previousParent) ||
                 Extraction.NodeParents.contains(row.NodeId))) {
                continue;
            }
            if (!ClassifyCombinedNode(row, items.empty() ? nullptr : &items[i - first])) {
                failed = true;
                return false;
            }
            if (Extraction.PendingStatementCount > kRowsPerExtractionCommit) {
                if (!index.FlushRows()) {
                    failed = true;
                    return false;
                }
                Extraction.PendingStatementCount = 0;
            }
            if (MainFrame->Run.PollStop()) {
                stopped = true;
                return false;
            }
            previousNode = row.NodeId;
            previousParent = row.ParentId;
        }
        return true;
    };
    for (;;) {
        batch.clear();
        while (batch.size() < kRowsPerBatch && (result = sqlite3_step(query.get())) == SQLITE_ROW) {
            batch.push_back(ReadCombinedRow(query.get()));
        }
        if (batch.empty()) break;
        const std::size_t pieces = (batch.size() + kRowsPerPiece - 1) / kRowsPerPiece;
        ForEachPieceInOrder<DecodedPiece>(
            pieces, static_cast<unsigned>(std::max<std::size_t>(converters.size(), 1)), decode,
            classify);
        if (failed) return false;
        if (stopped) {
            result = SQLITE_DONE;
            break;
        }
        if (result != SQLITE_ROW) break;
    }
    if (result != SQLITE_DONE) {
        index.LastResult = result;
        index.LastError = sqlite3_errmsg(index.Handle);
        return false;
    }
    query.reset();
    Extraction.PendingStatementCount = 0;
    return index.FlushRows();
}

bool PstSplitEngine::ClassifyCombinedNode(const CombinedRow& row, DecodedItem* decoded) {
    ScanIndexDb& index = ScanIndexOf(*MainFrame);
    CMainFrame& frame = *MainFrame;
    const uint64_t node = row.NodeId;
    const uint64_t parent = row.ParentId;
    if (VersionSearched(node) && parent != 0 && row.DataBlock.C4Id != 0) {
        if (!ResolveMissingParentFolder(node, parent)) return false;
        ++Extraction.PendingStatementCount;
    }

    Item.HasToRecipient = Item.HasCcRecipient = Item.HasOriginatorRecipient = Item.HasBccRecipient =
        false;
    // An item decoded ahead stays with its decoder, which frees it.
    std::unique_ptr<PstItem> parsed;
    PstItem* item = nullptr;
    if (decoded != nullptr) {
        const NodeLocator locator = LocatorOf(row, parent);
        if (locator.DataBlock) Item.CurrentLocator = locator;
        item = decoded->Item.get();
        Item.HasOriginatorRecipient = decoded->Recipients.ByType[0];
        Item.HasToRecipient = decoded->Recipients.ByType[1];
        Item.HasCcRecipient = decoded->Recipients.ByType[2];
        Item.HasBccRecipient = decoded->Recipients.ByType[3];
    } else {
        parsed = ParseItemNode(LocatorOf(row, parent), DecodeScope::Classification);
        item = parsed.get();
    }
    // A message that does not decode gets no row here; the split counts it as unreadable
    // (SurveyDamage), where it also knows which folders the run covers.
    if (item == nullptr) return true;
    if (IsFolderNodeId(node) && !item->Folder) item->Folder.emplace();
    Item.CurrentItem = item;
    struct ItemReset {
        const PstItem*& current;
        ~ItemReset() { current = nullptr; }
    } reset{Item.CurrentItem};

    if (item->Folder) {
        const auto known = Extraction.NodeParents.find(node);
        if (known != Extraction.NodeParents.end() && known->second != kLostAndFoundId) return true;
        const bool completesPlaceholder = known != Extraction.NodeParents.end();
        // A folder whose own name cannot be read is kept as one whose data cannot be read:
        // where the file lists it, under the name its parent's hierarchy table gives, and
        // counted (KeepUnreadFoldersInPlace), empty or not.
        if (!item->DisplayName && node != kRootFolderId && !completesPlaceholder) {
            if (!index.InsertPlaceholderFolder(node)) return false;
            Extraction.NodeParents.emplace(node, kLostAndFoundId);
            return true;
        }
        if (item->DisplayName) {
            const std::string name = PrepareFolderName(*item->DisplayName);
            const auto related = HasChildOrNode(node, parent);
            if (!related) return false;
            if (*related != 0) {
                const uint64_t writtenParent =
                    Extraction.NodeParents.contains(parent) ? parent : kRootFolderId;
                const ItemKind type = item->Kind;
                if (completesPlaceholder) {
                    if (!index.UpdateFolderRow(node, writtenParent, name, type, row.DataBlock.C4Id))
                        return false;
                } else {
                    if (!index.InsertFolderRow(node, writtenParent, name, type, row.DataBlock.C4Id))
                        return false;
                    Extraction.NodeParents.emplace(node, parent);
                }
                if (frame.Job.Mode == SplitMode::Folders) {
                    frame.Ui.SetControlText(FormControl::StatusLine,
                                            UiText(frame.Ui, sid::AddingFolder, {name}));
                    frame.Ui.StepProgress(FormControl::ProgressBar);
                }
            }
        }
    } else if (KeepsMessage(row, *item)) {
        uint64_t writtenParent = parent;
        if (parent == 0) {
            writtenParent = kLostAndFoundId;
        } else if (!Extraction.NodeParents.contains(parent)) {
            if (!index.InsertPlaceholderFolder(parent)) return false;
            Extraction.NodeParents.emplace(parent, kLostAndFoundId);
            if (frame.Job.Mode == SplitMode::Folders) {
                frame.Ui.SetControlText(
                    FormControl::StatusLine,
                    UiText(frame.Ui, sid::AddingFolder, {PlaceholderFolderName(parent)}));
                frame.Ui.StepProgress(FormControl::ProgressBar);
            }
        }
        if (IsMailLike(item->Kind)) {
            if (decoded != nullptr) {
                AddMailIds(decoded->MailIds);
            } else {
                CollectMailAddresses(*item);
            }
        }
        if (!index.InsertCommonRow(node, writtenParent, item->Kind, row.DataBlock,
                                   row.SubnodeBlock)) {
            return false;
        }
        ShowItemProgress(frame);
    }
    ++Extraction.PendingStatementCount;
    return true;
}

bool PstSplitEngine::KeepsMessage(const CombinedRow& row, const PstItem& item) const {
    return !item.Folder && IsAcceptedItem(row.NodeId, item, true) &&
           !Reader.ListedUnderAlteredId(row.NodeId, row.DataBlock.C4Id);
}

std::optional<uint64_t> PstSplitEngine::HasChildOrNode(uint64_t nodeId, uint64_t parentId) {
    if (Extraction.NodeRelations) return Extraction.NodeRelations->ChildOrNode(nodeId, parentId);
    return ScanIndexOf(*MainFrame).HasChildOrNode(nodeId, parentId);
}

bool PstSplitEngine::ResolveMissingParentFolder(uint64_t nodeId, uint64_t parentId) {
    ScanIndexDb& index = ScanIndexOf(*MainFrame);
    CMainFrame& frame = *MainFrame;
    auto related = HasChildOrNode(nodeId, parentId);
    if (!related) return false;
    bool handled = false;
    // The folder is written once, from its live version: a folder moved to another parent
    // leaves its old entry in a stale page of the node B-tree.
    std::vector<FolderVersionRead> folderVersions;
    std::vector<const CombinedRow*> folderRows;

    if (!Extraction.FolderVersions) return false;
    int64_t order = 0;
    for (const CombinedRow& version : Extraction.FolderVersions->Of(nodeId)) {
        const uint64_t versionParent = version.ParentId;
        ++order;
        Item.HasToRecipient = Item.HasCcRecipient = Item.HasOriginatorRecipient =
            Item.HasBccRecipient = false;
        const std::unique_ptr<PstItem> item =
            ParseItemNode(LocatorOf(version, versionParent), DecodeScope::Classification);
        if (!item) continue;
        if (IsFolderNodeId(nodeId) && !item->Folder) item->Folder.emplace();

        if (item->Folder) {
            if (!item->DisplayName) continue;
            folderVersions.push_back(
                {VersionOf(version, order),
                 FolderNaming{PrepareFolderName(*item->DisplayName), item->Kind}});
            folderRows.push_back(&version);
            handled = true;
        } else if (IsAcceptedItem(nodeId, *item, false)) {
            if (versionParent != kLostAndFoundId &&
                !Extraction.NodeParents.contains(versionParent)) {
                if (!index.InsertPlaceholderFolder(versionParent)) return false;
                Extraction.NodeParents.emplace(versionParent, kLostAndFoundId);
            }
            Item.CurrentItem = item.get();
            if (IsMailLike(item->Kind)) CollectMailAddresses(*item);
            Item.CurrentItem = nullptr;
            if (!index.InsertCommonRow(nodeId, versionParent, item->Kind, version.DataBlock,
                                       version.SubnodeBlock)) {
                return false;
            }
            ShowItemProgress(frame);
            handled = true;
        }
    }
    if (const FolderVersionRead* live = LiveFolderVersion(Reader, folderVersions)) {
        const CombinedRow& row = *folderRows[live - folderVersions.data()];
        FolderNaming naming = *live->Naming;
        if (!NameDamagedFolderFromParent(row, naming)) return false;
        uint64_t folderParent = row.ParentId;
        // A folder whose entry names itself, a folder under it, or no folder as its parent
        // stands where its parent's live hierarchy table lists it, as the end of the split
        // holds it.
        const LiveNodeEntry* parentEntry = Reader.LiveNodeOf(folderParent);
        if (Reader.ParentsLeadBackTo(folderParent, nodeId) ||
            (folderParent != kRootFolderId &&
             (parentEntry == nullptr || !IsFolderNodeId(folderParent)))) {
            std::optional<uint64_t> listing;
            if (!FolderListingIt(*this, nodeId, listing)) return false;
            if (listing) folderParent = *listing;
        }
        if (folderParent != parentId) {
            related = HasChildOrNode(nodeId, folderParent);
            if (!related) return false;
        }
        if (*related != 0) {
            const uint64_t writtenParent =
                Extraction.NodeParents.contains(folderParent) ? folderParent : kRootFolderId;
            if (!index.InsertFolderRow(nodeId, writtenParent, naming.Name, naming.Kind,
                                       row.DataBlock.C4Id)) {
                return false;
            }
        }
        // Written or not, the folder is decided: no later row of it is classified again.
        Extraction.NodeParents.emplace(nodeId, folderParent);
    }
    if (!handled) {
        if (*related != 0 && !index.InsertPlaceholderFolder(nodeId)) return false;
        Extraction.NodeParents.emplace(nodeId, parentId);
    }
    return true;
}

}  // namespace pelmora
