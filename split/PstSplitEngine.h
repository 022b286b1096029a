#pragma once
// The working record of one scan or split of one source PST. The reader, the extraction, the
// walks and the writers keep a run's state here; one engine serves both layouts, chosen by
// SourceReadState::Layout.
#include <array>
#include <cstdint>
#include <forward_list>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/UniqueFd.h"
#include "pst/BlockReader.h"
#include "pst/ItemNodeParser.h"
#include "pst/NodeData.h"
#include "split/AutomationWrappers.h"
#include "split/damage/SplitTally.h"
#include "state/UiPort.h"

namespace pelmora {

struct CMainFrame;
class CodePageConverter;
class EmbeddedMessageSink;
class NamedPropMap;
struct PstItem;
struct CombinedRow;
struct FolderNaming;
struct HierarchyTableRow;
class ItemWriters;
class LoadedBlockIndex;
class CombinedNodeRelations;
class FolderRangeVersions;
class FailedChecksumBlocks;
class ListedRows;

// Limits of one output store by the store library's major version: a criteria split of a
// source above SourceThreshold rolls over at StoreCap; a size split never asks for more than
// StoreCap per output.
struct OutputStoreLimits {
    uint64_t SourceThreshold = 0;
    uint64_t StoreCap = 0;
};
OutputStoreLimits OutputStoreLimitsFor(int majorVersion);
// The integer value of the first two characters of a version text; 0 when there is none.
int MajorVersionOf(const std::string& versionText);

// A recipient's type as the store and the source's recipient tables number it; the originator
// has no display text of its own.
enum class RecipientKind : int32_t { Originator = 0, To = 1, Cc = 2, Bcc = 3 };

// The code a held copy of an embedded message is recorded with, by the kind of item written.
enum class AttachedItemCode : int32_t {
    Mail = 1,
    Appointment = 8,
    Contact = 9,
    Journal = 10,
    StickyNote = 11,
    Task = 12,
    DistList = 14,
};

// A recipient split from an item's display-recipient texts, for the item writers.
struct recipient {
    RecipientKind Kind = RecipientKind::To;
    std::string Name;
    std::string Address;
    std::string AddressType;  // "SMTP" or "EX"
};

// An item already written into the output store's holding folder for an embedded message.
struct attached_mail {
    std::string EntryId;
    AttachedItemCode ItemCode = AttachedItemCode::Mail;
    // The decoded message the copy was written from, so that each copy goes to the item whose
    // attachment held it; null when not known.
    const PstItem* Source = nullptr;
    // The store refused a part of the copy: the item it goes with is written incompletely.
    bool Incomplete = false;
};

// Counter slots of SplitResults::SourceItemCounts and SplitResults::WrittenItemCounts.
enum CounterSlot : int {
    MailSlot = 0,
    AppointmentSlot = 1,
    ContactSlot = 2,
    DistListSlot = 3,
    StickyNoteSlot = 4,
    TaskSlot = 5,
    JournalSlot = 6,
};

// A node as the file's node B-tree, reached from the header's root, lists it: the current
// parent and data of an item or a folder, where older copies of its entry may name others.
struct LiveNodeEntry {
    uint32_t Node = 0;
    uint32_t Parent = 0;
    uint64_t DataBlock = 0;     // without the reserved bit 0, as the index keeps block ids
    uint64_t SubnodeBlock = 0;  // the same
};

// A page of the node B-tree, reached from the header's root, whose checksum fails: the split
// used what it lists as it is, and counts it with the nodes it lists (node and parent ids).
struct FailedIndexPage {
    uint64_t PageId = 0;
    uint64_t Offset = 0;
    std::vector<std::pair<uint32_t, uint32_t>> Listed;
};

// The source being read. Written when a run opens its source (OpenSource, the run entries)
// and by LoadNamedPropMap while it loads the name map; read by the block reader and the
// decoder.
struct SourceReadState {
    UniqueFd SourceFd;
    int64_t SourceSize = 0;
    // The size the source's header gives (0 when unread): a file shorter than that was cut
    // off, and SourceShortfall then says so for the report and the run's end.
    uint64_t SourceSizeInHeader = 0;
    std::string SourceShortfall;
    // The size the cut-off source was found with (0 when it was not found cut off).
    uint64_t SourceSizeFound = 0;
    // The nodes the file's node B-tree lists, by node id; set by NoteUnreadableIndexPages.
    // LiveNodesWhole says whether every page of the tree was read.
    std::vector<LiveNodeEntry> LiveNodes;
    bool LiveNodesWhole = false;
    // The pages of the node B-tree that failed their checksum, with what each lists.
    std::vector<FailedIndexPage> FailedIndexPages;
    // The live tree's entry of a node; null when the tree read does not list it.
    const LiveNodeEntry* LiveNodeOf(uint64_t nodeId) const;
    // Whether the live tree's parents lead from parent up to folder itself: the folder names
    // itself, or two or more folders name each other, as their parent, and none of them stands
    // anywhere by its entry.
    bool ParentsLeadBackTo(uint64_t parent, uint64_t folder) const;
    // Whether nodeId, which the live tree does not list, is a node that a page failing its
    // checksum lists under an altered id: the page lists a node with its data block whose id
    // differs from it in one bit. Its versions are those of that live node, which is written
    // in their place.
    bool ListedUnderAlteredId(uint64_t nodeId, uint64_t dataBlock) const;
    PstLayout Layout;
    // The blocks of the frame's open index in memory, once per run (LoadSourceBlocks).
    std::shared_ptr<LoadedBlockIndex> SourceBlocks;
    // The blocks read as they are although their checksum fails, while a split counts them
    // (LoadFailedChecksumBlocks); null when there are none.
    std::shared_ptr<FailedChecksumBlocks> FailedChecksums;
    // BlockSource::CheckTrailers: only the fuzz targets clear it.
    bool CheckTrailers = true;
    uint32_t LegacyCodePage = 1252;  // setting: 8-bit texts of items that name no code page
    std::shared_ptr<CodePageConverter> TextConverter;
    // The source's name-to-id map, and the index candidate LoadNamedPropMap tried last while
    // further candidates remain.
    std::shared_ptr<const pelmora::NamedPropMap> NamedPropMap;
    bool NameMapPending = false;
    int32_t NameMapCandidateIndex = -1;
};

// The scan-mode extraction's working state. Written only by the scan-mode run (ScanPstFile
// and its extraction, fix-up and tree steps).
struct ExtractionState {
    // Node id to parent node id of the folders met.
    std::unordered_map<uint64_t, uint64_t> NodeParents;
    // COMBINED's relations while the extraction runs; without them the index is asked.
    std::shared_ptr<const CombinedNodeRelations> NodeRelations;
    // COMBINED_UNINDEXED's rows by node while the extraction runs, for the version search.
    std::shared_ptr<const FolderRangeVersions> FolderVersions;
    // The folder whose live hierarchy table lists each folder, by folder; read once, when a
    // folder's node entry first names itself or no folder as its parent.
    std::optional<std::unordered_map<uint32_t, uint32_t>> ListingFolders;
    uint32_t PendingStatementCount = 0;
    // Threads that decode items ahead; 0: as many as pay.
    unsigned ExtractionThreads = 0;
    std::map<std::string, TreeItemHandle> FolderTreeItems;  // folder path -> tree item
};

// The output stores of a split. Written by the output-store routines (OutputStores.cpp, the
// destination folders, the empty-folder removal) on the split's thread; the walks move the
// destination (TargetItems) and count rows towards the next size test.
struct OutputStoreState {
    // RunSession is the store session of the whole run, made on the worker when the run
    // starts; RdoSession holds it while an output is open.
    RdoSessionDispatch RunSession;
    RdoSessionDispatch RdoSession;
    FolderDispatch RootFolder;
    // Where new items go: the destination folder's items, or the store's "Deleted Items" for
    // held copies of embedded messages.
    FolderDispatch DeletedItemsFolder;
    ItemCollectionDispatch HoldingItems;
    ItemCollectionDispatch TargetItems;
    std::string StoreEntryId;
    // Why the store refused the last logon (split/StoreReasonText.h), empty when it did not.
    DispatchValue LogonRefusal;
    bool OutlookUsesUnicode = true;
    std::string OutlookVersion;
    // A criteria split rolls over at the store's cap; its walk tests the output's size once
    // more than SizeCheckInterval decoded rows passed.
    bool AutoSplitAtCap = false;
    uint32_t ItemsSinceSizeCheck = 0;
    uint32_t SizeCheckInterval = 5000;
    // Size limits: by default from the store's version; a test may set its own.
    std::optional<OutputStoreLimits> LimitsOverride;
    std::vector<std::string> EmptyFolderIds;
    int32_t OutputFolderItemCount = 0;
    // Components of the source folder path being prepared, top first.
    std::vector<std::string> FolderPathList;
    // The first output path of the run without ".pst"; later outputs are numbered from it.
    std::string OutputStem;
    int32_t OutputNumber = 0;
    // Every output the split of the current source created, in order.
    std::vector<std::string> OutputPaths;
    // The open output: its own name, the partial name it is written under and this run's hold
    // on it, and the written counts and the store's refusals when it was opened.
    std::string OpenOutputPath;
    std::string OpenOutputPartialPath;
    UniqueFd OpenOutputHold;
    std::array<uint32_t, 7> WrittenAtOutputOpen{};
    uint64_t NotSavedAtOutputOpen = 0;
};

// The item being decoded and written. The walks and the classifier reset it before each row,
// the decoder (ParseItemNode) sets the recipient flags and the locator, and the writers fill
// and empty the pending copies and the temporary files.
struct ItemInProgress {
    // The item's recipient table holds a row of that type with name and address.
    bool HasToRecipient = false;
    bool HasCcRecipient = false;
    bool HasOriginatorRecipient = false;
    bool HasBccRecipient = false;
    std::vector<recipient> Recipients;
    std::vector<attached_mail> AttachedMails;
    bool HasAttachedMails = false;
    // Temporary files of the item being written, newest first.
    std::forward_list<std::string> TempFileList;
    NodeLocator CurrentLocator;
    // The source folder (its path in the index) whose items are being written.
    std::string SourceFolderPath;
    const PstItem* CurrentItem = nullptr;
    // Where embedded messages met while decoding go; none when null.
    EmbeddedMessageSink* EmbeddedSink = nullptr;
    // Top-level items a writer took past its filters while no output store was open: the
    // items it would have written.
    uint64_t ItemsWithoutStore = 0;
};

// What the walk did with an item row: wrote it, left it out as the job asked (its criteria), or
// counted it as lost (unreadable, no destination, not saved).
enum class RowOutcome : uint8_t { Written, LeftOut, Counted };
struct WalkedRow {
    uint32_t Node = 0;
    uint32_t Folder = 0;
    RowOutcome Outcome = RowOutcome::Written;
    // Written from a version no entry of the live node B-tree lists.
    bool NoLiveEntry = false;
};
// What the split of one source did. Reset by SplitPstFile, raised by the walks, the output
// stores and the writers; read by the report and the worker's totals.
struct SplitResults {
    // Whether every step of the split ran to its end, and why not.
    bool LastSplitCompleted = false;
    std::string LastSplitFailure;
    // A By Date split that ran to its end and wrote no item: nothing of the source lies within
    // its dates, and its one output is kept empty.
    bool NothingWithinDates = false;
    SplitTally Tally;
    // One log line for each item found unreadable or missing, naming its folder, for each item
    // written without a part or not at all, and for what a block read despite a failed
    // checksum belongs to; the first NamedLossesMax are kept.
    std::vector<std::string> LossNotes;
    static constexpr std::size_t NamedLossesMax = 1000;
    void NoteLoss(std::string line) {
        if (LossNotes.size() < NamedLossesMax) LossNotes.push_back(std::move(line));
    }
    // The failed-checksum blocks counted in Tally.ChecksumFailedBlocks.
    std::set<uint64_t> ChecksumFailedCounted;
    // The nodes counted in Tally.ItemsOnDisputedBlocks.
    std::set<uint64_t> DisputedItemsCounted;
    // What the walk did with each item row it met and the folders it walked, recorded as it
    // wrote: the reconciliation at the split's end holds them against what the file's records
    // vouch for (split/damage/WrittenReconciliation.cpp).
    std::vector<WalkedRow> WalkedRows;
    std::vector<uint32_t> WalkedFolders;
    // Per-file report counters, in CounterSlot order.
    std::array<int32_t, 7> SourceItemCounts{};
    std::array<uint32_t, 7> WrittenItemCounts{};
};

class PstSplitEngine {
  public:
    PstSplitEngine() = default;
    PstSplitEngine(const PstSplitEngine&) = delete;
    PstSplitEngine& operator=(const PstSplitEngine&) = delete;

