#pragma once
// The late-bound face of the pststore library. Every object the library hands out (session,
// stores, folders, items, recipients, attachments) answers one call: Invoke(dispatch id, call
// kind, arguments) -> {status, result}. The dispatch ids are the contract between the program
// and the library; pststore/DISPATCH.md lists what each id does on each object family.
//
// The library is loaded with dlopen and gives out objects through one exported C function,
// DllGetClassObject, keyed by class and interface ids. No exception ever crosses this
// boundary: every failure is a status code.
//
// Objects are not tied to the thread that made them; the caller makes sure that only one
// thread at a time calls into objects of one session.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace pelmora::pststore {

// A 128-bit class or interface identifier, laid out like the Windows GUID.
struct DispatchGuid {
    uint32_t Data1 = 0;
    uint16_t Data2 = 0;
    uint16_t Data3 = 0;
    uint8_t Data4[8] = {};

    friend bool operator==(const DispatchGuid&, const DispatchGuid&) = default;
};

// The session class and its automation interface.
inline constexpr DispatchGuid kSessionClassId{
    0x29AB7A12, 0xB531, 0x450E, {0x8F, 0x7A, 0xEA, 0x94, 0xC2, 0xF3, 0xC0, 0x5F}};
inline constexpr DispatchGuid kSessionInterfaceId{
    0xE54C5168, 0xAA8C, 0x405F, {0x9C, 0x14, 0xA4, 0x03, 0x73, 0x02, 0xBD, 0x9D}};
inline constexpr DispatchGuid kUnknownInterfaceId{
    0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr DispatchGuid kClassFactoryInterfaceId{
    0x00000001, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

using DispatchId = int32_t;

enum class CallKind : uint16_t { Method = 1, Get = 2, Put = 4 };

// Status codes, valued as the matching COM and MAPI result codes.
enum class DispatchStatus : uint32_t {
    Ok = 0,
    NotImplemented = 0x80004001,
    NoInterface = 0x80004002,
    Failed = 0x80004005,
    UnknownMember = 0x80020003,
    TypeMismatch = 0x80020005,
    BadArgumentCount = 0x8002000E,
    NotFound = 0x8004010F,
    ClassNotAvailable = 0x80040111,
    WrongOsForApp = 0x800401FA,
    DiskError = 0x80040116,
};

inline bool Succeeded(DispatchStatus status) { return status == DispatchStatus::Ok; }

class DispatchObject;
using DispatchObjectPtr = std::shared_ptr<DispatchObject>;

// An optional argument that the caller leaves out.
struct MissingArgument {
    friend bool operator==(MissingArgument, MissingArgument) = default;
};

// An automation date: days since 1899-12-30 00:00, the fraction being the time of day. Dates
// travel as local wall-clock time, which the library turns into UTC when it stores them, unless
// Utc is set: then the days count the UTC instant itself (any instant, before 1899 too), and
// nothing depends on the time zone's rules.
struct DispatchDate {
    double Days = 0.0;
    bool Utc = false;
    friend bool operator==(DispatchDate, DispatchDate) = default;
};

enum class ValueType : uint8_t {
    Empty,
    Missing,
    Int32,
    Int16,
    Double,
    Bool,
    Text,
    Date,
    Object,
    TextArray,
    ByteArray,
};

// One argument or result. Texts are UTF-8.
class DispatchValue {
  public:
    using Storage = std::variant<std::monostate, MissingArgument, int32_t, int16_t, double, bool,
                                 std::string, DispatchDate, DispatchObjectPtr,
                                 std::vector<std::string>, std::vector<uint8_t>>;

    DispatchValue() = default;
    DispatchValue(MissingArgument v) : Value(v) {}
    DispatchValue(int32_t v) : Value(v) {}
    DispatchValue(int16_t v) : Value(v) {}
    DispatchValue(double v) : Value(v) {}
    DispatchValue(bool v) : Value(v) {}
    DispatchValue(std::string v) : Value(std::move(v)) {}
    DispatchValue(const char* v) : Value(std::string(v)) {}
    DispatchValue(DispatchDate v) : Value(v) {}
    template <typename T>
    requires std::is_base_of_v<DispatchObject, T> DispatchValue(std::shared_ptr<T> v)
        : Value(DispatchObjectPtr(std::move(v))) {}
    DispatchValue(std::vector<std::string> v) : Value(std::move(v)) {}
    DispatchValue(std::vector<uint8_t> v) : Value(std::move(v)) {}

    ValueType Type() const { return static_cast<ValueType>(Value.index()); }
    bool IsEmpty() const { return Type() == ValueType::Empty; }
    bool IsMissing() const { return Type() == ValueType::Missing; }

    template <typename T>
    const T* Get() const {
        return std::get_if<T>(&Value);
    }
    // Integers of either width, and booleans, as a 32-bit integer; nothing for other types.
    std::optional<int32_t> ToInt32() const {
        if (const auto* v = Get<int32_t>()) return *v;
        if (const auto* v = Get<int16_t>()) return *v;
        if (const auto* v = Get<bool>()) return *v ? 1 : 0;
        return std::nullopt;
    }
    const std::string* AsText() const { return Get<std::string>(); }
    DispatchObjectPtr AsObject() const {
        const auto* object = Get<DispatchObjectPtr>();
        return object ? *object : nullptr;
    }

    Storage Value;
};
static_assert(std::variant_size_v<DispatchValue::Storage> == size_t(ValueType::ByteArray) + 1,
              "ValueType follows the order of DispatchValue::Storage");

struct DispatchResult {
    DispatchStatus Status = DispatchStatus::Ok;
    DispatchValue Value;

    bool Ok() const { return Succeeded(Status); }
};

// Every object of the library. Invoke never throws.
class DispatchObject {
  public:
    virtual ~DispatchObject() = default;

    virtual DispatchResult Invoke(DispatchId id, CallKind kind,
                                  std::span<const DispatchValue> arguments) noexcept = 0;
    // True when the object offers the interface (the session answers kSessionInterfaceId;
    // every object answers kUnknownInterfaceId).
    virtual bool SupportsInterface(const DispatchGuid& interfaceId) const noexcept = 0;
};

struct CreateResult {
    DispatchStatus Status = DispatchStatus::Ok;
    DispatchObjectPtr Object;
};

// The class factory handed out by DllGetClassObject. It lives as long as the library.
class DispatchClassFactory {
  public:
    virtual ~DispatchClassFactory() = default;
    virtual CreateResult CreateInstance(const DispatchGuid& interfaceId) noexcept = 0;
};

// Signature of the library's one exported function, "DllGetClassObject": for a class id and
// the class-factory interface id it stores the class's factory in *factory and returns
// DispatchStatus::Ok, or returns a failure status.
using GetClassObjectFunction = uint32_t (*)(const DispatchGuid* classId,
                                            const DispatchGuid* interfaceId,
                                            DispatchClassFactory** factory);

// The members of the caller's data reader, the object an attachment added from a reader pulls
// its bytes from while the item is saved (DISPATCH.md, data reader): its size (get) and a piece
// of its bytes (method: offset, length). The library asks for pieces of at most
// kDataReaderLargestPiece bytes, so a reader may refuse a longer one.
inline constexpr DispatchId kDataReaderSize = 0x1;
inline constexpr DispatchId kDataReaderRead = 0x2;
inline constexpr int32_t kDataReaderLargestPiece = 1 << 20;

// The library's file name, as the loader looks for it in its folder.
inline constexpr const char* kLibraryFileName = "libpststore.so";

}  // namespace pelmora::pststore
