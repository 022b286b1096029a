/*
 * Checks that a property value's variant alternative fits its MAPI type and keeps a bag of values
 * keyed by property id. Text is always held as PT_UNICODE, and PT_STRING8 is folded into it on
 * both set and find.
 */
#include "pststore/PropertyValue.h"

namespace pelmora::pststore {

namespace {

// Which storage alternative a (single-valued) type uses.
int StorageIndex(uint16_t baseType) {
    // The returned index is the position of the single-valued alternative in
    // PropertyValue::Storage. Unknown types give -1.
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

bool PropertyValue::IsWellFormed() const {
    const uint16_t base = Type & ~uint16_t(MV_FLAG);
    const int index = StorageIndex(base);
    if (index < 0) return false;
    if (IsMultiValued(Type)) {
        // Multi-valued object, error and boolean values are refused.
        if (base == PT_OBJECT || base == PT_ERROR || base == PT_BOOLEAN) return false;
        // Multi-valued storage sits four alternatives after the single one. PT_LONG|MV_FLAG maps
        // to 0 + 4, the vector of int64_t.
        if (size_t(index + 4) != Data.index()) return false;
    } else if (size_t(index) != Data.index()) {
        return false;
    }
    if (base == PT_CLSID) {
        // A CLSID must be exactly 16 bytes, and so must each element of its multi-valued form.
        if (const auto* b = AsBytes()) return b->size() == 16;
        for (const auto& one : std::get<std::vector<Bytes>>(Data))
            if (one.size() != 16) return false;
    }
    return true;
}

bool PropertyBag::Set(uint32_t tag, PropertyValue value) {
    if (value.Type != TagType(tag) || !value.IsWellFormed()) return false;
    // XOR turns the PT_STRING8 base into PT_UNICODE and leaves the multi-valued flag as it was.
    if ((value.Type & ~uint16_t(MV_FLAG)) == PT_STRING8) value.Type ^= (PT_STRING8 ^ PT_UNICODE);
    // Keyed by id alone, so a value of another type under the same id is replaced.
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
    // A PT_UNSPECIFIED tag type matches any stored type. A PT_STRING8 tag is compared as
    // PT_UNICODE, since Set never stores PT_STRING8.
    if (TagType(tag) != PT_UNSPECIFIED && textless(TagType(tag)) != value->Type) return nullptr;
    return value;
}

const PropertyValue* PropertyBag::FindId(uint16_t id) const {
    auto found = values_.find(id);
    return found == values_.end() ? nullptr : &found->second;
}

bool PropertyBag::Remove(uint32_t tag) { return values_.erase(TagId(tag)) > 0; }

}  // namespace pelmora::pststore
