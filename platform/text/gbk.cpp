/*
 * Converts between GBK bytes and Unicode. Decoding keeps bytes below 0x80, maps 0x80 to the euro
 * sign and looks lead/trail pairs up in kGbkPairs. Encoding uses the inverse of that table, built
 * on the first call to AppendGbk.
 */
#include "platform/text/gbk.h"

#include <array>
#include <cstdint>

#include "platform/text/gbk_table.h"

namespace rh::text {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kEuroSign = 0x20AC;

bool IsLead(unsigned char b) {
  return b >= 0x81 && b <= 0xFE;
}
bool IsTrail(unsigned char b) {
  return b >= 0x40 && b <= 0xFE && b != 0x7F;
}

char32_t DecodePair(unsigned char lead, unsigned char trail) {
  // Trail byte 0x7F is never valid, so the columns close up over it: 0x7E gives column 0x3E and
  // 0x80 gives 0x3F.
  int column = trail - 0x40 - (trail > 0x7F ? 1 : 0);
  return kGbkPairs[(lead - 0x81) * kGbkTrailCount + column];
}

using GbkCodeTable = std::array<std::uint16_t, 0x10000>;

// The two-byte code of each character of the Basic Multilingual Plane, 0 where there is none.
// Where two codes decode to the same character, the first one is kept.
GbkCodeTable BuildGbkCodes() {
  GbkCodeTable table{};
  for (int lead = 0; lead < kGbkLeadCount; ++lead) {
    for (int column = 0; column < kGbkTrailCount; ++column) {
      char32_t c = kGbkPairs[lead * kGbkTrailCount + column];
      // This undoes DecodePair's column. Columns from 0x3F (0x7F - 0x40) up skip byte 0x7F, so
      // column 0x3F gives trail 0x80.
      int trail = 0x40 + column + (column >= 0x7F - 0x40 ? 1 : 0);
      if (table[c] == 0) table[c] = static_cast<std::uint16_t>((0x81 + lead) << 8 | trail);
    }
  }
  return table;
}

}  // namespace

void AppendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Returns false and appends nothing when `c` has no GBK code; 0, U+FFFD and code points above the
// Basic Multilingual Plane always get false.
bool AppendGbk(char32_t c, std::string& out) {
  if (c == 0) return false;
  if (c < 0x80) {
    out += static_cast<char>(c);
    return true;
  }
  if (c == kEuroSign) {
    out += '\x80';
    return true;
  }
  if (c > 0xFFFF || c == kReplacement) return false;
  static const GbkCodeTable codes = BuildGbkCodes();
  std::uint16_t code = codes[c];
  if (code == 0) return false;
  out += static_cast<char>(code >> 8);
  out += static_cast<char>(code & 0xFF);
  return true;
}

std::u32string GbkToUnicode(std::string_view gbk) {
  std::u32string out;
  out.reserve(gbk.size());
  for (std::size_t i = 0; i < gbk.size(); ++i) {
    auto b = static_cast<unsigned char>(gbk[i]);
    if (b < 0x80) {
      out += static_cast<char32_t>(b);
    } else if (b == 0x80) {
      out += kEuroSign;
    } else if (IsLead(b) && i + 1 < gbk.size() && IsTrail(static_cast<unsigned char>(gbk[i + 1]))) {
      out += DecodePair(b, static_cast<unsigned char>(gbk[i + 1]));
      ++i;
    } else {
      out += kReplacement;
    }
  }
  return out;
}

std::string GbkToUtf8(std::string_view gbk) {
  std::string out;
  // Reserve estimate: ASCII stays one byte, and a two-byte GBK pair becomes three UTF-8 bytes.
  out.reserve(gbk.size() * 3 / 2);
  for (char32_t c : GbkToUnicode(gbk)) AppendUtf8(c, out);
  return out;
}

}  // namespace rh::text
