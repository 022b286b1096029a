// Decodes one node of the source file into an item record: its property context, its
// attachment table and attachment objects (with their embedded messages), and its recipient
// table.
#include "pst/ItemNodeParser.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <unordered_set>

#include "format/ByteReader.h"
#include "format/LittleEndian.h"
#include "format/PropertyTypes.h"
#include "pst/EmbeddedMessageSink.h"
#include "pst/NodeData.h"
#include "pst/PropertyMapper.h"
#include "pst/RecipientRowRules.h"
#include "pst/TableContext.h"

namespace pelmora {

namespace {

constexpr uint32_t kAttachmentTableId = 0x671;
constexpr uint32_t kRecipientTableId = 0x692;
// The recipient type, which every row of a recipient table gives.
constexpr uint16_t kRecipientTypeId = 0x0C15;
// Columns every row of the table carries where the table has them: a recipient's type and
// row id; an attachment's method, rendering position and size.
constexpr uint16_t kRecipientRowColumns[] = {kRecipientTypeId, 0x3000};
constexpr uint16_t kAttachmentRowColumns[] = {0x3705, 0x370B, 0x0E20};
// The node type of an attachment object's subnode.
constexpr uint32_t kAttachmentNodeType = 0x05;
// The message flag that says the message has attachments.
constexpr uint32_t kHasAttachmentsFlag = 0x10;
constexpr uint16_t kAttachData = 0x3701;
constexpr uint16_t kRtfCompressed = 0x1009;
// Embedded messages nest at most this deep; deeper ones are left as attachment bytes.
constexpr int kMaxEmbeddingDepth = 16;

// Values whose bytes a classification leaves unread. Of a message's bodies only their
// presence counts. Of an attachment's own values only the object value that names an embedded
// message counts: the rest only fill in the attachment, which is never written.
bool IsBodyValue(uint16_t id, uint16_t /*type*/) {
    return id == 0x1000 || id == 0x1009 || id == 0x1013;
}
bool IsAttachmentContentValue(uint16_t /*id*/, uint16_t type) { return type != PT_OBJECT; }
// An attachment's bytes, which may be of any size the format holds.
bool IsAttachmentBytes(uint16_t id, uint16_t type) {
    return id == kAttachData && type == PT_BINARY;
}

constexpr uint32_t kByValueMethod = 1;
constexpr uint32_t kEmbeddedMessageMethod = 5;

// Of the columns an attachment table's row gives, those the attachment object gives again: all
// but the row's own id and version, which are the table's. Every column of every row, the size
// (0x0E20) too, was found equal to the object's value in all 751 attachments (at every depth of
// embedding) of the 26 samples whose tables could be read and in the 1,061 of their splits.
bool ObjectGivesColumn(uint16_t id) { return id != 0x67F2 && id != 0x67F3; }

// Whether two values of one property are the same: a fixed-size value by the bytes of its type,
// as a table's cell and a record's slot keep a small one in slots of different widths.
bool SameValue(const PropertyValue& a, const PropertyValue& b) {
    if (a.Type != b.Type || a.Data.has_value() != b.Data.has_value()) return false;
    if (!a.Data) return true;
    const size_t fixed = FixedTypeSize(a.Type);
    if (fixed == 0) return *a.Data == *b.Data;
    return a.Data->size() >= fixed && b.Data->size() >= fixed &&
           std::equal(a.Data->begin(), a.Data->begin() + std::ptrdiff_t(fixed), b.Data->begin());
}

// The first column of an attachment's table row whose value the attachment object lacks or
// gives otherwise: one of the two was altered, and the object's, which is written, may be the
// altered one. Nothing when they agree.
std::optional<uint16_t> ColumnObjectDisagrees(const PropertyRowSet& tableRow,
                                              const PropertyRowSet& object) {
    for (const PropertyValue& cell : tableRow.Values) {
        if (!ObjectGivesColumn(cell.MapId)) continue;
        const auto own =
            std::find_if(object.Values.begin(), object.Values.end(),
                         [&cell](const PropertyValue& value) { return value.MapId == cell.MapId; });
        if (own == object.Values.end() || !SameValue(cell, *own)) return cell.MapId;
    }
    return std::nullopt;
}

using UnreadWhat = UnreadPart::What;

// A value of a message that could not be read: a body by name, any other by its id.
UnreadPart MessageValuePart(const UnreadValue& value) {
    switch (value.Id) {
        case 0x1000:
            return {.Part = UnreadWhat::PlainBody};
        case 0x1009:
            return {.Part = UnreadWhat::RtfBody};
        case 0x1013:
            return {.Part = UnreadWhat::HtmlBody};
        default:
            return {.Part = UnreadWhat::Property, .Number = value.Id};
    }
}

// Whether the values hold a compressed RTF body without bytes: every stream, even of no text,
// starts with its header, so the record that names none is damaged.
bool StoresEmptyRtf(const PropertyRowSet& row) {
    return std::any_of(row.Values.begin(), row.Values.end(), [](const PropertyValue& value) {
        return value.MapId == kRtfCompressed && value.Type == PT_BINARY &&
               (!value.Data || value.Data->empty());
    });
}

// Whether a display list of recipients (names apart by semicolons) names anyone.
bool NamesSomeone(const Text& list) {
    return list && list->find_first_not_of("; ") != std::string::npos;
}

// The names of a display list, or of the recipients a store joins into one, each without the
// spaces around it, in order: a store lists them in its table's order, and a name that holds
// a semicolon splits alike on both sides.
std::vector<std::string> ListedNames(const std::string& list) {
    std::vector<std::string> names;
    for (size_t start = 0; start <= list.size();) {
        size_t end = list.find(';', start);
        if (end == std::string::npos) end = list.size();
        const size_t first = list.find_first_not_of(' ', start);
        if (first < end)
            names.push_back(list.substr(first, list.find_last_not_of(' ', end - 1) + 1 - first));
        start = end + 1;
    }
    return names;
}

// Whether the recipients are those the message's display lists (To, Cc, Bcc) name: a store
// keeps each list as the display names of the recipients of its type joined by "; ". A list
// the message does not give says nothing.
bool RecipientsAsListed(const PstItemMessage& message, const std::vector<ItemRecipient>& rows) {
    const std::pair<const Text*, int32_t> lists[] = {
        {&message.DisplayTo, 1}, {&message.DisplayCc, 2}, {&message.DisplayBcc, 3}};
    for (const auto& [list, type] : lists) {
        if (!*list) continue;
        std::string joined;
        for (const ItemRecipient& recipient : rows) {
            if (recipient.RecipientType != type) continue;
            if (!joined.empty()) joined += "; ";
            joined += recipient.DisplayName.value_or(std::string());
        }
        if (ListedNames(**list) != ListedNames(joined)) return false;
    }
    return true;
}

// The bytes a store counts for a value in an attachment's size: a fixed-size value at its type's
// width, a boolean as one byte; any other by its bytes.
uint64_t CountedSize(const PropertyValue& value) {
    if (value.Type == PT_BOOLEAN) return 1;
    if (const unsigned fixed = FixedTypeSize(value.Type)) return fixed;
    return value.Data ? value.Data->size() : 0;
}

// How an attachment's bytes and its size (0x0E20) disagree, if they do. A store counts in the
// size of an attachment that holds its bytes every value of it, its bytes and the size itself
// included: the size equals that sum in 740 of the 742 such attachments of the 26 samples; the
// other two, and every one this program writes (whose size counts the bytes alone), give less.
// So the bytes are never longer than the size, and the values never add up to less than it.
// Nor do they add up to a few bytes more where the size is not the bytes' own length, nor are
// the bytes a few fewer where the size is not the sum: the two that do not sum up (in
// gopst-support) lie 198 and 268 bytes under the sum, each 64 bytes over its bytes, so a size
// short of the sum, or over the bytes, by fewer than 8 is bytes that grew or shrank.
// data: the attachment's 0x3701 bytes, of length length.
enum class SizeDisagreement { None, DataLonger, ValuesShort };
SizeDisagreement DataUnlikeSize(const PropertyRowSet& object, const PropertyValue& data,
                                uint64_t length) {
    constexpr uint16_t kAttachSize = 0x0E20;
    const auto size =
        std::find_if(object.Values.begin(), object.Values.end(), [](const PropertyValue& value) {
            return value.Id == kAttachSize && value.Type == PT_LONG && value.Data &&
                   value.Data->size() >= 4;
        });
    if (size == object.Values.end()) return SizeDisagreement::None;
    const uint32_t declared = Get32(size->Data->data());
    // A size of 0 is no size; one of 2 GB or more is capped by the store.
    if (declared == 0 || declared >= 0x7FFFFFFF) return SizeDisagreement::None;
    if (length > declared) return SizeDisagreement::DataLonger;
    uint64_t counted = length;
    for (const PropertyValue& value : object.Values)
        if (&value != &data) counted += CountedSize(value);
    constexpr uint64_t kFewBytes = 8;
    if (counted < declared) return SizeDisagreement::ValuesShort;
    // Nor are the bytes a few fewer than a size that is not their sum: a size that sums them lies
    // beyond the bytes by the other values, its own 4 bytes and the method's among them.
    if (length < declared && declared - length < kFewBytes && counted != declared)
        return SizeDisagreement::ValuesShort;
    if (length != declared && counted - declared < kFewBytes && counted != declared)
        return SizeDisagreement::DataLonger;
    return SizeDisagreement::None;
}

// An attachment as the log names it: its file name, else its display name, else its place in
// the table.
UnreadPart::AttachmentRef AttachmentLabel(const ItemAttachment& attachment, size_t index) {
    for (const Text* name :
         {&attachment.LongFileName, &attachment.FileName, &attachment.DisplayName}) {
        if (*name && !(*name)->empty()) return {**name, 0};
    }
    return {{}, index + 1};
}

// The subnodes of one node or attachment object as read, with what their list could not give.
struct ReadSubnodes {
    std::vector<SubnodeChild> Children;
    SubnodeLosses Losses;
};

class NodeDecoder {
  public:
    explicit NodeDecoder(const ItemNodeContext& context)
        : context_(context), reader_(context.Reader), mapper_(context.Mapper) {}

