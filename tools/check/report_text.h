#pragma once

#include <string>

#include "tools/check/content_check.h"

namespace roseheart::check {

// The report for a person to read, texts in UTF-8.
std::string ReportAsText(const Report& report);

}  // namespace roseheart::check
