#pragma once

#include <string>

namespace roseheart::tools {

// The bytes in lower-case hexadecimal, two digits each, nothing between them: how the tools
// give a GBK text exactly, beside its UTF-8 form.
std::string Hex(const std::string& bytes);

}  // namespace roseheart::tools
