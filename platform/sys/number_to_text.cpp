/*
 * Uses printf's %.13g, and 32 bytes hold any result it makes.
 */
#include "platform/sys/number_to_text.h"

#include <cstdio>

namespace rh::sys {

std::string NumberToText(double number) {
  char text[32];
  std::snprintf(text, sizeof text, "%.13g", number);
  return text;
}

}  // namespace rh::sys