    // Decodes the message whose data and subnode blocks are given; null when its property
    // context cannot be read. subnodeListLost: the node names a subnode list the index lacks.
    std::unique_ptr<PstItem> Decode(uint64_t nodeId, const BlockRef& data,
                                    const std::optional<BlockRef>& subnodeBlock,
                                    bool subnodeListLost, int depth) {
        if (!visited_.insert(data.Offset).second) return nullptr;
        ReadSubnodes own = ReadChildren(subnodeBlock, subnodeListLost);
        SubnodeChildrenReader subnodes(reader_, own.Children,
                                       Classifying() ? &IsBodyValue : nullptr);

        bool whole = true;
        auto row = ParseContext(data, subnodes, whole);
        if (!row) return nullptr;
        auto item = std::make_unique<PstItem>();
        item->NodeId = nodeId;
        mapper_.ProcessItemProperties(*row, *item, true);
        Keep(*row, *item, {0x1000, 0x1009, 0x1013}, item->Stored);
        std::vector<UnreadPart>& unread = item->UnreadParts;
        if (!own.Losses.ListWhole) unread.push_back({.Part = UnreadWhat::SubnodeList});
        if (!whole) unread.push_back({.Part = UnreadWhat::SomeValues});
        NoteUnreadValues(*row, subnodes, nullptr, unread);
        if (!Classifying() && StoresEmptyRtf(*row)) unread.push_back({.Part = UnreadWhat::RtfBody});
        if (!Classifying()) NoteUnnamedSubnode(*row, subnodes, 0, nullptr, unread);

        ReadAttachments(*item, subnodes, own, depth);
        if (item->Message) ReadRecipients(*item, subnodes, own.Losses);
        return item;
    }

