#include "pststore/PropertyValue.h"

#include <cstdio>

namespace pelmora::pststore {

namespace {

constexpr Guid MakeGuid(uint32_t d1, uint16_t d2, uint16_t d3, std::array<uint8_t, 8> d4) {
    Guid g;
    for (int i = 0; i < 4; ++i) g.Bytes[i] = uint8_t(d1 >> (8 * i));
    for (int i = 0; i < 2; ++i) g.Bytes[4 + i] = uint8_t(d2 >> (8 * i));
    for (int i = 0; i < 2; ++i) g.Bytes[6 + i] = uint8_t(d3 >> (8 * i));
    for (int i = 0; i < 8; ++i) g.Bytes[8 + i] = d4[i];
    return g;
}

constexpr std::array<uint8_t, 8> kOleTail{0xC0, 0, 0, 0, 0, 0, 0, 0x46};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Which storage alternative a (single-valued) type uses.
int StorageIndex(uint16_t baseType) {
    switch (baseType) {
        case PT_SHORT:
        case PT_LONG:
        case PT_I8:
        case PT_CURRENCY:
        case PT_ERROR:
        case PT_BOOLEAN:
        case PT_SYSTIME:
            return 0;
        case PT_FLOAT:
        case PT_DOUBLE:
        case PT_APPTIME:
            return 1;
        case PT_STRING8:
        case PT_UNICODE:
            return 2;
        case PT_BINARY:
        case PT_CLSID:
        case PT_SVREID:
        case PT_OBJECT:
            return 3;
        default:
            return -1;
    }
}

}  // namespace

const Guid kPsMapi = MakeGuid(0x00020328, 0, 0, kOleTail);
const Guid kPsPublicStrings = MakeGuid(0x00020329, 0, 0, kOleTail);
const Guid kPsetIdCommon = MakeGuid(0x00062008, 0, 0, kOleTail);
const Guid kPsetIdAddress = MakeGuid(0x00062004, 0, 0, kOleTail);
const Guid kPsetIdAppointment = MakeGuid(0x00062002, 0, 0, kOleTail);
const Guid kPsetIdTask = MakeGuid(0x00062003, 0, 0, kOleTail);
const Guid kPsetIdNote = MakeGuid(0x0006200E, 0, 0, kOleTail);
const Guid kPsetIdLog = MakeGuid(0x0006200A, 0, 0, kOleTail);

std::optional<Guid> Guid::Parse(std::string_view text) {
    if (text.size() == 38 && text.front() == '{' && text.back() == '}') text = text.substr(1, 36);
    if (text.size() != 36) return std::nullopt;
    std::array<uint8_t, 16> raw{};
    size_t n = 0;
    for (size_t i = 0; i < text.size();) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (text[i] != '-') return std::nullopt;
            ++i;
            continue;
        }
        int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        raw[n++] = uint8_t(hi * 16 + lo);
        i += 2;
    }
    // Text order is Data1..Data3 big-endian; stored order is little-endian for those fields.
    Guid g;
    g.Bytes = raw;
    std::swap(g.Bytes[0], g.Bytes[3]);
    std::swap(g.Bytes[1], g.Bytes[2]);
    std::swap(g.Bytes[4], g.Bytes[5]);
    std::swap(g.Bytes[6], g.Bytes[7]);
    return g;
}

std::string Guid::ToString() const {
    const auto& b = Bytes;
    char text[40];
    std::snprintf(text, sizeof text,
                  "{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}", b[3],
                  b[2], b[1], b[0], b[5], b[4], b[7], b[6], b[8], b[9], b[10], b[11], b[12], b[13],
                  b[14], b[15]);
    return text;
}

bool PropertyValue::IsWellFormed() const {
    const uint16_t base = Type & ~uint16_t(MV_FLAG);
    const int index = StorageIndex(base);
    if (index < 0) return false;
    if (IsMultiValued(Type)) {
        if (base == PT_OBJECT || base == PT_ERROR || base == PT_BOOLEAN) return false;
        if (size_t(index + 4) != Data.index()) return false;
    } else if (size_t(index) != Data.index()) {
        return false;
    }
    if (base == PT_CLSID) {
        if (const auto* b = AsBytes()) return b->size() == 16;
        for (const auto& one : std::get<std::vector<Bytes>>(Data))
            if (one.size() != 16) return false;
    }
    return true;
}

bool PropertyBag::Set(uint32_t tag, PropertyValue value) {
    if (value.Type != TagType(tag) || !value.IsWellFormed()) return false;
    if ((value.Type & ~uint16_t(MV_FLAG)) == PT_STRING8) value.Type ^= (PT_STRING8 ^ PT_UNICODE);
    values_[TagId(tag)] = std::move(value);
    return true;
}

const PropertyValue* PropertyBag::Find(uint32_t tag) const {
    const PropertyValue* value = FindId(TagId(tag));
    if (!value) return nullptr;
    auto textless = [](uint16_t type) {
        return (type & ~uint16_t(MV_FLAG)) == PT_STRING8
                   ? uint16_t(type ^ (PT_STRING8 ^ PT_UNICODE))
                   : type;
    };
    if (TagType(tag) != PT_UNSPECIFIED && textless(TagType(tag)) != value->Type) return nullptr;
    return value;
}

const PropertyValue* PropertyBag::FindId(uint16_t id) const {
    auto found = values_.find(id);
    return found == values_.end() ? nullptr : &found->second;
}

bool PropertyBag::Remove(uint32_t tag) { return values_.erase(TagId(tag)) > 0; }

}  // namespace pelmora::pststore
