#pragma once

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>

#include "gamedata/status.h"

namespace gamedata {

// What an operation that reads or makes something gives back: the value, or
// the Status that tells why there is none. A Result is never both.
template <typename T>
class [[nodiscard]] Result {
 public:
  // NOLINTNEXTLINE(google-explicit-constructor): a value converts to success.
  Result(T value) : value_(std::move(value)) {}
  // NOLINTNEXTLINE(google-explicit-constructor): a failure converts as well.
  Result(Status failure) : status_(std::move(failure)) {
    if (status_.ok()) {
      status_ = Status::Error("no value");
    }
  }

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  const Status& status() const { return status_; }
  // The message of a failure; empty on success.
  const std::string& message() const { return status_.message(); }

  // Asking a failure for its value is a programming error, stopped at once
  // rather than left undefined.
  T& value() & {
    CheckHasValue();
    return *value_;
  }
  const T& value() const& {
    CheckHasValue();
    return *value_;
  }
  T&& value() && {
    CheckHasValue();
    return std::move(*value_);
  }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T&& operator*() && { return std::move(*this).value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

 private:
  void CheckHasValue() const {
    if (!value_) {
      std::fprintf(stderr, "value of a failed result: %s\n", status_.message().c_str());
      std::abort();
    }
  }

  std::optional<T> value_;
  Status status_ = Status::Ok();
};

}  // namespace gamedata