  private:
    const ItemNodeContext& context_;
    const BlockReader& reader_;
    PropertyMapper& mapper_;
    std::unordered_set<uint64_t> visited_;

    bool Classifying() const { return context_.Scope == DecodeScope::Classification; }

    // Keeps the stored values a copy carries; a classification has no use for them.
    void Keep(const PropertyRowSet& row, const PstItem& item,
              std::initializer_list<uint16_t> skipped, StoredProperties& stored) {
        if (!Classifying())
            mapper_.KeepStoredValues(row, item.CodePage, context_.Names, skipped, stored);
    }

    // A node's heap with its pages in their places; whole tells whether every page was read.
    std::optional<HeapOnNode> OpenHeap(const BlockRef& data, bool& whole) {
        return HeapOnNode::Open(reader_.ReadLeafBlocks(data, &whole, true));
    }

    // A property context; whole as for OpenHeap: the values on a page that was not read are
    // lost, named or not, and so are those a branch of its BTH that cannot be read held.
    std::optional<PropertyRowSet> ParseContext(const BlockRef& data, SubnodeReader& subnodes,
                                               bool& whole) {
        auto heap = OpenHeap(data, whole);
        if (!heap) return std::nullopt;
        bool allRecords = true;
        auto row = ParsePropertyContext(
            {*heap, &subnodes, context_.Names, true, !reader_.Layout().IsUnicode()}, &allRecords);
        whole = whole && allRecords;
        return row;
    }