    // Run context, set by the run entries and the walks: the frame holds the job's settings
    // and the scratch index; the writers of the source's layout; whether the run's end is
    // reported to the frame; the folder of the writers' temporary files.
    CMainFrame* MainFrame = nullptr;
    ItemWriters* Writers = nullptr;
    bool NotifyFrame = true;
    std::string TempFolderUtf8;

    SourceReadState Reader;
    ExtractionState Extraction;
    OutputStoreState Output;
    ItemInProgress Item;
    SplitResults Results;

    // The source as the reader sees it: this run's file, the frame's encoding and scratch
    // index (its blocks in memory once loaded). Block reads need a frame; without one they
    // give nothing.
    BlockSource Source() const;
    // Loads the blocks of the frame's open index into memory, once per run: a run's index
    // never changes while it reads. OpenSource drops them, as does the end of a run. Without
    // them (not loaded, or the index's blocks do not fit the memory form) blocks are looked
    // up in SQLite.
    void LoadSourceBlocks();
    // Why a look-up of a block in the run's index failed since the index was opened (its
    // answer, "no such block", may have dropped what the file holds); empty when none did.
    std::string BlockLookupFailure();
    // Reads the index's list of blocks whose only copy failed its checksum, so that reads of
    // them are noted from here on (split/damage/ChecksumFailures.cpp). The split counts such a
    // block only where it used it: CountChecksumFailures takes the blocks read since the last take
    // that were not counted yet, counts them and names what they belong to in the log;
    // DropChecksumFailedReads forgets reads of what the split did not use.
    // False when the index could not be read.
    bool LoadFailedChecksumBlocks();
    // Whether the block is one of those, as the reader tells them: by offset and size.
    bool ReadDespiteFailedChecksum(const BlockRef& block) const;
    std::vector<uint64_t> TakeChecksumFailedReads();
    void DropChecksumFailedReads() { TakeChecksumFailedReads(); }
    void CountChecksumFailures(const std::vector<uint64_t>& blocks, std::string owner);

