// Decodes one node of the source file into an item record: its property context, its
// attachment table and attachment objects (with their embedded messages), and its recipient
// table.
#include "pst/ItemNodeParser.h"

#include <cstring>
#include <unordered_set>

#include "pst/EmbeddedMessageSink.h"
#include "pst/NodeData.h"
#include "pst/PropertyMapper.h"
#include "pst/TableContext.h"

namespace pelmora {

namespace {

constexpr uint32_t kAttachmentTableId = 0x671;
constexpr uint32_t kRecipientTableId = 0x692;
constexpr uint16_t kAttachData = 0x3701;
// Embedded messages nest at most this deep; deeper ones are left as attachment bytes.
constexpr int kMaxEmbeddingDepth = 16;
// A name-to-id map node with this many values or fewer is not the live map.
constexpr size_t kSmallestNameMap = 49;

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

class NodeDecoder {
  public:
    explicit NodeDecoder(const ItemNodeContext& context)
        : context_(context), reader_(context.Reader), mapper_(context.Mapper) {}

    // Decodes the message whose data and subnode blocks are given; null when its property
    // context cannot be read.
    std::unique_ptr<PstItem> Decode(uint64_t nodeId, const BlockRef& data,
                                    const std::optional<BlockRef>& subnodeBlock, int depth) {
        if (!visited_.insert(data.Offset).second) return nullptr;
        std::vector<SubnodeChild> children;
        if (subnodeBlock) children = ReadSubnodeChildren(reader_, *subnodeBlock);
        SubnodeChildrenReader subnodes(reader_, children, Classifying() ? &IsBodyValue : nullptr);

        auto row = ParseContext(data, subnodes);
        if (!row) return nullptr;
        auto item = std::make_unique<PstItem>();
        item->NodeId = nodeId;
        mapper_.ProcessItemProperties(*row, *item, true);
        Keep(*row, *item, {0x1000, 0x1009, 0x1013}, item->Stored);

        ReadAttachments(*item, subnodes, depth);
        if (item->Message) ReadRecipients(*item, subnodes);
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

    std::optional<HeapOnNode> OpenHeap(const BlockRef& data) {
        return HeapOnNode::Open(reader_.ReadLeafBlocks(data));
    }

    std::optional<PropertyRowSet> ParseContext(const BlockRef& data, SubnodeReader& subnodes) {
        auto heap = OpenHeap(data);
        if (!heap) return std::nullopt;
        return ParsePropertyContext({*heap, &subnodes, context_.Names});
    }

    std::optional<std::vector<PropertyRowSet>> ParseTable(
        uint32_t nid, SubnodeChildrenReader& subnodes, std::vector<uint32_t>* columns = nullptr) {
        const SubnodeChild* table = subnodes.Find(nid);
        if (!table) return std::nullopt;
        std::vector<SubnodeChild> children;
        if (table->SubnodeBlock) children = ReadSubnodeChildren(reader_, *table->SubnodeBlock);
        SubnodeChildrenReader tableSubnodes(reader_, children);
        auto heap = OpenHeap(table->DataBlock);
        if (!heap) return std::nullopt;
        return ParseTableContext({*heap, &tableSubnodes, context_.Names}, columns);
    }

    void ReadAttachments(PstItem& item, SubnodeChildrenReader& subnodes, int depth) {
        auto rows = ParseTable(kAttachmentTableId, subnodes,
                               Classifying() ? nullptr : &item.AttachmentColumns);
        if (!rows) return;
        item.Attachments.clear();
        item.Attachments.resize(rows->size());
        for (size_t i = 0; i < rows->size(); ++i) {
            item.CurrentAttachment = i;
            mapper_.ProcessItemProperties((*rows)[i], item, false);
            Keep((*rows)[i], item, {kAttachData}, item.Attachments[i].Stored);
        }
        for (size_t i = 0; i < item.Attachments.size(); ++i) {
            item.CurrentAttachment = i;
            ReadAttachmentObject(item, item.Attachments[i], subnodes, depth);
        }
        item.CurrentAttachment = 0;
    }

    void ReadAttachmentObject(PstItem& item, ItemAttachment& attachment,
                              SubnodeChildrenReader& subnodes, int depth) {
        const SubnodeChild* object = subnodes.Find(attachment.RowId);
        if (!object) return;
        std::vector<SubnodeChild> children;
        if (object->SubnodeBlock) children = ReadSubnodeChildren(reader_, *object->SubnodeBlock);
        SubnodeChildrenReader objectSubnodes(reader_, children,
                                             Classifying() ? &IsAttachmentContentValue : nullptr,
                                             &IsAttachmentBytes);
        auto row = ParseContext(object->DataBlock, objectSubnodes);
        if (!row) return;
        mapper_.ProcessItemProperties(*row, item, false);
        Keep(*row, item, {kAttachData}, attachment.Stored);
        if (auto large = objectSubnodes.LeftInSource(kAttachData)) {
            attachment.Data.reset();
            attachment.DataSize = 0;
            attachment.DataInSource = large;
        }

        // An object value names the subnode that holds the embedded message.
        const PropertyValue* embedded = nullptr;
        for (const auto& value : row->Values)
            if (value.Id == kAttachData && value.Type == PT_OBJECT && value.Data &&
                value.Data->size() >= 4)
                embedded = &value;
        if (!embedded) return;
        const auto& bytes = *embedded->Data;
        uint32_t nid = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (uint32_t(bytes[3]) << 24);
        const SubnodeChild* message = objectSubnodes.Find(nid);
        if (!message) return;
        if (depth < kMaxEmbeddingDepth) {
            if (auto decoded = Decode(nid, message->DataBlock, message->SubnodeBlock, depth + 1)) {
                if (context_.EmbeddedSink) context_.EmbeddedSink->WriteEmbeddedMessage(*decoded);
                attachment.EmbeddedMessage = std::move(decoded);
                return;
            }
        }
        // Not a message (an OLE object, or nested too deep): keep the object's bytes.
        if (Classifying()) return;
        LeafBlocks blocks;
        if (auto left = objectSubnodes.ReadOrLeave(nid, blocks)) {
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

    void ReadRecipients(PstItem& item, SubnodeChildrenReader& subnodes) {
        auto rows = ParseTable(kRecipientTableId, subnodes);
        if (!rows) return;
        item.Recipients.clear();
        std::array<bool, 4> typeSeen{};
        for (const auto& row : *rows) {
            ItemRecipient recipient;
            Keep(row, item, {}, recipient.Stored);
            for (const auto& value : row.Values) {
                auto text = [&](Text& field) {
                    if (auto decoded = mapper_.DecodeText(value, item.CodePage))
                        field = std::move(decoded);
                };
                switch (value.Id) {
                    case 0x0C15:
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
    }
};

}  // namespace

std::unique_ptr<PstItem> ParseItemNode(const ItemNodeContext& context, const NodeLocator& locator) {
    if (!locator.DataBlock) return nullptr;
    return NodeDecoder(context).Decode(locator.BcId, *locator.DataBlock, locator.SubnodeBlock, 0);
}

std::optional<NamedPropMap> ParseNamedPropMapNode(const BlockReader& reader,
                                                  const NodeLocator& candidate) {
    if (!candidate.DataBlock) return std::nullopt;
    std::vector<SubnodeChild> children;
    if (candidate.SubnodeBlock) children = ReadSubnodeChildren(reader, *candidate.SubnodeBlock);
    SubnodeChildrenReader subnodes(reader, children);
    auto heap = HeapOnNode::Open(reader.ReadLeafBlocks(*candidate.DataBlock));
    if (!heap) return std::nullopt;
    auto row = ParsePropertyContext({*heap, &subnodes, nullptr});
    // Stale copies of the map node hold few values; the live map holds its hash buckets too.
    if (!row || row->Values.size() <= kSmallestNameMap) return std::nullopt;
    return NamedPropMap::FromPropertyContext(*row);
}

}  // namespace pelmora