    ReadSubnodes ReadChildren(const std::optional<BlockRef>& block, bool listLost) {
        ReadSubnodes read;
        if (block) read.Children = ReadSubnodeChildren(reader_, *block, &read.Losses);
        if (listLost) read.Losses.ListWhole = false;
        return read;
    }

    // Names, in unread, the values of a context that could not be read: those whose records
    // could not be read as they say and those its subnodes did not give. owner is null for the
    // item's own values.
    void NoteUnreadValues(const PropertyRowSet& row, const SubnodeChildrenReader& subnodes,
                          const UnreadPart::AttachmentRef* owner,
                          std::vector<UnreadPart>& unread) const {
        const auto part = [owner](UnreadWhat own, UnreadWhat ofAttachment, uint32_t number) {
            return owner ? UnreadPart{.Part = ofAttachment, .Number = number, .Attachment = *owner}
                         : UnreadPart{.Part = own, .Number = number};
        };
        // A classification says so too: a mail whose subject and body were lost is not known to
        // be empty.
        constexpr size_t kRecordsNamedAtMost = 8;
        size_t named = 0;
        for (const UnreadRecord& record : row.Unread) {
            if (named++ == kRecordsNamedAtMost) break;
            UnreadPart said = part(UnreadWhat::Record, UnreadWhat::AttachmentRecord, record.Tag());
            said.Reason = record.Why;
            unread.push_back(std::move(said));
        }
        if (row.Unread.size() > kRecordsNamedAtMost)
            unread.push_back(part(UnreadWhat::Values, UnreadWhat::AttachmentValues,
                                  uint32_t(row.Unread.size() - kRecordsNamedAtMost)));
        if (Classifying()) return;
        // A value in the named range that the name-to-id map does not name (the map could not
        // be read) has lost its name, and no copy can keep it. One whose entry in the map names
        // a property set the map does not hold, or whose entry disagrees with its copy in the
        // map's hash buckets, is named by its stored id.
        uint32_t unnamed = 0;
        for (const PropertyValue& value : row.Values) {
            if (value.MapId < 0x8000 || value.Named) continue;
            const NamedPropMapping* mapping =
                context_.Names ? context_.Names->Find(value.MapId) : nullptr;
            if (mapping && mapping->SetLost)
                unread.push_back(
                    part(UnreadWhat::ValueSet, UnreadWhat::AttachmentValueSet, value.MapId));
            else if (mapping && mapping->CopiesDisagree)
                unread.push_back(
                    part(UnreadWhat::ValueName, UnreadWhat::AttachmentValueName, value.MapId));
            else
                ++unnamed;
        }
        if (unnamed != 0)
            unread.push_back(
                part(UnreadWhat::ValueNames, UnreadWhat::AttachmentValueNames, unnamed));
        for (const UnreadValue& value : subnodes.Unread()) {
            if (!owner)
                unread.push_back(MessageValuePart(value));
            else if (value.Id == kAttachData)
                unread.push_back(part(UnreadWhat::AttachmentData, UnreadWhat::AttachmentData, 0));
            else
                unread.push_back(
                    part(UnreadWhat::Property, UnreadWhat::AttachmentProperty, value.Id));
        }
    }