    // Block reader. Each returns the decoded bytes, or nothing on any failure.
    std::vector<uint8_t> ReadBlock(uint64_t offset, uint32_t size, bool decode, uint8_t allowance,
                                   uint64_t blockId);
    std::vector<uint8_t> ReadBlockDecodeFirst(uint64_t offset, uint32_t size, uint64_t blockId);

    // Subnode lists.
    std::vector<SubnodeEntry> ReadSubnodeList(const BlockRef& subnodeBlock);
    std::vector<SubnodeEntry> ReadSubnodeListWithoutTables(const BlockRef& subnodeBlock);
    std::vector<SubnodeEntry> FindSubnode(uint64_t nodeId, const BlockRef& subnodeBlock);

    // Item writers: appends a record per ";"-separated name of a display text too long to put
    // whole; queues a temporary file of the item for deletion.
    void SplitRecipientString(std::string_view text, RecipientKind kind);
    void QueueTempFileForDeletion(std::forward_list<std::string>& list, std::string path);

    // The split of one source (split/SplitRun.cpp): opens the source, runs the walk of the
    // job's option and reports the end to the frame unless notify is false (a job of several
    // files). SplitResults::LastSplitCompleted tells whether every step of it ran to its end.
    void SplitPstFile(CMainFrame& frame, bool notify);
    // Whether the split so far was stopped, ended on a failure, met a source cut short, left
    // out an item it found, wrote one without a part of it, or read a block that failed its
    // checksum: a split that cannot end complete.
    bool SplitCannotEndComplete() const;
    // Whether the split so far is a By Date split that can end complete and has written no item.
    bool WroteNothingWithinDates() const;
    void SplitByCriteria();
    void SplitBySize();

