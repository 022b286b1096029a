#pragma once
// Results of the store library's calls: a failure carries its reason as codes (a
// StoreReasonChain, pststore/StoreReason.h) for the program to say in the user's language, and
// never crosses the library's interface as an exception.
#include <string>
#include <utility>
#include <variant>

#include "pststore/StoreReason.h"

namespace pelmora::pststore {

// A failure's reason: its code and argument, resting on `inner` where that is given.
struct StoreError {
    StoreError(StoreReason code, std::string argument = {}) : Chain{{code, std::move(argument)}} {}
    StoreError(StoreReason code, std::string argument, StoreReasonChain inner)
        : StoreError(code, std::move(argument)) {
        Chain.insert(Chain.end(), inner.begin(), inner.end());
    }
    explicit StoreError(StoreReasonChain chain) : Chain(std::move(chain)) {}

    StoreReasonChain Chain;
};

// The reason for the library's own checks and traces, not for a user: each link's code by
// number with its argument, "7 /out/a.pst: 1 28".
inline std::string ReasonTrace(const StoreReasonChain& chain) {
    std::string text;
    for (const StoreReasonLink& link : chain) {
        if (!text.empty()) text += ": ";
        // A reason of none is a caller's own text (a test's checker).
        if (link.Code != StoreReason::None) text += std::to_string(int32_t(link.Code));
        if (link.Code != StoreReason::None && !link.Argument.empty()) text += " ";
        text += link.Argument;
    }
    return text;
}

// Success, or a failure with its reason.
class [[nodiscard]] Status {
  public:
    static Status Ok() { return Status(); }
    Status(StoreError error) : failed_(true), reason_(std::move(error.Chain)) {}

    bool IsOk() const { return !failed_; }
    explicit operator bool() const { return IsOk(); }
    const StoreReasonChain& Reason() const { return reason_; }
    std::string Message() const { return ReasonTrace(reason_); }

  private:
    Status() = default;
    bool failed_ = false;
    StoreReasonChain reason_;
};

// A value, or a failure with its reason.
template <typename T>
class [[nodiscard]] Result {
  public:
    Result(T value) : data_(std::move(value)) {}
    Result(StoreError error) : data_(std::move(error)) {}
    Result(const Status& failed) : data_(StoreError(failed.Reason())) {}

    bool IsOk() const { return data_.index() == 0; }
    explicit operator bool() const { return IsOk(); }
    T& Value() { return std::get<0>(data_); }
    const T& Value() const { return std::get<0>(data_); }
    T& operator*() { return Value(); }
    const T& operator*() const { return Value(); }
    T* operator->() { return &Value(); }
    const T* operator->() const { return &Value(); }
    const StoreReasonChain& Reason() const {
        static const StoreReasonChain none;
        return IsOk() ? none : std::get<1>(data_).Chain;
    }
    std::string Message() const { return ReasonTrace(Reason()); }
    Status ToStatus() const { return IsOk() ? Status::Ok() : Status(StoreError(Reason())); }

  private:
    std::variant<T, StoreError> data_;
};

}  // namespace pelmora::pststore
