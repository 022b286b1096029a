#include "pst/PropertyContext.h"

#include "format/PropertyTypes.h"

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

std::optional<PropertyValue> DecodeStoredValue(const PropertyDecodeContext& context,
                                               const LtpProperty& stored) {
    PropertyValue value;
    value.Id = stored.Id;
    value.MapId = stored.Id;
    TranslateNamedId(context, value);
    if (stored.Type == PT_ERROR) return value;  // kept by its id only
    value.Type = stored.Type;
    if (stored.InPlace) {
        auto bytes = stored.Value();
        value.Data = std::vector<uint8_t>(bytes.begin(), bytes.end());
        return value;
    }
    const uint32_t hnid = stored.Hnid;
    if (hnid == 0) return value;  // no bytes stored
    if (IsHeapId(hnid)) {
        auto bytes = context.Heap.Find(hnid);
        // A fixed-size value whose allocation is of another size cannot be read as its type.
        const unsigned fixed = FixedTypeSize(stored.Type);
        if (!bytes || (fixed != 0 && bytes->size() != fixed)) return std::nullopt;
        if (!bytes->empty()) value.Data = std::vector<uint8_t>(bytes->begin(), bytes->end());
        return value;
    }
    if (context.Subnodes) {
        if (auto blocks = context.Subnodes->ReadValueBlocks(stored.Id, stored.Type, hnid))
            value.Data = Concatenate(*blocks);
    }
    return value;
}

std::optional<PropertyRowSet> ParsePropertyContext(const PropertyDecodeContext& context,
                                                   bool* allRecords) {
    auto records = ReadPropertyContextRecords(context.Heap, allRecords);
    if (!records) return std::nullopt;
    PropertyRowSet row;
    row.Values.reserve(records->size());
    for (const LtpProperty& stored : *records) {
        if (auto value = DecodeStoredValue(context, stored))
            row.Values.push_back(std::move(*value));
        else
            ++row.Unread;
    }
    return row;
}

}  // namespace pelmora
