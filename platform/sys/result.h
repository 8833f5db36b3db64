#pragma once

#include <string>
#include <utility>
#include <variant>

namespace rh::sys {

// Why an expected failure happened, in words a person can read.
struct Error {
  std::string message;
};

// The one failure mechanism for expected failures: either a value or an Error. Programmer
// errors are not Results; they abort with file and line.
template <typename T>
class Result {
 public:
  Result(T value) : state_(std::move(value)) {}  // NOLINT(google-explicit-constructor)
  Result(Error error) : state_(std::move(error)) {}  // NOLINT(google-explicit-constructor)

  bool Ok() const { return state_.index() == 0; }
  explicit operator bool() const { return Ok(); }

  T& Value() & { return std::get<0>(state_); }
  const T& Value() const& { return std::get<0>(state_); }
  T&& Value() && { return std::get<0>(std::move(state_)); }
  const Error& Failure() const { return std::get<1>(state_); }

 private:
  std::variant<T, Error> state_;
};

}  // namespace rh::sys