    // Names, in unread, a value subnode of a context that none of its records names (besides
    // also, a subnode its values name otherwise): the value whose record lost its reference is
    // named where one value alone came out without bytes, else the subnode. owner is null for
    // the item's own values.
    void NoteUnnamedSubnode(const PropertyRowSet& row, const SubnodeChildrenReader& subnodes,
                            uint32_t also, const UnreadPart::AttachmentRef* owner,
                            std::vector<UnreadPart>& unread) const {
        const auto unnamed = subnodes.UnaskedValueSubnode(also);
        if (!unnamed) return;
        const PropertyValue* emptied = nullptr;
        size_t empties = 0;
        for (const PropertyValue& value : row.Values) {
            if (FixedTypeSize(value.Type) != 0 || value.Type == 0 || value.Size() != 0) continue;
            emptied = &value;
            ++empties;
        }
        if (empties == 1) {
            const UnreadValue value{emptied->MapId, uint16_t(emptied->Type)};
            unread.push_back(owner ? UnreadPart{.Part = UnreadWhat::AttachmentProperty,
                                                .Number = value.Id,
                                                .Attachment = *owner}
                                   : MessageValuePart(value));
        } else {
            unread.push_back(
                owner ? UnreadPart{.Part = UnreadWhat::AttachmentUnnamedSubnode,
                                   .Number = *unnamed,
                                   .Attachment = *owner}
                      : UnreadPart{.Part = UnreadWhat::UnnamedSubnode, .Number = *unnamed});
        }
    }

    // A table of the node, read from its subnode nid; nothing when the node has none. What the
    // node names of it but could not be read is named, as `what`, in unread; so is a table the
    // message's own values promise (promised) and its subnodes do not give, as a subnode link
    // cleared by damage leaves it: no list then says that anything is lost.
    std::optional<std::vector<PropertyRowSet>> ParseTable(
        uint32_t nid, SubnodeChildrenReader& subnodes, const SubnodeLosses& losses, bool promised,
        UnreadWhat what, std::vector<UnreadPart>& unread, const TableRowDemands& demands,
        std::vector<uint32_t>* columns = nullptr) {
        const SubnodeChild* table = subnodes.Find(nid);
        if (!table) {
            if ((losses.Lost(nid) || promised) && !Classifying()) unread.push_back({.Part = what});
            return std::nullopt;
        }
        ReadSubnodes own = ReadChildren(table->SubnodeBlock, table->SubnodeListLost);
        SubnodeChildrenReader tableSubnodes(reader_, own.Children);
        bool whole = true;
        auto heap = OpenHeap(table->DataBlock, whole);
        std::optional<std::vector<PropertyRowSet>> rows;
        bool allRows = true;
        if (heap)
            rows = ParseTableContext(
                {*heap, &tableSubnodes, context_.Names, true, !reader_.Layout().IsUnicode()},
                columns, &allRows, demands);
        if (Classifying()) return rows;
        bool lost = !rows || !whole || !allRows || !own.Losses.ListWhole ||
                    !tableSubnodes.Unread().empty() || tableSubnodes.UnaskedValueSubnode();
        if (rows) {
            for (const PropertyRowSet& row : *rows) lost = lost || !row.Unread.empty();
        }
        if (lost) unread.push_back({.Part = what});
        return rows;
    }

    void ReadAttachments(PstItem& item, SubnodeChildrenReader& subnodes, const ReadSubnodes& own,
                         int depth) {
        // The attachment flag is kept by the store as attachments are added and removed.
        const bool promised =
            item.Message && (item.Message->MessageFlags & kHasAttachmentsFlag) != 0;
        auto rows =
            ParseTable(kAttachmentTableId, subnodes, own.Losses, promised,
                       UnreadWhat::AttachmentTable, item.UnreadParts, {kAttachmentRowColumns, true},
                       Classifying() ? nullptr : &item.AttachmentColumns);
        item.Attachments.clear();
        if (rows) {
            item.Attachments.resize(rows->size());
            for (size_t i = 0; i < rows->size(); ++i) {
                item.CurrentAttachment = i;
                mapper_.ProcessItemProperties((*rows)[i], item, false);
                Keep((*rows)[i], item, {kAttachData}, item.Attachments[i].Stored);
            }
        }
        // The subnodes vouch for an attachment as the node B-tree vouches for an item: an
        // attachment object that no row of the table names is read from its own values alone.
        const size_t listed = item.Attachments.size();
        for (const SubnodeChild& child : own.Children) {
            if ((child.NodeId & 0x1F) != kAttachmentNodeType) continue;
            const auto named = std::find_if(
                item.Attachments.begin(), item.Attachments.begin() + std::ptrdiff_t(listed),
                [&](const ItemAttachment& attachment) { return attachment.RowId == child.NodeId; });
            if (named == item.Attachments.begin() + std::ptrdiff_t(listed))
                item.Attachments.emplace_back().RowId = child.NodeId;
        }
        for (size_t i = 0; i < item.Attachments.size(); ++i) {
            item.CurrentAttachment = i;
            ReadAttachmentObject(item, i, i < listed ? &(*rows)[i] : nullptr, subnodes, depth);
            // Where the table itself was read, the row it lacks is named.
            if (i >= listed && rows && !Classifying())
                item.UnreadParts.push_back({.Part = UnreadWhat::AttachmentRow,
                                            .Attachment = AttachmentLabel(item.Attachments[i], i)});
        }
        item.CurrentAttachment = 0;
    }

