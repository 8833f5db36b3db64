#pragma once

#include <cstddef>
#include <vector>

#include "state/runtime_error.h"

namespace roseheart {

// Element `position` (1-based) of `list`. A position below 1 is reported first (code 4), then
// one beyond the length (code 1), so position 0 of an empty list reports code 4.
template <typename T>
const T& At(const std::vector<T>& list, int position) {
  if (position < 1) ReportRuntimeError(kErrorIndexBelowOne.code, kErrorIndexBelowOne.message);
  if (static_cast<std::size_t>(position) > list.size()) {
    ReportRuntimeError(kErrorIndexBeyondLength.code, kErrorIndexBeyondLength.message);
  }
  return list[static_cast<std::size_t>(position) - 1];
}

}  // namespace roseheart
