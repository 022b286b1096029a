/*
 * Turns a store reason, carried as a list of strings, into one line of user text. The list is
 * decoded into links, each a reason code with one argument. Each link's code picks a string id
 * from a table indexed by code, the text for that id comes from a caller-given lookup, and the
 * argument fills its placeholder. The link texts are then joined in decoded order with ": ". A
 * compile-time check ties the table to the code enumeration, so a new reason needs a row in the
 * matching position.
 */
#include "split/StoreReasonText.h"

#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

#include "state/NamedStrings.h"
#include "state/StringTable.h"
#include "state/SystemErrors.h"

namespace pelmora {
namespace {

using pststore::StoreReason;

// Pairs a reason code with the string id of its text; the code field exists so the table can be
// checked against its own index.
struct StoreReasonRow {
    StoreReason Code;
    int Id;
};

// The string id of each reason, a row for each code in the codes' order. A system error is said
// by the system errors' own table; its row names the text of one that table does not know.
constexpr StoreReasonRow kStoreReasonRows[] = {
    {StoreReason::None, sid::StoreReasonNumbered},
    {StoreReason::SystemError, sid::SystemErrorNumbered},
    {StoreReason::FileEndsEarly, sid::StoreReasonFileEndsEarly},
    {StoreReason::RangePastKeptBytes, sid::StoreReasonRangePastKeptBytes},
    {StoreReason::NoProgress, sid::StoreReasonNoProgress},
    {StoreReason::CannotCreate, sid::StoreReasonCannotCreate},
    {StoreReason::CannotWrite, sid::StoreReasonCannotWrite},
    {StoreReason::CannotRead, sid::StoreReasonCannotRead},
    {StoreReason::CannotSize, sid::StoreReasonCannotSize},
    {StoreReason::CannotSync, sid::StoreReasonCannotSync},
    {StoreReason::FileClosed, sid::StoreReasonFileClosed},
    {StoreReason::FileWouldPassLayoutLimit, sid::StoreReasonFileWouldPassLayoutLimit},
    {StoreReason::ValueOver4Gb, sid::StoreReasonValueOver4Gb},
    {StoreReason::DataTooLargeForTree, sid::StoreReasonDataTooLargeForTree},
    {StoreReason::LeafLargerThanBlock, sid::StoreReasonLeafLargerThanBlock},
    {StoreReason::BlockDataTooLarge, sid::StoreReasonBlockDataTooLarge},
    {StoreReason::PlacementTooLarge, sid::StoreReasonPlacementTooLarge},
    {StoreReason::UnknownBlock, sid::StoreReasonUnknownBlock},
    {StoreReason::BlockPastIndex, sid::StoreReasonBlockPastIndex},
    {StoreReason::BlockDoesNotInflate, sid::StoreReasonBlockDoesNotInflate},
    {StoreReason::BadBlockList, sid::StoreReasonBadBlockList},
    {StoreReason::ShortBlockList, sid::StoreReasonShortBlockList},
    {StoreReason::ShortInternalBlock, sid::StoreReasonShortInternalBlock},
    {StoreReason::BadSubnodeList, sid::StoreReasonBadSubnodeList},
    {StoreReason::ShortSubnodeList, sid::StoreReasonShortSubnodeList},
    {StoreReason::ShortSubnodeIndex, sid::StoreReasonShortSubnodeIndex},
    {StoreReason::KeptBlocksNotReadBack, sid::StoreReasonKeptBlocksNotReadBack},
    {StoreReason::KeptBlocksNotChanged, sid::StoreReasonKeptBlocksNotChanged},
    {StoreReason::KeptNodesNotReadBack, sid::StoreReasonKeptNodesNotReadBack},
    {StoreReason::KeptNodesNotChanged, sid::StoreReasonKeptNodesNotChanged},
    {StoreReason::KeptRowsNotReadBack, sid::StoreReasonKeptRowsNotReadBack},
    {StoreReason::HeapPageNotReadBack, sid::StoreReasonHeapPageNotReadBack},
    {StoreReason::RowIndexNotReadBack, sid::StoreReasonRowIndexNotReadBack},
    {StoreReason::HeapBadFirstPage, sid::StoreReasonHeapBadFirstPage},
    {StoreReason::BadHeapId, sid::StoreReasonBadHeapId},
    {StoreReason::MissingSubnode, sid::StoreReasonMissingSubnode},
    {StoreReason::BadValue, sid::StoreReasonBadValue},
    {StoreReason::NotPropertyContext, sid::StoreReasonNotPropertyContext},
    {StoreReason::PropertyContextBranchUnreadable, sid::StoreReasonPropertyContextBranchUnreadable},
    {StoreReason::NotTableContext, sid::StoreReasonNotTableContext},
    {StoreReason::TableColumnOutsideRow, sid::StoreReasonTableColumnOutsideRow},
    {StoreReason::TableBadRowIndex, sid::StoreReasonTableBadRowIndex},
    {StoreReason::TableEmptyRows, sid::StoreReasonTableEmptyRows},
    {StoreReason::TableRowIndexOutsideRows, sid::StoreReasonTableRowIndexOutsideRows},
    {StoreReason::TableRowIdDiffers, sid::StoreReasonTableRowIdDiffers},
    {StoreReason::ValueDoesNotMatchType, sid::StoreReasonValueDoesNotMatchType},
    {StoreReason::MessageInNoStore, sid::StoreReasonMessageInNoStore},
    {StoreReason::StoreClosed, sid::StoreReasonStoreClosed},
    {StoreReason::StoreAlreadyClosed, sid::StoreReasonStoreAlreadyClosed},
    {StoreReason::EmbeddedSavedWithHolder, sid::StoreReasonEmbeddedSavedWithHolder},
    {StoreReason::FolderNeedsName, sid::StoreReasonFolderNeedsName},
    {StoreReason::FolderNameTaken, sid::StoreReasonFolderNameTaken},
    {StoreReason::FixedFolderNotDeleted, sid::StoreReasonFixedFolderNotDeleted},
    {StoreReason::NoSuchFolder, sid::StoreReasonNoSuchFolder},
    {StoreReason::NoSuchParentFolder, sid::StoreReasonNoSuchParentFolder},
    {StoreReason::NamedPropertyNeedsName, sid::StoreReasonNamedPropertyNeedsName},
    {StoreReason::NoNamedPropertyIdsLeft, sid::StoreReasonNoNamedPropertyIdsLeft},
    {StoreReason::AttachmentDataNotProduced, sid::StoreReasonAttachmentDataNotProduced},
    {StoreReason::MessageFolderGone, sid::StoreReasonMessageFolderGone},
    {StoreReason::MessageDeleted, sid::StoreReasonMessageDeleted},
    {StoreReason::NoSuchMessage, sid::StoreReasonNoSuchMessage},
    {StoreReason::AttachmentTableNamesMissing, sid::StoreReasonAttachmentTableNamesMissing},
    {StoreReason::EmbeddedNodeMissing, sid::StoreReasonEmbeddedNodeMissing},
};

// Holds only if row i carries code i for every row and the row count equals the code count, which
// is what lets LinkText index the table by code value instead of searching it.
constexpr bool RowsFollowTheCodes() {
    for (std::size_t code = 0; code < std::size(kStoreReasonRows); ++code) {
        if (kStoreReasonRows[code].Code != StoreReason(code)) return false;
    }
    return std::size(kStoreReasonRows) == pststore::kStoreReasonCount;
}
// Adding a code to the enumeration without a row here, or placing a row out of order, stops the
// build.
static_assert(RowsFollowTheCodes(), "a row for each store reason, in the order of the codes");

// Gives the text of one link, fetching each string through text by its id.
std::string LinkText(const std::function<std::string(int)>& text,
                     const pststore::StoreReasonLink& link) {
    // A system error's argument is its number in decimal. That number picks the string from the
    // system errors' table, and the argument itself fills the placeholder. std::atoi yields 0 when
    // the argument does not begin with a number.
    if (link.Code == StoreReason::SystemError) {
        return FillPlaceholders(text(SystemErrorStringId(std::atoi(link.Argument.c_str()))),
                                {link.Argument});
    }
    // The code's numeric value doubles as its row index, which the static_assert above guarantees.
    const auto code = std::size_t(link.Code);
    // None and any value past the last row, such as a decoded code 200, fall back to the numbered
    // text filled with the code's own number, here "200". So no code indexes past the table, and
    // the None row is not read here.
    if (code == 0 || code >= std::size(kStoreReasonRows)) {
        return FillPlaceholders(text(sid::StoreReasonNumbered),
                                {std::to_string(int32_t(link.Code))});
    }
    // For example, a CannotWrite link with argument "x" gives the CannotWrite text with "x" in its
    // placeholder.
    return FillPlaceholders(text(kStoreReasonRows[code].Id), {link.Argument});
}

}  // namespace

// Returns the empty string when reason holds anything but a vector of strings. An unset or
// differently typed value thus yields no text rather than an error.
std::string StoreReasonText(const std::function<std::string(int)>& text,
                            const DispatchValue& reason) {
    const auto* texts = reason.Get<std::vector<std::string>>();
    if (texts == nullptr) return {};
    std::string said;
    // Links are taken in the order DecodeStoreReason returns them. Two links whose texts are "A"
    // and "B" become "A: B", and an empty decode gives the empty string.
    for (const pststore::StoreReasonLink& link : pststore::DecodeStoreReason(*texts)) {
        // The separator is added only once some text has been said, so none leads the result.
        if (!said.empty()) said += ": ";
        said += LinkText(text, link);
    }
    return said;
}

// Uses the UI's string lookup; ui is captured by reference and is only used during this call.
std::string StoreReasonText(UiPort& ui, const DispatchValue& reason) {
    return StoreReasonText([&ui](int id) { return ui.Text(id); }, reason);
}

}  // namespace pelmora
