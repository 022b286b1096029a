#pragma once
// Why the store library refused something, as codes rather than texts: the library is loaded
// below the program's string table, so a reason crosses its interface as a code with its
// argument (a path, a system error number), and the program says it in the user's language.
// A reason may rest on another ("cannot sync PATH" because of a system error): the links run
// from the outermost to the innermost.
//
// The codes are part of the interface (DISPATCH.md, "Reasons"): a code keeps its number, new
// ones go at the end before Count.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pelmora::pststore {

enum class StoreReason : int32_t {
    None = 0,
    SystemError,         // argument: the system's error number (errno), in decimal
    FileEndsEarly,       // a kept file ended before the bytes asked for
    RangePastKeptBytes,  // a range past the bytes kept for reading back
    NoProgress,          // the system wrote nothing and named no error
    CannotCreate,        // argument: path
    CannotWrite,         // argument: path
    CannotRead,          // argument: path
    CannotSize,          // argument: path
    CannotSync,          // argument: path
    FileClosed,
    FileWouldPassLayoutLimit,
    ValueOver4Gb,
    DataTooLargeForTree,
    LeafLargerThanBlock,
    BlockDataTooLarge,
    PlacementTooLarge,
    UnknownBlock,
    BlockPastIndex,
    BlockDoesNotInflate,
    BadBlockList,
    ShortBlockList,
    ShortInternalBlock,
    BadSubnodeList,
    ShortSubnodeList,
    ShortSubnodeIndex,
    KeptBlocksNotReadBack,
    KeptBlocksNotChanged,
    KeptNodesNotReadBack,
    KeptNodesNotChanged,
    KeptRowsNotReadBack,
    HeapPageNotReadBack,
    RowIndexNotReadBack,
    HeapBadFirstPage,
    BadHeapId,
    MissingSubnode,
    BadValue,
    NotPropertyContext,
    PropertyContextBranchUnreadable,
    NotTableContext,
    TableColumnOutsideRow,
    TableBadRowIndex,
    TableEmptyRows,
    TableRowIndexOutsideRows,
    TableRowIdDiffers,
    ValueDoesNotMatchType,
    MessageInNoStore,
    StoreClosed,
    StoreAlreadyClosed,
    EmbeddedSavedWithHolder,
    FolderNeedsName,
    FolderNameTaken,
    FixedFolderNotDeleted,
    NoSuchFolder,
    NoSuchParentFolder,
    NamedPropertyNeedsName,
    NoNamedPropertyIdsLeft,
    AttachmentDataNotProduced,
    MessageFolderGone,
    MessageDeleted,
    NoSuchMessage,
    AttachmentTableNamesMissing,
    EmbeddedNodeMissing,
    Count
};

inline constexpr std::size_t kStoreReasonCount = std::size_t(StoreReason::Count);

// One link of a reason: its code and the text that fills its one placeholder, if it has one.
struct StoreReasonLink {
    StoreReason Code = StoreReason::None;
    std::string Argument;
    friend bool operator==(const StoreReasonLink&, const StoreReasonLink&) = default;
};
using StoreReasonChain = std::vector<StoreReasonLink>;

// The form a reason crosses the interface in, the value of a refused call: a list of texts, each
// link as its code in decimal followed by its argument.
inline std::vector<std::string> EncodeStoreReason(const StoreReasonChain& chain) {
    std::vector<std::string> texts;
    texts.reserve(chain.size() * 2);
    for (const StoreReasonLink& link : chain) {
        texts.push_back(std::to_string(int32_t(link.Code)));
        texts.push_back(link.Argument);
    }
    return texts;
}

// The links of such a list. A code the program does not know (a later library's) stays as it
// is, for the program to name by its number; a text that is no code reads as None.
inline StoreReasonChain DecodeStoreReason(const std::vector<std::string>& texts) {
    StoreReasonChain chain;
    for (std::size_t at = 0; at + 1 < texts.size(); at += 2) {
        int32_t code = 0;
        bool digits = !texts[at].empty() && texts[at].size() < 10;
        for (char c : texts[at]) {
            if (c < '0' || c > '9') digits = false;
        }
        if (digits) code = int32_t(std::stol(texts[at]));
        chain.push_back({StoreReason(code), texts[at + 1]});
    }
    return chain;
}

}  // namespace pelmora::pststore
