// Any bytes as a text file handed to the import. What decodes must encode for the show (with
// --replace) into GBK that reads back as the same characters, with every line end as CR LF.

#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/text/gbk.h"
#include "tools/import/source_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rh::sys::Result<roseheart::import::SourceText> source =
      roseheart::import::DecodeSourceText(std::span(data, size));
  if (!source) return 0;
  rh::sys::Result<roseheart::import::ShowText> text =
      roseheart::import::EncodeShowText(source.Value().text, "fuzz.txt", true);
  if (!text) std::abort();  // with a placeholder nothing can stop the encoding
  std::u32string back = rh::text::GbkToUnicode(text.Value().gbk);
  std::size_t b = 0;
  const std::u32string& original = source.Value().text;
  for (std::size_t i = 0; i < original.size(); ++i, ++b) {
    if (b >= back.size()) std::abort();
    char32_t c = original[i];
    if (c == U'\r' || c == U'\n') {
      if (c == U'\r' && i + 1 < original.size() && original[i + 1] == U'\n') ++i;
      if (back[b] != U'\r' || b + 1 >= back.size() || back[b + 1] != U'\n') std::abort();
      ++b;
    } else if (back[b] != c && back[b] != roseheart::import::kPlaceholder) {
      std::abort();
    }
  }
  if (b != back.size()) std::abort();
  return 0;
}
