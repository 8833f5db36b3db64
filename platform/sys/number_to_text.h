#pragma once

#include <string>

namespace rh::sys {

// A number with up to 13 significant digits, without trailing zeros or a trailing decimal
// point: 2.0 gives "2", 0.5 gives "0.5". Very large or small magnitudes use an exponent
// ("1e+20").
std::string NumberToText(double number);

}  // namespace rh::sys
