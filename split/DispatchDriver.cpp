/*
 * Checks each call against its row of the call table before sending it, sends it to the held
 * object, and then filters what comes back. InvokeHelper compares the argument count and each
 * argument's type with the row's parameter-type bytes. After a successful call it compares the
 * answer with the row's result kind. Call, CallInt32, CallText and CallObject run InvokeHelper and
 * turn its result into their own shape. On a refusal they hand on the library's reason in
 * Called::Reason.
 */
#include "split/DispatchDriver.h"

#include <span>
#include <utility>

namespace pelmora {
namespace {

using pststore::ValueType;

// A VTS_VARIANT byte accepts an argument of any type. A byte outside the five listed types never
// matches, so the call is not sent.
bool MatchesParameter(char parameter, const DispatchValue& value) {
    switch (parameter) {
        case VTS_I4:
            return value.Type() == ValueType::Int32;
        case VTS_DATE:
            return value.Type() == ValueType::Date;
        case VTS_BSTR:
            return value.Type() == ValueType::Text;
        case VTS_BOOL:
            return value.Type() == ValueType::Bool;
        case VTS_VARIANT:
            return true;
        default:
            return false;
    }
}

// An empty value passes for every result kind, so a call that answers nothing is not treated as a
// type mismatch.
bool MatchesResult(ResultKind kind, const DispatchValue& value) {
    if (kind == ResultKind::None || value.IsEmpty()) return true;
    switch (kind) {
        case ResultKind::Int32:
            return value.Type() == ValueType::Int32;
        case ResultKind::Text:
            return value.Type() == ValueType::Text;
        case ResultKind::Object:
            return value.Type() == ValueType::Object;
        default:
            return false;
    }
}

}  // namespace

DispatchResult DispatchDriver::InvokeHelper(const DispatchCall& call,
                                            std::initializer_list<DispatchValue> arguments) const {
    if (Object == nullptr) return {};
    if (arguments.size() != call.Parameters.size()) return {DispatchStatus::BadArgumentCount, {}};
    size_t index = 0;
    for (const DispatchValue& argument : arguments) {
        // The arguments are checked in order, one parameter byte each. Index never runs past
        // Parameters because the counts were found equal above. For example, with parameters
        // VTS_BSTR then VTS_VARIANT, the first argument must be Text and the second may be of any
        // type.
        if (!MatchesParameter(call.Parameters[index++], argument)) {
            return {DispatchStatus::TypeMismatch, {}};
        }
    }
    // The arguments are handed over where they stand, not copied: the library reads them during
    // the call alone, and an item's body or attachment bytes are among them.
    DispatchResult result = Object->Invoke(
        call.Id, call.Kind, std::span<const DispatchValue>(arguments.begin(), arguments.size()));
    // A refusal keeps only its reason, where the library gives one.
    if (!result.Ok()) {
        // Only a TextArray value is kept as the reason; a value of any other type is dropped.
        const bool reason = result.Value.Type() == pststore::ValueType::TextArray;
        return {result.Status, reason ? std::move(result.Value) : DispatchValue{}};
    }
    if (call.Result == ResultKind::None) return {};
    // A successful call whose answer has the wrong type is reported as TypeMismatch, and its value
    // is dropped.
    if (!MatchesResult(call.Result, result.Value)) return {DispatchStatus::TypeMismatch, {}};
    return result;
}

bool DispatchDriver::Call(const DispatchCall& call,
                          std::initializer_list<DispatchValue> arguments) const {
    return InvokeHelper(call, arguments).Ok();
}

Called<int32_t> DispatchDriver::CallInt32(const DispatchCall& call,
                                          std::initializer_list<DispatchValue> arguments) const {
    DispatchResult result = InvokeHelper(call, arguments);
    if (!result.Ok()) return {false, 0, std::move(result.Value)};
    const int32_t* value = result.Value.Get<int32_t>();
    // An empty answer, which MatchesResult lets through, comes back as Ok with the value 0.
    return {true, value ? *value : 0};
}

Called<std::string> DispatchDriver::CallText(const DispatchCall& call,
                                             std::initializer_list<DispatchValue> arguments) const {
    DispatchResult result = InvokeHelper(call, arguments);
    if (!result.Ok()) return {false, {}, std::move(result.Value)};
    const std::string* value = result.Value.AsText();
    // An answer with no text comes back as Ok with an empty string.
    return {true, value ? *value : std::string()};
}

Called<DispatchDriver> DispatchDriver::CallObject(
    const DispatchCall& call, std::initializer_list<DispatchValue> arguments) const {
    DispatchResult result = InvokeHelper(call, arguments);
    if (!result.Ok()) return {false, {}, std::move(result.Value)};
    return {true, DispatchDriver(result.Value.AsObject())};
}

}  // namespace pelmora
