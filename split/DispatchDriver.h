#pragma once
// The program's holder of one late-bound object of the output store library, and the one way
// it calls such an object: a row of the call table (split/AutomationCalls.h) plus arguments.
// A driver that holds no object sends nothing and answers an empty result; a call the object
// refuses comes back with a failure status (and the text of its reason where the library gives
// one), which each call site treats as its own step's failure and then goes on.
#include <initializer_list>
#include <string>
#include <string_view>

#include "pststore/Dispatch.h"

namespace pelmora {

using pststore::CallKind;
using pststore::DispatchDate;
using pststore::DispatchResult;
using pststore::DispatchStatus;
using pststore::DispatchValue;
using pststore::MissingArgument;

// Argument types of a call, as parameter-type bytes.
inline constexpr char VTS_I4 = 0x03;
inline constexpr char VTS_DATE = 0x07;
inline constexpr char VTS_BSTR = 0x08;
inline constexpr char VTS_BOOL = 0x0B;
inline constexpr char VTS_VARIANT = 0x0C;

// What a call gives back.
enum class ResultKind : uint8_t { None, Int32, Text, Object };

// One row of the call table: dispatch id, call kind, parameter-type bytes, result.
struct DispatchCall {
    pststore::DispatchId Id;
    CallKind Kind;
    std::string_view Parameters;
    ResultKind Result;
};

class DispatchDriver;

// What a call gave: Ok is false when the object refused the call, with the library's reason in
// Reason where it gave one (split/StoreReasonText.h says it).
template <typename T>
struct Called {
    bool Ok = true;
    T Value{};
    DispatchValue Reason{};
};

class DispatchDriver {
  public:
    DispatchDriver() = default;
    explicit DispatchDriver(pststore::DispatchObjectPtr object) : Object(std::move(object)) {}

    bool IsEmpty() const { return Object == nullptr; }
    void ReleaseDispatch() { Object.reset(); }
    const pststore::DispatchObjectPtr& Dispatch() const { return Object; }

    // Makes one call. Arguments that do not match the row's parameter types are not sent
    // (status TypeMismatch or BadArgumentCount); neither is anything on an empty driver.
    DispatchResult InvokeHelper(const DispatchCall& call,
                                std::initializer_list<DispatchValue> arguments = {}) const;

    // The same call, its result taken as the row says; empty on an empty driver.
    bool Call(const DispatchCall& call, std::initializer_list<DispatchValue> arguments = {}) const;
    Called<int32_t> CallInt32(const DispatchCall& call,
                              std::initializer_list<DispatchValue> arguments = {}) const;
    Called<std::string> CallText(const DispatchCall& call,
                                 std::initializer_list<DispatchValue> arguments = {}) const;
    Called<DispatchDriver> CallObject(const DispatchCall& call,
                                      std::initializer_list<DispatchValue> arguments = {}) const;

  private:
    pststore::DispatchObjectPtr Object;
};

}  // namespace pelmora
