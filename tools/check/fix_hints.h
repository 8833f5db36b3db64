#pragma once

#include <string>

namespace roseheart::check {

// One line saying how to put right what a warning with `code` reports.
std::string FixHint(const std::string& code);

}  // namespace roseheart::check
