#pragma once
// Results of the store library's calls: a failure carries a text for the log and never
// crosses the library's interface as an exception.
#include <string>
#include <utility>
#include <variant>

namespace pelmora::pststore {

struct StoreError {
    std::string Message;
};

// Success, or a failure with its reason.
class [[nodiscard]] Status {
  public:
    static Status Ok() { return Status(); }
    static Status Fail(std::string message) { return Status(std::move(message)); }
    Status(StoreError error) : failed_(true), message_(std::move(error.Message)) {}

    bool IsOk() const { return !failed_; }
    explicit operator bool() const { return IsOk(); }
    const std::string& Message() const { return message_; }

  private:
    Status() = default;
    explicit Status(std::string message) : failed_(true), message_(std::move(message)) {}
    bool failed_ = false;
    std::string message_;
};

// A value, or a failure with its reason.
template <typename T>
class [[nodiscard]] Result {
  public:
    Result(T value) : data_(std::move(value)) {}
    Result(StoreError error) : data_(std::move(error)) {}
    Result(const Status& failed) : data_(StoreError{failed.Message()}) {}

    bool IsOk() const { return data_.index() == 0; }
    explicit operator bool() const { return IsOk(); }
    T& Value() { return std::get<0>(data_); }
    const T& Value() const { return std::get<0>(data_); }
    T& operator*() { return Value(); }
    const T& operator*() const { return Value(); }
    T* operator->() { return &Value(); }
    const T* operator->() const { return &Value(); }
    const std::string& Message() const {
        static const std::string none;
        return IsOk() ? none : std::get<1>(data_).Message;
    }
    Status ToStatus() const { return IsOk() ? Status::Ok() : Status::Fail(Message()); }

  private:
    std::variant<T, StoreError> data_;
};

}  // namespace pelmora::pststore
