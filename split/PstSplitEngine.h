#pragma once
// The working record of one scan or split of one source PST. The reader, the extraction, the
// walks and the writers keep a run's state here; one engine serves both layouts, chosen by
// PstSplitEngine::Layout.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/state/UiPort.h"
#include "platform/UniqueFd.h"
#include "pst/BlockReader.h"
#include "pst/ItemNodeParser.h"
#include "pst/SubnodeList.h"
#include "split/AutomationWrappers.h"

namespace pelmora {

struct CMainFrame;
class CodePageConverter;
class EmbeddedMessageSink;
class NamedPropMap;
struct PstItem;
struct CombinedRow;

// A recipient split from an item's display-recipient texts, for the item writers.
struct recipient {
    int32_t Kind = 1;  // 1 To, 2 Cc, 3 Bcc
    std::string Name;
    std::string Address;
    std::string AddressType;  // "SMTP" or "EX"
};

// An item already written into the output store's holding folder for an embedded message.
struct attached_mail {
    std::string EntryId;
    int32_t ItemCode = 0;  // 1 mail, 8 appointment, 9 contact, 10 journal, 11 note, 12 task, 14 list
};

// Counter slots of SourceItemCounts and WrittenItemCounts.
enum CounterSlot : int {
    MailSlot = 0,
    AppointmentSlot = 1,
    ContactSlot = 2,
    DistListSlot = 3,
    StickyNoteSlot = 4,
    TaskSlot = 5,
    JournalSlot = 6,
};

class PstSplitEngine {
public:
    PstSplitEngine() = default;
    PstSplitEngine(const PstSplitEngine&) = delete;
    PstSplitEngine& operator=(const PstSplitEngine&) = delete;

    // The source as the reader sees it: this run's file, the frame's encoding and scratch
    // index. Block reads need a frame; without one they give nothing.
    BlockSource Source() const;

    // Block reader. Each returns the decoded bytes, or nothing on any failure.
    std::vector<uint8_t> ReadBlock(uint64_t offset, uint32_t size, bool decode, uint8_t allowance,
                                   uint64_t blockId);
    std::vector<uint8_t> ReadBlockDecodeFirst(uint64_t offset, uint32_t size, uint64_t blockId);

    // Subnode lists.
    std::vector<SubnodeEntry> ReadSubnodeList(const BlockRef& subnodeBlock);
    std::vector<SubnodeEntry> ReadSubnodeListWithoutTables(const BlockRef& subnodeBlock);
    std::vector<SubnodeEntry> FindSubnode(uint64_t nodeId, const BlockRef& subnodeBlock);

    // Run context.
    CMainFrame* MainFrame = nullptr;
    PstLayout Layout;
    UniqueFd SourceFd;
    int64_t SourceSize = 0;
    std::string TempFolderUtf8;

    // The item being decoded and written.
    int32_t HasToRecipient = 0;
    int32_t HasCcRecipient = 0;
    int32_t HasOriginatorRecipient = 0;
    int32_t HasBccRecipient = 0;
    std::vector<recipient> Recipients;
    std::vector<attached_mail> AttachedMails;
    std::string AttachEntryId;
    int32_t AttachItemCode = 0;
    int32_t HasAttachedMails = 0;

    // Index extraction.
    std::unordered_map<uint64_t, uint64_t> NodeParents;

    // Named-property map loading.
    int32_t NameMapPending = 0;
    int32_t NameMapCandidateIndex = -1;

    // Output store.
    RdoSessionDispatch RdoSession;
    std::string StoreEntryId;
    uint32_t OutlookUsesUnicode = 1;
    std::string OutlookVersion;
    int32_t AutoSplitAtCap = 0;
    uint32_t ItemsSinceSizeCheck = 0;
    std::vector<std::string> EmptyFolderIds;
    int32_t OutputFolderItemCount = 0;

    // Per-file report counters, in CounterSlot order.
    std::array<int32_t, 7> SourceItemCounts{};
    std::array<uint32_t, 7> WrittenItemCounts{};

    // Item decoding. ParseItemNode turns one node into an item record (null when its data
    // cannot be read as a property context); embedded messages met on the way go to
    // EmbeddedSink when one is set. LoadNamedPropMap tries the next name-map candidate of
    // the index: 1 when it gave the map.
    std::unique_ptr<PstItem> ParseItemNode(const NodeLocator& locator);
    int LoadNamedPropMap();
    std::shared_ptr<const pelmora::NamedPropMap> NamedPropMap;
    NodeLocator CurrentLocator;
    EmbeddedMessageSink* EmbeddedSink = nullptr;
    uint32_t LegacyCodePage = 1252;  // setting: 8-bit texts of items that name no code page
    std::shared_ptr<CodePageConverter> TextConverter;

    // The run's source: OpenSource opens CMainFrame::SourcePstPath for reading and takes the
    // layout the detection found (false when the file cannot be opened); LoadSourceNamedPropMap
    // loads the name-to-id map from the first index candidate that decodes and hands it to the
    // frame.
    bool OpenSource(const CMainFrame& frame);
    void LoadSourceNamedPropMap(CMainFrame& frame);

    // Scan-mode run: extraction of folders and items from the index, folder fix-ups and
    // paths, the folder tree and the mail addresses for the user's choice. Each step that
    // touches the index is false when SQLite refused a statement (the index's LastError says
    // why).
    void ScanPstFile(CMainFrame& frame);
    bool RunExtractionSequence();
    bool ExtractDataFromCombined();
    bool ClassifyCombinedNode(const CombinedRow& row);
    bool ResolveMissingParentFolder(uint64_t nodeId, uint64_t parentId);
    bool MarkDeletedFolders();
    bool FixRootLevelFolders();
    int IsUnderRootFolder(uint64_t folderId) const;
    bool BuildFolderTree();
    void CollectMailAddresses(const PstItem& item);
    uint32_t PendingStatementCount = 0;
    const PstItem* CurrentItem = nullptr;
    std::map<std::string, TreeItemHandle> FolderTreeItems;  // folder path -> tree item
    bool ProgressBarShown = false;
};

}  // namespace pelmora
