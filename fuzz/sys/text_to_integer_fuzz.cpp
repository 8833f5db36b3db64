// Any bytes must give a number without undefined behaviour (overflow wraps), and a text of
// digits and one sign must give the same number with any full-width form of its characters.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/sys/text_to_integer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::int32_t value = rh::sys::TextToInteger(text);

  // The same text with every ASCII digit and sign written full-width (0xA3, byte + 0x80).
  std::string wide;
  for (char c : text) {
    if ((c >= '0' && c <= '9') || c == '+' || c == '-') {
      wide += '\xa3';
      wide += static_cast<char>(c + 0x80);
    } else {
      wide += c;
    }
  }
  // Widening changes nothing when the text holds no byte of 0x80 or above, which could pair up
  // with a widened character differently.
  bool ascii = true;
  for (char c : text) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (ascii && rh::sys::TextToInteger(wide) != value) std::abort();
  return 0;
}
