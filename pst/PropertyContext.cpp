#include "pst/PropertyContext.h"

#include "format/ByteReader.h"

namespace pelmora {

namespace {

std::vector<uint8_t> Concatenate(const LeafBlocks& blocks) {
    size_t total = 0;
    for (const auto& block : blocks) total += block.size();
    std::vector<uint8_t> bytes;
    bytes.reserve(total);
    for (const auto& block : blocks) bytes.insert(bytes.end(), block.begin(), block.end());
    return bytes;
}

}  // namespace

void TranslateNamedId(const PropertyDecodeContext& context, PropertyValue& value) {
    if (context.Names) context.Names->Translate(value);
}

std::optional<PropertyValue> DecodeSlotValue(const PropertyDecodeContext& context, uint16_t id,
                                             uint16_t type, uint32_t slot) {
    PropertyValue value;
    value.Id = id;
    value.MapId = id;
    TranslateNamedId(context, value);
    if (type == PT_ERROR) return value;  // kept by its id only
    value.Type = type;
    if (IsInlineType(type)) {
        value.Data = std::vector<uint8_t>{uint8_t(slot), uint8_t(slot >> 8), uint8_t(slot >> 16),
                                          uint8_t(slot >> 24)};
        return value;
    }
    if (slot == 0) return value;  // no bytes stored
    if (IsHeapId(slot)) {
        auto bytes = context.Heap.Find(slot);
        if (!bytes) return std::nullopt;
        if (!bytes->empty()) value.Data = std::vector<uint8_t>(bytes->begin(), bytes->end());
        return value;
    }
    if (context.Subnodes) {
        if (auto blocks = context.Subnodes->ReadValueBlocks(id, type, slot))
            value.Data = Concatenate(*blocks);
    }
    return value;
}

std::optional<PropertyRowSet> ParsePropertyContext(const PropertyDecodeContext& context) {
    if (context.Heap.ClientSig() != HeapPropertyContext) return std::nullopt;
    auto leaves = context.Heap.ReadBth(context.Heap.UserRoot(), 2, 6);
    if (!leaves) return std::nullopt;
    PropertyRowSet row;
    row.Values.reserve(leaves->Records.size());
    for (auto record : leaves->Records) {
        uint16_t id = *ReadU16(record, 0);
        uint16_t type = *ReadU16(record, 2);
        uint32_t slot = *ReadU32(record, 4);
        if (auto value = DecodeSlotValue(context, id, type, slot))
            row.Values.push_back(std::move(*value));
    }
    return row;
}

}  // namespace pelmora