    // Output stores (split/OutputStores.cpp); each opener answers true when the output is open.
    // IsOutputStoreFull answers 1 full, 0 not full, -1 when the file's size cannot be read.
    // An output is written under its partial name and gets its own name only when
    // CloseOutputStore finished it with every item handed to it saved; one that could not be
    // finished, or that the store refused an item of, is removed, its items are counted as not
    // saved, SplitResults::LastSplitFailure says why, and CloseOutputStore answers false.
    bool OpenOutputStore();
    bool OpenNextOutputStoreBySize();
    bool OpenOutputStoreFolders();
    int IsOutputStoreFull(const std::string& path, int32_t useLimit, int64_t limit);
    bool CloseOutputStore();
    // Whether an item was written into the open output since it was opened, and whether the
    // store refused one.
    bool OpenOutputHoldsItems() const;
    bool OpenOutputRefusedAnItem() const;
    // Closes the open output and removes it rather than giving it its own name: for an output
    // that holds no item and is not the one a finished split owes its user.
    void DiscardOutputStore();
    OutputStoreLimits CurrentLimits() const;

    // Destination folders (split/DestinationFolders.cpp).
    std::string SplitFolderPath(const std::string& path);
    FolderDispatch GetOrCreateTargetFolder(const std::string& containerClass);

