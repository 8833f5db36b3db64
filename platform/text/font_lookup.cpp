#include "platform/text/font_lookup.h"

#include <fontconfig/fontconfig.h>

#include <array>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>

#include "platform/text/gbk.h"

namespace rh::text {
namespace {

// Song (Ming) faces for simplified Chinese, best first. The first is the one set-up installs.
constexpr std::array<const char*, 4> kSongFamilies = {"AR PL UMing CN", "Noto Serif CJK SC",
                                                      "Source Han Serif SC", "AR PL UMing TW"};

struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

const FcChar8* Fc(const char* s) {
  return reinterpret_cast<const FcChar8*>(s);
}

bool HasFamily(FcPattern* match, const std::string& family) {
  FcChar8* value = nullptr;
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
    if (FcStrCmpIgnoreCase(value, Fc(family.c_str())) == 0) return true;
  }
  return false;
}

bool HasLang(FcPattern* match, const char* lang) {
  FcLangSet* langs = nullptr;
  return FcPatternGetLangSet(match, FC_LANG, 0, &langs) == FcResultMatch &&
         FcLangSetHasLang(langs, Fc(lang)) == FcLangEqual;
}

bool HasChar(FcPattern* match, char32_t c) {
  FcCharSet* chars = nullptr;
  return FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch &&
         FcCharSetHasChar(chars, c);
}

// Runs fontconfig's best match for `pattern` and keeps the result only if `accept` agrees:
// fontconfig always answers with something, and its aliases may answer with a face that has
// nothing to do with the question (a Latin face for a Chinese name, or a "serif" that is not).
template <typename Accept>
std::optional<ResolvedFont> Match(FcPattern* pattern, Accept accept) {
  if (!FcConfigSubstitute(nullptr, pattern, FcMatchPattern)) return std::nullopt;
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  Pattern match(FcFontMatch(nullptr, pattern, &result));
  if (!match || result != FcResultMatch || !accept(match.get())) return std::nullopt;
  FcChar8* file = nullptr;
  FcChar8* family = nullptr;
  int index = 0;
  if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
  FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
  FcPatternGetString(match.get(), FC_FAMILY, 0, &family);
  return ResolvedFont{reinterpret_cast<const char*>(file), index,
                      family ? reinterpret_cast<const char*>(family) : ""};
}

Pattern NewPattern(bool bold) {
  Pattern p(FcPatternCreate());
  FcPatternAddInteger(p.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  return p;
}

std::optional<ResolvedFont> MatchFamily(const std::string& family, bool bold) {
  Pattern p = NewPattern(bold);
  FcPatternAddString(p.get(), FC_FAMILY, Fc(family.c_str()));
  return Match(p.get(), [&](FcPattern* m) { return HasFamily(m, family); });
}

ResolvedFont Lookup(const std::string& family, bool bold) {
  if (!family.empty()) {
    if (auto found = MatchFamily(family, bold)) return *found;
  }
  for (const char* song : kSongFamilies) {
    if (auto found = MatchFamily(song, bold)) return *found;
  }
  Pattern chinese = NewPattern(bold);
  FcPatternAddString(chinese.get(), FC_LANG, Fc("zh-cn"));
  if (auto found = Match(chinese.get(), [](FcPattern* m) { return HasLang(m, "zh-cn"); })) {
    return *found;
  }
  Pattern any = NewPattern(bold);
  return Match(any.get(), [](FcPattern*) { return true; }).value_or(ResolvedFont{});
}

ResolvedFont LookupFallback(char32_t c) {
  Pattern p(FcPatternCreate());
  FcCharSet* chars = FcCharSetCreate();
  FcCharSetAddChar(chars, c);
  FcPatternAddCharSet(p.get(), FC_CHARSET, chars);
  FcCharSetDestroy(chars);
  return Match(p.get(), [c](FcPattern* m) { return HasChar(m, c); }).value_or(ResolvedFont{});
}

// Fontconfig reads its whole configuration on first use and matching costs milliseconds, so
// every answer is kept for the life of the process.
std::mutex lookupMutex;

// Fontconfig keeps the configuration it read until FcFini; releasing it at exit keeps leak
// checkers quiet about memory that is in use for the whole run.
void ReleaseFontconfigAtExit() {
  static const bool registered = std::atexit(FcFini) == 0;
  (void)registered;
}

}  // namespace

ResolvedFont ResolveFont(const FontRequest& font) {
  static std::map<std::pair<std::string, bool>, ResolvedFont> known;
  std::lock_guard lock(lookupMutex);
  ReleaseFontconfigAtExit();
  auto key = std::make_pair(font.face, font.bold);
  auto it = known.find(key);
  if (it == known.end()) it = known.emplace(key, Lookup(GbkToUtf8(font.face), font.bold)).first;
  return it->second;
}

ResolvedFont ResolveFallbackFont(char32_t c) {
  static std::unordered_map<char32_t, ResolvedFont> known;
  std::lock_guard lock(lookupMutex);
  ReleaseFontconfigAtExit();
  auto it = known.find(c);
  if (it == known.end()) it = known.emplace(c, LookupFallback(c)).first;
  return it->second;
}

}  // namespace rh::text