    // tableRow: the attachment's row in the attachment table; null for an object no row lists.
    void ReadAttachmentObject(PstItem& item, size_t index, const PropertyRowSet* tableRow,
                              SubnodeChildrenReader& subnodes, int depth) {
        ItemAttachment& attachment = item.Attachments[index];
        std::vector<UnreadPart>& unread = item.UnreadParts;
        auto lose = [&](UnreadWhat part) {
            if (!Classifying())
                unread.push_back({.Part = part, .Attachment = AttachmentLabel(attachment, index)});
        };
        const SubnodeChild* object = subnodes.Find(attachment.RowId);
        if (!object) return lose(UnreadWhat::Attachment);
        ReadSubnodes own = ReadChildren(object->SubnodeBlock, object->SubnodeListLost);
        SubnodeChildrenReader objectSubnodes(reader_, own.Children,
                                             Classifying() ? &IsAttachmentContentValue : nullptr,
                                             &IsAttachmentBytes);
        bool whole = true;
        auto row = ParseContext(object->DataBlock, objectSubnodes, whole);
        if (!row) return lose(UnreadWhat::Attachment);
        mapper_.ProcessItemProperties(*row, item, false);
        Keep(*row, item, {kAttachData}, attachment.Stored);
        if (!own.Losses.ListWhole) lose(UnreadWhat::AttachmentSubnodeList);
        if (!whole) lose(UnreadWhat::AttachmentSomeValues);
        const UnreadPart::AttachmentRef label = AttachmentLabel(attachment, index);
        NoteUnreadValues(*row, objectSubnodes, &label, unread);
        if (tableRow && !Classifying()) {
            if (auto column = ColumnObjectDisagrees(*tableRow, *row))
                unread.push_back({.Part = UnreadWhat::AttachmentRowDisagrees,
                                  .Number = *column,
                                  .Attachment = label});
        }
        if (auto large = objectSubnodes.LeftInSource(kAttachData)) {
            attachment.Data.reset();
            attachment.DataSize = 0;
            attachment.DataInSource = large;
        }
        // An object value names the subnode that holds the embedded message.
        const PropertyValue* embedded = nullptr;
        for (const auto& value : row->Values)
            if (value.Id == kAttachData && value.Keyed() && value.Type == PT_OBJECT && value.Data &&
                value.Data->size() >= 4)
                embedded = &value;
        if (!Classifying()) {
            NoteDataUnlikeSize(*row, objectSubnodes, attachment, label, unread);
            if (ByValueWithoutBytes(*row, objectSubnodes, attachment.AttachMethod))
                lose(UnreadWhat::AttachmentData);
            NoteUnnamedSubnode(*row, objectSubnodes,
                               embedded ? ReadU32(*embedded->Data, 0).value_or(0) : 0, &label,
                               unread);
        }
        if (!embedded) {
            // An attachment that says it embeds a message but names none has lost it.
            if (attachment.AttachMethod == kEmbeddedMessageMethod)
                lose(UnreadWhat::EmbeddedMessage);
            return;
        }
        const auto& bytes = *embedded->Data;
        uint32_t nid = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (uint32_t(bytes[3]) << 24);
        const SubnodeChild* message = objectSubnodes.Find(nid);
        if (!message) return lose(UnreadWhat::AttachmentObject);
        if (depth < kMaxEmbeddingDepth) {
            if (auto decoded = Decode(nid, message->DataBlock, message->SubnodeBlock,
                                      message->SubnodeListLost, depth + 1)) {
                // What the embedded message lacks, its parent lacks too.
                for (UnreadPart part : decoded->UnreadParts) {
                    part.Within.insert(part.Within.begin(), label);
                    unread.push_back(std::move(part));
                }
                if (context_.EmbeddedSink) context_.EmbeddedSink->WriteEmbeddedMessage(*decoded);
                attachment.EmbeddedMessage = std::move(decoded);
                return;
            }
            // An embedded message whose own values cannot be read is not passed off as bytes.
            if (attachment.AttachMethod == kEmbeddedMessageMethod)
                return lose(UnreadWhat::EmbeddedMessage);
        }
        // Not a message (an OLE object, or nested too deep): keep the object's bytes.
        if (Classifying()) return;
        LeafBlocks blocks;
        if (auto left = objectSubnodes.ReadOrLeave(nid, blocks)) {
            if (!left->Whole) return lose(UnreadWhat::AttachmentObject);
            attachment.DataInSource = left;
            return;
        }
        if (!blocks.empty()) {
            std::vector<uint8_t> data;
            for (const auto& block : blocks) data.insert(data.end(), block.begin(), block.end());
            attachment.DataSize = static_cast<uint32_t>(data.size());
            attachment.Data = std::move(data);
        }
    }

