#pragma once

#include <string>

#include "tools/check/content_check.h"

namespace roseheart::check {

// The report as one JSON object; texts as UTF-8 (undecodable bytes as U+FFFD) and as lower-case
// hexadecimal GBK bytes.
std::string ReportAsJson(const Report& report);

}  // namespace roseheart::check