    // Empty-folder removal at a size roll-over (split/EmptyFolderRemoval.cpp).
    void CollectEmptyFolders(FolderDispatch folder);
    void CountSubtreeItems(const FolderDispatch& folder);
    void RemoveEmptyFolders();

    // The per-file report of a criteria split and of a size split (split/SplitSummary.cpp),
    // and the lines that end every file's entry: the deleted items recovered, the source's
    // shortfall and what was not written, and why. A split stopped before it kept any output
    // says just that, in place of output lines and counts of nothing.
    void AppendSplitSummary();
    void AppendSizeSplitSummary();
    bool StoppedBeforeAnyOutput() const;
    std::string ReportEndLines() const;
    // SourceReadState::SourceShortfall as the report and the run's end give it: for a source
    // cut off, with the count of the items its folders' contents tables name and it no longer
    // holds, where they name any.
    std::string SourceShortfallText() const;

    // Item decoding. ParseItemNode turns one node into an item record (null when its data
    // cannot be read as a property context); embedded messages met on the way go to
    // ItemInProgress::EmbeddedSink when one is set. A classification (the extraction's) leaves
    // the bytes only a writer needs unread. LoadNamedPropMap tries the next name-map candidate
    // of the index: true when it gave the map.
    std::unique_ptr<PstItem> ParseItemNode(const NodeLocator& locator,
                                           DecodeScope scope = DecodeScope::WholeItem);
    // What ParseItemNode does, on any thread: decodes through source with the given converter,
    // starting from the recipient completeness given.
    struct DecodedItem {
        std::unique_ptr<PstItem> Item;
        RecipientCompleteness Recipients;
        // A mail's addresses as the extraction collects them, when it decoded the mail ahead.
        std::vector<std::string> MailIds;
    };
    static DecodedItem DecodeItemNode(const BlockSource& source, CodePageConverter& converter,
                                      uint32_t legacyCodePage, const pelmora::NamedPropMap* names,
                                      EmbeddedMessageSink* sink, const NodeLocator& locator,
                                      RecipientCompleteness recipients, DecodeScope scope);
    bool LoadNamedPropMap();