    // Names, in the item's unread parts, attachment bytes that were read whole and are not of a
    // length the attachment's size allows: a subnode list or a block that gives other bytes, or
    // none, reads as sound.
    static void NoteDataUnlikeSize(const PropertyRowSet& object,
                                   const SubnodeChildrenReader& subnodes,
                                   const ItemAttachment& attachment,
                                   const UnreadPart::AttachmentRef& label,
                                   std::vector<UnreadPart>& unread) {
        const auto data = std::find_if(
            object.Values.begin(), object.Values.end(), [](const PropertyValue& value) {
                return value.Id == kAttachData && value.Keyed() && value.Type == PT_BINARY;
            });
        if (data == object.Values.end()) return;
        const auto& notRead = subnodes.Unread();
        if (std::any_of(notRead.begin(), notRead.end(),
                        [](const UnreadValue& value) { return value.Id == kAttachData; }))
            return;
        uint64_t length = data->Data ? data->Data->size() : 0;
        if (const auto& large = attachment.DataInSource) {
            if (!large->Whole) return;
            length = large->Size;
        }
        switch (DataUnlikeSize(object, *data, length)) {
            case SizeDisagreement::DataLonger:
                unread.push_back(
                    {.Part = UnreadWhat::AttachmentDataUnlikeSize, .Attachment = label});
                break;
            case SizeDisagreement::ValuesShort:
                unread.push_back(
                    {.Part = UnreadWhat::AttachmentValuesUnderSize, .Attachment = label});
                break;
            case SizeDisagreement::None:
                break;
        }
    }

    // Whether an attachment by value lacks its bytes: in every attachment of the samples and of
    // their splits, the method by value goes with binary bytes (0x3701), and an embedded message
    // with an object value. Bytes that were named and could not be read are named apart.
    static bool ByValueWithoutBytes(const PropertyRowSet& object,
                                    const SubnodeChildrenReader& subnodes, uint32_t method) {
        if (method != kByValueMethod) return false;
        const auto named = [](const auto& value) { return value.Id == kAttachData; };
        return std::none_of(object.Values.begin(), object.Values.end(),
                            [](const PropertyValue& value) {
                                return value.Keyed() &&
                                       IsAttachmentBytes(uint16_t(value.Id), uint16_t(value.Type));
                            }) &&
               std::none_of(object.Unread.begin(), object.Unread.end(), named) &&
               std::none_of(subnodes.Unread().begin(), subnodes.Unread().end(), named);
    }

