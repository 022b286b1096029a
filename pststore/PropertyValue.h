#pragma once
// MAPI property values as the store keeps them. A value carries its property type; texts are
// UTF-8 in memory and are stored as UTF-16 (PT_UNICODE) in the file.
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "format/PropertySets.h"
#include "format/PropertyTypes.h"

namespace pelmora::pststore {

using Bytes = std::vector<uint8_t>;

constexpr uint32_t MakeTag(uint16_t id, uint16_t type) { return (uint32_t(id) << 16) | type; }
constexpr uint16_t TagId(uint32_t tag) { return uint16_t(tag >> 16); }
constexpr uint16_t TagType(uint32_t tag) { return uint16_t(tag & 0xFFFF); }

// One property value. Storage by type:
//   Int16, Int32, Int64, Currency, Error, Boolean, SysTime (FILETIME ticks) -> int64_t
//   Float, Double, AppTime                                                 -> double
//   String8, Unicode                                                       -> std::string (UTF-8)
//   Binary, Clsid (16 bytes), ServerId, Object                            -> Bytes
//   multi-valued forms                                                     -> std::vector of the
//   above
struct PropertyValue {
    using Storage = std::variant<int64_t, double, std::string, Bytes, std::vector<int64_t>,
                                 std::vector<double>, std::vector<std::string>, std::vector<Bytes>>;

    uint16_t Type = PT_LONG;
    Storage Data = int64_t{0};

    static PropertyValue Int16(int16_t v) { return {PT_SHORT, int64_t{v}}; }
    static PropertyValue Int32(int32_t v) { return {PT_LONG, int64_t{v}}; }
    static PropertyValue Int64(int64_t v) { return {PT_I8, v}; }
    static PropertyValue Currency(int64_t v) { return {PT_CURRENCY, v}; }
    static PropertyValue Error(uint32_t v) { return {PT_ERROR, int64_t{v}}; }
    static PropertyValue Boolean(bool v) { return {PT_BOOLEAN, int64_t{v ? 1 : 0}}; }
    static PropertyValue SysTime(int64_t fileTime) { return {PT_SYSTIME, fileTime}; }
    static PropertyValue Float(float v) { return {PT_FLOAT, double{v}}; }
    static PropertyValue Double(double v) { return {PT_DOUBLE, v}; }
    static PropertyValue AppTime(double v) { return {PT_APPTIME, v}; }
    static PropertyValue Unicode(std::string utf8) { return {PT_UNICODE, std::move(utf8)}; }
    static PropertyValue Binary(Bytes v) { return {PT_BINARY, std::move(v)}; }
    static PropertyValue Clsid(const Guid& v) {
        return {PT_CLSID, Bytes(v.Bytes.begin(), v.Bytes.end())};
    }
    static PropertyValue MultiInt32(std::vector<int64_t> v) {
        return {PT_LONG | MV_FLAG, std::move(v)};
    }
    static PropertyValue MultiUnicode(std::vector<std::string> v) {
        return {PT_UNICODE | MV_FLAG, std::move(v)};
    }
    static PropertyValue MultiBinary(std::vector<Bytes> v) {
        return {PT_BINARY | MV_FLAG, std::move(v)};
    }

    // True when Data holds the storage that Type asks for.
    bool IsWellFormed() const;

    const int64_t* AsInteger() const { return std::get_if<int64_t>(&Data); }
    const double* AsDouble() const { return std::get_if<double>(&Data); }
    const std::string* AsText() const { return std::get_if<std::string>(&Data); }
    const Bytes* AsBytes() const { return std::get_if<Bytes>(&Data); }

    friend bool operator==(const PropertyValue&, const PropertyValue&) = default;
};

// The properties of one object, one value per property id. Setting a PT_STRING8 value stores
// it as PT_UNICODE; getting by a tag whose type is PT_STRING8 or PT_UNICODE finds either.
class PropertyBag {
  public:
    // Fails (false) when the value's storage does not fit its type or the tag's type differs
    // from the value's type.
    bool Set(uint32_t tag, PropertyValue value);
    const PropertyValue* Find(uint32_t tag) const;
    const PropertyValue* FindId(uint16_t id) const;
    bool Remove(uint32_t tag);
    bool Empty() const { return values_.empty(); }
    size_t Size() const { return values_.size(); }
    // Values by property id, in ascending id order.
    const std::map<uint16_t, PropertyValue>& Values() const { return values_; }

    friend bool operator==(const PropertyBag&, const PropertyBag&) = default;

  private:
    std::map<uint16_t, PropertyValue> values_;
};

}  // namespace pelmora::pststore