    // The run's source: OpenSource opens JobSettings::SourcePstPath for reading and takes the
    // layout the detection found (false when the file cannot be opened); LoadSourceNamedPropMap
    // loads the name-to-id map from the first index candidate that decodes and hands it to the
    // frame (false when the index could not be read for its candidates).
    bool OpenSource(const CMainFrame& frame);
    bool LoadSourceNamedPropMap(CMainFrame& frame);
    // Sets SourceReadState::SourceShortfall when the open source is now shorter than its
    // header says: when the split starts, and again before its report, as the file may be cut
    // while it is read.
    void NoteSourceShortfall();
    // Sets SourceReadState::SourceShortfall when a page of the file's node or block B-tree,
    // from the header's roots down, is not a page of its kind: the file was zeroed or
    // overwritten there, and what the index held below it may be missing. Without blockTree
    // only the node B-tree is walked, for its entries: the scan-mode run needs no more, and
    // the block B-tree has about ten times its pages.
    void NoteUnreadableIndexPages(bool blockTree = true);
    // A node that the node B-tree, read whole, does not list (nor, once the damage survey read
    // them, a live folder's contents table) is a deleted item the scan found
    // in free space and recovers with what is left of it: the file has since reused the space
    // of its parts, so what it lacks, what of it fails its checksum and a version of it that
    // does not decode were not lost to damage. A node the live tree or a live contents table
    // lists (or the tree may list, where it could not be read whole) is a live item, and each
    // of those is counted.
    bool RecoveredDeletedItem(uint64_t nodeId, ListedRows& listed) const;
    // Counts, in SplitResults::Tally, the message nodes that do not decode and the items that
    // folders' contents tables name but the file no longer holds, and the blocks the scan
    // took with a failed checksum; names each lost item in SplitResults::LossNotes. Needs the
    // open index with its extraction tables; folderWanted tells which folders the run covers,
    // older the COMMON rows that are not the version of their node the split writes. What it
    // reads of the live contents tables, and the items it settled, go to listed.
    bool SurveyDamage(const std::function<bool(uint64_t folderId)>& folderWanted,
                      const std::unordered_set<int64_t>& older, ListedRows& listed);
    // Counts the node B-tree pages NoteUnreadableIndexPages found with a failed checksum,
    // naming the items and folders each lists that the run covers.
    void CountFailedIndexPages(const std::function<bool(uint64_t folderId)>& folderWanted);
    // Counts, in Tally.ItemsOnDisputedBlocks, the live items within folderWanted whose trees
    // name a block the file's block B-tree disputes (split/damage/DisputedBlocks.cpp), and
    // names each with the block. Needs the open index.
    void CountDisputedBlocks(const std::function<bool(uint64_t folderId)>& folderWanted);
    // Holds what the file's own records vouch for (the live node B-tree, the live hierarchy
    // and contents tables), within the folders the run covers, against what the walk recorded
    // as written: each folder present, each item written once, in its folder, from a version
    // the live tree lists. Counts and names each difference no earlier stage counted. False
    // when the index could not be read.
    bool ReconcileWritten(const std::function<bool(uint64_t folderId)>& folderWanted,
                          ListedRows& listed);

    // Scan-mode run: extraction of folders and items from the index, folder fix-ups and
    // paths, the folder tree and the mail addresses for the user's choice. Each step that
    // touches the index is false when SQLite refused a statement (the index's LastError says
    // why).
    void ScanPstFile(CMainFrame& frame);
    bool RunExtractionSequence();
    bool ExtractDataFromCombined();
    // decoded, when given, is the row's item decoded ahead (with all recipient flags cleared
    // first), in place of decoding it here.
    bool ClassifyCombinedNode(const CombinedRow& row, DecodedItem* decoded = nullptr);
    // Whether the extraction gives a message version, decoded from row, a row of its own: not a
    // mail without content, nor a copy the live tree lists under an altered id.
    bool KeepsMessage(const CombinedRow& row, const PstItem& item) const;
    std::optional<uint64_t> HasChildOrNode(uint64_t nodeId, uint64_t parentId);
    bool ResolveMissingParentFolder(uint64_t nodeId, uint64_t parentId);
    // Moves the folders met only as a parent out of Lost&Found, to the parent the file lists
    // them under, named as their own data or their parent's hierarchy table names them; those
    // whose own data could not be read are listed in UNREAD_FOLDER for the split to count.
    bool KeepUnreadFoldersInPlace();
    // The rows of parent's hierarchy table in each version of it the file holds that can be
    // read, best first by the one version rule (the live tree's own first); visit returns false
    // to stop. False when the index failed.
    bool ForEachHierarchyTableVersion(
        uint64_t parent,
        const std::function<bool(const CombinedRow& version,
                                 const std::vector<HierarchyTableRow>& rows)>& visit);
    // The row of folder in the hierarchy table of parent, from the live version of that table
    // that lists it (split/FolderNaming.cpp); none when no version lists it. False when the
    // index failed.
    bool FolderNamingInParent(uint64_t parent, uint64_t folder,
                              std::optional<FolderNaming>& naming);
    // Where the version's own block failed its checksum, naming takes the name (and a kind it
    // gives) from the version's parent's hierarchy table. False when the index failed.
    bool NameDamagedFolderFromParent(const CombinedRow& version, FolderNaming& naming);
    bool MarkDeletedFolders();
    bool FixRootLevelFolders();
    bool IsUnderRootFolder(uint64_t folderId) const;
    bool BuildFolderTree();
    // A mail's addresses into the frame's set, from the item (with the recipient flags of the
    // current item) or as MailIdEntriesOf cut them.
    void CollectMailAddresses(const PstItem& item);
    void AddMailIds(std::span<const std::string> entries);
};

}  // namespace pelmora