    void ReadRecipients(PstItem& item, SubnodeChildrenReader& subnodes,
                        const SubnodeLosses& losses) {
        // An item whose own values name people (a mail's addressees, a meeting's attendees) had
        // a recipient table, whatever its kind; a draft sent to blind copies only names them in
        // its Bcc list alone.
        const PstItemMessage& message = *item.Message;
        const bool promised = NamesSomeone(message.DisplayTo) || NamesSomeone(message.DisplayCc) ||
                              NamesSomeone(message.DisplayBcc);
        std::vector<uint32_t> columns;
        auto rows = ParseTable(kRecipientTableId, subnodes, losses, promised,
                               UnreadWhat::RecipientTable, item.UnreadParts,
                               {kRecipientRowColumns, true}, Classifying() ? nullptr : &columns);
        if (!rows) return;
        item.Recipients.clear();
        std::array<bool, 4> typeSeen{};
        bool rowsSound = true;
        for (const auto& row : *rows) {
            rowsSound = rowsSound && RecipientRowSound(row, item.Recipients.size());
            ItemRecipient recipient;
            Keep(row, item, {}, recipient.Stored);
            for (const auto& value : row.Values) {
                if (!value.Keyed()) continue;
                auto text = [&](Text& field) {
                    if (auto decoded = mapper_.DecodeText(value, item.CodePage))
                        field = std::move(decoded);
                };
                switch (value.Id) {
                    case kRecipientTypeId:
                        if (value.Data && value.Data->size() >= 4)
                            std::memcpy(&recipient.RecipientType, value.Data->data(), 4);
                        break;
                    case 0x3001:
                        text(recipient.DisplayName);
                        break;
                    case 0x3002:
                        text(recipient.AddressType);
                        break;
                    case 0x3003:
                        text(recipient.EmailAddress);
                        break;
                    case 0x39FE:
                        text(recipient.SmtpAddress);
                        break;
                    case 0x3A20:
                        text(recipient.TransmittableDisplayName);
                        break;
                    default:
                        break;
                }
            }
            // The first row of each type tells whether recipients of that type are complete.
            int32_t type = recipient.RecipientType < 0 ? 0 : recipient.RecipientType;
            if (type <= 3 && !typeSeen[type]) {
                typeSeen[type] = true;
                bool complete = recipient.AddressType && recipient.DisplayName &&
                                (recipient.EmailAddress || recipient.SmtpAddress);
                context_.Recipients.ByType[type] = complete;
            }
            item.Recipients.push_back(std::move(recipient));
        }
        if (Classifying()) return;
        // A subnode list that names another node's table, or another message's recipients,
        // reads as a sound table. Every recipient table lists its recipients' types; the
        // message's own lists tell whose they are. A table of no rows is left to the lists
        // alone (a split writes one for an item whose recipients it could not read, and keeps
        // the item's lists, which it counted then).
        const bool typed = std::any_of(columns.begin(), columns.end(),
                                       [](uint32_t tag) { return tag >> 16 == kRecipientTypeId; });
        // A row whose cells its place or their meanings deny was damaged.
        const UnreadPart tableLost{.Part = UnreadWhat::RecipientTable};
        if (!typed || !rowsSound) {
            if (std::find(item.UnreadParts.begin(), item.UnreadParts.end(), tableLost) ==
                item.UnreadParts.end())
                item.UnreadParts.push_back(tableLost);
        } else if (!rows->empty() && !RecipientsAsListed(message, item.Recipients))
            item.UnreadParts.push_back({.Part = UnreadWhat::RecipientsUnlikeLists});
    }
};

}  // namespace

std::unique_ptr<PstItem> ParseItemNode(const ItemNodeContext& context, const NodeLocator& locator) {
    if (!locator.DataBlock) return nullptr;
    return NodeDecoder(context).Decode(locator.BcId, *locator.DataBlock, locator.SubnodeBlock,
                                       locator.SubnodeListLost, 0);
}

std::optional<NamedPropMap> ParseNamedPropMapNode(const BlockReader& reader,
                                                  const NodeLocator& candidate) {
    if (!candidate.DataBlock) return std::nullopt;
    std::vector<SubnodeChild> children;
    if (candidate.SubnodeBlock) children = ReadSubnodeChildren(reader, *candidate.SubnodeBlock);
    SubnodeChildrenReader subnodes(reader, children);
    auto heap = HeapOnNode::Open(reader.ReadLeafBlocks(*candidate.DataBlock, nullptr, true));
    if (!heap) return std::nullopt;
    auto row = ParsePropertyContext({*heap, &subnodes, nullptr, false});
    if (!row) return std::nullopt;
    return NamedPropMap::FromPropertyContext(*row);
}

}  // namespace pelmora
